#pragma once
#include "transfer/ControlUnderPointer.h"

#include <QObject>
#include <functional>
#include <memory>

class ImageView;
class QWidget;

// Carries the selection of the image views to a text box: one of this window's edits, or a
// text box of another program on the desktop. While the selection is carried, the box that
// would take it carries the inverted frame.
class SelectionDrag : public QObject {
    Q_OBJECT
public:
    SelectionDrag(WindowSystem *windows, ControlTree *controls, QObject *parent);

    void watch(ImageView *view);

    // The drop onto a widget of this program (it decides whether the widget takes text).
    std::function<void(QWidget *)> dropOnWidget;
    // The drop onto a text box of another program.
    std::function<void(const std::shared_ptr<Control> &)> dropOnControl;

    // The steps of the mouse, with screen positions.
    void moveTo(const QPoint &global);
    void dropAt(const QPoint &global);

private:
    // This program's widget at the point, unless another program's window lies over it.
    QWidget *ownWidgetAt(const QPoint &global);

    ControlUnderPointer m_pointer;
};
