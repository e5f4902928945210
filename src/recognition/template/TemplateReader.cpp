#include "recognition/template/TemplateReader.h"

#include "config/AppHome.h"
#include "config/Definitions.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "recognition/Districts.h"
#include "recognition/PageResolution.h"
#include "recognition/Provinces.h"
#include "recognition/ReadSession.h"
#include "recognition/card/CardTextChecks.h"
#include "recognition/TextNormalise.h"
#include "recognition/template/RegionChecks.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

const QString kNoKind = QStringLiteral("Kimlik Adı Belirlenmemiş !");

QImage &displayed(ReadSession &s)
{
    return s.images().activePage() == ReadImages::BackPage ? s.images().back : s.images().front;
}

void setDisplayed(ReadSession &s, const QImage &img)
{
    if (s.images().activePage() == ReadImages::BackPage)
        s.images().setBack(img);
    else
        s.images().setFront(img);
}

bool debugShown()
{
    return IsOn(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Gorunum"), QStringLiteral("Debug Aktif"),
                            QStringLiteral("0")));
}

// (a - b) × dpi / 150, truncated toward zero; the difference is taken in 1/150 inch first.
int scaledDifference(int a, int b, double dpi)
{
    const double v = (double(a) - double(b)) * dpi / 150.0;
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -1e9, 1e9));
}

// Grey with its levels stretched to the full range: tinted backgrounds and faint print of a
// small region otherwise sway the engine's own threshold.
QImage stretchedGrey(const QImage &image)
{
    QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    int lo = 255, hi = 0;
    for (int y = 0; y < g.height(); ++y) {
        const uchar *row = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x) {
            lo = std::min(lo, int(row[x]));
            hi = std::max(hi, int(row[x]));
        }
    }
    if (hi - lo < 16)
        return g;  // a blank region: nothing to stretch
    for (int y = 0; y < g.height(); ++y) {
        uchar *row = g.scanLine(y);
        for (int x = 0; x < g.width(); ++x)
            row[x] = uchar((int(row[x]) - lo) * 255 / (hi - lo));
    }
    return g;
}

// A cut of the page recognised alone: enlarged when the scan is coarse, levelled and framed
// in white. `alphabet`, when given, is all it can hold (one line then). Its lines become one
// text: a region is one field.
QString recogniseCut(ReadSession &s, QImage cut, const QString &alphabet)
{
    // Regions are recognised at the print size the engine reads best (300 dpi): a 150-dpi
    // region's letters are a dozen pixels high and lose their accents and shapes, a fine
    // scan's grain turns into strokes.
    const double dpi = PageResolution::of(s);
    if ((dpi > 0 && dpi < 290) || dpi > 400) {
        const double k = 300.0 / dpi;
        cut = cut.scaled(int(cut.width() * k), int(cut.height() * k), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cut.setDotsPerMeterX(11811);
        cut.setDotsPerMeterY(11811);
    }
    const int pad = std::max(8, cut.height() / 3);
    QImage padded(cut.width() + 2 * pad, cut.height() + 2 * pad, QImage::Format_Grayscale8);
    padded.fill(255);
    {
        QPainter p(&padded);
        p.drawImage(pad, pad, stretchedGrey(cut));
    }
    padded.setDotsPerMeterX(cut.dotsPerMeterX());
    padded.setDotsPerMeterY(cut.dotsPerMeterY());
    OcrOptions options = s.ocrOptions();
    options.detectOrientation = false;
    if (!alphabet.isEmpty()) {
        options.charWhitelist = alphabet;
        options.singleLine = true;
    }
    return s.ocr().recognize(padded, options).plainText.simplified();
}

// A stored value in image pixels, v × dpi / 150 truncated; nonsense values stay in range.
int px(int v, double dpi)
{
    const double d = double(v) * dpi / 150.0;
    if (!std::isfinite(d))
        return 0;
    return int(std::clamp(std::trunc(d), -1e9, 1e9));
}

void placeForDefinition(ReadSession &s, bool back)
{
    const QString kind = s.state().kindName;
    if (kind.isEmpty())
        throw EException(kNoKind);
    ShowStatus(kind + QStringLiteral(" Göre Yerleştiriliyor..."));
    s.images().setActivePage(back ? ReadImages::BackPage : ReadImages::FrontPage);
    s.PlaceImage();
    ShowStatus(kind + QStringLiteral(" tanımına göre okunuyor..."));
}

// The split of a driving licence region at the first "/" (else "-").
bool splitAt(const QString &text, QString &before, QString &after)
{
    for (QChar sep : {QLatin1Char('/'), QLatin1Char('-')}) {
        const int at = int(text.indexOf(sep));
        if (at >= 0) {
            before = text.left(at);
            after = text.mid(at + 1);
            return true;
        }
    }
    return false;
}

void setLicenceField(IdentityForm &form, const QString &key, const QString &text, const Settings &settings)
{
    QString before, after;
    if (key.compare(QLatin1String("EDIT_DOGUMYERI"), Qt::CaseInsensitive) == 0) {
        if (splitAt(text, before, after)) {
            form.setText(QStringLiteral("EDIT_DOGUMYERI"), before);
            // A date of eight digits is written out anew: a speck read as a second full stop
            // ("02..04.1965") or a letter for a digit is no part of it.
            after.replace(QLatin1Char('O'), QLatin1Char('0'));
            const QString digits = DigitsOnly(after);
            form.setText(QStringLiteral("EDIT_DOGUMTARIHI"),
                         digits.size() == 8 ? NormaliseDate(digits, settings) : after);
        } else {
            form.setText(QStringLiteral("EDIT_DOGUMYERI"), text);
        }
        return;
    }
    if (key.compare(QLatin1String("EDIT_NKO_IL"), Qt::CaseInsensitive) == 0) {
        if (splitAt(text, before, after)) {
            form.setText(QStringLiteral("EDIT_NKO_IL"), before);
            form.setText(QStringLiteral("EDIT_NKO_ILCE"), after);
        } else {
            form.setText(QStringLiteral("EDIT_NKO_IL"), text);
        }
        return;
    }
    SetFieldByName(form, key, text);
}

// Values no check digit guards: a name with marks no name holds, a place that names no
// province, digits read differently a second time turn red. Stray marks at a name's ends go,
// leaving it red.
void markRegionDoubts(ReadSession &s, const QMap<QString, QRect> &regions)
{
    IdentityForm &form = s.form();
    ReadState &st = s.state();
    const bool fold = s.settings().foldTurkish;
    const auto doubt = [&](const QString &field) {
        if (!st.zoneRedFields.contains(field))
            st.zoneRedFields << field;
        form.setColour(field, FieldColour::Red);
    };
    // The fields the regions wrote (a licence's province region gives the district too).
    QStringList written = regions.keys();
    if (written.contains(QStringLiteral("EDIT_NKO_IL")))
        written << QStringLiteral("EDIT_NKO_ILCE");
    for (int i = 0; i < form.count(); ++i) {
        const QString field = form.at(i).name.toUpper();
        const QString value = form.at(i).text;
        if (value.isEmpty() || !written.contains(field))
            continue;
        const RegionFieldClass c = RegionFieldClassOf(field);
        if (c == RegionFieldClass::Name) {
            bool doubtful = false;
            const QString kept = WithoutStrayMarks(value, &doubtful);
            if (doubtful)
                form.setText(form.at(i).name, kept);
            if (field == QLatin1String("EDIT_NKO_IL")) {
                const QString province = ProvinceSpelling(kept);
                if (!province.isEmpty())
                    form.setText(form.at(i).name, FoldTurkish(province, fold));
                else
                    doubtful = true;
            }
            if (field == QLatin1String("EDIT_NKO_ILCE")) {
                // A district of the register's province gets the marks OCR dropped back; a name
                // none of its districts bears is misread, and so is any beside a province
                // misread (a licence prints both on one line).
                const QString province = form.text(QStringLiteral("EDIT_NKO_IL"));
                const QString district = DistrictSpelling(province, kept);
                if (!district.isEmpty())
                    form.setText(form.at(i).name, FoldTurkish(district, fold));
                else if (!province.isEmpty())
                    doubtful = true;
            }
            if (doubtful || RegionValueDoubtful(c, kept) || RegionNameHasPieces(kept))
                doubt(form.at(i).name);
        } else if (field == QLatin1String("EDIT_NKO_MAHALLEKOY")) {
            // The register's quarter or village: Turkish capitals, digits and full stops.
            if (!IsTurkishCapitals(FoldTurkish(value, false).simplified(), true))
                doubt(form.at(i).name);
        } else if (c == RegionFieldClass::Digits) {
            if (RegionValueDoubtful(c, value)) {
                doubt(form.at(i).name);
                continue;
            }
            // Read again with digits alone: a second reading that differs leaves it red.
            const QRect r = regions.value(field).intersected(displayed(s).rect());
            if (r.isEmpty())
                continue;
            QString again = recogniseCut(s, displayed(s).copy(r), QStringLiteral("0123456789"));
            again.remove(QLatin1Char(' '));
            if (again != value)
                doubt(form.at(i).name);
        }
    }
}

}  // namespace

void SetFieldByName(IdentityForm &form, const QString &name, const QString &text)
{
    if (form.contains(name))
        form.setText(name, text);
}

void AlignPageImage(ReadSession &s, int dx, int dy)
{
    QImage img = displayed(s);
    if (img.isNull() || (dx == 0 && dy == 0))
        return;
    // A shift beyond the image leaves nothing to read; it never grows the image past twice.
    dy = std::clamp(dy, -img.height(), img.height());
    dx = std::clamp(dx, -img.width(), img.width());
    auto grow = [](const QImage &src, int w, int h, int atX, int atY) {
        QImage out(w, h, src.format() == QImage::Format_Indexed8 ? QImage::Format_RGB32 : src.format());
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(atX, atY, src);
        return out;
    };
    if (dy > 0)
        img = img.copy(0, dy, img.width(), img.height() - dy);
    else if (dy < 0) {
        s.images().temp = img;
        img = grow(img, img.width(), img.height() - dy, 0, -dy);
    }
    if (dx > 0)
        img = img.copy(dx, 0, img.width() - dx, img.height());
    else if (dx < 0) {
        s.images().temp = img;
        img = grow(img, img.width() - dx, img.height(), -dx, 0);
    }
    setDisplayed(s, img);
}

QString ReadRegionText(ReadSession &s, int x1, int y1, int x2, int y2)
{
    QImage &shown = displayed(s);
    const QRect wanted = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    const QRect region = wanted.intersected(shown.rect());
    s.images().temp = region.isEmpty() ? QImage() : shown.copy(region);

    QString text;
    if (!s.images().temp.isNull()) {
        const QString tempDir = AppHome::path(QStringLiteral("temp/"));
        QDir().mkpath(tempDir);
        const QString file = tempDir + QStringLiteral("selection.tiff");
        QImage region = s.images().temp;
        if (!s.images().temp.save(file, "TIFF"))
            throw EException(QStringLiteral("Seçim resmi yazılamadı: %1").arg(file));
        // The file is what gets recognised, with the read's language and mode. The page is
        // upright already: a turn search on a few letters only finds wrong senses. A white
        // border keeps letters at the cut from being lost.
        QImage fromFile(file);
        if (fromFile.isNull())
            fromFile = region;
        text = recogniseCut(s, fromFile, QString());
    }

    if (debugShown() && !shown.isNull()) {
        QPainter p(&shown);
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(wanted);
        // Text needs the font system, which only a GUI application has.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            p.drawText(wanted, Qt::AlignLeft | Qt::AlignTop,
                       QString::asprintf("X1:%d,Y1:%d,X2:%d,Y2:%d", x1, y1, x2, y2));
        p.end();
        setDisplayed(s, shown);
    }
    return FoldTurkish(text, s.settings().foldTurkish);
}

void ApplyDefinitionDefaults(ReadSession &s)
{
    IdentityForm &form = s.form();
    const QString kind = s.state().kindName;
    if (form.text(QStringLiteral("EDIT_BELGETIPI")).isEmpty())
        form.setText(QStringLiteral("EDIT_BELGETIPI"), Definitions::areaDocumentType(kind));
    if (form.text(QStringLiteral("EDIT_PASS_UYRUK")).isEmpty())
        form.setText(QStringLiteral("EDIT_PASS_UYRUK"), Definitions::areaNationality(kind));
}

void ReadByRegions(ReadSession &s)
{
    const ReadState &st = s.state();
    const QString kind = st.kindName;
    placeForDefinition(s, kind.toUpper().contains(QStringLiteral("ARKA")));

    const double dpi = PageResolution::of(s);
    int dx = 0, dy = 0;
    if (st.refY != -1 || st.refX != -1) {
        const Definitions::Box ref = Definitions::areaReferenceBox(kind);
        if (st.refY != -1)
            dy = scaledDifference(st.refY, ref.top, dpi);
        if (st.refX != -1)
            dx = scaledDifference(st.refX, ref.left, dpi);
    }
    AlignPageImage(s, dx, dy);

    const bool licence = kind.toLower().contains(QStringLiteral("ehliyet"));
    IdentityForm &form = s.form();
    QMap<QString, QRect> regions;
    // The page's reading lies where the reference was found; the regions where it was taught.
    const Definitions::Box ref = Definitions::areaReferenceBox(kind);
    const QPoint pageShift(st.refX != -1 ? st.refX - ref.left : 0, st.refY != -1 ? st.refY - ref.top : 0);
    for (const Definitions::AreaField &f : Definitions::areaFields(kind)) {
        const QRect r(QPoint(px(f.box.left, dpi), px(f.box.top, dpi)), QPoint(px(f.box.right, dpi), px(f.box.bottom, dpi)));
        QString text = ReadRegionText(s, r.left(), r.top(), r.right(), r.bottom());
        if (!s.settings().foldTurkish && RegionFieldClassOf(f.key) != RegionFieldClass::Digits) {
            const QRect taught = QRect(QPoint(f.box.left, f.box.top), QPoint(f.box.right, f.box.bottom)).normalized();
            QStringList pageWords;
            for (const SWord &w : st.ocrWords)
                if (QRect(QPoint(w.x1, w.y1), QPoint(w.x2, w.y2)).translated(-pageShift).intersects(taught))
                    pageWords << w.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            text = WithPageMarks(text, pageWords);
        }
        regions.insert(f.key.toUpper(), r.normalized());
        if (licence)
            setLicenceField(form, f.key, text, s.settings());
        else
            SetFieldByName(form, f.key, text);
    }
    markRegionDoubts(s, regions);
    ApplyDefinitionDefaults(s);
    ShowStatus(kind + QStringLiteral(" tanımına göre okuma tamamlandı."));
}

void ReadByLines(ReadSession &s)
{
    const ReadState &st = s.state();
    const QString kind = st.kindName;
    placeForDefinition(s, kind.contains(QStringLiteral("Arka")));

    int dy = 0;
    if (st.refY != -1)
        dy = Definitions::areaReferenceBox(kind).top - st.refY;

    IdentityForm &form = s.form();
    const bool fold = s.settings().foldTurkish;
    for (const Definitions::AreaField &f : Definitions::areaFields(kind)) {
        const double c = (double(f.box.top - dy) + double(f.box.bottom - dy)) / 2.0;
        int best = -1;
        double bestDistance = 1000.0;
        for (int i = 0; i < st.ocrWords.size(); ++i) {
            const SWord &w = st.ocrWords[i];
            const double d = std::abs(c - (double(w.y1) + double(w.y2)) / 2.0);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        if (best >= 0)
            SetFieldByName(form, f.key, FoldTurkish(st.ocrWords[best].text, fold));
    }
    ApplyDefinitionDefaults(s);
    ShowStatus(kind + QStringLiteral(" tanımına göre okuma tamamlandı."));
}
