#include "recognition/card/FieldChecks.h"

#include "recognition/TextNormalise.h"
#include "recognition/card/CardReader.h"
#include "recognition/card/ChipCard.h"

#include <QDate>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(QStringView s)
{
    for (QChar c : s) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

}  // namespace

bool IsValidTcNo(const QString &text)
{
    if (text.size() != 11 || !allDigits(text))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += text.at(i).unicode() - u'0';
    return sum % 10 == text.at(10).unicode() - u'0';
}

bool IsIssuedTcNo(const QString &text)
{
    if (!IsValidTcNo(text) || text.at(0) == u'0')
        return false;
    const auto d = [&](int i) { return text.at(i).unicode() - u'0'; };
    const int odd = d(0) + d(2) + d(4) + d(6) + d(8);
    const int even = d(1) + d(3) + d(5) + d(7);
    return ((odd * 7 - even) % 10 + 10) % 10 == d(9);
}

bool IsAllDigits(const QString &text) { return allDigits(text); }

bool IsDateText(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return true;
    if (text.size() != 10 || separator.size() != 1)
        return false;
    const QChar sep = separator.at(0);
    for (int i = 0; i < 10; ++i) {
        const bool ok = (i == 2 || i == 5) ? text.at(i) == sep : isDigit(text.at(i));
        if (!ok)
            return false;
    }
    return true;
}

bool IsShortDate(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return false;
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const QString &p : parts) {
        if (p.isEmpty() || !allDigits(p))
            return false;
    }
    if (parts.at(0).size() > 2 || parts.at(1).size() > 2)
        return false;
    const int day = parts.at(0).toInt();
    const int month = parts.at(1).toInt();
    const QDate today = QDate::currentDate();
    int year = today.year();
    if (parts.size() == 3) {
        const QString &y = parts.at(2);
        if (y.size() > 4 || y.size() == 3)
            return false;
        year = y.toInt();
        if (y.size() <= 2) {
            // Two-digit years fall within fifty years of today.
            const int century = today.year() / 100 * 100;
            year += century;
            if (year > today.year() + 50)
                year -= 100;
        }
        if (year < 1)
            return false;
    }
    return QDate(year, month, day).isValid();
}

int MarkFieldErrors(IdentityForm &form, const QString &dateSeparator)
{
    const QVector<int> labelled = form.labelled();
    for (int i : labelled)
        form.setColour(i, FieldColour::White);

    auto redIf = [&form](const char *name, bool bad) {
        if (bad)
            form.setColour(QString::fromLatin1(name), FieldColour::Red);
    };
    auto badName = [&form](const char *name) {
        return NameHasBadCharacter(form.text(QString::fromLatin1(name)));
    };
    const QString birth = form.text(QStringLiteral("EDIT_DOGUMTARIHI"));
    const bool badBirth = birth.isEmpty() || !IsShortDate(birth, dateSeparator);

    if (form.text(QStringLiteral("EDIT_BELGETIPI")) == CardDocumentType) {
        redIf("EDIT_TCNO", !IsValidTcNo(form.text(QStringLiteral("EDIT_TCNO"))));
        for (const char *n : {"EDIT_SOYADI", "EDIT_ADI", "EDIT_BABAADI", "EDIT_ANAADI"})
            redIf(n, badName(n));
        redIf("EDIT_DOGUMTARIHI", badBirth);
        bool isInt = false;
        form.text(QStringLiteral("EDIT_SERINO")).toInt(&isInt);
        redIf("EDIT_SERINO", !isInt);
        for (const char *n : {"EDIT_NKO_IL", "EDIT_NKO_ILCE"})
            redIf(n, badName(n));
    } else if (form.text(QStringLiteral("EDIT_BELGETIPI")) == ChipCardDocumentType) {
        redIf("EDIT_TCNO", !IsValidTcNo(form.text(QStringLiteral("EDIT_TCNO"))));
        for (const char *n : {"EDIT_SOYADI", "EDIT_ADI"})
            redIf(n, badName(n));
        // The parents' names are on the back: empty is no error while only the front is read.
        for (const char *n : {"EDIT_BABAADI", "EDIT_ANAADI"})
            redIf(n, !form.text(QString::fromLatin1(n)).isEmpty() && badName(n));
        redIf("EDIT_DOGUMTARIHI", badBirth);
        // The card prints its number, the holder's sex and its expiry on the front.
        redIf("EDIT_PASS_NO", badName("EDIT_PASS_NO"));
        redIf("EDIT_PASS_CINSIYET", badName("EDIT_PASS_CINSIYET"));
        const QString expiry = form.text(QStringLiteral("EDIT_PASS_EXPIRE"));
        redIf("EDIT_PASS_EXPIRE", expiry.isEmpty() || !IsShortDate(expiry, dateSeparator));
    } else {
        for (const char *n : {"EDIT_SOYADI", "EDIT_ADI"})
            redIf(n, badName(n));
        redIf("EDIT_DOGUMTARIHI", badBirth);
        for (const char *n : {"EDIT_PASS_NO", "EDIT_PASS_UYRUK", "EDIT_PASS_CINSIYET"})
            redIf(n, badName(n));
    }

    int errors = 0;
    for (int i : labelled) {
        if (form.at(i).colour != FieldColour::White)
            ++errors;
    }
    return errors;
}

std::optional<FieldColour> LiveCheckColour(const IdentityForm &form, const QString &fieldName,
                                           const QString &dateSeparator)
{
    const int index = form.indexOf(fieldName);
    if (index < 0)
        return std::nullopt;
    const QString name = form.at(index).name.toUpper();
    const QString text = form.at(index).text;
    if (name == QLatin1String("EDIT_TCNO")) {
        if (!IsTurkishCardDocument(form.text(QStringLiteral("EDIT_BELGETIPI"))))
            return std::nullopt;
        return text.isEmpty() || IsValidTcNo(text) ? FieldColour::Window : FieldColour::LightRed;
    }
    if (name == QLatin1String("EDIT_DOGUMTARIHI"))
        return IsDateText(text, dateSeparator) ? FieldColour::Window : FieldColour::Red;
    if (name == QLatin1String("EDIT_SERINO") || name == QLatin1String("EDIT_NKO_CILTNO")
        || name == QLatin1String("EDIT_NKO_AILESIRANO") || name == QLatin1String("EDIT_NKO_SIRANO"))
        return IsAllDigits(text) ? FieldColour::Window : FieldColour::Red;
    return std::nullopt;
}

void ApplyLiveCheck(IdentityForm &form, const QString &fieldName, const QString &dateSeparator)
{
    if (const auto c = LiveCheckColour(form, fieldName, dateSeparator))
        form.setColour(fieldName, *c);
}
