#include "services/upgrade/UpgradeDownload.h"

#include "config/EException.h"

#include <QFile>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

struct Sink {
    QByteArray *memory = nullptr;
    QFile *file = nullptr;
    qint64 written = 0;
    qint64 max = 0;
    bool tooBig = false;
    bool writeFailed = false;
    const DownloadProgress *progress = nullptr;
    qint64 expected = -1;
    int lastPercent = -2;
    bool cancelled = false;
};

size_t onData(char *data, size_t size, size_t n, void *user)
{
    auto *s = static_cast<Sink *>(user);
    const qint64 len = qint64(size * n);
    if (s->written + len > s->max) {
        s->tooBig = true;
        return 0;
    }
    if (s->memory) {
        s->memory->append(data, len);
    } else if (s->file->write(data, len) != len) {
        s->writeFailed = true;
        return 0;
    }
    s->written += len;
    return size_t(len);
}

int onProgress(void *user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto *s = static_cast<Sink *>(user);
    if (!s->progress || !*s->progress)
        return 0;
    const qint64 whole = s->expected >= 0 ? s->expected : qint64(total);
    const int percent = whole > 0 ? int(qMin<qint64>(100, qint64(now) * 100 / whole)) : -1;
    // Called often (also while idle): the front end may keep its window alive here.
    if (!(*s->progress)(percent)) {
        s->cancelled = true;
        return 1;
    }
    s->lastPercent = percent;
    return 0;
}

QString curlMessage(CURLcode code, long http, const Sink &s)
{
    if (s.tooBig)
        return QStringLiteral("İndirilen dosya beklenenden büyük; indirme durduruldu.");
    if (s.writeFailed)
        return QStringLiteral("İndirilen dosya diske yazılamadı (disk dolu olabilir).");
    if (s.cancelled)
        return QStringLiteral("İndirme iptal edildi.");
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Güncelleme sunucusu bulunamadı.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Güncelleme sunucusuna bağlanılamadı.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Güncelleme sunucusu yanıt vermiyor (zaman aşımı).");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("İndirme yarıda kesildi.");
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("Güncelleme sunucusu hata döndürdü (HTTP %1).").arg(http);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Güncelleme adresi geçersiz.");
    case CURLE_FILE_COULDNT_READ_FILE:
        return QStringLiteral("Güncelleme dosyası okunamadı.");
    default:
        return QStringLiteral("İndirme başarısız: %1").arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

void run(const QString &url, Sink &sink, const DownloadLimits &limits)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
    if (!h)
        throw EException(QStringLiteral("İndirme başlatılamadı."));
    const QByteArray u = url.toUtf8();
    CURL *c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // A server that stops sending (1 byte in stallSeconds) ends the download.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Kovalix/" KOVALIX_VERSION);
    sink.max = limits.maxBytes;
    const CURLcode code = curl_easy_perform(c);
    long http = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &http);
    // An error page may be larger than the file it stands for: the status says what happened.
    if (http >= 400)
        throw EException(curlMessage(CURLE_HTTP_RETURNED_ERROR, http, Sink{}));
    if (code == CURLE_FILESIZE_EXCEEDED)
        sink.tooBig = true;
    if (code != CURLE_OK || sink.tooBig || sink.writeFailed || sink.cancelled)
        throw EException(curlMessage(code, http, sink));
}

}  // namespace

QByteArray DownloadToMemory(const QString &url, const DownloadLimits &limits, const DownloadProgress &progress)
{
    QByteArray out;
    Sink sink;
    sink.memory = &out;
    sink.progress = &progress;
    run(url, sink, limits);
    return out;
}

void DownloadToFile(const QString &url, const QString &file, qint64 expectedSize, const DownloadLimits &limits,
                    const DownloadProgress &progress)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EException(QStringLiteral("İndirme dosyası açılamadı: %1").arg(file));
    Sink sink;
    sink.file = &f;
    sink.progress = &progress;
    sink.expected = expectedSize;
    DownloadLimits l = limits;
    if (expectedSize >= 0)
        l.maxBytes = qMin(l.maxBytes, expectedSize);
    run(url, sink, l);
    if (!f.flush())
        throw EException(QStringLiteral("İndirilen dosya diske yazılamadı (disk dolu olabilir)."));
    f.close();
    if (expectedSize >= 0 && sink.written != expectedSize)
        throw EException(QStringLiteral("İndirme yarıda kesildi (%1 / %2 bayt).").arg(sink.written).arg(expectedSize));
    if (progress)
        progress(100);
}
