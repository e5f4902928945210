#include "platform/WindowActivation.h"

#include <QByteArray>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}
