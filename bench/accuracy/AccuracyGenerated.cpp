#include "AccuracyTruth.h"

#include "DocGen.h"

QList<GeneratedDoc> GenerateDocuments(const QList<int> &dpis, int perKind)
{
    QList<GeneratedDoc> out;
    for (int dpi : dpis) {
        for (fixtures::DocKind kind : fixtures::allDocKinds()) {
            for (int i = 0; i < perKind; ++i) {
                const quint64 seed = 7001 + quint64(i) * 131 + quint64(int(kind)) * 17;
                const fixtures::TruthRecord r = fixtures::randomTruth(seed, kind);
                fixtures::RenderOptions o;
                o.dpi = dpi;
                o.seed = seed;
                // A scanner's everyday output: some noise, slight blur, JPEG, a small skew.
                o.degrade = *fixtures::degradationPreset(QStringLiteral("mild"), seed);
                GeneratedDoc g;
                g.set = QStringLiteral("%1 %2dpi").arg(fixtures::docKindName(kind)).arg(dpi);
                g.image = fixtures::renderDocument(r, kind, o);
                g.expected.name = QStringLiteral("%1-%2-%3").arg(fixtures::docKindName(kind)).arg(dpi).arg(seed);
                g.expected.kind = fixtures::expectedKindName(r, kind);
                g.expected.dpi = dpi;
                for (const auto &[name, value] : fixtures::expectedFields(r, kind))
                    g.expected.fields.insert(name, value);
                out << g;
            }
        }
    }
    return out;
}
