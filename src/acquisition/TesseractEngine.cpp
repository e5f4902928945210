#include "acquisition/TesseractEngine.h"

#include "acquisition/ImageFile.h"
#include "acquisition/OcrLanguages.h"
#include "acquisition/PageTurn.h"
#include "acquisition/TessDataFolder.h"
#include "config/EException.h"

#include <tesseract/baseapi.h>
#include <tesseract/publictypes.h>
#include <tesseract/resultiterator.h>

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <dlfcn.h>
#include <memory>

using tesseract::PageIteratorLevel;
using tesseract::TessBaseAPI;

namespace {

constexpr int kAssumedDpi = 300;
// A probe this sure (mean character confidence) ends the orientation search at once.
constexpr double kSureScore = 80.0;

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
    return image.format() == QImage::Format_Grayscale8
               ? image
               : image.convertToFormat(QImage::Format_Grayscale8);
}

void setImage(TessBaseAPI &api, const QImage &grey, int dpi)
{
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    api.SetSourceResolution(dpi);
}

}  // namespace

struct TesseractEngine::Impl {
    mutable QMutex mutex;
    QString configuredFolder;
    QString folder;  // in use while started
    QString startNames = QStringLiteral("Turkish");
    QString codes;   // languages loaded into `api`
    std::unique_ptr<TessBaseAPI> api;
    std::unique_ptr<TessBaseAPI> osd;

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

    static std::unique_ptr<TessBaseAPI> open(const QString &dir, const QString &languages,
                                             tesseract::OcrEngineMode mode)
    {
        auto a = std::make_unique<TessBaseAPI>();
        // Tesseract's own chatter (resolution guesses, "too few characters") is of no use to
        // the operator; failures come back as results.
        std::vector<std::string> names = {"debug_file"};
        std::vector<std::string> values = {"/dev/null"};
        const QByteArray d = QFileInfo(dir).absoluteFilePath().toLocal8Bit();
        const QByteArray l = languages.toLatin1();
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
        api = open(dir, wanted, tesseract::OEM_LSTM_ONLY);
        folder = dir;
        codes = wanted;
    }

    void ensure(const QString &wanted)
    {
        if (!api || codes != wanted)
            load(wanted);
    }

    void ensureOsd()
    {
        if (osd)
            return;
        requireData(folder, QStringLiteral("osd"));
        osd = open(folder, QStringLiteral("osd"), tesseract::OEM_DEFAULT);
        osd->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    }

    void prepare(const OcrOptions &o)
    {
        api->SetPageSegMode(o.singleLine ? tesseract::PSM_SINGLE_LINE : tesseract::PSM_AUTO);
        api->SetVariable("tessedit_char_whitelist", o.charWhitelist.toUtf8().constData());
        // Fast mode skips the second look at doubtful lines as white-on-black text.
        api->SetVariable("tessedit_do_invert", o.fast ? "0" : "1");
    }

    // Recognises the page turned by `code`. `score` is the mean word confidence weighted by
    // word length, over every word: upright text reads with high confidence, text on its
    // head gives short, doubtful words.
    OcrPageResult read(const QImage &grey, int dpi, int code, bool everyBlock, double *score)
    {
        setImage(*api, PageTurn::turnUpright(grey, code), dpi);
        if (api->Recognize(nullptr) != 0) {
            api->Clear();
            throw EException(QStringLiteral("Karakter Tanıma Başarısız"));
        }
        OcrPageResult r;
        r.rotation = code;
        std::unique_ptr<char[]> text(api->GetUTF8Text());
        r.plainText = text ? QString::fromUtf8(text.get()) : QString();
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
                sum += double(it->Confidence(tesseract::RIL_WORD)) * double(word.text.size());
                chars += word.text.size();
                if (!everyBlock && !isWordBlock(it->BlockType()))
                    continue;
                int left = 0, top = 0, right = 0, bottom = 0;
                if (it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    word.box = QRect(left, top, right - left, bottom - top);
                r.words << word;
            } while (it->Next(tesseract::RIL_WORD));
        }
        api->Clear();
        if (score)
            *score = chars > 0 ? sum / double(chars) : 0;
        return r;
    }

    // The orientation detector's axis, both senses (it often takes a sparse page for one
    // lying on its head); every quarter turn when it found nothing.
    QList<int> orientationCandidates(const QImage &grey, int dpi)
    {
        ensureOsd();
        setImage(*osd, grey, dpi);
        int degrees = 0;
        float conf = 0, scriptConf = 0;
        const char *script = nullptr;
        const bool found = osd->DetectOrientationScript(&degrees, &conf, &script, &scriptConf);
        osd->Clear();
        if (found)
            return {PageTurn::codeForClockwiseTurn(degrees),
                    PageTurn::codeForClockwiseTurn(degrees + 180)};
        return {PageTurn::Upright, PageTurn::Turn180, PageTurn::TurnPlus90,
                PageTurn::TurnMinus90};
    }

    // Reads the page in the sense recognition is surest of. The first candidate that reads
    // with high confidence ends the search; a page with no legible word counts as upright.
    OcrPageResult readUpright(const QImage &grey, int dpi, bool everyBlock)
    {
        OcrPageResult best;
        double bestScore = -1;
        bool uprightRead = false;
        for (int code : orientationCandidates(grey, dpi)) {
            double score = 0;
            OcrPageResult r = read(grey, dpi, code, everyBlock, &score);
            uprightRead = uprightRead || code == PageTurn::Upright;
            if (score > bestScore || (code == PageTurn::Upright && score >= bestScore)) {
                bestScore = score;
                best = r;
            }
            if (score >= kSureScore)
                break;
        }
        if (bestScore <= 0 && best.rotation != PageTurn::Upright)
            best = uprightRead ? best : read(grey, dpi, PageTurn::Upright, everyBlock, nullptr);
        best.rotation = bestScore > 0 ? best.rotation : int(PageTurn::Upright);
        return best;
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
    d->api.reset();
    d->osd.reset();
    d->folder.clear();
    d->codes.clear();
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
        return d->readUpright(grey, dpi, everyBlock);
    return d->read(grey, dpi, PageTurn::Upright, everyBlock, nullptr);
}

int TesseractEngine::detectOrientation(const QImage &image, const OcrOptions &options)
{
    CheckOcrImage(image);
    const QString wanted = OcrLanguages::tesseractCodes(options.languages);
    QMutexLocker lock(&d->mutex);
    d->ensure(wanted);
    oneOmpThread();
    d->prepare(options);
    const QImage grey = toGrey(image);
    const int dpi = declaredDpi(image) > 0 ? declaredDpi(image) : kAssumedDpi;
    return d->readUpright(grey, dpi, false).rotation;
}
