#pragma once
#include <QString>
#include <functional>
#include <memory>

// System-wide hotkeys: a key pressed anywhere on the desktop reaches the main window.
// Keys are named by their X keysym names ("Print", "Scroll_Lock", "t"); a Win32 backend maps
// the same names to virtual keys.
class HotkeyService {
public:
    enum Modifier { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };

    virtual ~HotkeyService() = default;
    // Grabs the key for `id`. False when the key is unknown or another program holds it
    // (no message: such a key is simply not registered).
    virtual bool grab(int id, const QString &keyName, int modifiers) = 0;
    virtual void ungrab(int id) = 0;
    virtual void ungrabAll() = 0;

    // Called on the UI thread with the id of the pressed hotkey.
    std::function<void(int id)> triggered;
};

// The backend of this desktop session; nullptr when there is none (offscreen, no display).
std::unique_ptr<HotkeyService> CreateHotkeyService();
