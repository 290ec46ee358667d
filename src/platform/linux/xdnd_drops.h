#pragma once
// Drops over XDND on the toolkit's windows, read without the UI thread
// waiting on the source. Qt reads a drop's data on the UI thread, waiting up
// to 5 s for the source at each read; here its XdndDrop is taken before Qt
// sees it: Qt is handed an XdndLeave instead (so its drag ends as for a
// drag that left; that leave is kept from the window), the list is read on
// a thread of its own (one drop at a time), and the source gets its
// XdndFinished once the list was read or given up on.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <map>

#include "platform/window_drops.h"

namespace lumox::platform {

class XdndDrops : public QObject, public WindowDrops, public QAbstractNativeEventFilter {
public:
    // step_wait: how long the source may take for each answer.
    explicit XdndDrops(std::chrono::milliseconds step_wait = std::chrono::seconds(5));
    ~XdndDrops() override;

    bool take_drops(QWindow* window, DropHandler handler) override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        QPointer<QWindow> window;
        DropHandler handler;
    };
    void dropped(std::uint32_t window_id, Target& target, std::uint32_t source, std::uint32_t time);
    void finish(std::uint32_t window_id, std::uint32_t source, bool accepted);

    std::chrono::milliseconds step_wait_;
    std::map<std::uint32_t, Target> targets_;
    bool filtering_ = false;
    bool reading_ = false;
    QPointer<QWindow> leave_kept_from_;
    std::uint32_t drop_atom_ = 0, leave_atom_ = 0, finished_atom_ = 0, copy_atom_ = 0;
};

}  // namespace lumox::platform
