#include "app/DeskKeys.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

namespace {

// Qt's date box takes typed digits only into a selected section: select one first.
class DateTyping : public QObject {
public:
    explicit DateTyping(QDateEdit *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->text().size() != 1 || !k->text().at(0).isDigit())
            return false;
        auto *line = m_box->findChild<QLineEdit *>();
        if (!line)
            return false;
        const QString selected = line->selectedText();
        if (!selected.isEmpty() && selected == line->text()) {
            m_box->setSelectedSection(m_box->sectionAt(0));
        } else if (selected.isEmpty()) {
            // A complete section under the cursor is replaced; a half-typed one goes on.
            const QDateTimeEdit::Section s = m_box->currentSection();
            const int full = s == QDateTimeEdit::YearSection ? 4 : 2;
            if (s != QDateTimeEdit::NoSection && m_box->sectionText(s).size() >= full)
                m_box->setSelectedSection(s);
        }
        Q_UNUSED(o);
        return false;
    }

private:
    QDateEdit *m_box;
};

}  // namespace

void MakeDateTypable(QDateEdit *box)
{
    box->installEventFilter(new DateTyping(box));
}
