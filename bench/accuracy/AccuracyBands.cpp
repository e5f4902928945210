// Documents for the resolution-band and poor-picture rows of the accuracy table.
#include "AccuracyTruth.h"

#include "DocGen.h"
#include "PhotoLike.h"

#include <QTransform>

#include <functional>

namespace {

GeneratedDoc make(fixtures::DocKind kind, quint64 seed, const QString &set, const QString &variant,
                  const std::function<QImage(const QImage &)> &spoil, int dpi, const QString &noise,
                  const QString &suffix)
{
    GeneratedDoc g = GenerateOne(kind, seed, dpi, noise);
    g.set = set;
    g.kind = fixtures::docKindName(kind);
    g.image = spoil(g.image);
    g.expected.name = QStringLiteral("%1-%2-%3-%4").arg(fixtures::docKindName(kind), variant).arg(dpi).arg(seed);
    g.expected.dpi = 0;  // the configured resolution stays as installed
    g.expected.back = kind == fixtures::DocKind::CardBack;
    g.expected.suffix = suffix;
    return g;
}

QString band(int dpi)
{
    if (dpi < 200)
        return QStringLiteral("150-199dpi");
    if (dpi < 300)
        return QStringLiteral("200-299dpi");
    if (dpi < 400)
        return QStringLiteral("300-399dpi");
    return QStringLiteral("400-600dpi");
}

}  // namespace

QList<GeneratedDoc> GenerateResolutionBands(const QList<int> &dpis, int perKind, const QString &noise,
                                            const QStringList &kinds)
{
    using fixtures::DocKind;
    const QList<DocKind> chosen = ChosenKinds(kinds, {DocKind::CardFront, DocKind::CardBack, DocKind::Passport, DocKind::Td1});
    QList<GeneratedDoc> out;
    const auto same = [](const QImage &i) { return i; };
    const auto bare = [](const QImage &i) { return fixtures::withoutResolution(i); };
    for (int dpi : dpis)
        for (DocKind kind : chosen)
            for (int i = 0; i < perKind; ++i) {
                const quint64 seed = 9101 + quint64(i) * 977 + quint64(dpi) * 7 + quint64(int(kind)) * 31;
                const QString k = fixtures::docKindName(kind) + QLatin1Char(' ') + band(dpi);
                // Half the files state their resolution (PNG or JPEG), half do not.
                const bool stated = i % 2 == 0;
                const QString suffix = i % 4 < 2 ? QStringLiteral("png") : QStringLiteral("jpg");
                out << make(kind, seed, k + (stated ? QStringLiteral(" in file") : QStringLiteral(" no dpi")),
                            stated ? QStringLiteral("dpi") : QStringLiteral("nodpi"),
                            stated ? std::function<QImage(const QImage &)>(same) : bare, dpi, noise, suffix);
            }
    return out;
}

QList<GeneratedDoc> GeneratePoorPictures(int perVariant)
{
    using fixtures::DocKind;
    using fixtures::perspectiveView;
    struct Variant {
        const char *name;
        std::function<QImage(const QImage &, quint64)> spoil;
    };
    // A phone's picture leans a little besides its perspective.
    const auto tilted = [](const QImage &i, quint64 s) {
        return i.transformed(QTransform().rotate(double(int(s % 7)) - 3.0), Qt::SmoothTransformation);
    };
    const QList<Variant> variants = {
        {"turned 90", [](const QImage &i, quint64) { return fixtures::withoutResolution(i.transformed(QTransform().rotate(90))); }},
        {"turned 270", [](const QImage &i, quint64) { return fixtures::withoutResolution(i.transformed(QTransform().rotate(270))); }},
        {"perspective 10", [](const QImage &i, quint64 s) { return perspectiveView(i, s % 2 ? 10 : -10); }},
        {"perspective 20", [](const QImage &i, quint64 s) { return perspectiveView(i, s % 2 ? 20 : -20); }},
        {"perspective 25", [=](const QImage &i, quint64 s) { return perspectiveView(tilted(i, s), s % 2 ? -25 : 25); }},
        {"perspective 20 side", [](const QImage &i, quint64 s) { return perspectiveView(i, s % 2 ? 20 : -20, 120, true); }},
        {"272x185", [](const QImage &i, quint64) { return fixtures::smallPicture(i, QSize(272, 185)); }},
        {"400x280 72dpi", [](const QImage &i, quint64) { return fixtures::statingResolution(fixtures::smallPicture(i, QSize(400, 280)), 72); }},
        {"overlays", [](const QImage &i, quint64 s) { return fixtures::colouredOverlays(i, s); }},
        {"overlays photo", [](const QImage &i, quint64 s) {
             return perspectiveView(fixtures::colouredOverlays(i, s), s % 2 ? 12 : -12, 60);
         }},
        {"photo light", [](const QImage &i, quint64 s) { return fixtures::photoLighting(i, s); }},
    };
    QList<GeneratedDoc> out;
    for (const Variant &v : variants)
        for (DocKind kind : {DocKind::Passport, DocKind::Td1})
            for (int i = 0; i < perVariant; ++i) {
                const quint64 seed = 5303 + quint64(i) * 613 + quint64(int(kind)) * 11;
                const int dpi = i % 2 ? 300 : 200;
                // Scanners and phones differ: noise, blur and JPEG vary with the document.
                const QString noise = i % 3 == 2 ? QStringLiteral("medium") : QStringLiteral("mild");
                const QString suffix = i % 4 == 3 ? QStringLiteral("jpg") : QStringLiteral("png");
                const auto spoil = [&v, seed](const QImage &img) { return v.spoil(img, seed); };
                out << make(kind, seed, fixtures::docKindName(kind) + QLatin1Char(' ') + QString::fromLatin1(v.name),
                            QString::fromLatin1(v.name).replace(QLatin1Char(' '), QLatin1Char('_')), spoil, dpi,
                            noise, suffix);
            }
    return out;
}
