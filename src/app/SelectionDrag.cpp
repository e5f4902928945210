#include "app/SelectionDrag.h"

#include "app/ImageView.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The edits of this window: the class names the drop accepts.
bool isEdit(QWidget *w)
{
    return w && QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("Edit"));
}

}  // namespace

SelectionDrag::SelectionDrag(WindowSystem *windows, ControlTree *controls, QObject *parent)
    : QObject(parent), m_pointer(windows, controls)
{
    m_pointer.accepts = TakesDroppedText;
}

void SelectionDrag::watch(ImageView *view)
{
    connect(view, &ImageView::selectionDragMoved, this, &SelectionDrag::moveTo);
    connect(view, &ImageView::selectionDropped, this, &SelectionDrag::dropAt);
}

QWidget *SelectionDrag::ownWidgetAt(const QPoint &global)
{
    if (m_pointer.foreignWindowAt(global).valid())
        return nullptr;
    return QApplication::widgetAt(global);
}

void SelectionDrag::moveTo(const QPoint &global)
{
    if (QWidget *w = ownWidgetAt(global)) {
        m_pointer.mark(isEdit(w) ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect());
        return;
    }
    m_pointer.hover(global);
}

void SelectionDrag::dropAt(const QPoint &global)
{
    m_pointer.mark(QRect());
    // The drop reads the selection with the event loop running: after the mouse is done.
    if (QWidget *w = ownWidgetAt(global)) {
        QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(w)] {
            if (target && dropOnWidget)
                dropOnWidget(target);
        });
        return;
    }
    ControlUnderPointer::Hit hit = m_pointer.drop(global);
    if (!hit)
        return;  // nothing there takes text
    QTimer::singleShot(0, this, [this, target = std::shared_ptr<Control>(std::move(hit.control))] {
        if (dropOnControl)
            dropOnControl(target);
    });
}
