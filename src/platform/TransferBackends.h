#pragma once
#include "transfer/TransferDriver.h"

#include <memory>

// The desktop's transfer backends, owned together; members stay null where the desktop
// offers nothing (no display, no session bus).
struct DesktopTransferBackends {
    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<ControlTree> controls;
    std::unique_ptr<KeyInjector> keys;
    TransferBackends view() const { return {windows.get(), controls.get(), keys.get()}; }
};

DesktopTransferBackends CreateTransferBackends();
