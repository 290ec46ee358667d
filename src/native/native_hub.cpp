/*
 * Ties the tray icon, the global hotkeys and the refresh timers to one object on the UI thread.
 * Hotkeys come in as ids and are either handled here, handed to the worker or posted as an action.
 * A tray click toggles the pill, and the pill's state in turn decides which timers tick. The ways
 * out, by hotkey or by menu, let go of the desktop before the process ends or a new one starts.
 */
#include "native/native_hub.h"

#include <QPointer>
#include <QProcess>
#include <algorithm>
#include <string>

#include "native/hotkey_ids.h"
#include "native/tray_icon.h"
#include "platform/window_activation.h"
#include "services/calendar_sync.h"
#include "services/media.h"
#include "services/system_stats.h"
#include "services/timer_state.h"
#include "util/fatal.h"
#include "util/log.h"
#include "util/post_to_ui.h"

namespace lumox::native {
namespace {

// The QPointer empties itself when the hub is destroyed, so the free functions below turn into
// no-ops without any deregistration.
QPointer<NativeHub>& hub_slot() {
    static QPointer<NativeHub> hub;
    return hub;
}

// About 125 steps a second.
constexpr int kPillStepMs = 8;

// Worker job kinds: one refresh of each kind at a time.
enum RefreshKind { kStatsRefresh = 3, kMediaRefresh = 4, kCalendarRefresh = 7 };

// Fills the empty members once, so that the callers need no check; functions that were given stay.
// A detached process goes on running after this one has ended, which a restart depends on.
HubExits with_defaults(HubExits exits) {
    if (!exits.start_program)
        exits.start_program = [](const std::filesystem::path& program) {
            return QProcess::startDetached(QString::fromStdString(program.string()), {});
        };
    if (!exits.exit_process) exits.exit_process = [](int code) { exit_now(code); };
    return exits;
}

// Only prepares the timer; starting it is left to the caller. The owner is the connection's
// context, so the body is not called once the owner is destroyed.
void start_interval(QTimer& timer, int ms, QObject* owner, std::function<void()> body) {
    timer.setInterval(ms);
    QObject::connect(&timer, &QTimer::timeout, owner, std::move(body));
}

}  // namespace

// The exits are completed before a hotkey can arrive that would use them. Of the timers only the
// clock's starts here: the others wait for a tray click.
NativeHub::NativeHub(services::AppContext context, settings::LumoxSettings settings, HubParts parts,
                     QObject* parent)
    : QObject(parent), context_(std::move(context)), settings_(std::move(settings)), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("Lumox Native Hidden"));
    parts_.exits = with_defaults(std::move(parts_.exits));
    hub_slot() = this;

    // The timers.
    pill_timer_.setTimerType(Qt::PreciseTimer);
    start_interval(pill_timer_, kPillStepMs, this, [this] { step_pill(); });
    start_interval(clock_timer_, 30'000, this, [this] { run_timer(2); });
    start_interval(stats_timer_, 10'000, this, [this] { run_timer(3); });
    start_interval(media_timer_, 5'000, this, [this] { run_timer(4); });
    start_interval(gated_clock_timer_, 5'000, this, [this] { run_timer(5); });
    start_interval(calendar_timer_, 300'000, this, [this] { run_timer(7); });
    clock_timer_.start();

    // The hotkeys of the start-up settings.
    if (parts_.hotkeys) {
        // The hotkeys object is shared and may outlive the hub; the guarded pointer makes a late
        // press do nothing.
        QPointer<NativeHub> self(this);
        parts_.hotkeys->set_on_pressed([self](int id) {
            if (self) self->on_hotkey(id);
        });
    }
    register_hotkeys(settings_);
}

void NativeHub::show_tray() {
    if (parts_.tray && !tray_) {
        tray_ = new TrayIcon(this);
        connect(tray_, &TrayIcon::clicked, this, &NativeHub::on_tray_click);
        connect(tray_, &TrayIcon::settings_chosen, this, &NativeHub::on_tray_settings);
        connect(tray_, &TrayIcon::restart_chosen, this, &NativeHub::on_tray_restart);
        connect(tray_, &TrayIcon::quit_chosen, this, &NativeHub::on_tray_quit);
        tray_->show();
    }
}

NativeHub::~NativeHub() {
    release_desktop();
    if (parts_.hotkeys) parts_.hotkeys->set_on_pressed(nullptr);
}

// The record is used but not stored: settings() keeps returning the start-up settings. A call
// during a suspension has no effect, so resume_hotkeys must be given the record that is current by
// then.
void NativeHub::register_hotkeys(const settings::LumoxSettings& settings) {
    if (suspended_) return;
    held_.clear();
    if (parts_.hotkeys) held_ = parts_.hotkeys->replace_all(hotkey_grabs(settings.shortcuts));
    tell_whether_toggle_held(settings.shortcuts);
}

// The toggle is the one way to the island from the keyboard: a combination
// that another program holds (a window manager's window menu on Alt+Space)
// is said in the log and on its shortcut's row, once until it changes.
void NativeHub::tell_whether_toggle_held(const settings::ShortcutsSettings& shortcuts) {
    // If Alt+Space is asked for and refused, missing becomes "Alt+Space" and is told once; the
    // next registration with the same outcome returns early. When it is later held, or no longer
    // asked for, missing is empty and the callback gets the empty text, which withdraws the
    // notice.
    const auto grabs = hotkey_grabs(shortcuts);
    const bool asked = std::any_of(grabs.begin(), grabs.end(),
                                   [](const platform::HotkeyGrab& g) { return g.id == hotkey::kToggleLumox; });
    const bool held = std::find(held_.begin(), held_.end(), hotkey::kToggleLumox) != held_.end();
    const std::string missing = asked && !held ? shortcuts.toggle_lumox : std::string();
    if (missing == told_not_held_) return;
    told_not_held_ = missing;
    if (!missing.empty())
        log_line("[HOTKEY] " + missing + " could not be taken for Toggle Lumox: another program holds it");
    if (parts_.toggle_not_held) parts_.toggle_not_held(missing);
}

void NativeHub::suspend_hotkeys() {
    suspended_ = true;
    held_.clear();
    if (parts_.hotkeys) parts_.hotkeys->release_all();
}

void NativeHub::resume_hotkeys(const settings::LumoxSettings& settings) {
    suspended_ = false;
    register_hotkeys(settings);
}

// Leaves suspended_ set, so a later register_hotkeys cannot take the keys back while the process
// is leaving. Where exit_process returns, the destructor comes through here a second time, so
// release_single_copy has to bear being called twice.
void NativeHub::release_desktop() {
    suspend_hotkeys();
    if (tray_) tray_->remove();
    if (parts_.release_single_copy) parts_.release_single_copy();
}

void NativeHub::on_hotkey(int id) {
    log_line("[HOTKEY] Triggered hotkey ID: " + std::to_string(id));
    const auto media = context_.media.state;
    switch (id) {
    case hotkey::kMediaPlay:
    case hotkey::kMediaNext:
    case hotkey::kMediaPrev:
        // The player's answer may take up to its time-out: not on this thread.
        if (media)
            worker_.post([media, id] {
                if (id == hotkey::kMediaPlay) services::media_toggle_play_pause(*media);
                else if (id == hotkey::kMediaNext) services::media_next_track(*media);
                else services::media_previous_track(*media);
            });
        return;
    case hotkey::kRestart:
        log_line("[HOTKEY] Restarting Lumox...");
        restart(true);
        return;
    case hotkey::kQuit:
        log_line("[HOTKEY] Quitting Lumox...");
        release_desktop();
        parts_.exits.exit_process(0);
        return;
    default:
        if (parts_.hotkey_action)
            post_to_ui([action = parts_.hotkey_action, id] { action(id); });
        return;
    }
}

// The new instance takes the hotkeys and a tray icon of its own: both are
// let go before it starts, so that none of its grabs meets ours.
void NativeHub::restart(bool keep_running_without_path) {
    // Without an executable the two callers differ: the hotkey passes true and Lumox keeps
    // running, while the tray's item passes false and the process just ends.
    const std::filesystem::path program = parts_.executable;
    if (program.empty() && keep_running_without_path) return;
    release_desktop();
    // The result is ignored: the desktop has been let go by now, so the process ends even if the
    // start failed.
    if (!program.empty()) (void)parts_.exits.start_program(program);
    parts_.exits.exit_process(0);
}

void NativeHub::on_tray_click() {
    if (!parts_.pill) return;
    parts_.pill->toggle();
    // Opening starts the refresh timers at once, without waiting for the first step. The pill
    // timer runs for a closing click too, since the collapse needs its steps as well.
    update_gate();
    pill_timer_.start();
}

void NativeHub::on_tray_settings() {
    // The tray's menu runs in the panel (over the bus): the click's time
    // does not come with it, and the server's time now follows it.
    platform::note_user_action(platform::server_time_now());
    if (context_.event_bus) context_.event_bus->emit_event(AppEvent::OpenSettings);
}

void NativeHub::on_tray_restart() { restart(false); }

void NativeHub::on_tray_quit() {
    release_desktop();
    parts_.exits.exit_process(0);
}

bool NativeHub::pill_open() const { return parts_.pill && parts_.pill->open(); }

void NativeHub::step_pill() {
    // A step that returns false ends the movement. The gate is checked after the step because that
    // step may be the one that closes the pill, and no later one would stop the refresh timers.
    if (!parts_.pill || !parts_.pill->step()) pill_timer_.stop();
    update_gate();
}

// The optional refreshes tick only while the pill is open; while it is
// closed their timers rest instead of waking to do nothing.
void NativeHub::update_gate() {
    const bool open = pill_open();
    for (QTimer* t : {&stats_timer_, &media_timer_, &gated_clock_timer_, &calendar_timer_}) {
        // start() on a running QTimer begins its interval anew. Called every 8 ms while the pill
        // moves, it would keep pushing the timeouts back, hence the isActive check.
        if (open && !t->isActive()) t->start();
        if (!open && t->isActive()) t->stop();
    }
}

void NativeHub::run_timer(int id) {
    const services::AppContext& c = context_;
    // Timers 2 and 5 do the same read, directly on the calling thread: 2 at any time, 5 more often
    // but only while the pill is open.
    if (id == 2 || (id == 5 && pill_open())) {
        if (c.timer.state) (void)services::read_clock_state(*c.timer.state);
        return;
    }
    if (!pill_open()) return;
    if (id == 3 && c.stats.state && c.services)
        worker_.post_once(kStatsRefresh, [stats = c.stats.state, shared = c.services] {
            (void)services::poll_system_stats(*stats, *shared);
        });
    if (id == 4 && c.media.state && c.services)
        worker_.post_once(kMediaRefresh, [media = c.media.state, shared = c.services] {
            (void)services::poll_media(*media, *shared);
        });
    // Takes a copy of the whole context, so the job does not reach into the hub.
    if (id == 7 && c.services)
        worker_.post_once(kCalendarRefresh, [context = c] { (void)services::refresh_calendar(context); });
}

// Ids without a timer, such as 6, give false.
bool NativeHub::timer_running(int id) const {
    const QTimer* t = nullptr;
    switch (id) {
    case 1: t = &pill_timer_; break;
    case 2: t = &clock_timer_; break;
    case 3: t = &stats_timer_; break;
    case 4: t = &media_timer_; break;
    case 5: t = &gated_clock_timer_; break;
    case 7: t = &calendar_timer_; break;
    default: break;
    }
    return t && t->isActive();
}

NativeHub* current_hub() { return hub_slot().data(); }

void register_hotkeys(const settings::LumoxSettings& settings) {
    if (NativeHub* hub = current_hub()) hub->register_hotkeys(settings);
}

void suspend_hotkeys() {
    if (NativeHub* hub = current_hub()) hub->suspend_hotkeys();
}

void resume_hotkeys(const settings::LumoxSettings& settings) {
    if (NativeHub* hub = current_hub()) hub->resume_hotkeys(settings);
}

}  // namespace lumox::native
