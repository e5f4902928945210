#pragma once
#include <QString>
#include <functional>

struct Settings;

// The value formatting of the transfer ("Degisecek Eski Harf" / "Degisecek Yeni Harf", the
// ASCII folding, "Ilk Harf Buyuk Digerleri Kucuk Degistir"), as the card columns get it.
QString HotelFormatValue(const QString &value, const Settings &settings);
// The same over the loaded settings.
std::function<QString(const QString &)> HotelValueFormatter();
