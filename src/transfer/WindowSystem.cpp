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

QList<QRect> HighlightFrameBands(const QRect &outer)
{
    if (outer.isEmpty())
        return {};
    const int t = (outer.height() < 6 || outer.width() < 6) ? 1 : 3;
    const int w = outer.width(), h = outer.height();
    QList<QRect> bands{QRect(outer.x(), outer.y(), w, qMin(t, h))};
    if (h > t)
        bands << QRect(outer.x(), outer.y() + h - qMin(t, h - t), w, qMin(t, h - t));
    const int middle = h - 2 * t;
    if (middle > 0) {
        bands << QRect(outer.x(), outer.y() + t, qMin(t, w), middle);
        if (w > t)
            bands << QRect(outer.x() + w - qMin(t, w - t), outer.y() + t, qMin(t, w - t), middle);
    }
    return bands;
}
