#include "app/Skins.h"

#include <QApplication>
#include <QDate>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

struct Skin {
    const char *name;
    QColor window, base, text, button, highlight;
    bool dark;
};

const Skin kSkins[] = {
    {"Blue", QColor(0xdf, 0xe9, 0xf5), QColor(Qt::white), QColor(0x1e, 0x1e, 0x1e), QColor(0xe8, 0xf0, 0xfa),
     QColor(0x2b, 0x6c, 0xc4), false},
    {"Silver", QColor(0xe9, 0xea, 0xec), QColor(Qt::white), QColor(0x20, 0x20, 0x20), QColor(0xf1, 0xf2, 0xf4),
     QColor(0x5a, 0x6e, 0x8c), false},
    {"Black", QColor(0x35, 0x37, 0x3b), QColor(0x24, 0x26, 0x29), QColor(0xe6, 0xe6, 0xe6), QColor(0x44, 0x47, 0x4c),
     QColor(0x3d, 0x8e, 0xd9), true},
    {"Green", QColor(0xe3, 0xef, 0xe1), QColor(Qt::white), QColor(0x1b, 0x2a, 0x1b), QColor(0xed, 0xf5, 0xeb),
     QColor(0x3a, 0x8a, 0x3f), false},
    {"Caramel", QColor(0xf1, 0xe6, 0xd4), QColor(0xff, 0xfc, 0xf6), QColor(0x3a, 0x2a, 0x18), QColor(0xf6, 0xee, 0xe1),
     QColor(0xb5, 0x6b, 0x23), false},
    {"Lilian", QColor(0xec, 0xe6, 0xf2), QColor(Qt::white), QColor(0x25, 0x1d, 0x2e), QColor(0xf3, 0xef, 0xf7),
     QColor(0x7a, 0x4f, 0xa8), false},
};

QPalette paletteOf(const Skin &s)
{
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::WindowText, s.text);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.window);
    p.setColor(QPalette::Text, s.text);
    p.setColor(QPalette::Button, s.button);
    p.setColor(QPalette::ButtonText, s.text);
    p.setColor(QPalette::Highlight, s.highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, s.base);
    p.setColor(QPalette::ToolTipText, s.text);
    p.setColor(QPalette::PlaceholderText, s.dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x8a, 0x8a, 0x8a));
    p.setColor(QPalette::Light, s.button.lighter(130));
    p.setColor(QPalette::Midlight, s.button.lighter(110));
    p.setColor(QPalette::Mid, s.button.darker(130));
    p.setColor(QPalette::Dark, s.button.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, s.highlight);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, s.dark ? QColor(0x80, 0x80, 0x80) : QColor(0xa0, 0xa0, 0xa0));
    return p;
}

}  // namespace

namespace Skins {

QStringList names()
{
    QStringList out;
    for (const Skin &s : kSkins)
        out << QString::fromLatin1(s.name);
    return out;
}

QString designed() { return QStringLiteral("Blue"); }

QString apply(const QString &name)
{
    const Skin *chosen = &kSkins[0];
    for (const Skin &s : kSkins)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            chosen = &s;
    // One look on every desktop: the platform's native style is not used.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(paletteOf(*chosen));
    return QString::fromLatin1(chosen->name);
}

QString ofTheDay(const QDate &today)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(today);
    const QStringList all = names();
    return all.at(int(((days % all.size()) + all.size()) % all.size()));
}

}  // namespace Skins
