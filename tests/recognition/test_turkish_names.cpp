#include "recognition/TurkishNames.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

struct MarksCase {
    const char *read;
    const char *name;
    bool disputed;
};

TEST(TurkishNameMarks, Table)
{
    const MarksCase cases[] = {
        {"HULYA", "HÜLYA", false},            // the dieresis lost in small capitals
        {"SAHIN", "ŞAHİN", false},            // cedilla and dot
        {"SAHİN", "ŞAHİN", false},            // only the cedilla
        {"CIGDEM", "ÇİĞDEM", false},          // cedilla, dots, breve
        {"ISIK", "IŞIK", false},              // the dotless I stays dotless
        {"İŞIK", "IŞIK", false},              // a dot OCR added is dropped
        {"AYDİN", "AYDIN", false},
        {"OZTURK", "ÖZTÜRK", false},
        {"AYSE NUR", "AYŞE NUR", false},      // word by word
        {"HULYA ZEHRA", "HÜLYA ZEHRA", false},
        {"OSMAN", "OSMAN", false},            // known without marks: never given any
        {"OZAN", "OZAN", false},
        {"CAN", "CAN", false},
        {"HÜLYA", "HÜLYA", false},
        {"XAVER", "XAVER", false},            // unknown: as read
        {"HULUSI", "HULUSI", false},          // unknown spelling, nothing known alike
        {"", "", false},
    };
    for (const MarksCase &c : cases) {
        const NameMarks m = TurkishNameMarks(u(c.read));
        EXPECT_EQ(m.name, u(c.name)) << c.read;
        EXPECT_EQ(m.disputed, c.disputed) << c.read;
    }
}

}  // namespace
