#include "app/DeskKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AddAccessKeys(QWidget *window, const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        if (key.isEmpty() || a->shortcuts().contains(key))
            continue;
        auto *s = new QShortcut(key, window);
        s->setObjectName(a->objectName() + QStringLiteral("_AccessKey"));
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, a, [a] {
            if (a->isEnabled() && a->isVisible())
                a->trigger();
        });
    }
}
