#include "platform/x11/X11HotkeyService.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

int g_lastError = 0;

int recordError(Display *, XErrorEvent *e)
{
    g_lastError = e->error_code;
    return 0;
}

// NumLock sits on whichever modifier the keyboard map puts it.
unsigned numLockMask(Display *d)
{
    unsigned mask = 0;
    XModifierKeymap *map = XGetModifierMapping(d);
    if (!map)
        return 0;
    const KeyCode numLock = XKeysymToKeycode(d, XK_Num_Lock);
    for (int m = 0; m < 8 && numLock; ++m)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[m * map->max_keypermod + k] == numLock)
                mask = 1u << m;
    XFreeModifiermap(map);
    return mask;
}

}  // namespace

std::unique_ptr<X11HotkeyService> X11HotkeyService::open()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    return std::unique_ptr<X11HotkeyService>(new X11HotkeyService(d));
}

X11HotkeyService::X11HotkeyService(Display *display) : m_display(display)
{
    m_numLockMask = numLockMask(m_display);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11HotkeyService::drain);
}

X11HotkeyService::~X11HotkeyService()
{
    ungrabAll();
    delete m_notifier;
    XCloseDisplay(m_display);
}

bool X11HotkeyService::grab(int id, const QString &keyName, int modifiers)
{
    const KeySym sym = XStringToKeysym(keyName.toLatin1().constData());
    if (sym == NoSymbol)
        return false;
    unsigned mask = 0;
    if (modifiers & Shift)
        mask |= ShiftMask;
    if (modifiers & Control)
        mask |= ControlMask;
    if (modifiers & Alt)
        mask |= Mod1Mask;

    // Every keycode that carries the keysym (Print has two in some maps), with and without
    // Caps Lock and Num Lock.
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    const Window root = DefaultRootWindow(m_display);
    const unsigned variants[] = {0, LockMask, m_numLockMask, LockMask | m_numLockMask};
    bool any = false;
    auto previous = XSetErrorHandler(recordError);
    for (int code = minCode; code <= maxCode; ++code) {
        if (XkbKeycodeToKeysym(m_display, KeyCode(code), 0, 0) != sym)
            continue;
        g_lastError = 0;
        for (unsigned v : variants)
            XGrabKey(m_display, code, mask | v, root, False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        if (g_lastError != 0) {
            // Held by another program: leave it to them, quietly.
            for (unsigned v : variants)
                XUngrabKey(m_display, code, mask | v, root);
            XSync(m_display, False);
            continue;
        }
        m_grabs.append(Grab{id, code, mask});
        any = true;
    }
    XSetErrorHandler(previous);
    XFlush(m_display);
    return any;
}

void X11HotkeyService::ungrab(int id)
{
    const Window root = DefaultRootWindow(m_display);
    const unsigned variants[] = {0, LockMask, m_numLockMask, LockMask | m_numLockMask};
    for (int i = m_grabs.size() - 1; i >= 0; --i) {
        if (m_grabs[i].id != id)
            continue;
        for (unsigned v : variants)
            XUngrabKey(m_display, m_grabs[i].keycode, m_grabs[i].mask | v, root);
        m_grabs.removeAt(i);
    }
    XFlush(m_display);
}

void X11HotkeyService::ungrabAll()
{
    while (!m_grabs.isEmpty())
        ungrab(m_grabs.first().id);
}

void X11HotkeyService::drain()
{
    QList<int> fired;
    while (XPending(m_display) > 0) {
        XEvent e;
        XNextEvent(m_display, &e);
        if (e.type != KeyPress)
            continue;
        const unsigned state = e.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
        for (const Grab &g : m_grabs)
            if (g.keycode == int(e.xkey.keycode) && g.mask == state) {
                fired << g.id;
                break;
            }
    }
    for (int id : fired)
        if (triggered)
            triggered(id);
}

std::unique_ptr<HotkeyService> CreateHotkeyService()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    return X11HotkeyService::open();
}
