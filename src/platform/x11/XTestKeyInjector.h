#pragma once
#include "transfer/KeyInjector.h"

#include <QHash>
#include <QList>
#include <QVector>

typedef struct _XDisplay Display;

// Keys typed with XTest through the current keyboard mapping. A character the layout lacks
// is typed through a spare keycode that is bound to it for the typing run and unbound after.
class XTestKeyInjector : public KeyInjector {
public:
    XTestKeyInjector();  // opens its own connection to $DISPLAY
    ~XTestKeyInjector() override;
    bool connected() const { return m_display != nullptr; }
    // How long the desktop's programs get to take a new binding of a spare key when the one
    // with the keyboard does not answer a ping (on an idle machine; a busy one waits longer);
    // 0 waits for nothing.
    int remapWaitMs = 150;

    void begin() override;
    void prepare(const QString &characters) override;
    void end() override;
    bool canType(char32_t c) override;
    bool character(char32_t c, bool down) override;
    bool key(NamedKey k, bool down) override;
    bool capsLockOn() override;
    bool toggleNumLock() override;
    void settle() override;

private:
    struct Stroke {
        int keycode = 0;
        bool shift = false;
        bool level3 = false;
    };
    void loadMapping();
    void awaitPrograms();
    bool locate(unsigned long keysym, Stroke &out);
    bool borrow(unsigned long keysym, Stroke &out, bool wait = true);
    bool fake(int keycode, bool down);
    int keycodeOf(unsigned long keysym);
    bool strokeFor(unsigned long keysym, Stroke &out);
    bool sendStroke(const Stroke &s, bool down, unsigned long id);

    Display *m_display = nullptr;
    int m_min = 8, m_max = 255, m_perCode = 0;
    QVector<unsigned long> m_map;       // keysyms, m_perCode per keycode from m_min
    QList<int> m_spare;                 // keycodes without any keysym
    QHash<int, unsigned long> m_borrowed;  // spare keycode -> keysym bound now
    QList<int> m_borrowOrder;           // least recently bound first
    QList<int> m_down;                  // keycodes this injector holds down
    QHash<unsigned long, QList<int>> m_strokeMods;  // modifiers pressed for a held key
    QHash<unsigned long, int> m_strokeKey;          // keycode pressed for a held key
    bool m_loaded = false;
    size_t m_mapFingerprint = 0;
    unsigned long m_pings = 0;
};
