#pragma once
// Commands to sway through its IPC socket (SWAYSOCK): sway places X11
// windows itself (a floating window is centred at every resize, a new one is
// focused) and honours neither the position the island asks for nor its
// no-focus hint, but takes window rules and moves by command. Nothing waits:
// a command is queued on the non-blocking socket and its answer handed to a
// callback on the UI thread when it comes; a socket that fails is closed,
// and every command after it is answered as failed at once.
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace lumox::platform {

class SwayIpc : public QObject {
    Q_OBJECT

public:
    // success: every command of the line succeeded; error: sway's words otherwise.
    using Answered = std::function<void(bool success, const std::string& error)>;

    // The session's sway, by SWAYSOCK; null outside sway or when its socket
    // cannot be reached.
    static std::shared_ptr<SwayIpc> from_environment();
    explicit SwayIpc(int socket_fd);
    ~SwayIpc() override;

    // Runs one command line (commands joined by ',' or ';'), as swaymsg would.
    void run(const std::string& command, Answered answered = {});

private:
    void write_some();
    void read_some();
    void fail(const std::string& why);

    int fd_ = -1;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    std::string out_;  // bytes not yet written
    std::string in_;   // bytes of answers not yet complete
    std::deque<Answered> waiting_;
};

// Whether sway's answer to RUN_COMMAND (a JSON array of {"success", "error"})
// says every command succeeded; the first error otherwise.
bool sway_commands_succeeded(const std::string& json, std::string* error);

}  // namespace lumox::platform
