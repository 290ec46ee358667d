#include "native/tray_icon.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

namespace lumox::native {
namespace {

// The application icon; the toolkit's stock icon when it cannot be drawn
// (a tray shows nothing for an empty icon).
QIcon tray_picture() {
    QIcon icon(QStringLiteral(":/ui/assets/icons/lumox.svg"));
    if (!icon.pixmap(32, 32).isNull()) return icon;
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), menu_(std::make_unique<QMenu>()) {
    menu_->addAction(QStringLiteral("Settings"), this, &TrayIcon::settings_chosen);
    menu_->addAction(QStringLiteral("Restart"), this, &TrayIcon::restart_chosen);
    menu_->addAction(QStringLiteral("Quit Lumox"), this, &TrayIcon::quit_chosen);
    make_icon();
}

void TrayIcon::make_icon() {
    icon_ = new QSystemTrayIcon(tray_picture(), this);
    icon_->setToolTip(QString::fromLatin1(kTrayToolTip));
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) emit clicked();
    });
}

// The icon goes before the menu it shows.
TrayIcon::~TrayIcon() { delete icon_; }

void TrayIcon::show() { icon_->show(); }

void TrayIcon::renew() {
    const bool was_shown = icon_->isVisible();
    delete icon_;
    make_icon();
    if (was_shown) icon_->show();
}

void TrayIcon::remove() { icon_->hide(); }

bool TrayIcon::shown() const { return icon_->isVisible(); }

}  // namespace lumox::native
