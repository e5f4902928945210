#include "acquisition/TesseractEngine.h"

#include "acquisition/ImageFile.h"
#include "acquisition/LstmOnlyLoad.h"
#include "acquisition/OcrLanguages.h"
#include "acquisition/PageTurn.h"
#include "acquisition/TessDataFolder.h"
#include "config/EException.h"

#include <tesseract/baseapi.h>
#include <tesseract/publictypes.h>
#include <tesseract/resultiterator.h>

#include <leptonica/allheaders.h>

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <dlfcn.h>
#include <future>
#include <map>
#include <memory>
#include <optional>

using tesseract::TessBaseAPI;

namespace {

constexpr int kAssumedDpi = 300;
// A reading this sure (mean character confidence) ends the orientation search at once. Fast
// mode settles for less: on 14 test pages a level reading of a page on its head never reached
// 26, one of an upright page never fell below 35.
constexpr double kSureScore = 80.0;
constexpr double kFastSureScore = 50.0;
// Fewer characters than this in words of 3 or more do not tell the lines' axis.
constexpr qint64 kFewChars = 12;

// OMP_THREAD_LIMIT set from inside the process comes too late: the OpenMP runtime reads it when
// it is loaded. Limiting the active levels to zero runs every parallel region on one thread; it
// is a setting of the calling thread, so it is made before every engine call.
void oneOmpThread()
{
    using SetLevels = void (*)(int);
    static const auto set =
        reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (set)
        set(0);
}

QString withSlash(QString p)
{
    if (!p.isEmpty() && !p.endsWith('/'))
        p += '/';
    return p;
}

QString firstCode(const QString &codes) { return codes.section('+', 0, 0); }

// Text and table blocks carry the words; pictures, rules and noise do not.
bool isWordBlock(tesseract::PolyBlockType t)
{
    switch (t) {
    case tesseract::PT_FLOWING_TEXT:
    case tesseract::PT_HEADING_TEXT:
    case tesseract::PT_PULLOUT_TEXT:
    case tesseract::PT_VERTICAL_TEXT:
    case tesseract::PT_CAPTION_TEXT:
    case tesseract::PT_TABLE:
        return true;
    default:
        return false;
    }
}

QImage toGrey(const QImage &image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_Grayscale8);
    // Transparent parts would turn black: lay the page on white paper first.
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, image);
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

void setImage(TessBaseAPI &api, const QImage &grey, int dpi)
{
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    api.SetSourceResolution(dpi);
}

// One recognition of the page in one sense.
struct Reading {
    OcrPageResult page;
    qint64 chars = 0;
    double confidence = 0;    // mean word confidence (0..100) weighted by word length
    qint64 levelChars = 0;    // characters of words (3 or more) wider than tall
    qint64 uprightChars = 0;  // ... taller than wide

    // Characters read, each counted by its confidence: upright text reads long and sure,
    // text on its head or side gives few sure characters.
    double weight() const { return double(chars) * confidence / 100.0; }
    bool sure(bool fast) const
    {
        return confidence >= (fast ? kFastSureScore : kSureScore) && chars >= kFewChars;
    }
};

enum class Axis { Level, Sideways, Unknown };

}  // namespace

struct TesseractEngine::Impl {
    mutable QMutex mutex;
    QString configuredFolder;
    QString folder;  // in use while started
    QString startNames = QStringLiteral("Turkish");
    QString codes;   // languages loaded into `api`
    TessBaseAPI *api = nullptr;
    // One loaded engine per language set: a zone re-read in English between two Turkish
    // pages must not load the Turkish data again.
    std::map<QString, std::unique_ptr<TessBaseAPI>> loaded;
    // Language sets being loaded on a worker thread, with the folder they come from.
    struct Pending {
        QString dir;
        std::future<std::unique_ptr<TessBaseAPI>> engine;
    };
    std::map<QString, Pending> pending;
    std::unique_ptr<TessBaseAPI> osd;
    int loads = 0;  // language sets loaded so far

    QString resolveFolder(const QString &forCodes) const
    {
        const QString pkg = OcrLanguages::debianPackage(firstCode(forCodes));
        if (configuredFolder.isEmpty()) {
            const QString found = TessDataFolder::find();
            if (found.isEmpty())
                throw EException(QStringLiteral("Tesseract Dil Verisi Klasörü Bulunamadı\n"
                                                "Lütfen %1 Paketini Kurunuz.")
                                     .arg(pkg));
            return found;
        }
        const QString f = withSlash(configuredFolder);
        if (!QFileInfo(f).isDir())
            throw EException(f + QStringLiteral(" Geçersiz Yol\nLütfen %1 Paketini Kurunuz veya "
                                                "Dosya Yolunu Düzeltiniz.")
                                     .arg(pkg));
        return f;
    }

    static void requireData(const QString &dir, const QString &code)
    {
        const QString file = dir + code + QStringLiteral(".traineddata");
        if (!QFileInfo(file).isFile())
            throw EException(file + QStringLiteral(" Bulunamadı\nLütfen %1 Paketini Kurunuz veya "
                                                   "Dosya Yolunu Düzeltiniz.")
                                        .arg(OcrLanguages::debianPackage(code)));
    }

    // `quiet`: send Tesseract's messages away (a process-wide setting: made by the first
    // load, never while another engine reads).
    static std::unique_ptr<TessBaseAPI> open(const QString &dir, const QString &languages,
                                             tesseract::OcrEngineMode mode, bool quiet = true)
    {
        auto a = std::make_unique<TessBaseAPI>();
        // Tesseract's own chatter (resolution guesses, "too few characters") is of no use to
        // the operator; failures come back as results.
        std::vector<std::string> names, values;
        if (quiet) {
            names = {"debug_file"};
            values = {"/dev/null"};
        }
        const QByteArray d = QFileInfo(dir).absoluteFilePath().toLocal8Bit();
        const QByteArray l = languages.toLatin1();
        // The legacy engine's ambiguity table is no use to an LSTM-only engine.
        std::optional<LstmOnlyLoad> lstmOnly;
        if (mode == tesseract::OEM_LSTM_ONLY)
            lstmOnly.emplace();
        if (a->Init(d.constData(), l.constData(), mode, nullptr, 0, &names, &values, false) != 0)
            throw EException(QStringLiteral("Can't load ") + dir + languages);
        return a;
    }

    void load(const QString &wanted)
    {
        const QString dir = resolveFolder(wanted);
        for (const QString &c : wanted.split('+'))
            requireData(dir, c);
        oneOmpThread();
        // Leptonica reports harmless clipping on tiny images on stderr.
        setMsgSeverity(L_SEVERITY_NONE);
        if (dir != folder)
            loaded.clear();
        std::unique_ptr<TessBaseAPI> opened = takePending(wanted, dir);
        if (!opened) {
            opened = open(dir, wanted, tesseract::OEM_LSTM_ONLY);
            ++loads;
        }
        api = opened.get();
        loaded[wanted] = std::move(opened);
        folder = dir;
        codes = wanted;
    }

    // The engine a worker thread loaded for `wanted` from `dir`; null when there is none or
    // its load failed (the caller then loads it itself and reports why).
    std::unique_ptr<TessBaseAPI> takePending(const QString &wanted, const QString &dir)
    {
        const auto it = pending.find(wanted);
        if (it == pending.end())
            return nullptr;
        Pending p = std::move(it->second);
        pending.erase(it);
        std::unique_ptr<TessBaseAPI> engine;
        try {
            engine = p.engine.get();
        } catch (...) {
            return nullptr;
        }
        return p.dir == dir ? std::move(engine) : nullptr;
    }

    void startPreload(const QString &wanted)
    {
        if ((api && codes == wanted) || loaded.count(wanted) || pending.count(wanted))
            return;
        QString dir;
        try {
            dir = resolveFolder(wanted);
            for (const QString &c : wanted.split('+'))
                requireData(dir, c);
        } catch (const EException &) {
            return;  // the read that needs it says what is missing
        }
        if (api && dir != folder)
            return;
        // The first engine may set the process-wide message target: nothing reads yet.
        const bool quiet = !api;
        if (quiet)
            setMsgSeverity(L_SEVERITY_NONE);
        ++loads;
        pending[wanted] = Pending{dir, std::async(std::launch::async, [dir, wanted, quiet] {
                                      return open(dir, wanted, tesseract::OEM_LSTM_ONLY, quiet);
                                  })};
    }

    void ensure(const QString &wanted)
    {
        if (api && codes == wanted)
            return;
        const auto it = loaded.find(wanted);
        if (it != loaded.end()) {
            api = it->second.get();
            codes = wanted;
            return;
        }
        load(wanted);
    }

    void unload()
    {
        api = nullptr;
        pending.clear();  // waits for loads under way
        loaded.clear();
        osd.reset();
        folder.clear();
        codes.clear();
    }

    // The orientation data is optional: without it the page is tried in every sense.
    bool ensureOsd()
    {
        if (!osd && QFileInfo(folder + QStringLiteral("osd.traineddata")).isFile())
            osd = open(folder, QStringLiteral("osd"), tesseract::OEM_DEFAULT);
        if (osd)
            osd->SetPageSegMode(tesseract::PSM_OSD_ONLY);
        return bool(osd);
    }

    void prepare(const OcrOptions &o)
    {
        api->SetPageSegMode(o.singleLine ? tesseract::PSM_SINGLE_LINE : tesseract::PSM_AUTO);
        api->SetVariable("tessedit_char_whitelist", o.charWhitelist.toUtf8().constData());
        // Fast mode skips the second look at doubtful lines as white-on-black text (and takes
        // a fairly sure level reading without trying the page upside down, see readUpright).
        api->SetVariable("tessedit_do_invert", o.fast ? "0" : "1");
    }

    // Recognises the page turned by `code`.
    Reading read(const QImage &grey, int dpi, int code, bool everyBlock)
    {
        setImage(*api, PageTurn::turnUpright(grey, code), dpi);
        if (api->Recognize(nullptr) != 0) {
            api->Clear();
            throw EException(QStringLiteral("Karakter Tanıma Başarısız"));
        }
        Reading r;
        r.page.rotation = code;
        std::unique_ptr<char[]> text(api->GetUTF8Text());
        r.page.plainText = text ? QString::fromUtf8(text.get()) : QString();
        double sum = 0;
        qint64 chars = 0;
        std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
        if (it) {
            do {
                if (it->Empty(tesseract::RIL_WORD))
                    continue;
                std::unique_ptr<char[]> w(it->GetUTF8Text(tesseract::RIL_WORD));
                OcrRawWord word;
                word.text = w ? QString::fromUtf8(w.get()) : QString();
                int left = 0, top = 0, right = 0, bottom = 0;
                if (it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    word.box = QRect(left, top, right - left, bottom - top);
                const qint64 n = word.text.size();
                sum += double(it->Confidence(tesseract::RIL_WORD)) * double(n);
                chars += n;
                if (n >= 3 && !word.box.isEmpty())
                    (word.box.width() >= word.box.height() ? r.levelChars : r.uprightChars) += n;
                if (everyBlock || isWordBlock(it->BlockType()))
                    r.page.words << word;
            } while (it->Next(tesseract::RIL_WORD));
        }
        api->Clear();
        // A zone's fillers read upside down come out as ">", which no document prints in
        // runs: such characters count against the reading.
        const qint64 turnedFillers = r.page.plainText.count(QLatin1String(">>"));
        r.chars = std::max<qint64>(0, chars - 4 * turnedFillers);
        r.confidence = chars > 0 ? sum / double(chars) : 0;
        return r;
    }

    // The text lines' axis by the orientation detector; Unknown when it finds nothing.
    Axis detectorAxis(const QImage &grey, int dpi)
    {
        if (!ensureOsd())
            return Axis::Unknown;
        setImage(*osd, grey, dpi);
        int degrees = 0;
        float conf = 0, scriptConf = 0;
        const char *script = nullptr;
        const bool found = osd->DetectOrientationScript(&degrees, &conf, &script, &scriptConf);
        osd->Clear();
        if (!found)
            return Axis::Unknown;
        return degrees % 180 == 0 ? Axis::Level : Axis::Sideways;
    }

    // Reads the page in the sense recognition is surest of.
    //
    // The orientation detector gets the axis of the text lines right but, on sparse pages,
    // often the sense wrong (a passport page turned by 90 degrees came back as 270), and it
    // costs more than a recognition. So the page is read as it lies first: level words read
    // with high confidence end the search. Otherwise the words' boxes give the axis (words on
    // a page lying on its side are taller than wide), the detector only when too few words
    // were read to tell, and the candidates of that axis are read in turn; the surest wins.
    OcrPageResult readUpright(const QImage &grey, int dpi, bool everyBlock, bool fast)
    {
        Reading first = read(grey, dpi, PageTurn::Upright, everyBlock);
        Axis axis = first.levelChars + first.uprightChars < kFewChars ? Axis::Unknown
                    : first.uprightChars > first.levelChars           ? Axis::Sideways
                                                                      : Axis::Level;
        if (axis == Axis::Level && first.sure(fast))
            return first.page;
        const bool axisFromWords = axis != Axis::Unknown;
        if (!axisFromWords)
            axis = detectorAxis(grey, dpi);

        QList<int> candidates;
        switch (axis) {
        case Axis::Level:
            candidates = {PageTurn::Turn180};
            break;
        case Axis::Sideways:
            // Tesseract turns lines it finds vertical one way itself: when that read fairly
            // well, the page most likely lies turned clockwise.
            candidates = first.sure(true)
                             ? QList<int>{PageTurn::TurnPlus90, PageTurn::TurnMinus90}
                             : QList<int>{PageTurn::TurnMinus90, PageTurn::TurnPlus90};
            break;
        case Axis::Unknown:
            candidates = {PageTurn::Turn180, PageTurn::TurnPlus90, PageTurn::TurnMinus90};
            break;
        }
        // Words of a page read on its side have boxes of the wrong frame.
        Reading best = axis == Axis::Sideways ? Reading{} : first;
        for (int code : candidates) {
            Reading r = read(grey, dpi, code, everyBlock);
            if (r.weight() > best.weight())
                best = std::move(r);
            if (best.sure(fast))
                break;
        }
        // The detector's axis is a guess on small or sparse pages: when it led nowhere, the
        // other senses get their turn.
        if (!axisFromWords && !best.sure(fast)) {
            for (int code : {PageTurn::Turn180, PageTurn::TurnPlus90, PageTurn::TurnMinus90}) {
                if (candidates.contains(code))
                    continue;
                Reading r = read(grey, dpi, code, everyBlock);
                if (r.weight() > best.weight())
                    best = std::move(r);
                if (best.sure(fast))
                    break;
            }
        }
        return best.weight() > 0 ? best.page : first.page;
    }
};

TesseractEngine::TesseractEngine(const QString &dataFolder) : d(std::make_unique<Impl>())
{
    d->configuredFolder = dataFolder;
    // For child processes and for runtimes loaded later; this process is held to one thread
    // per call (see oneOmpThread).
    if (qEnvironmentVariableIsEmpty("OMP_THREAD_LIMIT"))
        qputenv("OMP_THREAD_LIMIT", "1");
}

TesseractEngine::~TesseractEngine() = default;

void TesseractEngine::setDataFolder(const QString &folder)
{
    QMutexLocker lock(&d->mutex);
    if (folder == d->configuredFolder)
        return;
    d->configuredFolder = folder;
    d->unload();
}

QString TesseractEngine::dataFolder() const
{
    QMutexLocker lock(&d->mutex);
    return d->api ? d->folder : d->configuredFolder;
}

void TesseractEngine::setStartLanguages(const QString &names)
{
    QMutexLocker lock(&d->mutex);
    d->startNames = names;
}

int TesseractEngine::loadCount() const
{
    QMutexLocker lock(&d->mutex);
    return d->loads;
}

bool TesseractEngine::isStarted() const
{
    QMutexLocker lock(&d->mutex);
    return bool(d->api);
}

void TesseractEngine::start()
{
    QMutexLocker lock(&d->mutex);
    if (d->api)
        return;
    d->load(OcrLanguages::tesseractCodes(d->startNames));
}

int TesseractEngine::declaredDpi(const QImage &image)
{
    static const int defaultDpm = QImage(1, 1, QImage::Format_Mono).dotsPerMeterX();
    const int dpm = image.dotsPerMeterX();
    if (dpm <= 0 || dpm == defaultDpm)
        return 0;
    const int dpi = qRound(dpm * 0.0254);
    // 72 and 96 are what programs write when they know nothing about the page.
    if (dpi == 72 || dpi == 96 || dpi < 50 || dpi > 4800)
        return 0;
    return dpi;
}

OcrPageResult TesseractEngine::recognize(const QImage &image, const OcrOptions &options)
{
    CheckOcrImage(image);
    const QString wanted = OcrLanguages::tesseractCodes(options.languages);
    QMutexLocker lock(&d->mutex);
    d->ensure(wanted);
    oneOmpThread();
    d->prepare(options);

    const QImage grey = toGrey(image);
    const int dpi = declaredDpi(image) > 0 ? declaredDpi(image) : kAssumedDpi;
    // A one-line read has no layout to speak of: every word counts.
    const bool everyBlock = options.singleLine;
    if (options.detectOrientation)
        return d->readUpright(grey, dpi, everyBlock, options.fast);
    return d->read(grey, dpi, PageTurn::Upright, everyBlock).page;
}

void TesseractEngine::preload(const OcrOptions &options)
{
    const QString wanted = OcrLanguages::tesseractCodes(options.languages);
    QMutexLocker lock(&d->mutex);
    d->startPreload(wanted);
}

int TesseractEngine::detectOrientation(const QImage &image, const OcrOptions &options)
{
    OcrOptions page = options;
    page.singleLine = false;
    page.detectOrientation = true;
    return recognize(image, page).rotation;
}
