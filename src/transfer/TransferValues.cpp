#include "transfer/TransferValues.h"

#include "config/AppHome.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/TextNormalise.h"

namespace {

QString ini() { return AppHome::path(QStringLiteral("Kovalix.Ini")); }

QString removeSeparators(QString v, const Settings &s)
{
    if (!s.dateSeparator.isEmpty())
        v.remove(s.dateSeparator);
    v.remove(QLatin1Char('.'));
    v.remove(QLatin1Char('/'));
    return v;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
QChar asciiUpper(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }
QChar asciiLower(QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; }

}  // namespace

QString TranslateTransferValue(const QString &editName, const QString &value)
{
    if (value.isEmpty())
        return value;
    return ReadSetting(ini(), editName + QStringLiteral(" Aktariminda Degistir"), value, value);
}

int ComboListPosition(const QString &editName, const QString &value)
{
    bool ok = false;
    const int n = ReadSetting(ini(), editName, value + QStringLiteral(" SiraNosu"), QStringLiteral("-1")).toInt(&ok);
    return ok ? n : -1;
}

QString FormatTransferValue(const QString &value, const Settings &s)
{
    QString v = value;
    if (!s.replaceOld.isEmpty())
        v.replace(s.replaceOld, s.replaceNew);
    v = FoldTurkish(v, s.foldTurkish);
    if (s.titleCaseValues && !v.isEmpty()) {
        v[0] = asciiUpper(v[0]);
        for (int i = 1; i < v.size(); ++i)
            v[i] = asciiLower(v[i]);
        const int blank = v.indexOf(QLatin1Char(' '));
        if (blank >= 0 && blank + 1 < v.size()) {
            const QChar c = v[blank + 1];
            if (isAsciiLetter(c))
                v.replace(QString(QLatin1Char(' ')) + c, QString(QLatin1Char(' ')) + asciiUpper(c));
        }
    }
    return v;
}

QString ReshapeBirthDate(const QString &value, const Settings &s)
{
    QString v = value;
    if (s.birthYearTwoDigits) {
        v.remove(6, 2);
        v = removeSeparators(v, s);
    }
    if (s.birthDateNoSeparators)
        v = removeSeparators(v, s);
    if (s.dateInThreeFields) {
        v = removeSeparators(v, s);
        v = v.mid(0, 2) + QStringLiteral("{TAB}") + v.mid(2, 2) + QStringLiteral("{TAB}") + v.mid(4, 4);
    }
    return v;
}

QString FillKeySequence(const QString &sequence, const QList<QPair<QString, QString>> &values,
                        const Settings &s)
{
    static const QStringList translated = {QStringLiteral("PASS_UYRUK"), QStringLiteral("BELGETIPI"),
                                           QStringLiteral("PASS_CINSIYET")};
    QString seq = sequence;
    for (const auto &[column, raw] : values) {
        QString v = FoldTurkish(raw, s.foldTurkish);
        if (!v.isEmpty() && translated.contains(column))
            v = TranslateTransferValue(QStringLiteral("EDIT_") + column, v);
        if (s.sequenceFirstCapital && !v.isEmpty() && column != QLatin1String("DOGUMTARIHI")
            && column != QLatin1String("PASS_CINSIYET"))
            v = v.left(1) + QStringLiteral("{CAPSLOCK}") + v.mid(1).replace(QLatin1Char('I'), QChar(0x130))
                + QStringLiteral("{CAPSLOCK}");
        if (column == QLatin1String("DOGUMTARIHI"))
            v = ReshapeBirthDate(v, s);
        const QString placeholder = QLatin1Char('[') + column + QLatin1Char(']');
        if (seq.contains(placeholder))
            seq.replace(placeholder, v);
    }
    if (s.capsLockAfterSequence)
        seq = TurkishUpper(seq) + QStringLiteral("{CAPSLOCK}");
    return seq;
}
