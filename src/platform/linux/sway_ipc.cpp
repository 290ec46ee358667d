/*
 * Sends commands to sway over a stream socket and matches the answers to them by order alone.
 * run() puts a framed message into out_ and its callback into waiting_; write_some() sends what
 * the socket takes and leaves the rest to the write notifier. read_some() gathers bytes in in_,
 * cuts whole answers out and gives each to the callback at the front of waiting_, so both queues
 * must be filled in step. fail() is final: it closes the socket and answers whatever still waits
 * with false.
 */
#include "platform/linux/sway_ipc.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "util/log.h"

namespace lumox::platform {
namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// The magic has no terminating zero, so this is 6 + 4 bytes of length + 4 bytes of type = 14.
constexpr std::size_t kHeader = sizeof kMagic + 8;
constexpr std::uint32_t kRunCommand = 0;
// Answers to commands are short; anything larger is not sway talking.
constexpr std::uint32_t kLargestAnswer = 1u << 20;

std::string message(std::uint32_t type, const std::string& payload) {
    std::string bytes(kMagic, sizeof kMagic);
    // Counts the payload without the header: "focus tiling" has length 12 and makes 26 bytes in
    // all.
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), 4);  // the host's byte order, as sway reads it
    bytes.append(reinterpret_cast<const char*>(&type), 4);
    return bytes + payload;
}

}  // namespace

bool sway_commands_succeeded(const std::string& json, std::string* error) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    if (!doc.isArray()) {
        if (error) *error = "not an answer to a command";
        return false;
    }
    // An empty array counts as success. An element without a "success" of true, or one that is no
    // object, counts as failed.
    for (const QJsonValue& result : doc.array()) {
        const QJsonObject o = result.toObject();
        if (!o.value(QStringLiteral("success")).toBool(false)) {
            if (error) *error = o.value(QStringLiteral("error")).toString(QStringLiteral("failed")).toStdString();
            return false;
        }
    }
    return true;
}

std::shared_ptr<SwayIpc> SwayIpc::from_environment() {
    const char* path = std::getenv("SWAYSOCK");
    if (!path || !*path) return nullptr;
    sockaddr_un address{};
    // Leaves room for the terminating zero that strcpy writes: with Linux's 108 bytes, a path of
    // 107 still fits.
    if (std::strlen(path) >= sizeof address.sun_path) return nullptr;
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // A local socket connects at once or not at all; the writes after it never wait.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        // The message reads errno before the close below can change it.
        log_line(std::string("[WINDOW] sway's IPC socket could not be reached (") + std::strerror(errno) +
                 "): the island is placed by sway alone");
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<SwayIpc>(fd);
}

// Takes over the descriptor, which the destructor or fail() closes. It must be non-blocking: the
// loops that read and write stop at EAGAIN, and a blocking socket would hold up the thread
// instead.
SwayIpc::SwayIpc(int socket_fd) : fd_(socket_fd) {
    readable_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    writable_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    // A socket with room is nearly always writable, so this notifier would fire without end;
    // write_some() turns it on only while bytes are left over.
    writable_->setEnabled(false);
    connect(readable_, &QSocketNotifier::activated, this, [this] { read_some(); });
    connect(writable_, &QSocketNotifier::activated, this, [this] { write_some(); });
}

SwayIpc::~SwayIpc() {
    if (fd_ >= 0) ::close(fd_);
}

void SwayIpc::run(const std::string& command, Answered answered) {
    if (fd_ < 0) {
        if (answered) answered(false, "sway's IPC socket is closed");
        return;
    }
    // Queued before the write, so that a write that fails answers this callback too. An empty
    // callback is queued as well, or later answers would go to the wrong command.
    waiting_.push_back(std::move(answered));
    out_ += message(kRunCommand, command);
    write_some();
}

void SwayIpc::write_some() {
    while (!out_.empty()) {
        // With MSG_NOSIGNAL a closed peer gives an error here instead of a SIGPIPE, which would
        // end the process.
        const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
        if (n > 0) {
            out_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        fail(std::strerror(errno));
        return;
    }
    writable_->setEnabled(!out_.empty());
}

void SwayIpc::read_some() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            in_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) return fail("sway closed its IPC socket");
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        return fail(std::strerror(errno));
    }
    // One read can bring several answers or only part of one, so whole ones are cut off until too
    // little is left.
    while (in_.size() >= kHeader) {
        if (in_.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return fail("not sway's IPC");
        std::uint32_t length = 0;
        std::memcpy(&length, in_.data() + sizeof kMagic, 4);
        // Checked before waiting for the payload, since a wrong length would keep in_ growing.
        if (length > kLargestAnswer) return fail("an answer too large");
        // The incomplete answer stays in in_ until more arrives: a length of 20 needs 34 bytes.
        if (in_.size() < kHeader + length) return;
        const std::string payload = in_.substr(kHeader, length);
        in_.erase(0, kHeader + length);
        if (waiting_.empty()) continue;  // an event: none is subscribed to
        // Taken off the queue before it is called, so a callback that calls run() finds the queue
        // already in step.
        Answered answered = std::move(waiting_.front());
        waiting_.pop_front();
        std::string error;
        const bool ok = sway_commands_succeeded(payload, &error);
        if (answered) answered(ok, error);
    }
}

void SwayIpc::fail(const std::string& why) {
    log_line("[WINDOW] sway's IPC failed (" + why + "): the island is placed by sway alone from now on");
    // The notifiers go off before the close, because the system may give the same descriptor
    // number to another file.
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
    out_.clear();
    std::deque<Answered> unanswered;
    // Emptied before the callbacks run: one that calls run() again finds fd_ at -1 and is answered
    // at once, without changing the list being walked.
    unanswered.swap(waiting_);
    for (Answered& answered : unanswered)
        if (answered) answered(false, why);
}

}  // namespace lumox::platform
