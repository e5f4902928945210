#pragma once
#include "transfer/WindowSystem.h"

typedef struct _XDisplay Display;

// Top-level windows of the X desktop: WM_CLASS, _NET_WM_NAME/WM_NAME, _NET_WM_PID;
// _NET_ACTIVE_WINDOW under a window manager, XRaiseWindow + XSetInputFocus without.
class X11WindowSystem : public WindowSystem {
public:
    X11WindowSystem();  // opens its own connection to $DISPLAY
    ~X11WindowSystem() override;
    bool connected() const { return m_display != nullptr; }

    QList<TopWindow> topLevelWindows() override;
    bool activate(quint64 id) override;
    bool exists(quint64 id) override;
    bool hasFocus(quint64 id) override;
    TopWindow windowAt(const QPoint &global) override;
    void invertFrame(const QRect &global) override;

private:
    TopWindow describe(unsigned long w);
    unsigned long clientOf(unsigned long w, int depth);

    Display *m_display = nullptr;
};
