#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>

namespace {
int g_lastError = 0;
int recordError(Display *, XErrorEvent *e)
{
    g_lastError = e->error_code;
    return 0;
}
}  // namespace

X11ErrorTrap::X11ErrorTrap(Display *d) : m_display(d)
{
    XSync(m_display, False);
    g_lastError = 0;
    m_previous = reinterpret_cast<int (*)(Display *, void *)>(XSetErrorHandler(recordError));
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

bool X11ErrorTrap::failed()
{
    XSync(m_display, False);
    return g_lastError != 0;
}
