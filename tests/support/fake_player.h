#pragma once
// A private D-Bus session bus and scriptable MPRIS players on it
// (tests/fakes/fake_mpris_player.py) for tests of the media sessions.
#include <QProcess>
#include <memory>
#include <string>
#include <vector>

#include "support/private_bus.h"

namespace lumox::test {

// One fake player process on a bus.
class FakePlayer {
public:
    FakePlayer(const PrivateBus& bus, const std::string& name, const std::string& desktop_entry = "");
    ~FakePlayer();
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    bool ok() const { return !unique_name_.empty(); }
    // Its connection name on the bus, e.g. ":1.3".
    const std::string& unique_name() const { return unique_name_; }
    // Sends one JSON script line and waits for the player's ACK.
    bool send(const std::string& json_line);
    // Waits until the player has printed "COMMAND <line>"; true when it has.
    bool wait_for_command(const std::string& line, int timeout_ms = 3000);
    // Every "COMMAND ..." line so far, without the prefix.
    std::vector<std::string> commands();
    // Ends the player (it leaves the bus).
    void quit();

private:
    bool wait_for_line(const std::string& prefix, int timeout_ms, std::string* found);
    void read_available();
    std::unique_ptr<QProcess> process_;
    std::vector<std::string> lines_;
    std::size_t acked_ = 0;
    std::string unique_name_;
    std::string partial_;
};

}  // namespace lumox::test
