#pragma once
// Recording a shortcut: while a key box of the settings window records, the
// next combination pressed in one of our windows becomes the shortcut's text.
// The key is named as it is without Shift (Shift+1 is "Shift+1", not "!"),
// the modifiers held come first in the order Control, Alt, Shift, Win. A
// modifier pressed alone is swallowed and recording goes on; a key the texts
// cannot name (Print Screen, keypad keys) passes and recording goes on; the
// captured key itself reaches no window.
//
// It watches every key event of the application while it records and
// nothing at all otherwise.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/global_hotkeys.h"

namespace lumox::native {

enum class KeyVerdict { Swallow, Pass, Capture };

struct JudgedKey {
    KeyVerdict verdict = KeyVerdict::Pass;
    std::string text;  // for Capture
};

// One key press. qt_key and modifiers as the toolkit reports them;
// unshifted: the key the press gives without Shift (none: the key has no
// name in the texts).
JudgedKey judge_key_press(int qt_key, Qt::KeyboardModifiers modifiers, std::optional<std::uint32_t> unshifted);

// The key of a toolkit key code, for key events that carry no native code;
// keypad keys have none.
std::optional<std::uint32_t> key_for_qt_key(int qt_key, Qt::KeyboardModifiers modifiers);

class ShortcutRecorder : public QObject {
    Q_OBJECT
public:
    // id, text; called on the UI thread after the captured key's event.
    using CapturedFn = std::function<void(const QString& id, const QString& text)>;

    // keys: maps native key codes to keys (may be null: toolkit key codes
    // alone are used).
    explicit ShortcutRecorder(std::shared_ptr<platform::GlobalHotkeys> keys, QObject* parent = nullptr);
    ~ShortcutRecorder() override;

    // Records for id from now on, in place of any recording before.
    void start(const QString& id, CapturedFn on_captured);
    // Stops without a result.
    void cancel();
    bool recording() const { return !id_.isEmpty(); }
    const QString& recording_id() const { return id_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<platform::GlobalHotkeys> keys_;
    QString id_;
    CapturedFn on_captured_;
    bool watching_ = false;
};

}  // namespace lumox::native
