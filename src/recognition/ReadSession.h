#pragma once
#include "acquisition/ImageArchive.h"
#include "acquisition/OcrEngine.h"
#include "acquisition/PageSource.h"
#include "config/Settings.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadImages.h"
#include "recognition/ReadState.h"

#include <QString>
#include <QStringList>
#include <QDateTime>
#include <functional>

class ReadSession;

// The reader chain's branches; the recognition readers implement them.
class DocumentReaders {
public:
    virtual ~DocumentReaders() = default;
    // 1. A passport (machine-readable) zone was found and read.
    virtual bool readPassportZone(ReadSession &s) = 0;
    // 2. A reference text of the zone definitions file matched and its reader ran.
    virtual bool readZoneDefinition(ReadSession &s) = 0;
    // 3. A reference text of the taught area definitions matched; `lineMethod` picks the method.
    virtual bool readAreaDefinition(ReadSession &s, bool lineMethod) = 0;
    // 4. The identity-card side detection succeeded and its reader ran (sets kindScore).
    virtual bool readIdCard(ReadSession &s) = 0;
    // 5. The kinds the picker offers, and reading by a picked name (not "TANIMSIZ").
    virtual QStringList pickerKinds(ReadSession &s) = 0;
    virtual void readAsKind(ReadSession &s, const QString &kind) = 0;
};

// Where records go: the store's save command.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // The save command (room number question, insert or update, error count, stamps).
    virtual void saveRecord(ReadSession &s) = 0;
    // "Sadece Kaydet": store the image without reading.
    virtual void saveOnlyImage(ReadSession &s) = 0;
};

// Delivers the record on screen into the hotel program.
class RecordTransfer {
public:
    virtual ~RecordTransfer() = default;
    virtual void transferRecord(ReadSession &s, bool useSecondSequence) = 0;
};

// The toggles of the main window that steer a read.
struct ReadToggles {
    bool fromFile = false;     // BBDosyadanSec
    bool saveOnly = false;     // bbSadeceKaydet
    bool autoDetect = true;    // bbototani
    bool askRoomNumber = false;// cbOdaNoSor
    bool fastMode = true;      // cbHizli
};

// One read session: the pipeline from a scan request to a stored record. Owns the read
// state and the images; the identity record and the services are shared with the front end.
class ReadSession : public QObject {
    Q_OBJECT
public:
    ReadSession(IdentityForm &form, OcrEngine &ocr, QObject *parent = nullptr);

    IdentityForm &form() { return m_form; }
    ReadState &state() { return m_state; }
    ReadImages &images() { return m_images; }
    ReadToggles &toggles() { return m_toggles; }
    OcrEngine &ocr() { return m_ocr; }
    Settings &settings();

    void setReaders(DocumentReaders *r) { m_readers = r; }
    void setArchive(ImageArchive *a) { m_archive = a; }
    void setRecordSink(RecordSink *s) { m_sink = s; }
    void setTransfer(RecordTransfer *t) { m_transfer = t; }
    void setPageSource(PageSource *p) { m_source = p; }
    ImageArchive *archive() { return m_archive; }
    RecordSink *recordSink() { return m_sink; }

    // Lets the front end keep its window alive between pages (process events).
    std::function<void()> processEvents;
    // Runs long work (OCR) off the UI thread while the window stays alive; inline when unset.
    std::function<void(const std::function<void()> &)> offThread;
    void runOffThread(const std::function<void()> &work);

    void ScanAndRead(const QString &fileName = QString());
    void ReadDocument();
    void ReadAgain();
    void PlaceImage();
    void FinishRead();
    void AfterScanChecks();
    bool PickImageFile();
    bool LoadImageFile(const QString &fileName);
    // The clear command: empties the labelled fields, blanks both images, selects the front page.
    void ClearForm();

    // The OCR options of a read (language setting, fast-mode toggle).
    OcrOptions ocrOptions() const;

Q_SIGNALS:
    void busyChanged(bool busy);
    void readFinished();

private:
    void runReaderChain();
    void applyAfterOcrRepairs();
    // Writes the read's image under its reserved name when the record names it (and the
    // privacy setting allows it), stores the record, and takes the image back when the
    // store fails: a record and its image are kept together or not at all.
    void storeWithArchive();
    void releaseArchiveName();
    // The working images of a read whose picture must not be kept.
    void removeWorkingCopies();

    IdentityForm &m_form;
    OcrEngine &m_ocr;
    ReadState m_state;
    ReadImages m_images;
    ReadToggles m_toggles;
    DocumentReaders *m_readers = nullptr;
    ImageArchive *m_archive = nullptr;
    RecordSink *m_sink = nullptr;
    RecordTransfer *m_transfer = nullptr;
    PageSource *m_source = nullptr;
    QImage m_archiveImage;   // the upright page waiting for its reserved name
    bool m_archivePending = false;
};

// "Okuma tamamlandı.  Süre : 00:00:04   Score : 87 Min : 65"
QString ReadStatusText(const QDateTime &start, const QDateTime &end, double score, double minScore);
