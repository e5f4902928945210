// Accuracy run: reads documents with known truth through the whole read pipeline (real
// Tesseract) and prints, per document, whether the kind is right and which fields are exact,
// then totals per set.
//
//   kovalix-accuracy [--specimens DIR] [--generated [--dpi 200,300] [--kinds chip-front,visa-a,...]]
//                    [--bands 150,250,400,600] [--variety 200,250,400,500 [--wide]] [--poor] [--match TEXT] [--count N] [--noise LEVEL] [--verbose] [--dump DIR]
// --bands reads with the installed resolution setting (300), half the files stating their
// own resolution and half not (the card sides and TD1/TD3 zones, or the kinds --kinds names);
// --variety draws documents as other presses print them (faces, inks, paper, places, zone
// print, JPEG), seeded, at the given resolutions, half with no resolution in the file; with
// --wide more faces and patterns, scanned tilted 1-3 degrees, blurred, shadowed at an edge or
// anywhere on an A4 page of 300-600 dpi;
// --poor spoils zone documents as photos and web pictures do. --noise varied takes mild,
// medium or strong (noise, blur, JPEG quality, skew) by each document's seed.
//
// Specimens: images with their printed zone in MANIFEST.tsv. The truth of a specimen is what
// the readers make of its printed zone (the same chain on the zone text itself), so the run
// measures what recognition loses. A zone field is "flagged" when it is red after the read
// (check digits, unconfirmed name guesses and the error marking of a saved record).
#include "AccuracyTruth.h"

#include "acquisition/TesseractEngine.h"
#include "config/AppHome.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/card/BackFieldChecks.h"
#include "recognition/zone/ZoneErrors.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream out(stdout);

struct Tally {
    int docs = 0, kindRight = 0, fields = 0, exact = 0, wrong = 0, wrongRed = 0, rightRed = 0;
    void add(const Tally &t)
    {
        docs += t.docs;
        kindRight += t.kindRight;
        fields += t.fields;
        exact += t.exact;
        wrong += t.wrong;
        wrongRed += t.wrongRed;
        rightRed += t.rightRed;
    }
};

QString pct(int a, int b) { return b == 0 ? QStringLiteral("  -  ") : QString::asprintf("%5.1f%%", 100.0 * a / b); }

// A fresh program folder per document, loaded as at program start.
class FreshHome {
public:
    FreshHome()
    {
        AppHome::setDir(m_dir.path());
        LoadStartupConfiguration();
    }

private:
    QTemporaryDir m_dir;
};

struct ReadOutcome {
    QString kind;
    QMap<QString, QString> fields;
    QSet<QString> red;
};

ReadOutcome readThroughPipeline(TesseractEngine &engine, const QImage &image, const Expected &doc)
{
    FreshHome home;
    ApplySetup(doc.setup);
    if (doc.dpi > 0)
        CurrentSettings().resolution = doc.dpi;
    IdentityForm form;
    ReadSession session(form, engine);
    RecognitionReaders readers;
    session.setReaders(&readers);
    if (doc.back)
        session.images().setActivePage(ReadImages::BackPage);
    const QString file = AppHome::path(QStringLiteral("input.") + doc.suffix);
    image.save(file, nullptr, doc.suffix == QLatin1String("jpg") ? 92 : -1);
    ReadOutcome r;
    try {
        session.ScanAndRead(file);
    } catch (const std::exception &e) {
        r.kind = QStringLiteral("HATA: ") + QString::fromUtf8(e.what());
        return r;
    }
    r.kind = session.state().kindName;
    // The colours a saved record shows: the error marking, then the zone's own verdicts.
    if (CurrentSettings().markErrors) {
        ReadState saving = session.state();
        saving.savingRead = true;  // no register here: mark as the read's own save does
        MarkFieldErrorsWithZone(form, saving, CurrentSettings().dateSeparator);
        MarkBackFieldErrors(form, saving);
    }
    for (int i = 0; i < form.count(); ++i) {
        r.fields.insert(form.at(i).name, form.at(i).text);
        if (form.at(i).colour == FieldColour::Red)
            r.red.insert(form.at(i).name);
    }
    return r;
}

Tally score(const Expected &doc, const ReadOutcome &got, bool verbose)
{
    Tally t;
    t.docs = 1;
    const bool kindOk = got.kind == doc.kind;
    t.kindRight = kindOk ? 1 : 0;
    QStringList misses;
    for (auto it = doc.fields.begin(); it != doc.fields.end(); ++it) {
        ++t.fields;
        const QString have = got.fields.value(it.key());
        const bool red = got.red.contains(it.key());
        if (have == it.value()) {
            ++t.exact;
            if (red) {
                ++t.rightRed;
                misses << QStringLiteral("%1 right but red").arg(QString(it.key()).remove(QStringLiteral("EDIT_")));
            }
        } else {
            ++t.wrong;
            if (red)
                ++t.wrongRed;
            misses << QStringLiteral("%1=%2%3 (%4)")
                          .arg(QString(it.key()).remove(QStringLiteral("EDIT_")), have, red ? QStringLiteral("[red]") : QString(),
                               it.value());
        }
    }
    out << QStringLiteral("%1 %2 %3/%4 %5\n")
               .arg(doc.name.leftJustified(34), kindOk ? QStringLiteral("kind ok ") : QStringLiteral("KIND(") + got.kind + ")")
               .arg(t.exact)
               .arg(t.fields)
               .arg(verbose || !misses.isEmpty() ? misses.join(QStringLiteral("; ")) : QString());
    out.flush();
    return t;
}

void printTotals(const QString &set, const Tally &t)
{
    out << QStringLiteral("== %1: %2 documents, kind %3 (%4/%2), fields exact %5 (%6/%7), wrong fields red %8 (%9/%10), "
                          "right fields red %11\n")
               .arg(set)
               .arg(t.docs)
               .arg(pct(t.kindRight, t.docs))
               .arg(t.kindRight)
               .arg(pct(t.exact, t.fields))
               .arg(t.exact)
               .arg(t.fields)
               .arg(pct(t.wrongRed, t.wrong))
               .arg(t.wrongRed)
               .arg(t.wrong)
               .arg(t.rightRed);
    out.flush();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("OMP_THREAD_LIMIT", "1");
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("specimens"), QStringLiteral("specimen folder with MANIFEST.tsv"), QStringLiteral("dir")});
    p.addOption({QStringLiteral("generated"), QStringLiteral("also the generated set")});
    p.addOption({QStringLiteral("dpi"), QStringLiteral("resolutions of the generated set"), QStringLiteral("list"),
                 QStringLiteral("200,300")});
    p.addOption({QStringLiteral("count"), QStringLiteral("documents per kind and resolution"), QStringLiteral("n"),
                 QStringLiteral("10")});
    p.addOption({QStringLiteral("noise"), QStringLiteral("degradation of the generated set: none, mild, medium, strong, varied"),
                 QStringLiteral("level"), QStringLiteral("mild")});
    p.addOption({QStringLiteral("bands"), QStringLiteral("card sides and zones over resolution bands, with and without "
                                                         "resolution in the file"),
                 QStringLiteral("dpi list")});
    p.addOption({QStringLiteral("kinds"), QStringLiteral("kinds of the generated set (the generator's names), comma list"),
                 QStringLiteral("list")});
    p.addOption({QStringLiteral("variety"), QStringLiteral("documents of other presses at these resolutions, with and without "
                                                           "resolution in the file"),
                 QStringLiteral("dpi list")});
    p.addOption({QStringLiteral("wide"), QStringLiteral("--variety wider: more faces and patterns, tilted, blurred, shadowed, "
                                                        "on A4 pages")});
    p.addOption({QStringLiteral("poor"), QStringLiteral("zone documents turned, in perspective, tiny, marked, badly lit")});
    p.addOption({QStringLiteral("match"), QStringLiteral("only generated documents whose name holds this text"),
                 QStringLiteral("text")});
    p.addOption({QStringLiteral("verbose"), QStringLiteral("list every field")});
    p.addOption({QStringLiteral("dump"), QStringLiteral("save the images of documents read wrong here"),
                 QStringLiteral("dir")});
    p.process(app);

    SilentOperator silent;
    setCurrentOperator(&silent);
    TesseractEngine engine;
    const bool verbose = p.isSet(QStringLiteral("verbose"));

    if (p.isSet(QStringLiteral("specimens"))) {
        QMap<QString, Tally> sets;
        for (const Specimen &sp : LoadSpecimens(p.value(QStringLiteral("specimens")))) {
            const QImage image(sp.imagePath);
            if (image.isNull()) {
                out << sp.expected.name << ": unreadable\n";
                continue;
            }
            const Tally t = score(sp.expected, readThroughPipeline(engine, image, sp.expected), verbose);
            sets[sp.set].add(t);
            sets[QStringLiteral("specimens")].add(t);
        }
        for (auto it = sets.begin(); it != sets.end(); ++it)
            printTotals(it.key(), it.value());
    }
    const auto dpiList = [&](const QString &option) {
        QList<int> dpis;
        for (const QString &d : p.value(option).split(QLatin1Char(','), Qt::SkipEmptyParts))
            dpis << d.toInt();
        return dpis;
    };
    const int count = p.value(QStringLiteral("count")).toInt();
    QList<GeneratedDoc> generated;
    if (p.isSet(QStringLiteral("generated")))
        generated << GenerateDocuments(dpiList(QStringLiteral("dpi")), count, p.value(QStringLiteral("noise")),
                                       p.value(QStringLiteral("kinds")).split(QLatin1Char(','), Qt::SkipEmptyParts));
    if (p.isSet(QStringLiteral("bands")))
        generated << GenerateResolutionBands(dpiList(QStringLiteral("bands")), count, p.value(QStringLiteral("noise")),
                                             p.value(QStringLiteral("kinds")).split(QLatin1Char(','), Qt::SkipEmptyParts));
    if (p.isSet(QStringLiteral("variety")))
        generated << GenerateVariety(dpiList(QStringLiteral("variety")), count,
                                     p.value(QStringLiteral("kinds")).split(QLatin1Char(','), Qt::SkipEmptyParts), verbose,
                                     p.isSet(QStringLiteral("wide")));
    if (p.isSet(QStringLiteral("poor")))
        generated << GeneratePoorPictures(count);
    if (!generated.isEmpty()) {
        QMap<QString, Tally> sets;
        QMap<QString, Tally> perKind;  // every resolution of a kind together
        for (const GeneratedDoc &g : generated) {
            if (p.isSet(QStringLiteral("match")) && !g.expected.name.contains(p.value(QStringLiteral("match"))))
                continue;
            const Tally t = score(g.expected, readThroughPipeline(engine, g.image, g.expected), verbose);
            if (p.isSet(QStringLiteral("dump")) && (t.exact < t.fields || t.kindRight == 0))
                // As the read got it: the same format, quality and resolution in the file.
                g.image.save(QDir(p.value(QStringLiteral("dump"))).filePath(g.expected.name + QLatin1Char('.') + g.expected.suffix),
                             nullptr, g.expected.suffix == QLatin1String("jpg") ? 92 : -1);
            sets[g.set].add(t);
            perKind[g.kind + QStringLiteral(" (all dpi)")].add(t);
        }
        for (auto it = sets.begin(); it != sets.end(); ++it)
            printTotals(it.key(), it.value());
        for (auto it = perKind.begin(); it != perKind.end(); ++it)
            printTotals(it.key(), it.value());
    }
    return 0;
}
