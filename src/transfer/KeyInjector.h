#pragma once
#include <QString>

// Keys the key language names, plus the modifiers it holds and the two bracket keys of
// "{{}" and "{}}".
enum class NamedKey {
    Backspace, Break, CapsLock, Clear, Delete, Down, Up, Left, Right, End, Home, PageDown,
    PageUp, Insert, Enter, Escape, Help, NumLock, PrintScreen, ScrollLock, Space, Tab,
    Shift, Control, Alt, BracketLeft, BracketRight,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16,
};

// Synthesised keyboard input for whatever window has the keyboard focus, with the current
// keyboard layout. A backend per desktop (XTest on X11).
class KeyInjector {
public:
    virtual ~KeyInjector() = default;

    // Before a run of keys: takes the current keyboard mapping.
    virtual void begin() = 0;
    // The characters about to be typed: letters the layout lacks can be made ready at once.
    virtual void prepare(const QString &characters) { Q_UNUSED(characters); }
    // After a run, also on every error: every key still down goes up, borrowed keys are
    // given back.
    virtual void end() = 0;

    // Whether the layout (or a spare key) can type this character.
    virtual bool canType(char32_t c) = 0;
    // Press or release the key of a character, with the modifiers the layout needs around
    // it. False when the input could not be sent (the display went away).
    virtual bool character(char32_t c, bool down) = 0;
    virtual bool key(NamedKey k, bool down) = 0;

    // Caps Lock as the keyboard state shows it: locked on.
    virtual bool capsLockOn() = 0;
    // Num Lock toggled directly in the keyboard state.
    virtual bool toggleNumLock() = 0;
    // Lets the desktop deliver what was sent so far.
    virtual void settle() = 0;
};
