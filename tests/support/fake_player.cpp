/*
 * Runs a Python script as a child process and talks to it in lines: JSON goes to its standard
 * input, and READY, ACK and COMMAND lines come back on its standard output. Output passes through
 * read_available(), which keeps each complete line in lines_, so the waits search one growing
 * history and a line that came early is still found. The waits poll the process in steps of up to
 * 50 ms and need no running event loop.
 */
#include "support/fake_player.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStringList>

namespace lumox::test {

// Each early return leaves unique_name_ empty, which is how ok() tells that the player did not
// start.
FakePlayer::FakePlayer(const PrivateBus& bus, const std::string& name, const std::string& desktop_entry) {
    const QString python = python_with_dbus();
    if (python.isEmpty() || !bus.ok()) return;
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString source_dir = QStringLiteral(LUMOX_SOURCE_DIR);
    QStringList args{source_dir + "/tests/fakes/fake_mpris_player.py", "--name",
                     QString::fromStdString(name)};
    if (!desktop_entry.empty()) args << "--desktop-entry" << QString::fromStdString(desktop_entry);
    process_->start(python, args);
    std::string ready;
    if (!wait_for_line("READY ", 10000, &ready)) return;
    // The name is the last word of the READY line: "READY x :1.3" gives ":1.3". The matched prefix
    // holds a space, so rfind() finds one.
    unique_name_ = ready.substr(ready.rfind(' ') + 1);
}

FakePlayer::~FakePlayer() { quit(); }

// Asks first, then kills after 3 s. The reset makes a second call do nothing, while commands() can
// still read the lines collected so far.
void FakePlayer::quit() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        process_->write("{\"quit\": true}\n");
        process_->closeWriteChannel();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(1000);
        }
    }
    process_.reset();
}

// A read may end in the middle of a line; the rest waits in partial_ until its newline arrives.
void FakePlayer::read_available() {
    partial_ += process_->readAllStandardOutput().toStdString();
    std::size_t nl;
    while ((nl = partial_.find('\n')) != std::string::npos) {
        lines_.push_back(partial_.substr(0, nl));
        partial_.erase(0, nl + 1);
    }
}

bool FakePlayer::wait_for_line(const std::string& prefix, int timeout_ms, std::string* found) {
    QElapsedTimer timer;
    timer.start();
    std::size_t checked = 0;
    while (true) {
        read_available();
        // checked is kept between rounds, so each line is compared once per call.
        for (; checked < lines_.size(); ++checked) {
            if (lines_[checked].rfind(prefix, 0) == 0) {
                if (found) *found = lines_[checked];
                return true;
            }
        }
        if (timer.elapsed() > timeout_ms || process_->state() == QProcess::NotRunning) return false;
        process_->waitForReadyRead(50);
    }
}

bool FakePlayer::send(const std::string& json_line) {
    if (!process_) return false;
    process_->write((json_line + "\n").c_str());
    process_->waitForBytesWritten(1000);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        read_available();
        std::size_t acks = 0;
        for (const auto& l : lines_) acks += l == "ACK";
        // Counts the ACK lines in the whole history: with acked_ at 2, a third ACK ends the wait.
        if (acks > acked_) {
            acked_ = acks;
            return true;
        }
        process_->waitForReadyRead(50);
    }
    return false;
}

// Looks through the whole history, so a command printed before this call counts too.
bool FakePlayer::wait_for_command(const std::string& line, int timeout_ms) {
    if (!process_) return false;
    QElapsedTimer timer;
    timer.start();
    while (true) {
        for (const auto& c : commands())
            if (c == line) return true;
        if (timer.elapsed() > timeout_ms || process_->state() == QProcess::NotRunning) return false;
        process_->waitForReadyRead(50);
    }
}

std::vector<std::string> FakePlayer::commands() {
    if (process_) read_available();
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.rfind("COMMAND ", 0) == 0) out.push_back(l.substr(8));
    return out;
}

}  // namespace lumox::test
