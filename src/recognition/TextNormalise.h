#pragma once
#include <QString>

class IdentityForm;
struct Settings;

// Repairs and normalisation of recognised field texts. Pure functions: the settings they
// depend on are passed in. Replacements are case-sensitive and replace every occurrence.

// Letter-for-digit repair (Q,O→0, I,l→1, Z→2, S→5, G→6, B→8), then keeps only
// "0123456789./-".
QString RepairDigits(const QString &text);

// RepairDigits, then only "0".."9".
QString DigitsOnly(const QString &text);

// Order in which dates are written after reading ("Okurken GunAyYil ..." switches).
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
DateOrder dateOrderOf(const Settings &settings);  // month-day-year wins when both are on

// Reorders a day-month-year date by character positions (1-based: 4-5,3,1-2,6-10 or
// 7-10,3,4-5,3,1-2). Any text is cut by the same positions; missing positions give nothing.
QString ApplyDateOrder(const QString &text, DateOrder order);

// Eight digits (any separators in between) become dd<sep>MM<sep>yyyy; any other text stays
// as it is. ApplyDateOrder runs on the result either way.
QString NormaliseDate(const QString &text, const QString &separator, DateOrder order);
QString NormaliseDate(const QString &text, const Settings &settings);

// Turkish small letters to capitals (i→İ, ç, ö, ş, ğ, ü), removes * - / $ , > < " : ; '
// and upper-cases ASCII; dotless ı stays.
QString TurkishUpper(const QString &text);

// Turkish letters to plain Latin ones when `enabled` ("ÜÇÖİŞĞ ile UCOSIG ile degistir").
QString FoldTurkish(const QString &text, bool enabled);

// Fixed repairs for name-like fields: $→Ş, 0→O, 1→I, "\/"→V, "/-\"→A.
QString FixNameCharacters(const QString &text);
// FixNameCharacters on EDIT_ADI, EDIT_SOYADI, EDIT_DOGUMYERI and EDIT_PASS_UYRUK.
void FixFieldCharacters(IdentityForm &form);

// True when the text is empty or has a character outside the allowed name set.
bool NameHasBadCharacter(const QString &text);
