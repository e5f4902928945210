#include "transfer/ControlUnderPointer.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

bool isOwnWindow(const TopWindow &w)
{
    if (w.pid == QCoreApplication::applicationPid())
        return true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    for (QWindow *own : QGuiApplication::topLevelWindows())
        if (own->handle() && own->winId() == w.id)
            return true;
    return false;
}

}  // namespace

ControlUnderPointer::ControlUnderPointer(WindowSystem *windows, ControlTree *controls)
    : m_windows(windows), m_controls(controls)
{
}

ControlUnderPointer::~ControlUnderPointer() { mark(QRect()); }

TopWindow ControlUnderPointer::foreignWindowAt(const QPoint &global)
{
    if (!m_windows)
        return {};
    const TopWindow w = m_windows->windowAt(global);
    if (!w.valid() || isOwnWindow(w))
        return {};
    return w;
}

ControlUnderPointer::Hit ControlUnderPointer::at(const QPoint &global)
{
    Hit hit;
    if (!m_controls)
        return hit;
    hit.window = foreignWindowAt(global);
    if (!hit.window.valid())
        return hit;
    hit.control = m_controls->atPoint(hit.window, global, &hit.path);
    if (hit.control && accepts && !accepts(*hit.control))
        hit.control.reset();
    return hit;
}

void ControlUnderPointer::mark(const QRect &r)
{
    if (r == m_frame || !m_windows)
        return;
    // Drawn twice, the inverted frame restores what was under it.
    if (!m_frame.isEmpty())
        m_windows->invertFrame(m_frame);
    m_frame = r;
    if (!m_frame.isEmpty())
        m_windows->invertFrame(m_frame);
}

void ControlUnderPointer::hover(const QPoint &global)
{
    const Hit hit = at(global);
    mark(hit ? hit.control->extents() : QRect());
}

ControlUnderPointer::Hit ControlUnderPointer::drop(const QPoint &global)
{
    mark(QRect());
    return at(global);
}

bool TakesDroppedText(Control &c) { return c.hasEditableText(); }
