#pragma once
// The icon in the desktop's notification area, with the tooltip
// "Lumox Native" and a menu of "Settings", "Restart" and "Quit Lumox". On
// current desktops it appears through the StatusNotifierItem protocol, on
// older ones through the XEmbed tray; without either the program runs on
// without it (and it appears when a tray host starts later).
#include <QObject>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace lumox::native {

inline constexpr const char* kTrayToolTip = "Lumox Native";

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void show();
    // Takes the icon off the desktop (the restart and quit ways out).
    void remove();
    bool shown() const;
    // A new icon in place of this one, shown if it was (the desktop's tray
    // knows the icon by its bus connection: after the session bus came back
    // only a new one reaches it).
    void renew();

signals:
    // A left click (each click of a double click counts).
    void clicked();
    void settings_chosen();
    void restart_chosen();
    void quit_chosen();

private:
    void make_icon();

    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace lumox::native
