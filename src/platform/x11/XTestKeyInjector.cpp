#include "platform/x11/XTestKeyInjector.h"

#include "platform/x11/X11ErrorTrap.h"

#include <QChar>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Without an answer to a ping, the programs are given time to take a new binding: on a busy
// machine they get to their event queue later, so the wait grows with the run queue (load per
// core, at most eight times).
ulong remapWait(int baseMs)
{
    QFile f(QStringLiteral("/proc/loadavg"));
    double load = 0;
    if (f.open(QIODevice::ReadOnly))
        load = f.readLine().split(' ').value(0).toDouble();
    const double perCore = load / std::max(1, QThread::idealThreadCount());
    return ulong(baseMs * std::clamp(perCore, 1.0, 8.0));
}

// The window that has the keyboard, or the nearest window above it that answers pings.
Window pingableFocus(Display *d)
{
    X11ErrorTrap trap(d);
    Window w = None;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    const Window root = DefaultRootWindow(d);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    for (int depth = 0; w != None && w != PointerRoot && w != root && depth < 16; ++depth) {
        Atom *protocols = nullptr;
        int n = 0;
        if (XGetWMProtocols(d, w, &protocols, &n) && protocols) {
            const bool answers = std::find(protocols, protocols + n, ping) != protocols + n;
            XFree(protocols);
            if (answers)
                return trap.failed() ? None : w;
        }
        Window r = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &r, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        w = parent;
    }
    return None;
}

// Pings the program with the keyboard and waits for its answer: it answers from its event
// queue, after the keyboard-mapping notices sent before, so it has taken the new binding.
bool pingFocusedProgram(Display *d, unsigned long token, int timeoutMs)
{
    const Window target = pingableFocus(d);
    if (target == None)
        return false;
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    // The answer goes to the root window, to those listening for its own changes (Qt) or its
    // children's (GTK, the window managers).
    XSelectInput(d, root, StructureNotifyMask | SubstructureNotifyMask);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(ping);
    e.xclient.data.l[1] = long(token);
    e.xclient.data.l[2] = long(target);
    bool answered = false;
    {
        X11ErrorTrap trap(d);
        XSendEvent(d, target, False, NoEventMask, &e);
        if (trap.failed()) {
            XSelectInput(d, root, NoEventMask);
            return false;
        }
    }
    QElapsedTimer t;
    t.start();
    while (!answered && t.elapsed() < timeoutMs) {
        while (!answered && XPending(d)) {
            XEvent got;
            XNextEvent(d, &got);
            answered = got.type == ClientMessage && got.xclient.message_type == protocols
                       && Atom(got.xclient.data.l[0]) == ping
                       && (got.xclient.data.l[1] & 0xffffffffL) == long(token & 0xffffffffUL)
                       && Window(got.xclient.data.l[2]) == target;
        }
        if (!answered) {
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 20);
        }
    }
    XSelectInput(d, root, NoEventMask);
    XSync(d, False);
    while (XPending(d)) {
        XEvent drop;
        XNextEvent(d, &drop);
    }
    return answered;
}

// Keysyms of characters outside Latin-1 that X names in its legacy sets.
unsigned long keysymOfCharacter(char32_t c)
{
    switch (c) {
    case U'\n': case U'\r': return XK_Return;
    case U'\t': return XK_Tab;
    case U'\b': return XK_BackSpace;
    case 0x011E: return 0x2ab;  // Gbreve
    case 0x011F: return 0x2bb;  // gbreve
    case 0x0130: return 0x2a9;  // Iabovedot
    case 0x0131: return 0x2b9;  // idotless
    case 0x015E: return 0x1aa;  // Scedilla
    case 0x015F: return 0x1ba;  // scedilla
    default: break;
    }
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff))
        return c;
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c > 0x10ffff)
        return NoSymbol;
    return 0x01000000UL | c;
}

unsigned long keysymOfKey(NamedKey k)
{
    switch (k) {
    case NamedKey::Backspace: return XK_BackSpace;
    case NamedKey::Break: return XK_Break;
    case NamedKey::CapsLock: return XK_Caps_Lock;
    case NamedKey::Clear: return XK_Clear;
    case NamedKey::Delete: return XK_Delete;
    case NamedKey::Down: return XK_Down;
    case NamedKey::Up: return XK_Up;
    case NamedKey::Left: return XK_Left;
    case NamedKey::Right: return XK_Right;
    case NamedKey::End: return XK_End;
    case NamedKey::Home: return XK_Home;
    case NamedKey::PageDown: return XK_Next;
    case NamedKey::PageUp: return XK_Prior;
    case NamedKey::Insert: return XK_Insert;
    case NamedKey::Enter: return XK_Return;
    case NamedKey::Escape: return XK_Escape;
    case NamedKey::Help: return XK_Help;
    case NamedKey::NumLock: return XK_Num_Lock;
    case NamedKey::PrintScreen: return XK_Print;
    case NamedKey::ScrollLock: return XK_Scroll_Lock;
    case NamedKey::Space: return XK_space;
    case NamedKey::Tab: return XK_Tab;
    case NamedKey::Shift: return XK_Shift_L;
    case NamedKey::Control: return XK_Control_L;
    case NamedKey::Alt: return XK_Alt_L;
    case NamedKey::BracketLeft: return XK_bracketleft;
    case NamedKey::BracketRight: return XK_bracketright;
    default: break;
    }
    return XK_F1 + (int(k) - int(NamedKey::F1));
}

}  // namespace

XTestKeyInjector::XTestKeyInjector()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_display = XOpenDisplay(nullptr);
    int ev = 0, err = 0, major = 0, minor = 0;
    if (m_display && !XTestQueryExtension(m_display, &ev, &err, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XTestKeyInjector::~XTestKeyInjector()
{
    if (!m_display)
        return;
    end();
    XCloseDisplay(m_display);
}

void XTestKeyInjector::loadMapping()
{
    XDisplayKeycodes(m_display, &m_min, &m_max);
    int per = 0;
    KeySym *syms = XGetKeyboardMapping(m_display, KeyCode(m_min), m_max - m_min + 1, &per);
    m_perCode = per;
    m_map.clear();
    m_spare.clear();
    if (syms) {
        m_map.resize((m_max - m_min + 1) * per);
        for (int i = 0; i < m_map.size(); ++i)
            m_map[i] = syms[i];
        XFree(syms);
    }
    for (int kc = m_max; kc >= m_min; --kc) {
        bool empty = true;
        for (int j = 0; j < m_perCode && empty; ++j)
            empty = m_map[(kc - m_min) * m_perCode + j] == NoSymbol;
        if (empty || m_borrowed.contains(kc))
            m_spare << kc;
    }
    // A keymap compiled anew (another layout loaded) leaves its empty keys in a state where
    // the programs miss the first binding made through the core mapping: clear them once.
    const size_t fingerprint = qHashRange(m_map.cbegin(), m_map.cend());
    if (fingerprint != m_mapFingerprint) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        for (int kc : std::as_const(m_spare))
            if (!m_borrowed.contains(kc))
                XChangeKeyboardMapping(m_display, kc, 2, none, 1);
        XSync(m_display, False);
        awaitPrograms();
        m_mapFingerprint = fingerprint;
    }
    m_loaded = true;
}

void XTestKeyInjector::begin()
{
    if (!m_display)
        return;
    if (m_borrowed.isEmpty())
        loadMapping();
}

void XTestKeyInjector::end()
{
    if (!m_display)
        return;
    while (!m_down.isEmpty())
        XTestFakeKeyEvent(m_display, unsigned(m_down.takeLast()), False, CurrentTime);
    m_strokeMods.clear();
    m_strokeKey.clear();
    XSync(m_display, False);
    if (!m_borrowed.isEmpty()) {
        for (auto it = m_borrowed.cbegin(); it != m_borrowed.cend(); ++it) {
            KeySym none[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(m_display, it.key(), 2, none, 1);
        }
        m_borrowed.clear();
        m_borrowOrder.clear();
        XSync(m_display, False);
        m_loaded = false;
    }
}

int XTestKeyInjector::keycodeOf(unsigned long keysym)
{
    for (int kc = m_min; kc <= m_max; ++kc)
        for (int j = 0; j < qMin(m_perCode, 2); ++j)
            if (m_map.value((kc - m_min) * m_perCode + j) == keysym)
                return kc;
    return 0;
}

bool XTestKeyInjector::locate(unsigned long keysym, Stroke &out)
{
    if (!m_loaded)
        loadMapping();
    const int level3 = keycodeOf(XK_ISO_Level3_Shift);
    for (int kc = m_min; kc <= m_max; ++kc) {
        if (m_borrowed.contains(kc))
            continue;
        const unsigned long *s = m_map.constData() + (kc - m_min) * m_perCode;
        for (int j = 0; j < m_perCode && j < 6; ++j) {
            if (s[j] != keysym || j == 2 || j == 3)
                continue;
            if (j >= 4 && !level3)
                continue;
            out = Stroke{kc, j == 1 || j == 5, j >= 4};
            return true;
        }
    }
    return false;
}

bool XTestKeyInjector::borrow(unsigned long keysym, Stroke &out, bool wait)
{
    if (m_spare.isEmpty())
        return false;
    int kc = 0;
    for (int candidate : std::as_const(m_spare))
        if (!m_borrowed.contains(candidate)) {
            kc = candidate;
            break;
        }
    if (!kc) {
        // Every spare key is bound: take back the one bound longest ago that is not held.
        for (int candidate : std::as_const(m_borrowOrder))
            if (!m_down.contains(candidate)) {
                kc = candidate;
                break;
            }
        if (!kc)
            return false;
    }
    // Both levels give the character itself: Shift and Caps Lock cannot change it.
    KeySym pair[2] = {keysym, keysym};
    // Cleared first: a key of a freshly compiled keymap keeps explicit settings that would
    // hide a binding made through the core mapping.
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(m_display, kc, 2, none, 1);
    XChangeKeyboardMapping(m_display, kc, 2, pair, 1);
    XSync(m_display, False);
    if (wait)
        awaitPrograms();
    m_borrowed.insert(kc, keysym);
    m_borrowOrder.removeOne(kc);
    m_borrowOrder << kc;
    out = Stroke{kc, false, false};
    return true;
}

bool XTestKeyInjector::strokeFor(unsigned long keysym, Stroke &out)
{
    if (keysym == NoSymbol)
        return false;
    for (auto it = m_borrowed.cbegin(); it != m_borrowed.cend(); ++it) {
        if (it.value() == keysym) {
            out = Stroke{it.key(), false, false};
            m_borrowOrder.removeOne(it.key());
            m_borrowOrder << it.key();
            return true;
        }
    }
    return locate(keysym, out) || borrow(keysym, out);
}

void XTestKeyInjector::prepare(const QString &characters)
{
    if (!m_display)
        return;
    if (!m_loaded)
        loadMapping();
    // Bind every missing letter before the first key, with one wait for all: programs then
    // see no keyboard change in the middle of the typing.
    bool bound = false;
    QList<unsigned long> seen;
    for (char32_t c : characters.toUcs4()) {
        const unsigned long ks = keysymOfCharacter(c);
        if (ks == NoSymbol || seen.contains(ks))
            continue;
        seen << ks;
        Stroke s;
        if (locate(ks, s) || m_borrowed.values().contains(ks))
            continue;
        if (m_borrowed.size() >= m_spare.size())
            break;  // more letters than spare keys: the rest are bound when typed
        bound = borrow(ks, s, false) || bound;
    }
    if (bound) {
        awaitPrograms();
        // Said twice: a program busy while the keymap was reloaded can keep its older copy.
        for (auto it = m_borrowed.cbegin(); it != m_borrowed.cend(); ++it) {
            KeySym pair[2] = {it.value(), it.value()};
            XChangeKeyboardMapping(m_display, it.key(), 2, pair, 1);
        }
        XSync(m_display, False);
        awaitPrograms();
    }
}

void XTestKeyInjector::awaitPrograms()
{
    if (remapWaitMs <= 0)
        return;
    // A program that answers has taken the binding; the others get time. A hung program
    // gets the timed wait too: its keys are lost anyway.
    // The token travels as 32 bits; the process id keeps it apart from other typists' pings.
    const unsigned long token = ((unsigned long)(getpid() & 0x7fff) << 16) | (++m_pings & 0xffff);
    if (!pingFocusedProgram(m_display, token, int(remapWait(remapWaitMs)) * 20))
        QThread::msleep(remapWait(remapWaitMs));
}

bool XTestKeyInjector::fake(int keycode, bool down)
{
    if (!XTestFakeKeyEvent(m_display, unsigned(keycode), down ? True : False, CurrentTime))
        return false;
    if (down)
        m_down << keycode;
    else
        m_down.removeOne(keycode);
    XFlush(m_display);
    return true;
}

bool XTestKeyInjector::sendStroke(const Stroke &s, bool down, unsigned long id)
{
    if (down) {
        QList<int> mods;
        if (s.shift) {
            const int shift = keycodeOf(XK_Shift_L);
            if (shift && !m_down.contains(shift)) {
                if (!fake(shift, true))
                    return false;
                mods << shift;
            }
        }
        if (s.level3) {
            const int l3 = keycodeOf(XK_ISO_Level3_Shift);
            if (l3 && !fake(l3, true))
                return false;
            mods << l3;
        }
        m_strokeMods.insert(id, mods);
        return fake(s.keycode, true);
    }
    bool ok = fake(s.keycode, false);
    QList<int> mods = m_strokeMods.take(id);
    while (!mods.isEmpty())
        ok = fake(mods.takeLast(), false) && ok;
    return ok;
}

bool XTestKeyInjector::canType(char32_t c)
{
    if (!m_display)
        return false;
    Stroke s;
    return strokeFor(keysymOfCharacter(c), s);
}

bool XTestKeyInjector::character(char32_t c, bool down)
{
    if (!m_display)
        return false;
    const unsigned long ks = keysymOfCharacter(c);
    if (!down) {
        if (!m_strokeKey.contains(ks))
            return true;
        Stroke s{m_strokeKey.take(ks), false, false};
        return sendStroke(s, false, ks);
    }
    Stroke s;
    if (!locate(ks, s)) {
        // A letter the layout lacks: with Caps Lock on, a layout that had it would give the
        // other case (the typist presses Shift for capitals), so that is typed.
        const QChar::Category cat = QChar::category(c);
        if ((cat == QChar::Letter_Uppercase || cat == QChar::Letter_Lowercase) && capsLockOn()) {
            char32_t other = c;
            switch (c) {
            case 0x0130: other = U'i'; break;
            case 0x0131: other = U'I'; break;
            case U'i': other = 0x0130; break;
            case U'I': other = 0x0131; break;
            default: other = cat == QChar::Letter_Uppercase ? QChar::toLower(c) : QChar::toUpper(c);
            }
            const unsigned long otherKs = keysymOfCharacter(other);
            if (locate(otherKs, s)) {
                // On the layout: Caps Lock inverts its letter levels.
                s.shift = !s.shift;
                m_strokeKey.insert(ks, s.keycode);
                return sendStroke(s, true, ks);
            }
            if (!strokeFor(otherKs, s))
                return false;
            m_strokeKey.insert(ks, s.keycode);
            return sendStroke(s, true, ks);
        }
        if (!strokeFor(ks, s))
            return false;
    }
    m_strokeKey.insert(ks, s.keycode);
    return sendStroke(s, true, ks);
}

bool XTestKeyInjector::key(NamedKey k, bool down)
{
    if (!m_display)
        return false;
    const unsigned long ks = keysymOfKey(k);
    if (k == NamedKey::Shift || k == NamedKey::Control || k == NamedKey::Alt) {
        if (!m_loaded)
            loadMapping();
        const int kc = keycodeOf(ks);
        return kc && fake(kc, down);
    }
    Stroke s;
    if (!strokeFor(ks, s))
        return false;
    s.shift = false;  // a named key is its key alone; "{{}" holds Shift itself
    return sendStroke(s, down, 0x20000000UL | ks);
}

bool XTestKeyInjector::capsLockOn()
{
    if (!m_display)
        return false;
    XkbStateRec st{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &st) != Success)
        return false;
    return (st.locked_mods & LockMask) != 0;
}

bool XTestKeyInjector::toggleNumLock()
{
    if (!m_display)
        return false;
    const unsigned mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
    if (!mask)
        return false;
    XkbStateRec st{};
    XkbGetState(m_display, XkbUseCoreKbd, &st);
    XkbLockModifiers(m_display, XkbUseCoreKbd, mask, (st.locked_mods & mask) ? 0 : mask);
    XSync(m_display, False);
    return true;
}

void XTestKeyInjector::settle()
{
    if (m_display)
        XSync(m_display, False);
}
