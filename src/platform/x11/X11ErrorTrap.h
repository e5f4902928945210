#pragma once

typedef struct _XDisplay Display;

// Swallows X errors of calls on windows that may vanish at any moment (Xlib's own handler
// would end the process).
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display *d);
    ~X11ErrorTrap();
    bool failed();

private:
    Display *m_display;
    int (*m_previous)(Display *, void *) = nullptr;
};
