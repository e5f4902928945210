#include "AccuracyTruth.h"

#include "DocGen.h"

QList<fixtures::DocKind> ChosenKinds(const QStringList &names, const QList<fixtures::DocKind> &fallback)
{
    QList<fixtures::DocKind> chosen;
    for (fixtures::DocKind kind : fixtures::allDocKinds())
        if (names.contains(fixtures::docKindName(kind)))
            chosen << kind;
    return chosen.isEmpty() ? fallback : chosen;
}

GeneratedDoc GenerateOne(fixtures::DocKind kind, quint64 seed, int dpi, const QString &noise)
{
    const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
    fixtures::RenderOptions o;
    o.dpi = dpi;
    o.seed = seed;
    // A scanner's output: noise, blur, JPEG and a small skew by the chosen level.
    static const QStringList levels = {QStringLiteral("mild"), QStringLiteral("medium"), QStringLiteral("strong")};
    const QString level = noise == QLatin1String("varied") ? levels.at(int(seed % 3)) : noise;
    o.degrade = fixtures::degradationPreset(level, seed).value_or(fixtures::Degradation());
    GeneratedDoc g;
    g.image = fixtures::renderDocument(r, kind, o);
    g.expected.name = QStringLiteral("%1-%2-%3").arg(fixtures::docKindName(kind)).arg(dpi).arg(seed);
    g.expected.kind = fixtures::expectedKindName(r, kind);
    g.expected.dpi = dpi;
    for (const auto &[name, value] : fixtures::expectedFields(r, kind))
        g.expected.fields.insert(name, value);
    return g;
}

QList<GeneratedDoc> GenerateDocuments(const QList<int> &dpis, int perKind, const QString &noise,
                                      const QStringList &kinds)
{
    QList<GeneratedDoc> out;
    for (int dpi : dpis) {
        for (fixtures::DocKind kind : fixtures::allDocKinds()) {
            if (!kinds.isEmpty() && !kinds.contains(fixtures::docKindName(kind)))
                continue;
            for (int i = 0; i < perKind; ++i) {
                const quint64 seed = 7001 + quint64(i) * 131 + quint64(int(kind)) * 17;
                GeneratedDoc g = GenerateOne(kind, seed, dpi, noise);
                g.set = QStringLiteral("%1 %2dpi %3").arg(fixtures::docKindName(kind)).arg(dpi).arg(noise);
                g.kind = fixtures::docKindName(kind);
                out << g;
            }
        }
    }
    return out;
}
