/*
 * Turns the next usable key combination pressed in one of the program's own windows into shortcut
 * text and reports it once. While recording, a filter on the whole application sees the key
 * events, finds each key's unshifted code and has it judged. A lone modifier is held back, an
 * unusable key goes on to the window, and a capture ends the recording before its result is
 * posted.
 */
#include "native/shortcut_recorder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include "native/hotkey_text.h"
#include "util/log.h"
#include "util/post_to_ui.h"

namespace lumox::native {
namespace {

bool lone_modifier(int qt_key) {
    switch (qt_key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Modifiers are sorted out first: they are swallowed while the recorder waits for the key that
// completes the combination. For Ctrl+Shift+K the flags are kModControl | kModShift and the key is
// 0x4B; if shortcut_text has no text for a pair, the key passes as ordinary input.
JudgedKey judge_key_press(int qt_key, Qt::KeyboardModifiers modifiers, std::optional<std::uint32_t> unshifted) {
    if (lone_modifier(qt_key)) return {KeyVerdict::Swallow, {}};
    if (!unshifted) return {KeyVerdict::Pass, {}};
    std::uint32_t flags = 0;
    if (modifiers & Qt::ControlModifier) flags |= platform::kModControl;
    if (modifiers & Qt::AltModifier) flags |= platform::kModAlt;
    if (modifiers & Qt::ShiftModifier) flags |= platform::kModShift;
    if (modifiers & Qt::MetaModifier) flags |= platform::kModWin;
    const auto text = shortcut_text({flags, *unshifted});
    if (!text) return {KeyVerdict::Pass, {}};
    return {KeyVerdict::Capture, *text};
}

std::optional<std::uint32_t> key_for_qt_key(int key, Qt::KeyboardModifiers modifiers) {
    // Keypad digits carry the same Qt key as those of the top row; only this modifier tells them
    // apart, and without the check they would be recorded as top-row keys.
    if (modifiers & Qt::KeypadModifier) return std::nullopt;
    // The ranges are contiguous on both sides, so an offset is enough: F5 is 0x70 + 4 = 0x74.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x41 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, so both stand for the one key.
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Semicolon: return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    case Qt::Key_Slash: return 0xBF;
    case Qt::Key_QuoteLeft: return 0xC0;
    case Qt::Key_BracketLeft: return 0xDB;
    case Qt::Key_Backslash: return 0xDC;
    case Qt::Key_BracketRight: return 0xDD;
    case Qt::Key_Apostrophe: return 0xDE;
    default: return std::nullopt;
    }
}

ShortcutRecorder::ShortcutRecorder(std::shared_ptr<platform::GlobalHotkeys> keys, QObject* parent)
    : QObject(parent), keys_(std::move(keys)) {}

ShortcutRecorder::~ShortcutRecorder() { cancel(); }

// A start during a recording replaces the id and the callback; the earlier callback is dropped
// without being called, and the filter is not installed twice.
void ShortcutRecorder::start(const QString& id, CapturedFn on_captured) {
    id_ = id;
    on_captured_ = std::move(on_captured);
    if (!watching_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }
}

void ShortcutRecorder::cancel() {
    id_.clear();
    on_captured_ = nullptr;
    if (watching_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    watching_ = false;
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !recording()) return false;
    // A key event reaches the window first, then its items: judge it once,
    // at the window.
    if (!qobject_cast<QWindow*>(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    std::optional<std::uint32_t> unshifted;
    // The scan code names the physical key whatever modifiers are held. Events without one, such
    // as synthesised ones, fall back to the Qt key.
    if (key->nativeScanCode() != 0 && keys_) unshifted = keys_->unshifted_key(key->nativeScanCode());
    else unshifted = key_for_qt_key(key->key(), key->modifiers());
    const JudgedKey judged = judge_key_press(key->key(), key->modifiers(), unshifted);
    if (judged.verdict == KeyVerdict::Pass) return false;
    // Qt sends this event ahead of the press. It must not end the recording, or the press that
    // follows would reach the window as input.
    if (type == QEvent::ShortcutOverride) {
        // Claim the key from the window's shortcuts, so that the press itself
        // comes here.
        event->accept();
        return true;
    }
    if (judged.verdict == KeyVerdict::Swallow) return true;

    log_line("[HOOK] Captured shortcut: " + judged.text);
    // Both are taken out before cancel() clears them. The callback is posted, so it runs outside
    // this filter and may start another recording.
    const QString id = id_;
    CapturedFn done = std::move(on_captured_);
    cancel();
    if (done) post_to_ui([done, id, text = QString::fromStdString(judged.text)] { done(id, text); });
    return true;
}

}  // namespace lumox::native
