#pragma once
#include <QList>
#include <QPair>
#include <QString>

struct Settings;

// Translation tables: section edit name + " Aktariminda Degistir", key the value, default the
// value itself (a value seen for the first time is written as value=value).
QString TranslateTransferValue(const QString &editName, const QString &value);

// List position of a value in the hotel program's combo box: section `editName`, key value +
// " SiraNosu", default "-1"; text that is no number counts as -1.
int ComboListPosition(const QString &editName, const QString &value);

// Replacement of "Degisecek Eski Harf", ASCII folding, title case when switched on.
QString FormatTransferValue(const QString &value, const Settings &s);

// The birth-date reshaping of key sequences ("dd.MM.yyyy" in, digits, optionally two-digit
// year and the three-field form with Tab keys).
QString ReshapeBirthDate(const QString &value, const Settings &s);

// Fills the placeholders "[COLUMN]" of a key sequence with the record's values (columns in
// table order), with translation, folding, first-capital reshaping and the closing Caps
// Lock upper-casing as the settings say.
QString FillKeySequence(const QString &sequence, const QList<QPair<QString, QString>> &values,
                        const Settings &s);
