#pragma once
#include <QtGlobal>

// Brings a top-level window of this program to the front and gives it the keyboard, through
// the window manager when one runs. False when the desktop offers no way to do it.
bool ActivateNativeWindow(quintptr windowId);
