#pragma once
// Word lists as OCR gives them for a scanned Turkish identity card, in 1/150-inch units:
// phrases with boxes around their centres, labels and headings included.
#include "acquisition/Word.h"

#include <QString>

namespace cardwords {

// A phrase centred on (cx, cy): about 7 units per character, 14 units high.
inline SWord at(const QString &text, int cx, int cy)
{
    const int half = qMax(4, int(text.size()) * 7 / 2);
    return SWord{text, cx - half, cy - 7, cx + half, cy + 7};
}

struct Front {
    QString tcNo = "10000000146";
    QString surname = "YILMAZ";
    QString name = "AHMET";
    QString father = "MEHMET";
    QString mother = QString::fromUtf8("AYŞE");
    QString birthPlace = "ANKARA";
    QString birthDate = "01.02.1985";
    QString series = "A01";
    QString serialNo = "12345";
};

// Card front with the identity number's centre at (ox, oy); default offsets of the birth
// line (-80/112, 217). Empty values are left out.
inline SWords frontWords(const Front &f, int ox = 250, int oy = 120, bool labels = true)
{
    SWords w;
    auto add = [&w](const QString &t, int x, int y) {
        if (!t.isEmpty())
            w.append(at(t, x, y));
    };
    if (labels) {
        add(QString::fromUtf8("T.C. NÜFUS CÜZDANI"), ox - 20, oy - 70);
        add("Seri", ox - 95, oy - 39);
        add("No", ox + 60, oy - 39);
        add(QString::fromUtf8("T.C. Kimlik No"), ox - 150, oy);
        add(QString::fromUtf8("Soyadı"), ox - 150, oy + 42);
        add(QString::fromUtf8("Adı"), ox - 150, oy + 82);
        add(QString::fromUtf8("Baba Adı"), ox - 150, oy + 122);
        add(QString::fromUtf8("Ana Adı"), ox - 150, oy + 166);
        add(QString::fromUtf8("Doğum Yeri"), ox - 150, oy + 195);
        add(QString::fromUtf8("Doğum Tarihi"), ox + 60, oy + 195);
    }
    add(f.series, ox - 33, oy - 39);
    add(f.serialNo, ox + 130, oy - 39);
    add(f.tcNo, ox, oy);
    add(f.surname, ox + 6, oy + 42);
    add(f.name, ox + 6, oy + 82);
    add(f.father, ox + 6, oy + 122);
    add(f.mother, ox + 6, oy + 166);
    add(f.birthPlace, ox - 80, oy + 217);
    add(f.birthDate, ox + 112, oy + 217);
    return w;
}

struct Back {
    QString province = "ANKARA";
    QString district = QString::fromUtf8("ÇANKAYA");
    QString quarter = "KIZILAY MAH";
    QString volume = "0123";
    QString family = "00456";
    QString entry = "0078";
    QString marital = "BEKAR";
    QString religion = "ISLAM";
    QString blood = "0 Rh+";
    QString issuedAt = "ANKARA";
    QString reason = "YENILEME";
    QString registerNo = "123456";
};

// Card back with the family number's centre at (ox, oy).
inline SWords backWords(const Back &b, int ox = 250, int oy = 190, bool labels = true)
{
    SWords w;
    auto add = [&w](const QString &t, int x, int y) {
        if (!t.isEmpty())
            w.append(at(t, x, y));
    };
    if (labels) {
        add(QString::fromUtf8("Medeni Hali"), ox - 142, oy - 166);
        add(QString::fromUtf8("Dini"), ox - 11, oy - 166);
        add(QString::fromUtf8("Kan Grubu"), ox + 120, oy - 166);
        add(QString::fromUtf8("Nüfusa Kayıtlı Olduğu İl"), ox - 97, oy - 115);
        add(QString::fromUtf8("İlçe"), ox + 86, oy - 113);
        add(QString::fromUtf8("MAHALLE-KÖY"), ox - 3, oy - 66);
        add(QString::fromUtf8("Cilt No"), ox - 129, oy - 18);
        add(QString::fromUtf8("Aile Sıra No"), ox - 5, oy - 18);
        add(QString::fromUtf8("Sıra No"), ox + 120, oy - 18);
    }
    add(b.marital, ox - 142, oy - 146);
    add(b.religion, ox - 11, oy - 148);
    add(b.blood, ox + 120, oy - 147);
    add(b.province, ox - 97, oy - 96);
    add(b.district, ox + 86, oy - 94);
    add(b.quarter, ox - 3, oy - 48);
    add(b.volume, ox - 129, oy + 1);
    add(b.family, ox - 5, oy + 5);
    add(b.entry, ox + 120, oy);
    add(b.issuedAt, ox - 96, oy + 45);
    add(b.reason, ox + 87, oy + 49);
    add(b.registerNo, ox - 97, oy + 96);
    return w;
}

inline QString plainText(const SWords &words)
{
    QString t;
    for (const SWord &w : words)
        t += w.text + QLatin1Char('\n');
    return t;
}

}  // namespace cardwords
