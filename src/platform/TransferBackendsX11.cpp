#include "platform/TransferBackends.h"

#include "platform/atspi/AtspiControlTree.h"
#include "platform/x11/X11WindowSystem.h"
#include "platform/x11/XTestKeyInjector.h"

DesktopTransferBackends CreateTransferBackends()
{
    DesktopTransferBackends b;
    auto windows = std::make_unique<X11WindowSystem>();
    if (windows->connected())
        b.windows = std::move(windows);
    auto keys = std::make_unique<XTestKeyInjector>();
    if (keys->connected())
        b.keys = std::move(keys);
    auto controls = std::make_unique<AtspiControlTree>();
    if (controls->available())
        b.controls = std::move(controls);
    return b;
}
