#pragma once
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
    double dpi = 300;
    bool back = false;  // read with the back page active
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
// `noise`: a degradation level of the generator ("none", "mild", "medium", "strong").
// `kinds`: the generator's short names; empty for every kind.
QList<GeneratedDoc> GenerateDocuments(const QList<int> &dpis, int perKind, const QString &noise,
                                      const QStringList &kinds = {});
