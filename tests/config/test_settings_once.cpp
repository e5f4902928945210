// A settings file is read once per command and its names are found without walking it again:
// the answers must stay those of a plain walk through the file, however it is changed, and a
// file changed on disk (by another program, at once, with the same size) is seen.
#include "config/IniFile.h"
#include "config/SettingsFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The rules of the file, walked line by line every time.
std::optional<QString> walk(const QByteArray &bytes, const QString &section, const QString &key)
{
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    bool in = false, seen = false;
    for (const QString &raw : lines) {
        const QString t = raw.trimmed();
        if (t.startsWith(u'[') && t.lastIndexOf(u']') > 0) {
            const QString name = t.mid(1, t.lastIndexOf(u']') - 1).trimmed();
            if (in)
                return std::nullopt;  // only the first section of a name counts
            if (!seen && QString::compare(name, section.trimmed(), Qt::CaseInsensitive) == 0)
                in = seen = true;
            continue;
        }
        if (!in || t.startsWith(u';'))
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0 || raw.left(eq).trimmed().isEmpty())
            continue;
        if (QString::compare(raw.left(eq).trimmed(), key.trimmed(), Qt::CaseInsensitive) == 0)
            return raw.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

}  // namespace

TEST(SettingsOnce, LookupsAfterEveryChangeAgreeWithAPlainWalk)
{
    const QStringList sections = {"Common", "common ", "Resim", "OCR", "İz", "iz", "Boş"};
    const QStringList keys = {"A", "a", " B", "Tarih Ayiraci", "İ", "ı", "K=V"};
    QRandomGenerator rng(20251209);
    for (int round = 0; round < 40; ++round) {
        // A file with repeated sections and keys, comments, junk and keys before any section.
        QByteArray text = "ilk=0\n";
        for (int i = 0; i < 12; ++i) {
            text += "[" + sections[rng.bounded(sections.size())].toUtf8() + "]\n";
            for (int k = rng.bounded(4); k > 0; --k)
                text += keys[rng.bounded(keys.size())].toUtf8() + " = v" + QByteArray::number(rng.bounded(100)) + "\n";
            if (rng.bounded(3) == 0)
                text += ";yorum=1\nçöp satır\n";
        }
        IniFile ini = IniFile::fromBytes(text);
        for (int step = 0; step < 30; ++step) {
            const QString s = sections[rng.bounded(sections.size())];
            const QString k = keys[rng.bounded(keys.size())].section('=', 0, 0);
            switch (rng.bounded(4)) {
            case 0:
            case 1: ini.setValue(s, k, QStringLiteral("w%1").arg(step)); break;
            case 2: ini.removeKey(s, k); break;
            default: (void)ini.value(s, k); break;  // look-ups between changes build the tables
            }
            const QByteArray now = ini.toBytes();
            for (const QString &qs : sections)
                for (const QString &qk : keys) {
                    const QString key = qk.section('=', 0, 0);
                    ASSERT_EQ(ini.value(qs, key), walk(now, qs, key))
                        << "round " << round << " step " << step << " [" << qs.toStdString() << "] "
                        << key.toStdString() << "\n" << now.toStdString();
                }
        }
    }
}

TEST(SettingsOnce, AFileChangedOnDiskIsReadAgain)
{
    TempHome home;
    ScriptedOperator op;
    const QString path = home.path("Kovalix.Ini");
    auto put = [&](const QByteArray &bytes) {
        QFile f(path);  // in place: same file, same size, within the same clock tick
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        f.write(bytes);
    };
    struct Case {
        QByteArray file;
        QString value;
    } cases[] = {
        {"[Common]\nTarih Ayiraci=.\n", "."},
        {"[Common]\nTarih Ayiraci=/\n", "/"},
        {"[Common]\nTarih Ayiraci=-\n", "-"},
        {"[Common]\nTarih Ayiraci=-\n[Yeni]\nx=1\n", "-"},
        {"[common]\ntarih ayiraci= , \n", ","},
    };
    for (const Case &c : cases) {
        put(c.file);
        EXPECT_EQ(ReadSetting("Kovalix", "Common", "Tarih Ayiraci", "?"), c.value) << c.file.toStdString();
    }
    // Written by another program as a new file (renamed into place).
    QFile::remove(path);
    EXPECT_EQ(ReadSetting("Kovalix", "Common", "Tarih Ayiraci", "#"), "#");
    EXPECT_TRUE(readFileBytes(path).contains("Tarih Ayiraci=#"));
}
