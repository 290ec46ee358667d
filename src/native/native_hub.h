#pragma once
// The native hub: the UI-thread object that owns what the desktop offers
// beside the windows (the tray icon and its menu, the global hotkeys and the
// refresh timers of the tray's own pill state). It is never shown. It is
// created during start-up, after the worker threads, and lives until the
// process ends.
#include <QObject>

#include "services/app_context.h"
#include "settings/settings.h"

namespace lumox::native {

class NativeHub : public QObject {
    Q_OBJECT
public:
    // context: a copy for the hub alone; settings: the start-up settings.
    NativeHub(services::AppContext context, settings::LumoxSettings settings, QObject* parent = nullptr);

    const services::AppContext& context() const { return context_; }
    const settings::LumoxSettings& settings() const { return settings_; }

private:
    services::AppContext context_;
    settings::LumoxSettings settings_;
};

}  // namespace lumox::native
