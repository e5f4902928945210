#include "recognition/ReadSession.h"

#include "acquisition/PageTurn.h"
#include "acquisition/RecognizeImage.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "recognition/DocumentKinds.h"
#include "acquisition/ImageOps.h"
#include "recognition/DocumentOnPage.h"
#include "acquisition/scan/ScanFinish.h"
#include "recognition/PageResolution.h"
#include "recognition/TextNormalise.h"
#include "recognition/TurkishIdKinds.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>

namespace {

const QString kSaveOnlyType = QStringLiteral("Sadece Kaydet !");

// Clears the busy flag on every way out of a scan request, exceptions included.
class BusyGuard {
public:
    BusyGuard(ReadSession &s) : m_s(s)
    {
        m_s.state().readBusy = true;
        Q_EMIT m_s.busyChanged(true);
    }
    ~BusyGuard()
    {
        m_s.images().pages.clear();
        m_s.state().readBusy = false;
        Q_EMIT m_s.busyChanged(false);
    }

private:
    ReadSession &m_s;
};

QString shortDate(const QDate &d, const QString &sep)
{
    return d.toString(QStringLiteral("dd")) + sep + d.toString(QStringLiteral("MM")) + sep
           + d.toString(QStringLiteral("yyyy"));
}

}  // namespace

ReadSession::ReadSession(IdentityForm &form, OcrEngine &ocr, QObject *parent)
    : QObject(parent), m_form(form), m_ocr(ocr)
{
    const Settings &s = CurrentSettings();
    m_toggles.autoDetect = s.autoDetectCard;
    m_toggles.fastMode = s.startFastMode;
    m_toggles.saveOnly = s.startSaveOnly;
    m_toggles.askRoomNumber = s.askRoomNumber;
}

Settings &ReadSession::settings() { return CurrentSettings(); }

OcrOptions ReadSession::ocrOptions() const
{
    OcrOptions o;
    o.languages = CurrentSettings().ocrLanguages;
    o.fast = m_toggles.fastMode;
    return o;
}

void ReadSession::runOffThread(const std::function<void()> &work)
{
    if (offThread)
        offThread(work);
    else
        work();
}

void ReadSession::ScanAndRead(const QString &fileName)
{
    if (m_state.readBusy)
        return;  // one read at a time; a second request is dropped
    {
        BusyGuard busy(*this);
        m_images.temp = QImage();
        m_images.pages.clear();
        // The engine loads while the page is scanned or decoded.
        m_ocr.preload(ocrOptions());

        bool acquired = false;
        if (!fileName.isEmpty())
            acquired = LoadImageFile(fileName);
        else if (m_toggles.fromFile)
            acquired = PickImageFile();
        else if (m_source)
            acquired = m_source->scanPages(processEvents, m_images.pages);
        if (!acquired)
            return;

        // Pages are copied out first: a reader may touch the list through the session.
        const QList<QImage> pages = m_images.pages;
        for (const QImage &page : pages) {
            // A card laid anywhere on a larger page is read (and kept) on its own, straightened
            // when another desk's scanner handed it over askew. A lean under a degree, or a
            // small picture's, the readers take as it is: turning would only soften the print.
            m_images.temp = DocumentOnPage(ImageOps::cropScanBorders(page));
            if (std::max(m_images.temp.width(), m_images.temp.height()) >= 600)
                m_images.temp = ScanFinish::deskew(m_images.temp, 1.0f);
            if (m_toggles.saveOnly) {
                if (m_sink)
                    m_sink->saveOnlyImage(*this);
            } else {
                if (m_images.front.isNull())
                    m_images.setFront(m_images.temp);
                ReadDocument();
                if (settings().transferAfterRead && m_transfer)
                    m_transfer->transferRecord(*this, false);
            }
            if (processEvents)
                processEvents();
        }
    }
    AfterScanChecks();
}

void ReadSession::ReadDocument()
{
    m_images.original = m_images.temp;
    m_state.kindScore = 0.0;

    // The working copy on disk: region reads and support staff look at it.
    const QString tempDir = AppHome::path(QStringLiteral("temp/"));
    QDir().mkpath(tempDir);
    if (!m_images.temp.save(tempDir + QStringLiteral("LastOCRImage"), "JPG"))
        throw EException(QStringLiteral("Çalışma resmi yazılamadı: %1LastOCRImage\n"
                                        "Program klasörüne yazma izni olduğundan emin olunuz.")
                             .arg(tempDir));

    ShowStatus(QStringLiteral("Karekterler Okunuyor (OCR) ..."));
    m_state.ocrWords.clear();
    m_state.ocrStart = QDateTime::currentDateTime();
    const QImage page = m_images.temp;
    const OcrOptions options = ocrOptions();
    OcrPageResult result;
    std::exception_ptr failure;
    runOffThread([&] {
        try {
            m_ocr.start();
            double toPage = 1;
            result = m_ocr.recognize(PageResolution::forRecognition(page, &toPage), options);
            PageResolution::toPagePixels(result, toPage);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    m_state.ocrEnd = QDateTime::currentDateTime();
    if (failure)
        std::rethrow_exception(failure);
    if (settings().resolution == 0)
        settings().resolution = 150;  // a stored 0 becomes 150 at the first conversion
    // The page's own resolution: a scan at 250 or 400 dpi must fit the layouts as one at the
    // configured resolution does.
    double resolution = PageResolution::resolve(page, result, settings(), settings().resolution);
    QString plainText;
    QString listing = m_state.wordListing;
    const int rotation = TakePageResult(result, resolution, m_state.ocrWords, plainText, listing);
    m_state.pageResolution = resolution;
    m_state.ocrText = plainText;
    m_state.wordListing = listing;
    m_state.orientation = rotation;

    m_images.temp = PageTurn::turnUpright(m_images.temp, m_state.orientation);
    m_images.original = PageTurn::turnUpright(m_images.original, m_state.orientation);

    // The page gets its archive name now (the readers put it into the record); its file is
    // written when the kind is known and the record is stored (storeWithArchive).
    releaseArchiveName();
    m_state.imageWithheld = false;
    m_state.zoneRecordId.clear();
    m_state.archiveImagePath = m_archive ? m_archive->reserveArchiveImage() : QString();
    m_archiveImage = m_images.original;
    m_archivePending = m_archive && !m_state.archiveImagePath.isEmpty();
    struct Release {
        ReadSession &s;
        ~Release() { s.releaseArchiveName(); }
    } release{*this};

    m_state.kindName.clear();
    m_state.refX = -1;
    m_state.refY = -1;

    runReaderChain();
    applyAfterOcrRepairs();
    FinishRead();
}

void ReadSession::releaseArchiveName()
{
    if (!m_archivePending)
        return;
    m_archivePending = false;
    m_archiveImage = QImage();
    if (m_archive)
        m_archive->discardArchiveImage(m_state.archiveImagePath);
    const QString name = m_state.archiveImagePath;
    m_state.archiveImagePath.clear();
    // A record never names a file that was not kept.
    for (const char *field : {"EDIT_ONYUZ", "EDIT_ARKAYUZ"})
        if (!name.isEmpty() && m_form.text(QString::fromLatin1(field)) == name)
            m_form.setText(QString::fromLatin1(field), QString());
}

void ReadSession::storeWithArchive()
{
    const QString name = m_state.archiveImagePath;
    bool written = false;
    if (m_archivePending) {
        const bool named = m_form.text(QStringLiteral("EDIT_ONYUZ")) == name
                           || m_form.text(QStringLiteral("EDIT_ARKAYUZ")) == name;
        if (named && settings().noTurkishIdImages && TurkishId::isKind(m_state.kindName)) {
            m_state.imageWithheld = true;
            releaseArchiveName();
            removeWorkingCopies();
        } else if (named) {
            const QImage image = m_archiveImage;
            m_archivePending = false;  // the write takes its name back itself when it fails
            m_archiveImage = QImage();
            try {
                m_archive->writeArchiveImage(name, image);
            } catch (...) {
                m_state.archiveImagePath.clear();
                for (const char *field : {"EDIT_ONYUZ", "EDIT_ARKAYUZ"})
                    if (m_form.text(QString::fromLatin1(field)) == name)
                        m_form.setText(QString::fromLatin1(field), QString());
                throw;
            }
            written = true;
        } else {
            releaseArchiveName();  // no record names it (no kind picked)
        }
    }
    if (!m_sink)
        return;
    m_state.zoneRecordId.clear();
    try {
        m_state.savingRead = true;
        m_sink->saveRecord(*this);
        m_state.savingRead = false;
        m_state.zoneRecordId = m_form.text(QStringLiteral("EDIT_KIMLIKID")).trimmed();
    } catch (...) {
        m_state.savingRead = false;
        if (written) {
            m_archivePending = true;
            releaseArchiveName();
        }
        throw;
    }
}

void ReadSession::removeWorkingCopies()
{
    for (const char *name : {"temp/LastOCRImage", "temp/selection.tiff"})
        QFile::remove(AppHome::path(QString::fromLatin1(name)));
}

void ReadSession::runReaderChain()
{
    if (m_readers) {
        if (m_readers->readPassportZone(*this))
            return;
        if (m_readers->readZoneDefinition(*this))
            return;
        if (m_toggles.autoDetect) {
            const bool lineMethod = IsOn(ReadSetting(QStringLiteral("Kovalix"),
                                                     QStringLiteral("Otomatik Tanima"),
                                                     QStringLiteral("Cozumleme Metodu"),
                                                     QStringLiteral("0")));
            if (m_readers->readAreaDefinition(*this, lineMethod))
                return;
            if (m_readers->readIdCard(*this))
                return;
        }
    }
    const QStringList kinds = m_readers ? m_readers->pickerKinds(*this)
                                        : QStringList{DocumentKind::Undefined};
    const std::optional<QString> picked = currentOperator().pickDocumentKind(kinds);
    if (!picked || picked->isEmpty())
        return;
    if (*picked == DocumentKind::Undefined) {
        m_state.kindName = DocumentKind::Undefined;
        PlaceImage();
        return;
    }
    if (m_readers)
        m_readers->readAsKind(*this, *picked);
}

void ReadSession::applyAfterOcrRepairs()
{
    FixFieldCharacters(m_form);
    const Settings &s = settings();
    if (!s.upperCaseAfterOcr)
        return;
    for (int i : m_form.labelled()) {
        const FieldGroup g = m_form.at(i).group;
        if (g == FieldGroup::Front || g == FieldGroup::Registry)
            m_form.setText(i, TurkishUpper(m_form.at(i).text));
    }
    const QString sex = m_form.text(QStringLiteral("EDIT_PASS_CINSIYET"));
    if (s.turkishSexLetters && !sex.isEmpty()) {
        const QString up = sex.toUpper();
        if (up == QLatin1String("M"))
            m_form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), QStringLiteral("E"));
        else if (up == QLatin1String("F"))
            m_form.setText(QStringLiteral("EDIT_PASS_CINSIYET"), QStringLiteral("K"));
    }
}

void ReadSession::PlaceImage()
{
    const Settings &s = settings();
    const QImage &shown = s.showOriginalImage ? m_images.original : m_images.temp;
    if (m_images.activePage() == ReadImages::BackPage) {
        m_images.setBack(shown);
        m_form.setText(QStringLiteral("EDIT_ARKAYUZ"), m_state.archiveImagePath);
        return;
    }
    if (m_form.text(QStringLiteral("EDIT_BELGETIPI")) != kSaveOnlyType
        && IsOn(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Otomatik"),
                            QStringLiteral("Onyuz ise Once Temizle"), QStringLiteral("1"))))
        ClearForm();
    m_images.setFront(shown);
    m_form.setText(QStringLiteral("EDIT_ONYUZ"), m_state.archiveImagePath);
}

void ReadSession::ClearForm()
{
    m_form.clear();
    m_images.clearViews();
    m_images.setActivePage(ReadImages::FrontPage);
}

void ReadSession::FinishRead()
{
    const Settings &s = settings();
    m_images.displayFront = m_images.front;
    m_images.displayBack = m_images.back;
    if (m_archive) {
        m_archive->drawCopyLabel(m_images.displayFront);
        m_archive->drawCopyLabel(m_images.displayBack);
    }
    Q_EMIT m_images.viewsChanged();

    const QDate today = QDate::currentDate();
    m_form.setText(QStringLiteral("EDIT_CITARIHI"), shortDate(today, s.dateSeparator));
    if (!s.exitSystem)
        m_form.setText(QStringLiteral("EDIT_COUTTARIHI"), shortDate(today.addDays(1), s.dateSeparator));

    if (s.addressTakesNationality && m_form.text(QStringLiteral("EDIT_ADRES")).isEmpty()
        && !m_form.text(QStringLiteral("EDIT_PASS_UYRUK")).isEmpty())
        m_form.setText(QStringLiteral("EDIT_ADRES"), m_form.text(QStringLiteral("EDIT_PASS_UYRUK")));

    storeWithArchive();

    m_state.ocrWords.clear();
    QString status = ReadStatusText(m_state.ocrStart, m_state.ocrEnd, m_state.kindScore, s.minKindScore);
    if (m_state.imageWithheld)
        status += QStringLiteral("   TC kimlik resmi arşivlenmedi.");
    ShowStatus(status);
    Q_EMIT readFinished();
}

QString ReadStatusText(const QDateTime &start, const QDateTime &end, double score, double minScore)
{
    const qint64 ms = qMax<qint64>(0, start.msecsTo(end));
    const QString took = QTime(0, 0).addMSecs(ms % (24LL * 3600 * 1000)).toString(QStringLiteral("HH:mm:ss"));
    return QStringLiteral("Okuma tamamlandı.  Süre : ") + took + QStringLiteral("   Score : ")
           + QString::number(qRound(score * 100)) + QStringLiteral(" Min : ")
           + QString::number(qRound(minScore * 100));
}

void ReadSession::AfterScanChecks()
{
    const Settings &s = settings();
    auto red = [&](const char *name) {
        return m_form.colour(QString::fromLatin1(name)) == FieldColour::Red;
    };
    if (m_state.kindName == DocumentKind::CardFront || m_state.kindName == DocumentKind::IdCardFront) {
        if (s.frontOnCardError
            && (red("EDIT_TCNO") || red("EDIT_SOYADI") || red("EDIT_ADI") || red("EDIT_BABAADI")
                || red("EDIT_ANAADI") || red("EDIT_DOGUMTARIHI"))) {
            currentOperator().bringToFront();
        } else if (s.askForCardBack
                   && AskYesNo(QStringLiteral("TC Kimlik arka yüzünü yerleştiriniz"))) {
            ScanAndRead(QString());
        }
    }
    if (m_state.kindName == DocumentKind::CardBack && s.frontOnCardError
        && (red("EDIT_NKO_IL") || red("EDIT_NKO_ILCE")))
        currentOperator().bringToFront();
    if (m_state.kindName == DocumentKind::IdCardBack && s.frontOnCardError
        && (red("EDIT_TCNO") || red("EDIT_PASS_NO") || red("EDIT_SOYADI") || red("EDIT_ADI")
            || red("EDIT_DOGUMTARIHI")))
        currentOperator().bringToFront();
}

bool ReadSession::PickImageFile()
{
    const std::optional<QString> chosen = currentOperator().pickImageFile();
    if (!chosen || chosen->isEmpty())
        return false;
    if (!QFileInfo::exists(*chosen)) {
        ShowStatus(QStringLiteral("Resim Bulunamadı..."));
        return false;
    }
    if (!LoadImageFile(*chosen))
        return false;
    ShowStatus(QStringLiteral("Resim Yüklendi..."));
    return true;
}

bool ReadSession::LoadImageFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    m_images.pages = ImageOps::loadFrames(fileName);
    return !m_images.pages.isEmpty();
}

void ReadSession::ReadAgain()
{
    if (m_images.front.isNull())
        throw EException(QStringLiteral("Yeniden OCR Yapmak İçin Resim Seçili Olmalıdır"));
    const QString frontPath = m_form.text(QStringLiteral("EDIT_ONYUZ"));
    const QString backPath = m_form.text(QStringLiteral("EDIT_ARKAYUZ"));
    auto load = [&](const QString &path) {
        QImage img = m_archive ? m_archive->loadArchiveImage(path) : QImage(path);
        if (img.isNull())
            throw EException(QStringLiteral("Arşiv resmi okunamadı: %1").arg(path));
        return img;
    };
    if (!frontPath.isEmpty() && QFileInfo::exists(frontPath)) {
        m_images.temp = load(frontPath);
        ReadDocument();
    }
    if (!backPath.isEmpty() && QFileInfo::exists(backPath)) {
        m_images.temp = load(backPath);
        m_images.setActivePage(ReadImages::BackPage);
        ReadDocument();
    }
}
