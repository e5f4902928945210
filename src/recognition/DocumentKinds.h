#pragma once
#include "recognition/ReadState.h"

#include <QStringList>

namespace DocumentKind {
// The chip card that replaced the booklet.
inline const QString IdCardFront = QStringLiteral("TC Kimlik Kartı-Ön Yüz");
inline const QString IdCardBack = QStringLiteral("TC Kimlik Kartı-Arka Yüz");
// A zone no definition claims, read by its format.
inline const QString ForeignId = QStringLiteral("YABANCI KİMLİK");
inline const QString Visa = QStringLiteral("VİZE");
// The kinds the picker always offers, before the definitions.
inline QStringList pickerFixedKinds() { return {CardFront, CardBack, Passport, Undefined, IdCardFront, IdCardBack}; }
}  // namespace DocumentKind
