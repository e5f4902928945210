#pragma once
#include <QList>

class QAction;
class QWidget;

// Alt + the underlined letter of a command's caption ("&Dosyadan Seç", "Tekrar &Oku") runs
// the command from anywhere in `window`, as the underline promises.
void AddAccessKeys(QWidget *window, const QList<QAction *> &actions);

class QDateEdit;
// Typing digits into the date box works however it was entered: with all its text selected
// (Tab) the day is typed; with the cursor in a complete section (a click) that section is.
void MakeDateTypable(QDateEdit *box);
