#pragma once
#include "transfer/KeyInjector.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// One step of a key text, in typing order.
struct KeyStep {
    enum Kind {
        Character,   // press and release the key of `ch`
        Named,       // press and release `key`
        HoldModifier,// press `key` (Shift, Control, Alt) and keep it down
        ReleaseHeld, // lift every held modifier
        Pause,       // the vertical bar: one second
        ToggleNumLock,
        Message,     // tell the operator `text` (an unknown key), then go on
        Stop,        // tell the operator `text` and end the typing (result false)
        Fail,        // end the typing and the caller's operation with the error `text`
    };
    Kind kind = Character;
    char32_t ch = 0;
    NamedKey key = NamedKey::Tab;
    QString text;
    bool operator==(const KeyStep &) const = default;
};

// Largest repeat count of "{KEY n}" that is typed; a larger one ends the typing with an
// error instead of typing for hours.
inline constexpr int kMaxKeyRepeat = 999;

// The key language read from left to right: characters, "+" "^" "%" modifiers, "(" ")"
// groups, "~" Enter, "|" one second, "{NAME}", "{NAME n}", "{{}" and "{}}" (the braces).
QVector<KeyStep> ParseKeyText(const QString &text);
// The named key of a "{NAME}", letters compared without case; nullopt when unknown.
std::optional<NamedKey> NamedKeyOf(const QString &name);

// Pacing of the typist ("Tus Dizininde Beklet", "SendKeys den Sonra Bekleme Suresi").
struct KeyPacing {
    bool pause = true;
    int pauseMs = 20;
};

// Types a key text into whatever has the keyboard focus. True when the whole text was
// typed. Messages go to the operator (showMessage); a repeat count that is not a whole
// number throws EException after releasing every key. No key stays down on any way out.
// `guard` is asked before every key goes down; false ends the typing with an error (the
// target window went away).
bool SendKeys(KeyInjector &keys, const QString &text, const KeyPacing &pacing,
              const std::function<void()> &pumpEvents = {}, const std::function<bool()> &guard = {});
