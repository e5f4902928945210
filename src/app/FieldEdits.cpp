#include "app/FieldEdits.h"

#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/card/FieldChecks.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPalette>

FieldEdits::FieldEdits(IdentityForm &form, QWidget *owner) : QObject(owner), m_form(form)
{
    setObjectName(QStringLiteral("FieldEdits"));
    dateSeparator = [] { return CurrentSettings().dateSeparator; };
    for (int i = 0; i < form.count(); ++i) {
        const IdentityField &f = form.at(i);
        auto *e = new FieldEdit(owner);
        e->setObjectName(f.name);
        e->setReadOnly(f.readOnly);
        if (f.readOnly)
            e->setFocusPolicy(Qt::ClickFocus);  // can be clicked to copy, but Tab passes it by
        e->setAutoFillBackground(true);
        m_edits.insert(f.name.toUpper(), e);
        if (!f.label.isEmpty()) {
            auto *l = new QLabel(f.label, owner);
            l->setObjectName(f.name + QStringLiteral("_Label"));
            l->setBuddy(e);
            // Captions sit on the page's own background.
            l->setAttribute(Qt::WA_TranslucentBackground);
            m_labels.insert(f.name.toUpper(), l);
        }
        connect(e, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!m_writing)
                m_form.setText(i, text);
        });
        showField(i);
    }
    connect(&form, &IdentityForm::fieldChanged, this, &FieldEdits::showField);
    connect(&form, &IdentityForm::textChanged, this, &FieldEdits::onTextChanged);
}

FieldEdit *FieldEdits::edit(const QString &name) const { return m_edits.value(name.toUpper()); }

QLabel *FieldEdits::label(const QString &name) const { return m_labels.value(name.toUpper()); }

void FieldEdits::showField(int index)
{
    const IdentityField &f = m_form.at(index);
    FieldEdit *e = edit(f.name);
    if (!e)
        return;
    if (e->text() != f.text) {
        m_writing = true;
        const int cursor = e->cursorPosition();
        e->setText(f.text);
        e->setCursorPosition(qMin(cursor, int(f.text.size())));
        m_writing = false;
    }
    if (f.colour == FieldColour::Red || f.colour == FieldColour::LightRed) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, toQColor(f.colour));
        // Readable in every skin: white on the pure red, black on the light red.
        p.setColor(QPalette::Text, f.colour == FieldColour::Red ? QColor(Qt::white) : QColor(Qt::black));
        e->setPalette(p);
        QFont font = e->font();
        font.setBold(f.colour == FieldColour::Red);
        e->setFont(font);
    } else if (e->testAttribute(Qt::WA_SetPalette)) {
        e->setPalette(QPalette());  // back to the skin's window colour
    }
    if (f.colour != FieldColour::Red && e->font().bold()) {
        QFont font = e->font();
        font.setBold(false);
        e->setFont(font);
    }
}

void FieldEdits::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    // Faded, colours kept: a red field stays recognisably red.
    for (FieldEdit *e : std::as_const(m_edits)) {
        if (dimmed) {
            auto *fade = new QGraphicsOpacityEffect(e);
            fade->setOpacity(0.4);
            e->setGraphicsEffect(fade);
        } else {
            e->setGraphicsEffect(nullptr);
        }
    }
}

void FieldEdits::onTextChanged(int index)
{
    ApplyLiveCheck(m_form, m_form.at(index).name, dateSeparator ? dateSeparator() : QStringLiteral("."));
}
