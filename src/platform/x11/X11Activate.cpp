#include "platform/WindowActivation.h"

#include <QByteArray>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool windowManagerRuns(Display *d, Window root)
{
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(d, root, check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success
                       && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

// How a window takes the keyboard, as its hints say: by being given the focus (the usual
// way), only by asking for it (WM_TAKE_FOCUS), or never.
struct InputModel {
    bool takesFocus = true;
    bool asksForFocus = false;
};

InputModel inputModelOf(Display *d, Window w)
{
    InputModel m;
    if (XWMHints *h = XGetWMHints(d, w)) {
        if (h->flags & InputHint)
            m.takesFocus = h->input;
        XFree(h);
    }
    Atom *protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(d, w, &protocols, &count)) {
        const Atom takeFocus = XInternAtom(d, "WM_TAKE_FOCUS", False);
        for (int i = 0; i < count; ++i)
            m.asksForFocus = m.asksForFocus || protocols[i] == takeFocus;
        XFree(protocols);
    }
    return m;
}

}  // namespace

bool ActivateNativeWindow(quintptr windowId)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || windowId == 0)
        return false;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const Window root = DefaultRootWindow(d);
    const Window w = Window(windowId);
    if (windowManagerRuns(d, root)) {
        // The window manager decides; ask it as a pager would (source 2).
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        // Without a window manager this does its part: a window that takes no input is only
        // raised, one that wants to be asked is asked.
        XRaiseWindow(d, w);
        const InputModel m = inputModelOf(d, w);
        if (m.takesFocus) {
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
        } else if (m.asksForFocus) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(XInternAtom(d, "WM_TAKE_FOCUS", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(d, w, False, NoEventMask, &e);
        }
    }
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}
