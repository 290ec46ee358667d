#pragma once
// One running copy per user and display. The first copy owns a name on the
// session bus made from its display; a later start finds the name owned, asks
// the owner to show its settings window and ends. The bus lets go of a name
// when its owner's connection closes, so a copy that crashed leaves nothing
// that blocks the next start. The same name takes the actions that a command
// (`lumox --toggle`, `lumox --action NAME`) hands to the running copy.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/one_copy.h"

namespace lumox::platform {

// "app.lumox.Lumox.display_1" for ":1" and ":1.0": one name per display (its
// screen number does not count), made of what a bus name may hold.
QString copy_bus_name(std::string_view display);

inline const QString kCopyPath = QStringLiteral("/app/lumox/Lumox");
inline const QString kCopyInterface = QStringLiteral("app.lumox.Lumox");

// Hands the action `name` to the copy running on `display`, waiting at most
// call_timeout_ms for its answer.
ActionHandOver hand_action_to_running_copy(const QDBusConnection& bus, std::string_view display,
                                           const QString& name, int call_timeout_ms = 10'000);

class SingleCopy : public QObject, protected QDBusContext, public OneCopy {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.lumox.Lumox")

public:
    // bus: the session bus; display: the X display the copy runs on;
    // launch: the startup id or activation token this copy was started
    // with (empty: none), handed to a running copy so that the window it
    // shows comes to the front as asked at the launch. UI thread, before the
    // event loop; waits for the bus (and for a running copy's answer) at
    // most call_timeout_ms.
    SingleCopy(QDBusConnection bus, std::string display, int call_timeout_ms = 20'000, QString launch = {});
    ~SingleCopy() override;

    Claim claim() override;
    void on_show_settings(ShowFn show) override;
    void on_run_action(std::function<bool(const std::string& name)> run) override;
    // Lets go of the name.
    void release() override;
    // Takes the name up again on a bus that came back, when this copy held
    // it; the UI thread does not wait for the answer.
    void take_up(const QDBusConnection& bus);

public slots:
    Q_SCRIPTABLE void ShowSettings(const QString& launch);
    Q_SCRIPTABLE void RunAction(const QString& name);

private:
    bool owns(const QDBusMessage& request_name_reply);

    QDBusConnection bus_;
    QString name_;
    int timeout_ms_;
    bool owned_ = false;
    QString launch_;
    bool pending_ = false;
    std::string pending_launch_;
    ShowFn show_;
    std::function<bool(const std::string&)> run_;
};

}  // namespace lumox::platform
