/*
 * Hands one file to a share application and turns the outcome into status messages. share_file()
 * first refuses what is not a regular file, then branches on the provider: LocalSend and Quick
 * Share are started and left to run, while KDE Connect's client is run to its end because its exit
 * code tells whether the file went out. Programs are found through program_exists(), whose result
 * is what gets started. Shares on different threads meet in the remembered KDE Connect device,
 * which has a mutex of its own.
 */
#include "services/share.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <mutex>
#include <sys/stat.h>

#include "services/shelf.h"

namespace lumox::services {

namespace {

struct Ran {
    // Stays at -1 unless the program ended normally; real exit codes are 0 to 255, so the two
    // cannot be confused.
    int exit_code = -1;
    QByteArray output;
};

QStringList arguments(const std::vector<std::string>& args) {
    QStringList out;
    for (const std::string& a : args) out.push_back(QString::fromStdString(a));
    return out;
}

// Starts the program without waiting for it; its output goes nowhere.
bool start_detached(const std::string& program, const std::vector<std::string>& args) {
    // This object only describes the start. The child is detached and lives on after the object is
    // destroyed on return.
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(arguments(args));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

// Runs the program to its end (killed after the time-out, which counts as a
// failed run) and keeps its standard output. None when it could not start.
std::optional<Ran> run(const std::string& program, const std::vector<std::string>& args,
                       std::chrono::milliseconds timeout) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromStdString(program), arguments(args));
    if (!process.waitForStarted(static_cast<int>(share_timeouts().start.count()))) return std::nullopt;
    Ran ran;
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        // The second wait gives the killed process up to a second to be collected. The exit code
        // is left at -1, so a caller testing for 0 sees a failure.
        process.kill();
        process.waitForFinished(1000);
        ran.output = process.readAllStandardOutput();
        return ran;
    }
    ran.output = process.readAllStandardOutput();
    // After a crash exitCode() has no meaning, so it is read only for a normal exit.
    ran.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return ran;
}

// The share applications take the file as their argument: an absolute path
// never starts with "-", so it cannot be read as an option.
std::string argument_path(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// Tries the candidates in order; the first that exists and starts wins. A
// candidate that exists but does not start is passed over.
bool launch_first(const std::vector<std::string>& candidates, const std::string& path) {
    for (const std::string& candidate : candidates) {
        const auto program = program_exists(candidate);
        if (program && start_detached(*program, {argument_path(path)})) return true;
    }
    return false;
}

// A detached start only tells that the flatpak command itself started, not that it knows the
// application. "flatpak info" is therefore run first, and its exit code decides whether the
// application is installed.
bool launch_localsend_flatpak(const std::string& path) {
    const auto flatpak = program_exists("flatpak");
    if (!flatpak) return false;
    const auto info = run(*flatpak, {"info", kLocalSendFlatpak}, share_timeouts().lookup);
    if (!info || info->exit_code != 0) return false;
    return start_detached(*flatpak, {"run", kLocalSendFlatpak, argument_path(path)});
}

// The first non-blank line of the client's list of available devices.
std::optional<std::string> first_available_device(const std::string& client) {
    const auto listed = run(client, {"--list-available", "--id-only"}, share_timeouts().lookup);
    if (!listed) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(listed->output);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString id = line.trimmed();
        if (!id.isEmpty()) return id.toStdString();
    }
    return std::nullopt;
}

// The client is preferred because it can send by itself; the application can only be opened. A
// remembered device is tried first and saves the listing, and when that send fails a device is
// looked up afresh. With the default time-outs the waits for a result can add up to 250 seconds:
// 120 for the remembered device, 10 for the list and 120 for the second send.
void share_kdeconnect(const std::string& path, const ShareReport& report) {
    report.status("sending", "Sending via KDE Connect...");
    const auto client = first_available_program(kdeconnect_client_candidates());
    const auto app = first_available_program(kdeconnect_app_candidates());
    if (client) {
        if (const auto cached = cached_kdeconnect_device()) {
            if (kdeconnect_share(*client, path, *cached)) {
                report.status("sent", "File sent via KDE Connect!");
                return;
            }
            // Forgotten before the lookup, so that the return for "no device" below does not leave
            // a failing device remembered.
            set_cached_kdeconnect_device(std::nullopt);
        }
        const auto device = first_available_device(*client);
        if (!device) {
            report.status("error", "No KDE Connect device is available. Make sure it is paired and online.");
            return;
        }
        // Remembered before the send and cleared again if it fails, so after this call returns the
        // device stays only when the file went out.
        set_cached_kdeconnect_device(device);
        if (kdeconnect_share(*client, path, *device)) {
            report.status("sent", "File sent via KDE Connect!");
        } else {
            set_cached_kdeconnect_device(std::nullopt);
            report.status("error", "KDE Connect send failed.");
        }
        return;
    }
    if (app) {
        if (!start_detached(*app, {})) {
            report.status("error", "KDE Connect send failed.");
            return;
        }
        // The clipboard function is optional and is tested before use; status is called without a
        // test and must be set.
        if (report.copy_to_clipboard) report.copy_to_clipboard(path);
        // Reported as "error" although the application opened, because no file was sent.
        report.status("error", "KDE Connect opened. Pair your device and try again.");
        return;
    }
    report.status("error", "KDE Connect is not installed on your system.");
}

// Guards device_cache. It is held only while the value is copied or replaced, never during a send,
// so one slow share does not hold up another.
std::mutex device_mutex;
std::optional<std::string> device_cache;

}  // namespace

ShareTimeouts& share_timeouts() {
    // Built on first use and shared by the whole process; a change made through the returned
    // reference applies to the runs that follow.
    static ShareTimeouts timeouts;
    return timeouts;
}

std::optional<std::string> program_exists(const std::string& candidate) {
    if (candidate.empty()) return std::nullopt;
    const QString name = QString::fromStdString(candidate);
    // A slash decides between the two lookups: "localsend" is searched for, while "./localsend" is
    // checked as a file at that place.
    if (!name.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) return std::nullopt;
        return found.toStdString();
    }
    const QFileInfo file(name);
    if (!file.isFile() || !file.isExecutable()) return std::nullopt;
    return file.absoluteFilePath().toStdString();
}

std::optional<std::string> first_available_program(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates)
        if (auto program = program_exists(candidate)) return program;
    return std::nullopt;
}

// Linux installs put these programs on the search path (packages in
// /usr/bin, snaps in /snap/bin, user installs in ~/.local/bin), so the bare
// names are the whole list; LocalSend's Flatpak is tried after them.
std::vector<std::string> localsend_candidates() { return {"localsend_app", "localsend", "LocalSend"}; }
std::vector<std::string> quickshare_candidates() { return {"nearby_share", "QuickShare", "rquickshare"}; }
std::vector<std::string> kdeconnect_client_candidates() { return {"kdeconnect-cli"}; }
std::vector<std::string> kdeconnect_app_candidates() {
    return {"kdeconnect-app", "kdeconnect-indicator", "kdeconnect-settings"};
}

// Blocks until the client exits or the send time-out passes. Not starting, timing out, crashing
// and a non-zero exit code all come back as false.
bool kdeconnect_share(const std::string& client, const std::string& path, const std::string& device) {
    const auto ran = run(client, {"--share", argument_path(path), "--device", device}, share_timeouts().send);
    return ran && ran->exit_code == 0;
}

void set_cached_kdeconnect_device(std::optional<std::string> device) {
    std::lock_guard lock(device_mutex);
    device_cache = std::move(device);
}

std::optional<std::string> cached_kdeconnect_device() {
    std::lock_guard lock(device_mutex);
    return device_cache;
}

std::optional<std::string> share_refusal(const std::string& path) {
    struct stat st {};
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    // A path ending in a slash has an empty file name; the message then shows the whole path.
    const std::string shown = name.empty() ? path : name;
    // stat() follows links, so a link to a regular file passes and a dangling one counts as
    // missing. Nothing is opened, so a FIFO cannot block the check.
    if (::stat(path.c_str(), &st) != 0) return "Cannot share " + shown + ": it is missing.";
    if (S_ISDIR(st.st_mode)) return "Cannot share " + shown + ": it is a folder.";
    if (!S_ISREG(st.st_mode)) return "Cannot share " + shown + ": it is not a regular file.";
    return std::nullopt;
}

void share_file(const ShareRequest& request, const ShareReport& report) {
    // Checked before the "sending" status, so a refused file produces a single message and starts
    // no program.
    if (const auto refused = share_refusal(strip_dialog_quotes(request.path))) {
        report.status("error", *refused);
        return;
    }
    report.status("sending", "Opening share application...");
    if (request.provider == "localsend") {
        const std::string path = strip_dialog_quotes(request.path);
        // The Flatpak is asked only when no LocalSend program on the search path could be started,
        // which spares the wait for "flatpak info" in the usual case.
        if (launch_first(localsend_candidates(), path) || launch_localsend_flatpak(path))
            report.status("sent", "Opened LocalSend");
        else
            report.status("error", "LocalSend is not installed on your system.");
    } else if (request.provider == "quickshare") {
        const std::string path = strip_dialog_quotes(request.path);
        if (launch_first(quickshare_candidates(), path))
            report.status("sent", "Opened Quick Share");
        else
            report.status("error", "Quick Share is not installed on your system.");
    } else if (request.provider == "kdeconnect") {
        share_kdeconnect(request.path, report);
    } else {
        reveal_in_explorer(request.path);
        report.status("sent", "Revealed in Explorer");
    }
}

}  // namespace lumox::services
