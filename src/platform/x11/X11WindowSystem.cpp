#include "platform/x11/X11WindowSystem.h"

#include "platform/WindowActivation.h"
#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

QByteArray property(Display *d, Window w, Atom prop, Atom type, int *format = nullptr)
{
    Atom actual = None;
    int fmt = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = nullptr;
    QByteArray out;
    if (XGetWindowProperty(d, w, prop, 0, 1 << 16, False, type, &actual, &fmt, &n, &after, &data) == Success && data) {
        const int unit = fmt == 32 ? int(sizeof(long)) : fmt / 8;
        out = QByteArray(reinterpret_cast<const char *>(data), int(n) * unit);
    }
    if (data)
        XFree(data);
    if (format)
        *format = fmt;
    return out;
}

}  // namespace

X11WindowSystem::X11WindowSystem()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        m_display = XOpenDisplay(nullptr);
}

X11WindowSystem::~X11WindowSystem()
{
    if (m_display)
        XCloseDisplay(m_display);
}

TopWindow X11WindowSystem::describe(unsigned long w)
{
    TopWindow t;
    t.id = w;
    XClassHint hint{};
    if (XGetClassHint(m_display, w, &hint)) {
        t.instance = QString::fromLocal8Bit(hint.res_name);
        t.className = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const QByteArray netName = property(m_display, w, XInternAtom(m_display, "_NET_WM_NAME", False),
                                        XInternAtom(m_display, "UTF8_STRING", False));
    if (!netName.isEmpty()) {
        t.caption = QString::fromUtf8(netName);
    } else {
        XTextProperty tp{};
        if (XGetWMName(m_display, w, &tp) && tp.value) {
            char **list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(m_display, &tp, &list, &count) >= Success && count > 0 && list) {
                t.caption = QString::fromUtf8(list[0]);
            }
            if (list)
                XFreeStringList(list);
            XFree(tp.value);
        }
    }
    const QByteArray pid = property(m_display, w, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL);
    if (pid.size() >= int(sizeof(long)))
        t.pid = *reinterpret_cast<const long *>(pid.constData());
    return t;
}

// The client window (with WM_STATE, or without a window manager the one with WM_CLASS).
unsigned long X11WindowSystem::clientOf(unsigned long w, int depth)
{
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    Atom type = None;
    int fmt = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(m_display, w, wmState, 0, 0, False, AnyPropertyType, &type, &fmt, &n, &after, &data) == Success) {
        if (data)
            XFree(data);
        if (type != None)
            return w;
    }
    if (depth <= 0)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(m_display, w, &root, &parent, &children, &count)) {
        for (unsigned int i = count; i-- > 0 && !found;)
            found = clientOf(children[i], depth - 1);
        if (children)
            XFree(children);
    }
    return found;
}

QList<TopWindow> X11WindowSystem::topLevelWindows()
{
    QList<TopWindow> out;
    if (!m_display)
        return out;
    X11ErrorTrap trap(m_display);
    const Window rootWindow = DefaultRootWindow(m_display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, rootWindow, &root, &parent, &children, &count))
        return out;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable || a.override_redirect)
            continue;
        unsigned long client = clientOf(children[i], 2);
        if (!client) {
            XClassHint hint{};
            if (!XGetClassHint(m_display, children[i], &hint))
                continue;
            XFree(hint.res_name);
            XFree(hint.res_class);
            client = children[i];
        }
        out << describe(client);
    }
    if (children)
        XFree(children);
    return out;
}

bool X11WindowSystem::exists(quint64 id)
{
    if (!m_display || !id)
        return false;
    X11ErrorTrap trap(m_display);
    XWindowAttributes a{};
    const Status ok = XGetWindowAttributes(m_display, Window(id), &a);
    return ok && !trap.failed() && a.map_state == IsViewable;
}

bool X11WindowSystem::activate(quint64 id)
{
    if (!m_display || !exists(id))
        return false;
    {
        // Restored when minimised; the activation itself is the program's own.
        X11ErrorTrap trap(m_display);
        XMapRaised(m_display, Window(id));
        if (trap.failed())
            return false;
    }
    return ActivateNativeWindow(quintptr(id));
}

bool X11WindowSystem::hasFocus(quint64 id)
{
    if (!m_display)
        return false;
    X11ErrorTrap trap(m_display);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const Window rootWindow = DefaultRootWindow(m_display);
    for (int depth = 0; focus && focus != PointerRoot && focus != rootWindow && depth < 32; ++depth) {
        if (focus == Window(id))
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

TopWindow X11WindowSystem::windowAt(const QPoint &global)
{
    if (!m_display)
        return {};
    X11ErrorTrap trap(m_display);
    const Window root = DefaultRootWindow(m_display);
    Window child = 0;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(m_display, root, root, global.x(), global.y(), &x, &y, &child) || !child)
        return {};
    unsigned long client = clientOf(child, 2);
    return describe(client ? client : child);
}

void X11WindowSystem::invertFrame(const QRect &r)
{
    if (!m_display || r.isEmpty())
        return;
    const Window root = DefaultRootWindow(m_display);
    XGCValues v{};
    v.function = GXinvert;
    v.subwindow_mode = IncludeInferiors;
    v.foreground = 0xffffffff;
    GC gc = XCreateGC(m_display, root, GCFunction | GCSubwindowMode | GCForeground, &v);
    for (const QRect &b : HighlightFrameBands(r))
        XFillRectangle(m_display, root, gc, b.x(), b.y(), unsigned(b.width()), unsigned(b.height()));
    XFreeGC(m_display, gc);
    XFlush(m_display);
}
