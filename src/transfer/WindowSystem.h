#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// A top-level window of any program on the desktop.
struct TopWindow {
    quint64 id = 0;       // X window id (HWND on Windows)
    qint64 pid = 0;       // owning process; 0 when unknown
    QString caption;      // UTF-8 title
    QString instance;     // WM_CLASS instance
    QString className;    // WM_CLASS class
    bool valid() const { return id != 0; }
};

// The desktop's windows: search, activation, the window under the pointer and the inverted
// frame that marks a drop target.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Viewable top-level windows of every program, in stacking order (bottom first).
    virtual QList<TopWindow> topLevelWindows() = 0;
    // Restores, raises and activates; false when the window is gone.
    virtual bool activate(quint64 id) = 0;
    // False once the window is destroyed.
    virtual bool exists(quint64 id) = 0;
    // True when the keyboard focus is in the window or one of its children.
    virtual bool hasFocus(quint64 id) = 0;
    // The top-level window under a point of the screen (0: none).
    virtual TopWindow windowAt(const QPoint &global) = 0;
    // Draws (and a second call with the same rectangle removes) an inverted frame on the screen.
    virtual void invertFrame(const QRect &global) = 0;
};

// Window found by class (instance or class, exactly) and caption (empty: any caption).
TopWindow FindTopWindow(WindowSystem &ws, const QString &windowClass, const QString &caption);

// The highlight frame of a window's outer rectangle: four bands along the inside of its edges,
// 3 pixels thick (1 when the window is under 6 pixels high or narrower than two bands). The
// bands never overlap, so inverting them twice gives the pixels back.
QList<QRect> HighlightFrameBands(const QRect &outer);
