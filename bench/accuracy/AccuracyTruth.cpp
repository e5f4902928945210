#include "AccuracyTruth.h"

#include "config/AppHome.h"
#include "config/Definitions.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/TextNormalise.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The zone text itself is the "OCR" of the truth run; nothing is recognised.
class ZoneTextOnly : public OcrEngine {
public:
    bool isStarted() const override { return true; }
    void start() override {}
    OcrPageResult recognize(const QImage &, const OcrOptions &) override { return {}; }
};

// A Romanian card has no built-in definition; the desk teaches one like this.
QList<SetupLine> romanianDefinition()
{
    const auto Z = SetupLine::ZoneDefinitions;
    const QString sec = QStringLiteral("ROMANYA KIMLIK Alan Tanimlari");
    return {
        {Z, QStringLiteral("Kimlik Ref Alanlari"), QStringLiteral("ROMANYA KIMLIK"), QStringLiteral("IDROU")},
        {Z, sec, QStringLiteral("SOYADAD SatirNo,Baslangic,Bitis"), QStringLiteral("1,6,36")},
        {Z, sec, QStringLiteral("NO SatirNo,Baslangic,Bitis"), QStringLiteral("2,1,9")},
        {Z, sec, QStringLiteral("CINSIYET SatirNo,Baslangic,Bitis"), QStringLiteral("2,21,21")},
        {Z, sec, QStringLiteral("SONGECERLILIK SatirNo,Baslangic,Bitis"), QStringLiteral("2,22,27")},
        {Z, sec, QStringLiteral("DOGUMTARIHI SatirNo,Baslangic,Bitis"), QStringLiteral("2,14,19")},
        {Z, QStringLiteral("ROMANYA KIMLIK DEFAULTS"), QStringLiteral("BELGE TIPI"), QStringLiteral("ROMANYA KIMLIGI")},
        {Z, QStringLiteral("ROMANYA KIMLIK DEFAULTS"), QStringLiteral("UYRUK"), QStringLiteral("ROU")},
    };
}

const QStringList kZoneFields = {
    QStringLiteral("EDIT_SOYADI"),        QStringLiteral("EDIT_ADI"),         QStringLiteral("EDIT_PASS_NO"),
    QStringLiteral("EDIT_PASS_UYRUK"),    QStringLiteral("EDIT_DOGUMTARIHI"), QStringLiteral("EDIT_PASS_CINSIYET"),
    QStringLiteral("EDIT_PASS_EXPIRE"),   QStringLiteral("EDIT_PASS_IDNO"),
};

// The readers' result on perfect zone lines.
Expected truthFromZone(const QString &name, const QStringList &lines, const QList<SetupLine> &setup)
{
    QTemporaryDir dir;
    AppHome::setDir(dir.path());
    LoadStartupConfiguration();
    ApplySetup(setup);
    IdentityForm form;
    ZoneTextOnly ocr;
    ReadSession session(form, ocr);
    RecognitionReaders readers;
    ReadState &st = session.state();
    int y = 600;
    for (const QString &l : lines) {
        st.ocrWords.push_back(SWord{l, 40, y, 40 + 11 * int(l.size()), y + 16});
        y += 30;
    }
    st.ocrText = lines.join(QLatin1Char('\n'));
    if (!readers.readPassportZone(session))
        readers.readZoneDefinition(session);
    FixFieldCharacters(form);
    Expected e;
    e.name = name;
    e.kind = st.kindName;
    e.setup = setup;
    for (const QString &f : kZoneFields)
        if (!form.text(f).trimmed().isEmpty())
            e.fields.insert(f, form.text(f));
    return e;
}

}  // namespace

void ApplySetup(const QList<SetupLine> &lines)
{
    for (const SetupLine &l : lines) {
        const QString file = l.file == SetupLine::ZoneDefinitions   ? Definitions::zoneFilePath()
                             : l.file == SetupLine::AreaDefinitions ? Definitions::areaFilePath()
                                                                    : QStringLiteral("Kovalix");
        WriteSetting(file, l.section, l.key, l.value);
    }
}

QList<Specimen> LoadSpecimens(const QString &dir)
{
    QList<Specimen> out;
    QFile f(QDir(dir).filePath(QStringLiteral("MANIFEST.tsv")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList cols = rows[i].split(QLatin1Char('\t'));
        if (cols.size() < 3)
            continue;
        Specimen s;
        s.set = QStringLiteral("specimens ") + cols[1];
        s.imagePath = QDir(dir).filePath(cols[0]);
        s.expected = truthFromZone(cols[0], cols[2].split(QLatin1Char('|')), romanianDefinition());
        out << s;
    }
    return out;
}
