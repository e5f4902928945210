#pragma once
#include <QString>
#include <QStringList>

class QDate;

// Skins: a Qt style with a palette of its own. "Tema" names one; an unknown name falls back to
// the designed skin.
namespace Skins {
QStringList names();
QString designed();  // "Blue"
// Applies the skin to the application; returns the name actually applied.
QString apply(const QString &name);
// The skin of the day for "Her Gün Yeni Bir Tema": whole days since 30 December 1899, modulo
// the number of skins.
QString ofTheDay(const QDate &today);
}  // namespace Skins
