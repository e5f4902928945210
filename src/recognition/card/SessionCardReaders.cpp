#include "recognition/card/SessionCardReaders.h"

#include "recognition/ReadSession.h"
#include "recognition/TextNormalise.h"
#include "recognition/card/CardReader.h"
#include "recognition/card/FieldChecks.h"
#include "recognition/card/ValueRegion.h"

#include <functional>

namespace {

using Repair = std::function<QString(const QString &)>;

// Values without a check digit are read a second time from their own print: a second
// reading that differs from the first leaves the field red. Nothing changes when the value
// is red already or its print is not found among the page's words.
// `bare`: a value of no form at all (a register number, any digits): a second reading that
// finds nothing, as told and then as free text on its own line, leaves the page's alone, red.
// Returns the second reading when it was made.
QString confirmByRereading(ReadSession &session, const QString &field, const QString &alphabet, const Repair &repair,
                           bool bare = false)
{
    const QString value = session.form().text(field);
    ReadState &st = session.state();
    if (value.isEmpty() || st.zoneRedFields.contains(field))
        return QString();
    for (const SWord &w : st.ocrWords) {
        if (w.text.size() > value.size() + 3 || repair(w.text) != value)
            continue;
        const int h = std::max(4, w.y2 - w.y1);
        const QRect box(QPoint(w.x1 - h, w.y1 - h / 2), QPoint(w.x2 + h, w.y2 + h / 2));
        QString again = repair(ReadValueRegion(session, box, h, alphabet));
        if (bare && again.isEmpty())
            again = repair(ReadValueRegion(session, box, h, QString(), true));
        // A second reading that lost most of the value says nothing about it.
        if ((2 * again.size() > value.size() && again != value) || (bare && again.isEmpty()))
            st.zoneRedFields << field;
        return again;
    }
    return QString();
}

// A register number left red (the two readings disagree, or OCR kept a piece of it) is read
// twice more from its own line of print, widened for digits lost at its ends: once as any
// text, once as digits only. Two readings that agree settle it when the earlier second
// reading (`before`) says the same; otherwise it stays red as it was (digits added to a
// piece the page kept are no surer than the piece's own reading).
void registerNumberAgain(ReadSession &session, const QString &field, const QString &before)
{
    const QString value = session.form().text(field);
    ReadState &st = session.state();
    if (value.isEmpty() || !st.zoneRedFields.contains(field))
        return;
    for (const SWord &w : st.ocrWords) {
        if (w.text.size() > value.size() + 3 || RepairDigits(w.text) != value)
            continue;
        const int h = std::max(4, w.y2 - w.y1);
        const QRect box(QPoint(w.x1 - 2 * h, w.y1 - h / 2), QPoint(w.x2 + 2 * h, w.y2 + h / 2));
        const auto number = [](const QString &read) {
            const QString t = RepairDigits(read).remove(QLatin1Char(' '));
            return IsAllDigits(t) ? t : QString();
        };
        const QString free = number(ReadValueRegion(session, box, h, QString(), true));
        const QString digits = number(ReadValueRegion(session, box, h, QStringLiteral("0123456789"), true));
        if (RereadingsSettleRegisterNumber(value, before, free, digits)) {
            session.form().setText(field, free);
            st.zoneRedFields.removeAll(field);
        }
        return;
    }
}

// A plus whose upright the print or the scan lost reads as a minus, never the other way: a
// blood group read with a minus is read again from its own print and is red unless that
// reading has the minus too.
void minusAgain(ReadSession &session)
{
    const QString field = QStringLiteral("EDIT_KANGRUBU");
    const QString value = session.form().text(field);
    ReadState &st = session.state();
    if (!value.endsWith(QLatin1Char('-')) || st.zoneRedFields.contains(field))
        return;
    for (const SWord &w : st.ocrWords) {
        const QString t = RepairBloodGroup(w.text);
        if (!t.endsWith(QLatin1Char('-')) || !t.contains(QLatin1String("RH"), Qt::CaseInsensitive))
            continue;
        const int h = std::max(4, w.y2 - w.y1);
        const QRect box(QPoint(w.x1 - 3 * h, w.y1 - h / 2), QPoint(w.x2 + h, w.y2 + h / 2));
        const QString again = RepairBloodGroup(ReadValueRegion(session, box, h, QString(), true));
        if (!again.endsWith(QLatin1Char('-')))
            st.zoneRedFields << field;
        return;
    }
    st.zoneRedFields << field;  // its print not found: nothing confirms the minus
}

QString series(const QString &text)
{
    bool sure = false;
    return RepairSeries(text, &sure);
}

}  // namespace

void ReadIdCardFront(ReadSession &session)
{
    session.images().setActivePage(ReadImages::FrontPage);
    session.PlaceImage();
    ReadIdCardFrontFields(session.form(), session.state(), session.settings());
    confirmByRereading(session, QStringLiteral("EDIT_SERI"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                       series);
    confirmByRereading(session, QStringLiteral("EDIT_SERINO"), QStringLiteral("0123456789"), DigitsOnly);
}

void ReadIdCardBack(ReadSession &session)
{
    session.images().setActivePage(ReadImages::BackPage);
    session.PlaceImage();
    ReadIdCardBackFields(session.form(), session.state());
    for (const char *field : {"EDIT_NKO_CILTNO", "EDIT_NKO_AILESIRANO", "EDIT_NKO_SIRANO"})
    {
        const QString before = confirmByRereading(session, QString::fromLatin1(field), QStringLiteral("0123456789"), RepairDigits, true);
        registerNumberAgain(session, QString::fromLatin1(field), before);
    }
    minusAgain(session);
    // The back adds to the record its front made: the front's doubts stay.
    ReadState &st = session.state();
    for (auto it = st.earlierRedFields.cbegin(); it != st.earlierRedFields.cend(); ++it)
        if (!it.value().isEmpty() && session.form().text(it.key()) == it.value() && !st.zoneRedFields.contains(it.key())) {
            st.zoneRedFields << it.key();
            session.form().setColour(it.key(), FieldColour::Red);
        }
}
