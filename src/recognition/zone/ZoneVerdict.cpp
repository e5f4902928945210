#include "recognition/zone/ZoneVerdict.h"

#include "config/Settings.h"
#include "recognition/zone/ZoneFind.h"

QStringList ZoneRedFields(const ZoneRepairResult &z)
{
    QStringList red;
    if (!z.trusted()) {
        // Nothing could be verified: the lines stay as read.
        red << QStringLiteral("EDIT_SOYADI") << QStringLiteral("EDIT_ADI") << QStringLiteral("EDIT_PASS_NO")
            << QStringLiteral("EDIT_DOGUMTARIHI") << QStringLiteral("EDIT_PASS_EXPIRE")
            << QStringLiteral("EDIT_PASS_UYRUK") << QStringLiteral("EDIT_PASS_IDNO") << QStringLiteral("EDIT_PASS_CINSIYET");
        return red;
    }
    for (const QString &what : z.failedChecks + z.doubtfulFields)
        if (!ZoneCheckField(what).isEmpty())
            red << ZoneCheckField(what);
    // On cards the composite alone guards the optional data: failing, it leaves it unverified.
    if (z.failedChecks.contains(QStringLiteral("COMPOSITE"))
        && (z.format == ZoneFormat::TD1 || z.format == ZoneFormat::TD2))
        red << QStringLiteral("EDIT_PASS_IDNO");
    // Checks still failing after the repair had to change characters: the reading is
    // garbled, and a check that holds may hold by chance (or by the repair's own edit).
    // (A nationality or sex letter changed without a check digit is no failed check.)
    QStringList failedDigits = z.failedChecks;
    failedDigits.removeAll(QStringLiteral("UYRUK"));
    failedDigits.removeAll(QStringLiteral("CINSIYET"));
    const bool garbled = !failedDigits.isEmpty() && z.edits > 0;
    if (garbled)
        red << QStringLiteral("EDIT_PASS_NO") << QStringLiteral("EDIT_PASS_IDNO") << QStringLiteral("EDIT_PASS_UYRUK")
            << QStringLiteral("EDIT_DOGUMTARIHI") << QStringLiteral("EDIT_PASS_EXPIRE")
            << QStringLiteral("EDIT_PASS_CINSIYET");
    if (z.nameDoubtful || garbled)
        red << QStringLiteral("EDIT_SOYADI") << QStringLiteral("EDIT_ADI");
    red.removeDuplicates();
    return red;
}

void NationalityCopiesShareDoubt(QStringList &red, const Settings &settings)
{
    if (!red.contains(QStringLiteral("EDIT_PASS_UYRUK")))
        return;
    if (settings.nationalityToBirthPlace)
        red << QStringLiteral("EDIT_DOGUMYERI");
    if (settings.nationalityToAddress)
        red << QStringLiteral("EDIT_ADRES");
}
