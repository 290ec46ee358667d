/*
 * Lets the user pick a file through the desktop portal or, failing that, a dialog program.
 * choose_file() tries ask_portal(), then ask_program() for zenity and for kdialog: an empty
 * optional means that way is not available and the next one is tried, while a FileChoice, even a
 * cancel or a failure, ends the search. The portal takes its filters through the stream operators
 * below and answers later with a signal, for which a local event loop waits. Each portal attempt
 * has its own bus connection, so concurrent calls share only the serial number and the type
 * registration.
 */
#include "platform/linux/linux_file_chooser.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/linux/portal_call.h"
#include "platform/linux/portal_request.h"
#include "util/log.h"

namespace lumox::platform {

// One filter of the portal's "filters" option, a(sa(us)): a name and its
// rules, each a kind (0: glob pattern) and a pattern.
struct PortalFilterRule {
    uint kind = 0;
    QString pattern;
};
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

}  // namespace lumox::platform

// The macro specialises a Qt template, so it stands outside the namespace, and ahead of the first
// QVariant::fromValue with these types.
Q_DECLARE_METATYPE(lumox::platform::PortalFilterRule)
Q_DECLARE_METATYPE(lumox::platform::PortalFilter)

namespace lumox::platform {

// Writes the struct (us). The order of the fields makes the D-Bus signature, so it must stay the
// same here and in the reading operator.
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilterRule& rule) {
    out.beginStructure();
    out << rule.kind << rule.pattern;
    out.endStructure();
    return out;
}
// Filters are only sent here, but qDBusRegisterMetaType needs both directions to compile.
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilterRule& rule) {
    in.beginStructure();
    in >> rule.kind >> rule.pattern;
    in.endStructure();
    return in;
}
// Writes the struct (sa(us)); the list goes out through the rule's operator above.
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilter& filter) {
    out.beginStructure();
    out << filter.name << filter.rules;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilter& filter) {
    in.beginStructure();
    in >> filter.name >> filter.rules;
    in.endStructure();
    return in;
}

namespace {

// Qt cannot send these types inside a QVariant until they are registered. Element types come
// before the structs and lists that hold them, and call_once covers choosers running on several
// threads.
void register_portal_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<PortalFilterRule>();
        qDBusRegisterMetaType<QList<PortalFilterRule>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
    });
}

FileChoice failed(std::string problem) { return {FileChoice::Outcome::Failed, {}, std::move(problem)}; }
FileChoice cancelled() { return {FileChoice::Outcome::Cancelled, {}, {}}; }
FileChoice chosen(const QString& path) { return {FileChoice::Outcome::Chosen, path.toStdString(), {}}; }

// The answer of the portal, or nothing when no portal took the call (the
// caller then tries the dialog programs).
std::optional<FileChoice> ask_portal(const LinuxFileChooser::Options& options, const FileChooserRequest& request) {
    // Atomic, so calls on different threads get different numbers. The third call uses the
    // connection name lumox-file-chooser-3 and the token lumox3.
    static std::atomic<unsigned> serial{0};
    const unsigned n = ++serial;
    const QString connection_name = QStringLiteral("lumox-file-chooser-%1").arg(n);
    std::optional<FileChoice> answer;
    {
        QDBusConnection bus = options.bus_address.isEmpty()
                                  ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection_name)
                                  : QDBusConnection::connectToBus(options.bus_address, connection_name);
        // With no bus the answer stays empty, and the dialog programs get their turn.
        if (!bus.isConnected()) {
            log_line("[FILE-CHOOSER] No session bus: " + bus.lastError().message().toStdString());
        } else {
            register_portal_types();
            QEventLoop loop;
            PortalRequest waiting(loop);
            const QString token = QStringLiteral("lumox%1").arg(n);
            QString path = portal_request_path(bus, token);
            // Subscribed before the call, so an answer that comes at once is not missed.
            bus.connect(kPortalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                        QStringLiteral("Response"), &waiting, SLOT(on_response(uint, QVariantMap)));

            QList<PortalFilterRule> rules;
            // The patterns *.png and *.jpg become the rules (0, *.png) and (0, *.jpg) of a single
            // filter.
            for (const std::string& p : request.patterns) rules.push_back({0, QString::fromStdString(p)});
            const PortalFilter filter{QString::fromStdString(request.filter_name), rules};
            QVariantMap dialog_options;
            dialog_options.insert(QStringLiteral("handle_token"), token);
            dialog_options.insert(QStringLiteral("modal"), true);
            dialog_options.insert(QStringLiteral("multiple"), false);
            dialog_options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<PortalFilter>{filter}));
            // The same value as in the list above, since the portal expects the current filter to
            // be one of those offered.
            dialog_options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
            QDBusMessage call = QDBusMessage::createMethodCall(
                kPortalService, kPortalObject, QStringLiteral("org.freedesktop.portal.FileChooser"),
                QStringLiteral("OpenFile"));
            call << QString() << QString::fromStdString(request.title) << dialog_options;
            const QDBusMessage reply = bus.call(call, QDBus::Block, options.call_timeout_ms);
            // An error reply, a timeout included, leaves the answer empty. Once the portal has
            // accepted the call, each branch below sets an answer, so no second dialog follows the
            // first.
            if (reply.type() != QDBusMessage::ReplyMessage) {
                log_line("[FILE-CHOOSER] No file chooser portal: " + reply.errorName().toStdString());
            } else {
                const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
                if (!handle.isEmpty() && handle != path) {
                    // An older portal picks its own path.
                    bus.connect(kPortalService, handle, QStringLiteral("org.freedesktop.portal.Request"),
                                QStringLiteral("Response"), &waiting, SLOT(on_response(uint, QVariantMap)));
                }
                // A portal that goes away never answers.
                QDBusServiceWatcher watcher(kPortalService, bus, QDBusServiceWatcher::WatchForUnregistration);
                QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
                // A quit given before exec() starts has no effect, so an answer that is already in
                // must skip the loop.
                if (!waiting.answered) loop.exec();
                // No answer here means the watcher ended the loop. Otherwise response 0 is a
                // choice, 1 a cancel, and any other value an error.
                if (!waiting.answered) {
                    answer = failed("the file chooser portal went away");
                } else if (waiting.response == 1) {
                    answer = cancelled();
                } else if (waiting.response != 0) {
                    answer = failed("the file chooser portal ended the dialog with an error");
                } else {
                    const QStringList uris = waiting.results.value(QStringLiteral("uris")).toStringList();
                    const QUrl url(uris.value(0));
                    if (uris.isEmpty()) answer = cancelled();
                    else if (!url.isLocalFile()) answer = failed("the chosen file is not a local file");
                    else answer = chosen(url.toLocalFile());
                }
            }
        }
    }
    // Qt keeps a named connection until it is dropped by name. This comes after the block, when
    // the local connection object, the loop and the watcher are gone.
    QDBusConnection::disconnectFromBus(connection_name);
    return answer;
}

// One dialog program: its answer, or nothing when it is not installed.
std::optional<FileChoice> ask_program(const QString& name, const QStringList& arguments,
                                      const QStringList& search_path) {
    const QString program = search_path.isEmpty() ? QStandardPaths::findExecutable(name)
                                                  : QStandardPaths::findExecutable(name, search_path);
    if (program.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The dialog gets an empty input instead of the application's own.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // The ten seconds limit the start alone. A program that was found but does not start is a
    // failure, so the next program is not tried.
    if (!process.waitForStarted(10000)) return failed(name.toStdString() + " could not be started");
    process.waitForFinished(-1);  // the user's answer; this is a worker thread
    // Checked before the exit code, which means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) return failed(name.toStdString() + " ended abnormally");
    const int code = process.exitCode();
    if (code == 1) return cancelled();
    if (code != 0) {
        const QString error = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return failed(name.toStdString() + " failed (exit code " + std::to_string(code) + ")" +
                      (error.isEmpty() ? std::string() : ": " + error.toStdString()));
    }
    const QString path = dialog_output_path(process.readAllStandardOutput());
    // Success without a path counts as a cancel, so a Chosen result from a program always carries
    // a path.
    if (path.isEmpty()) return cancelled();
    return chosen(path);
}

}  // namespace

// Output of /tmp/a, a blank and a line end keeps the blank; with two line ends, one stays as part
// of the name.
QString dialog_output_path(const QByteArray& output) {
    QByteArray bytes = output;
    if (bytes.endsWith('\n')) bytes.chop(1);
    return QString::fromUtf8(bytes);
}

// For the name Images with *.png and *.jpg the filter reads --file-filter=Images | *.png *.jpg.
// The title shares an argument with its option, so leading dashes in it are not read as another
// option.
QStringList zenity_arguments(const FileChooserRequest& request) {
    QStringList patterns;
    for (const std::string& p : request.patterns) patterns << QString::fromStdString(p);
    return {QStringLiteral("--file-selection"), QStringLiteral("--title=") + QString::fromStdString(request.title),
            QStringLiteral("--file-filter=") + QString::fromStdString(request.filter_name) + " | " +
                patterns.join(' '),
            QStringLiteral("--file-filter=All files | *")};
}

// The filter has the reverse order of zenity's, patterns first: *.png *.jpg|Images.
QStringList kdialog_arguments(const FileChooserRequest& request, const QString& start_folder) {
    QStringList patterns;
    for (const std::string& p : request.patterns) patterns << QString::fromStdString(p);
    return {QStringLiteral("--title"), QString::fromStdString(request.title), QStringLiteral("--getopenfilename"),
            start_folder, patterns.join(' ') + '|' + QString::fromStdString(request.filter_name)};
}

LinuxFileChooser::LinuxFileChooser() : LinuxFileChooser(Options{}) {}

LinuxFileChooser::LinuxFileChooser(Options options) : options_(std::move(options)) {}

FileChoice LinuxFileChooser::choose_file(const FileChooserRequest& request) {
    if (auto answer = ask_portal(options_, request)) return *answer;
    if (auto answer = ask_program(QStringLiteral("zenity"), zenity_arguments(request), options_.search_path))
        return *answer;
    if (auto answer = ask_program(QStringLiteral("kdialog"), kdialog_arguments(request, QDir::homePath()),
                                  options_.search_path))
        return *answer;
    // Reached only when no portal took the call and neither program was found.
    return failed("no file chooser is available (install zenity or kdialog, or a desktop portal)");
}

}  // namespace lumox::platform
