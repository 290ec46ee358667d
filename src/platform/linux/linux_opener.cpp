#include "platform/linux/linux_opener.h"

#include "platform/linux/dbus_buses.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <system_error>
#include <thread>

namespace lumox::platform {
namespace fs = std::filesystem;
namespace {

QString file_url(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded);
}

bool start_open_program(const std::string& program, const QString& argument) {
    return QProcess::startDetached(QString::fromStdString(program), QStringList{argument});
}

// True when a file manager took the request.
bool show_items(const QString& uri, std::chrono::milliseconds timeout) {
    QDBusConnection bus = session_bus({});
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems");
    call << QStringList{uri} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

LinuxOpener::LinuxOpener(std::string open_program, std::chrono::milliseconds dbus_timeout)
    : open_program_(std::move(open_program)), dbus_timeout_(dbus_timeout) {}

bool LinuxOpener::open_url(const std::string& url) {
    // An address never starts with "-", so xdg-open cannot take it for an option.
    if (url.empty() || url.front() == '-') return false;
    return start_open_program(open_program_, QString::fromStdString(url));
}

void LinuxOpener::reveal(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) return;
    // The file manager may take its time: ask it on a thread of its own. A
    // reveal that cannot be started is dropped, like one that fails.
    try {
        std::thread([program = open_program_, timeout = dbus_timeout_, absolute] {
            if (show_items(file_url(absolute), timeout)) return;
            fs::path folder = absolute.parent_path();
            if (folder.empty()) folder = absolute;
            start_open_program(program, file_url(folder));
        }).detach();
    } catch (const std::system_error&) {
    }
}

}  // namespace lumox::platform
