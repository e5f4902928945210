#pragma once
#include <QList>

class QAction;
class QWidget;

// Alt + the underlined letter of a command's caption ("&Dosyadan Seç", "Tekrar &Oku") runs
// the command from anywhere in `window`, as the underline promises.
void AddAccessKeys(QWidget *window, const QList<QAction *> &actions);
