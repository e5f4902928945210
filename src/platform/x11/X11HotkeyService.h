#pragma once
#include "platform/HotkeyService.h"

#include <QList>
#include <QObject>

class QSocketNotifier;
struct _XDisplay;

// XGrabKey on the root window over a connection of its own; key presses arrive through a
// socket notifier on that connection.
class X11HotkeyService : public QObject, public HotkeyService {
    Q_OBJECT
public:
    // nullptr when the display cannot be opened.
    static std::unique_ptr<X11HotkeyService> open();
    ~X11HotkeyService() override;

    bool grab(int id, const QString &keyName, int modifiers) override;
    void ungrab(int id) override;
    void ungrabAll() override;

private:
    explicit X11HotkeyService(_XDisplay *display);
    void drain();

    struct Grab {
        int id;
        int keycode;
        unsigned mask;
    };
    _XDisplay *m_display;
    QSocketNotifier *m_notifier = nullptr;
    QList<Grab> m_grabs;
    unsigned m_numLockMask = 0;
};
