#include "native/no_activation.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdint>

#include "platform/window_activation.h"

namespace lumox::native {

namespace {

// Activates the window once it is shown: a manager that places a new
// window after the map (mutter stacks one it does not focus below the
// focused window) would undo an activation that came before. Lumox's
// windows kept above step aside until then (see platform::step_aside_for),
// and at the latest after kStepBackAfter where the map does not come.
class ActivateWhenShown : public QObject {
public:
    static constexpr const char* kName = "lumox-activate-when-shown";
    static constexpr std::chrono::milliseconds kStepBackAfter{2000};
    ActivateWhenShown(QWindow* window, std::uint32_t time) : QObject(window), window_(window), time_(time) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        platform::step_aside_for(window);
        QTimer::singleShot(kStepBackAfter, this, [] { platform::step_back(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->isExposed()) {
            platform::activate(window_, time_);
            platform::step_back();
            deleteLater();
            window_->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<QWindow> window_;
    std::uint32_t time_;
};

}  // namespace

void show_without_activation(QWindow* window) { platform::offer_no_focus_taking(window); }

void show_as_asked(QWindow* window) {
    if (!window) return;
    const std::uint32_t time = platform::user_action_time();
    if (window->isVisible()) {
        window->show();
        platform::activate(window, time);
        return;
    }
    // Only the latest request counts.
    for (QObject* earlier : window->findChildren<QObject*>(QLatin1String(ActivateWhenShown::kName),
                                                           Qt::FindDirectChildrenOnly))
        delete earlier;
    new ActivateWhenShown(window, time);
    window->show();
}

}  // namespace lumox::native
