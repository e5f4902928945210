#pragma once
#include "transfer/ControlTree.h"
#include "transfer/WindowSystem.h"

#include <QRect>
#include <functional>
#include <memory>

// The control of another program under the pointer while the operator drags something over
// the desktop: the one that would take the drop carries the inverted frame.
class ControlUnderPointer {
public:
    ControlUnderPointer(WindowSystem *windows, ControlTree *controls);
    ~ControlUnderPointer();  // takes the frame away
    ControlUnderPointer(const ControlUnderPointer &) = delete;
    ControlUnderPointer &operator=(const ControlUnderPointer &) = delete;

    // Which controls may be picked; unset: any.
    std::function<bool(Control &)> accepts;

    struct Hit {
        TopWindow window;
        std::unique_ptr<Control> control;
        QString path;  // the control path, counted from 1
        explicit operator bool() const { return control != nullptr; }
    };

    // The top-level window at the point when it belongs to another program (this program's
    // own windows, by process id or window id, are never picked).
    TopWindow foreignWindowAt(const QPoint &global);
    // The accepted control of another program at the point (none: an empty hit).
    Hit at(const QPoint &global);
    // Moves the frame onto the accepted control at the point, or takes it away.
    void hover(const QPoint &global);
    // Moves the frame onto a rectangle of the screen (empty: takes it away).
    void mark(const QRect &global);
    // Ends the drag: the frame goes, and the accepted control at the point is returned.
    Hit drop(const QPoint &global);

private:
    WindowSystem *m_windows;
    ControlTree *m_controls;
    QRect m_frame;
};

// Text boxes of other programs: anything whose text can be edited takes a dropped text.
bool TakesDroppedText(Control &c);
