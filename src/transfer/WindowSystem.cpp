#include "transfer/WindowSystem.h"

TopWindow FindTopWindow(WindowSystem &ws, const QString &windowClass, const QString &caption)
{
    if (windowClass.isEmpty())
        return {};
    const QList<TopWindow> all = ws.topLevelWindows();
    // The topmost match wins, as a window search from the top of the order would.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (it->instance != windowClass && it->className != windowClass)
            continue;
        if (caption.isEmpty() || it->caption == caption)
            return *it;
    }
    return {};
}
