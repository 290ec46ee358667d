#pragma once
// One running copy per user and display, and what later starts hand to it:
// a second start shows the running copy's settings window, a command
// (`lumox --toggle`, `lumox --action NAME`) runs one of its actions.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumox::platform {

// What handing an action to the running copy came to: sent (it runs it),
// or why not, in one line.
struct ActionHandOver {
    bool sent = false;
    std::string line;
};

// Hands the action `name` to the copy running on `display`, waiting at most
// call_timeout_ms for its answer.
ActionHandOver hand_action_to_copy_on(std::string_view display, const QString& name, int call_timeout_ms = 10'000);

class OneCopy {
public:
    enum class Outcome {
        First,     // this copy is the one: run
        Shown,     // another copy runs and shows its settings window: end with 0
        Unchecked, // no way to ask: run without the check
        Failed,    // another copy holds the display and did not answer: end with 1
    };
    struct Claim {
        Outcome outcome = Outcome::Unchecked;
        std::string line;  // what to print (for First: nothing)
    };
    // What a later start's request runs (on the UI thread), with the later
    // start's launch (its startup id or activation token). A request that
    // came before this was set runs when it is set.
    using ShowFn = std::function<void(const std::string& launch)>;

    virtual ~OneCopy() = default;
    virtual Claim claim() = 0;
    virtual void on_show_settings(ShowFn show) = 0;
    // What a command's action runs (on the UI thread); false: no such action.
    virtual void on_run_action(std::function<bool(const std::string& name)> run) = 0;
    // Lets go (a restart: the new copy must be the first).
    virtual void release() = 0;
};

// The copy of this display, on the session bus: the name is taken up again
// when the bus comes back. launch: the startup id or activation token this
// copy was started with (empty: none), handed to a running copy so that the
// window it shows comes to the front as asked at the launch. UI thread,
// before the event loop; a claim waits at most call_timeout_ms.
std::shared_ptr<OneCopy> copy_on_session_bus(std::string display, QString launch, int call_timeout_ms = 20'000);

// Calls back (on the UI thread, while context lives) each time the session
// bus came back after it went away.
void on_session_bus_return(QObject* context, std::function<void()> back);

}  // namespace lumox::platform
