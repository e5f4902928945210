#pragma once
#include <QString>
#include <QVariantMap>

class KimlikDatabase;

// Generated guest records for report and mail tests: Turkish letters, passports, long texts.
namespace GuestRecords {
// The values of guest `i` (column -> value); 0 is a Turkish identity card holder.
QVariantMap values(int i);
// Inserts one record, returns its number.
qint64 insert(KimlikDatabase &db, const QVariantMap &values);
// Inserts guests 0..n-1 in one transaction.
void insertMany(KimlikDatabase &db, int n);

// Text of a PDF through pdftotext (blanks folded to one space); empty when it fails.
QString pdfText(const QString &pdf);
// `pdfimages -list` rows (one per picture); -1 when it fails.
int pdfImageCount(const QString &pdf);
// First page as PNG through pdftoppm; returns the PNG's path or empty.
QString firstPagePicture(const QString &pdf, const QString &outBase);
}  // namespace GuestRecords

#include <ostream>
// Readable QStrings in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
