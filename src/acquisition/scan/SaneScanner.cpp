#include "acquisition/scan/SaneScanner.h"

#include "acquisition/scan/SaneImage.h"
#include <sane/saneopts.h>
#include "acquisition/scan/SaneOptions.h"
#include "acquisition/scan/ScanResolution.h"
#include "acquisition/scan/ScanWorker.h"
#include "config/EException.h"

#include <QScopeGuard>
#include <chrono>
#include <thread>
#include <vector>

// The process's SANE: initialised once on its own thread, left when the last user goes.
struct SaneSession {
    ScanWorker worker;
    bool initialised = false;  // worker thread only

    void ensure()
    {
        if (initialised)
            return;
        SANE_Int version = 0;
        const SANE_Status st = sane_init(&version, nullptr);
        if (st != SANE_STATUS_GOOD)
            throw EException(QStringLiteral("Tarayıcı katmanı (SANE) başlatılamadı: ") + SaneStatusText(st));
        initialised = true;
    }

    ~SaneSession()
    {
        worker.run([this] {
            if (initialised)
                sane_exit();
        });
    }

    static std::shared_ptr<SaneSession> shared()
    {
        static std::mutex mutex;
        static std::weak_ptr<SaneSession> current;
        std::lock_guard lock(mutex);
        std::shared_ptr<SaneSession> s = current.lock();
        if (!s) {
            s = std::make_shared<SaneSession>();
            current = s;
        }
        return s;
    }
};

namespace {

// Names backends give the switches for the device's own border detection and deskew.
const char *const kBorderOptions[] = {"swcrop", "autocrop", "auto-crop", "auto-border", "autoborder"};
const char *const kDeskewOptions[] = {"swdeskew", "deskew", "auto-deskew", "autodeskew"};

const QStringList kModeNames[3] = {
    {QStringLiteral("lineart"), QStringLiteral("binary"), QStringLiteral("black & white"),
     QStringLiteral("black and white"), QStringLiteral("bw"), QStringLiteral("monochrome")},
    {QStringLiteral("gray"), QStringLiteral("grey"), QStringLiteral("grayscale"), QStringLiteral("greyscale")},
    {QStringLiteral("color"), QStringLiteral("colour"), QStringLiteral("rgb")},
};

bool isFeeder(const QString &source)
{
    const QString s = source.toLower();
    return s.contains(QLatin1String("adf")) || s.contains(QLatin1String("feeder"))
           || s.contains(QLatin1String("duplex")) || s.contains(QLatin1String("automatic document"));
}

QString deviceLabel(const ScannerDevice &d)
{
    return d.name == d.id ? d.name : d.name + QStringLiteral(" (") + d.id + QStringLiteral(")");
}

// Selects duplex where the device has it: a duplex source when the device feeds sheets
// anyway (or has no flatbed), a duplex switch, or a feeder mode "Duplex". True when on.
bool chooseDuplex(SaneOptions &o)
{
    bool on = false;
    const int source = o.find(SANE_NAME_SCAN_SOURCE);
    if (source >= 0 && o.settable(source)) {
        const QStringList sources = o.choices(source);
        QString duplex;
        bool flatbed = false;
        for (const QString &s : sources) {
            if (duplex.isEmpty() && s.contains(QLatin1String("duplex"), Qt::CaseInsensitive))
                duplex = s;
            flatbed = flatbed || s.contains(QLatin1String("flatbed"), Qt::CaseInsensitive);
        }
        if (!duplex.isEmpty() && (isFeeder(o.text(source)) || !flatbed))
            on = o.setText(source, duplex) == SANE_STATUS_GOOD;
    }
    const int sw = o.find("duplex");
    if (sw >= 0 && o.settable(sw) && o.descriptor(sw)->type == SANE_TYPE_BOOL)
        on = (o.setBool(sw, true) == SANE_STATUS_GOOD) || on;
    const int mode = o.find("adf-mode");
    if (mode >= 0 && o.settable(mode))
        for (const QString &m : o.choices(mode))
            if (m.compare(QLatin1String("duplex"), Qt::CaseInsensitive) == 0)
                on = (o.setText(mode, m) == SANE_STATUS_GOOD) || on;
    return on;
}

void chooseColourMode(SaneOptions &o, int colourMode)
{
    if (colourMode < 0 || colourMode > 2)
        return;
    const int mode = o.find(SANE_NAME_SCAN_MODE);
    if (mode < 0 || !o.settable(mode))
        return;
    for (const QString &m : o.choices(mode))
        if (kModeNames[colourMode].contains(m.toLower())) {
            o.setText(mode, m);
            return;
        }
}

bool switchOn(SaneOptions &o, const char *const *names, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const int idx = o.find(names[i]);
        if (idx >= 0 && o.settable(idx) && o.descriptor(idx)->type == SANE_TYPE_BOOL
            && o.setBool(idx, true) == SANE_STATUS_GOOD)
            return true;
    }
    return false;
}

}  // namespace

SaneScanner::SaneScanner() : m_session(SaneSession::shared()) {}

SaneScanner::~SaneScanner() = default;

void SaneScanner::setHandle(void *handle)
{
    std::lock_guard lock(m_handleMutex);
    m_handle = handle;
}

void SaneScanner::cancel()
{
    m_cancel = true;
    std::lock_guard lock(m_handleMutex);
    if (m_handle)
        sane_cancel(static_cast<SANE_Handle>(m_handle));
}

QList<ScannerDevice> SaneScanner::devices(const WaitPump &pump)
{
    // Listing cannot be stopped inside SANE; a cancel stops the waiting, and the job, owning
    // its list, finishes by itself. (The session outlives it: its end is queued behind it.)
    auto result = std::make_shared<QList<ScannerDevice>>();
    SaneSession *session = m_session.get();
    const bool listed = session->worker.runAbandonable(
        [session, result] {
            QList<ScannerDevice> &out = *result;
            session->ensure();
            const SANE_Device **list = nullptr;
            const SANE_Status st = sane_get_devices(&list, SANE_FALSE);
            if (st != SANE_STATUS_GOOD)
                throw EException(QStringLiteral("Tarayıcı listesi alınamadı: ") + SaneStatusText(st));
            for (int i = 0; list && list[i] && i < 1000; ++i) {
                const SANE_Device *d = list[i];
                if (!d->name || !*d->name)
                    continue;
                ScannerDevice dev;
                dev.id = QString::fromUtf8(d->name);
                dev.vendor = d->vendor ? QString::fromUtf8(d->vendor).trimmed() : QString();
                dev.model = d->model ? QString::fromUtf8(d->model).trimmed() : QString();
                dev.type = d->type ? QString::fromUtf8(d->type).trimmed() : QString();
                dev.name = (dev.vendor + QLatin1Char(' ') + dev.model).trimmed();
                if (dev.name.isEmpty())
                    dev.name = dev.id;
                out << dev;
            }
        },
        pump, [this] { return m_cancel.load(); });
    return listed ? *result : QList<ScannerDevice>();
}

bool SaneScanner::probe(const ScannerDevice &device, const WaitPump &pump)
{
    bool ok = false;
    m_busy = true;
    auto idle = qScopeGuard([this] { m_busy = false; });
    m_session->worker.run(
        [&] {
            m_session->ensure();
            SANE_Handle h = nullptr;
            if (sane_open(device.id.toUtf8().constData(), &h) != SANE_STATUS_GOOD || !h)
                return;
            SaneOptions o(h);
            const int n = o.count();
            ok = n > 0;
            for (int i = 1; i < n && ok; ++i)
                ok = o.descriptor(i) != nullptr;
            sane_close(h);
        },
        pump);
    return ok;
}

ScanResult SaneScanner::acquire(const ScannerDevice &device, const ScanRequest &request,
                                const WaitPump &pump)
{
    ScanResult r;
    m_busy = true;
    auto idle = qScopeGuard([this] { m_busy = false; });
    m_session->worker.run([&] { scan(device, request, r); }, pump);
    // Whatever the device made of the cancel (an end of data, an error), it was a cancel.
    if (m_cancel || r.cancelled) {
        r.cancelled = true;
        r.error.clear();
        r.pages.clear();
    }
    return r;
}

void SaneScanner::scan(const ScannerDevice &device, const ScanRequest &request, ScanResult &r)
{
    m_session->ensure();
    const QString who = deviceLabel(device);
    SANE_Handle h = nullptr;
    SANE_Status st = sane_open(device.id.toUtf8().constData(), &h);
    if (st != SANE_STATUS_GOOD || !h) {
        r.error = QStringLiteral("Tarayıcı açılamadı: %1: %2").arg(who, SaneStatusText(st));
        return;
    }
    r.opened = true;
    setHandle(h);
    auto close = qScopeGuard([&] {
        std::lock_guard lock(m_handleMutex);
        m_handle = nullptr;
        sane_cancel(h);
        sane_close(h);
    });
    SaneOptions o(h);

    for (const auto &[name, value] : request.options) {
        const int idx = o.find(name.toUtf8().constData());
        if (idx < 0) {
            r.error = QStringLiteral("Tarayıcıda \"%1\" seçeneği yok: %2").arg(name, who);
            return;
        }
        st = o.setFromText(idx, value);
        if (st != SANE_STATUS_GOOD) {
            r.error = QStringLiteral("Tarayıcı seçeneği ayarlanamadı: %1=%2 (%3)")
                          .arg(name, value, SaneStatusText(st));
            return;
        }
    }

    const double fallback = request.wantedResolution > 0 ? request.wantedResolution : request.zeroResolution;
    int res = o.find(SANE_NAME_SCAN_RESOLUTION);
    if (res < 0)
        res = o.find(SANE_NAME_SCAN_X_RESOLUTION);
    if (res >= 0 && o.settable(res)) {
        const double v = ChooseResolution(o.resolutionChoices(res), request.wantedResolution,
                                          request.zeroResolution);
        st = o.setNumber(res, v);
        if (st != SANE_STATUS_GOOD) {
            r.error = QStringLiteral("Tarayıcı çözünürlüğü ayarlanamadı: %1 dpi (%2)")
                          .arg(QString::number(v), SaneStatusText(st));
            return;
        }
        const int y = o.find(SANE_NAME_SCAN_Y_RESOLUTION);
        if (y >= 0 && y != res && o.settable(y))
            o.setNumber(y, v);
        const std::optional<double> used = o.number(res);
        r.resolution = (used && *used > 0 && *used < 100000) ? *used : v;
    } else {
        // A resolution the device does not let us set is still the one it scans at.
        const std::optional<double> own = res >= 0 ? o.number(res) : std::nullopt;
        r.resolution = (own && *own > 0 && *own < 100000) ? *own : fallback;
    }

    chooseColourMode(o, request.colourMode);
    const bool duplex = request.duplex && chooseDuplex(o);
    r.deviceBorders = switchOn(o, kBorderOptions, std::size(kBorderOptions));
    r.deviceDeskew = switchOn(o, kDeskewOptions, std::size(kDeskewOptions));
    // Sheets come one after the other until the feeder is empty.
    const int source = o.find(SANE_NAME_SCAN_SOURCE);
    const bool feeder = duplex || (source >= 0 && isFeeder(o.text(source)));

    const int dpm = qRound(r.resolution / 0.0254);
    std::vector<SANE_Byte> buf(64 * 1024);
    for (int page = 0; page < request.maxPages; ++page) {
        if (m_cancel) {
            r.cancelled = true;
            return;
        }
        SaneImageBuilder image;
        for (int frame = 0;; ++frame) {
            st = sane_start(h);
            if (st == SANE_STATUS_NO_DOCS && page > 0 && frame == 0)
                return;  // the feeder is empty: the pass is over
            if (st == SANE_STATUS_CANCELLED || m_cancel) {
                r.cancelled = true;
                return;
            }
            if (st != SANE_STATUS_GOOD) {
                r.error = QStringLiteral("Tarama başlatılamadı: %1: %2").arg(who, SaneStatusText(st));
                return;
            }
            SANE_Parameters p{};
            st = sane_get_parameters(h, &p);
            QString bad = st == SANE_STATUS_GOOD ? SaneImageBuilder::checkParameters(p)
                                                 : SaneStatusText(st);
            if (!bad.isEmpty()) {
                r.error = who + QStringLiteral(": ") + bad;
                return;
            }
            QByteArray data;
            int idleReads = 0;
            for (;;) {
                if (m_cancel) {
                    r.cancelled = true;
                    return;
                }
                SANE_Int len = 0;
                st = sane_read(h, buf.data(), SANE_Int(buf.size()), &len);
                if (st == SANE_STATUS_EOF)
                    break;
                if (st == SANE_STATUS_CANCELLED) {
                    r.cancelled = true;
                    return;
                }
                if (st != SANE_STATUS_GOOD) {
                    r.error = QStringLiteral("Tarama yarıda kesildi: %1: %2").arg(who, SaneStatusText(st));
                    return;
                }
                if (len < 0 || len > SANE_Int(buf.size())) {
                    r.error = QStringLiteral("Tarayıcı geçersiz veri uzunluğu bildirdi: %1").arg(who);
                    return;
                }
                if (len == 0) {
                    if (++idleReads > 10000) {
                        r.error = QStringLiteral("Tarayıcı yanıt vermiyor: ") + who;
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                idleReads = 0;
                data.append(reinterpret_cast<const char *>(buf.data()), len);
                if (data.size() > SaneImageBuilder::maxFrameBytes()) {
                    r.error = QStringLiteral("Taranan resim çok büyük. Çözünürlüğü düşürünüz.");
                    return;
                }
            }
            if (p.lines > 0) {
                const qint64 expected = qint64(p.lines) * p.bytes_per_line;
                if (data.size() < expected) {
                    r.error = QStringLiteral("Tarayıcıdan gelen resim eksik: %1 satırdan %2 satır geldi (%3).")
                                  .arg(p.lines)
                                  .arg(data.size() / p.bytes_per_line)
                                  .arg(who);
                    return;
                }
                data.truncate(expected);
            } else {
                data.truncate(data.size() - data.size() % p.bytes_per_line);
            }
            if (data.isEmpty()) {
                r.error = QStringLiteral("Tarayıcıdan boş resim geldi: ") + who;
                return;
            }
            bad = image.addFrame(p, data);
            if (!bad.isEmpty()) {
                r.error = who + QStringLiteral(": ") + bad;
                return;
            }
            if (p.last_frame)
                break;
            if (frame >= 2) {
                r.error = QStringLiteral("Tarayıcı bir sayfa için üçten fazla parça gönderdi: ") + who;
                return;
            }
        }
        QImage img = image.image();
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        r.pages << img;
        if (!feeder)
            return;
    }
}
