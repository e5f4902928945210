#pragma once
#include "DocGen.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

// One settings line a document set needs in its program folder (a definition the operator
// would have taught, for instance).
struct SetupLine {
    enum File { Settings, ZoneDefinitions, AreaDefinitions } file = Settings;
    QString section, key, value;
};
void ApplySetup(const QList<SetupLine> &lines);

// What a read of one document must give.
struct Expected {
    QString name;
    QString kind;
    QMap<QString, QString> fields;  // edit name -> exact text
    QList<SetupLine> setup;
    double dpi = 300;   // the configured resolution for the read; 0 leaves the installed one
    bool back = false;  // read with the back page active
    QString suffix = QStringLiteral("png");  // the file the read takes: png or jpg
};

struct Specimen {
    QString set;        // "specimens TD1", ...
    QString imagePath;
    Expected expected;
};
// The specimens of MANIFEST.tsv with their truth: the readers' result on the printed zone.
QList<Specimen> LoadSpecimens(const QString &dir);

struct GeneratedDoc {
    QString set;   // kind and resolution
    QString kind;  // the generator's short name of the kind: one total row per kind
    QImage image;
    Expected expected;
};
// Documents rendered by the fixture generator with their ground truth.
// `noise`: a degradation level of the generator ("none", "mild", "medium", "strong"), or
// "varied": one of mild, medium and strong by the document's seed.
// `kinds`: the generator's short names; empty for every kind.
QList<GeneratedDoc> GenerateDocuments(const QList<int> &dpis, int perKind, const QString &noise,
                                      const QStringList &kinds = {});
// The kinds of the generator's short `names`, in the generator's order; `fallback` when none.
QList<fixtures::DocKind> ChosenKinds(const QStringList &names, const QList<fixtures::DocKind> &fallback);
// One rendered document of the fixture generator with its truth, for the set `dpi` read at.
GeneratedDoc GenerateOne(fixtures::DocKind kind, quint64 seed, int dpi, const QString &noise);
// Card sides and zones (or `kinds`) over resolution bands, half of them with no resolution in
// the file.
QList<GeneratedDoc> GenerateResolutionBands(const QList<int> &dpis, int perKind, const QString &noise,
                                            const QStringList &kinds = {});
// Zone documents photographed or spoiled: turned, in perspective, tiny, marked, badly lit.
QList<GeneratedDoc> GeneratePoorPictures(int perVariant);
// Documents of other presses (faces, inks, paper, places, proportions, zone print, JPEG) by
// kind (default: card sides, passport, MRV-A visa, foreign TD2) and resolution, read with the
// installed resolution setting, half of them with no resolution in the file. `describe` adds
// each document's look to its name. `wide`: more faces and patterns, and scanned tilted by 1-3
// degrees, blurred, shadowed at an edge or laid anywhere on an A4 page of 300-600 dpi.
QList<GeneratedDoc> GenerateVariety(const QList<int> &dpis, int perKind, const QStringList &kinds, bool describe,
                                    bool wide = false);
