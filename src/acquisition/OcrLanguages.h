#pragma once
#include <QString>
#include <QStringList>

// The "OCR"/"VarsayilanDil" text names languages the way the old engine did ("Turkish",
// "English", ...). Tesseract wants its own codes joined by '+'.
namespace OcrLanguages {

// "Turkish, English" -> "tur+eng". Names are separated by commas, semicolons, blanks or '+',
// compared without regard to case; a Tesseract code ("tur", "chi_sim") is taken as it is.
// Duplicates are dropped, the order is kept. Empty text means Turkish. An unknown name
// raises EException.
QString tesseractCodes(const QString &names);

// The Debian package that carries a language's data: "tur" -> "tesseract-ocr-tur".
QString debianPackage(const QString &code);

// The known names with their codes, for the settings window and the documentation.
QList<QPair<QString, QString>> knownNames();

}  // namespace OcrLanguages
