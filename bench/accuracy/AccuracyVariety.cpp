// Documents of other presses for the accuracy run: faces, inks, paper, field places, card
// proportions, zone print and JPEG quality drawn from each document's seed (Variety.h), at
// resolutions read with the installed setting, half the files stating their resolution.
// Wide: more faces and patterns, and each scanned on another bed (ScanBed.h).
#include "AccuracyTruth.h"

#include "DocGen.h"
#include "PhotoLike.h"
#include "ScanBed.h"
#include "Variety.h"

QList<GeneratedDoc> GenerateVariety(const QList<int> &dpis, int perKind, const QStringList &kinds, bool describe, bool wide)
{
    using fixtures::DocKind;
    const QList<DocKind> chosen = ChosenKinds(kinds, {DocKind::CardFront, DocKind::CardBack, DocKind::Passport, DocKind::VisaA, DocKind::OtherTd2});
    static const QStringList levels = {QStringLiteral("none"), QStringLiteral("mild"), QStringLiteral("medium")};
    QList<GeneratedDoc> out;
    for (int dpi : dpis)
        for (DocKind kind : chosen)
            for (int i = 0; i < perKind; ++i) {
                const quint64 seed = 4201 + quint64(i) * 389 + quint64(dpi) * 3 + quint64(int(kind)) * 29;
                const fixtures::PressLook look = fixtures::PressLook::draw(seed, wide);
                const fixtures::ScanBedLook bed = fixtures::ScanBedLook::draw(seed);
                const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
                fixtures::RenderOptions o;
                o.dpi = wide && bed.onA4 ? bed.pageDpi : dpi;
                o.seed = seed;
                o.degrade = fixtures::degradationPreset(levels.at(int(seed % 3)), seed).value_or(fixtures::Degradation());
                o.degrade.jpegQuality = look.jpegQuality;
                o.degrade.marginMm = (seed / 3) % 2 ? double((seed / 7) % 4) : 0;
                GeneratedDoc g;
                {
                    const fixtures::PressScope press(look);
                    g.image = fixtures::renderDocument(r, kind, o);
                }
                if (wide)
                    g.image = fixtures::onScanBed(g.image, bed);
                const bool stated = i % 2 == 0;
                if (!stated)
                    g.image = fixtures::withoutResolution(g.image);
                g.kind = fixtures::docKindName(kind);
                g.set = QStringLiteral("%1 %2dpi variety%3 %4").arg(g.kind).arg(o.dpi).arg(wide ? QStringLiteral(" wide") : QString()).arg(stated ? QStringLiteral("in file") : QStringLiteral("no dpi"));
                g.expected.name = QStringLiteral("%1-variety-%2-%3%4")
                                      .arg(g.kind)
                                      .arg(o.dpi)
                                      .arg(seed)
                                      .arg(describe ? QStringLiteral(" [") + look.describe() + (wide ? QStringLiteral("; ") + bed.describe() : QString())
                                                     + QLatin1Char(']')
                                              : QString());
                g.expected.kind = fixtures::expectedKindName(r, kind);
                g.expected.dpi = 0;  // the installed resolution setting
                g.expected.back = kind == DocKind::CardBack;
                g.expected.suffix = i % 4 < 2 ? QStringLiteral("png") : QStringLiteral("jpg");
                for (const auto &[name, value] : fixtures::expectedFields(r, kind))
                    g.expected.fields.insert(name, value);
                out << g;
            }
    return out;
}
