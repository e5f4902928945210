#include "services/upgrade/Upgrader.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "services/upgrade/UpgradeInstall.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <unistd.h>

const char kProjectUpgradeKey[] = "rALs07X/vQlow6NM9BPFNrkV1d1Cz/VkrwBPRpqoYCQ=";

namespace {

// A bare path names a local file.
QString asUrl(const QString &address)
{
    if (address.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(address).toString(QUrl::FullyEncoded);
    return address;
}

QByteArray sha256Of(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EException(QStringLiteral("İndirilen paket okunamadı."));
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

}  // namespace

UpgradeSettings UpgradeSettings::load(const QString &programDir)
{
    UpgradeSettings s;
    const QString file = QStringLiteral("Kovalix"), section = QStringLiteral("AutoUpgrade");
    s.infoFile = ReadSetting(file, section, QStringLiteral("Otomatik guncelleme dosyasi"), QString()).trimmed();
    s.publicKey = ReadSetting(file, section, QStringLiteral("Imza Acik Anahtari"), QString::fromLatin1(kProjectUpgradeKey));
    s.currentVersion = QStringLiteral(KOVALIX_VERSION);
    s.programDir = programDir;
    return s;
}

Upgrader::Upgrader(UpgradeSettings settings, QObject *parent) : QObject(parent), m_settings(std::move(settings)) {}

QString Upgrader::progressText(int percent)
{
    return QStringLiteral("Otomatik Güncelleniyor: %1 Lütfen tamamlanana kadar bekleyiniz...")
        .arg(QStringLiteral("%") + QString::number(qMax(0, percent)));
}

UpgradeInfo Upgrader::fetchInfo() const
{
    if (m_settings.infoFile.isEmpty())
        throw EException(QStringLiteral("Güncelleme bilgi dosyası ayarlanmamış ([AutoUpgrade] Otomatik guncelleme dosyasi)."));
    const QByteArray key = DecodeUpgradePublicKey(m_settings.publicKey);
    DownloadLimits small = m_settings.limits;
    small.maxBytes = 64 * 1024;
    const QByteArray file = DownloadToMemory(asUrl(m_settings.infoFile), small, [this](int) {
        if (keepAlive)
            keepAlive();
        return !m_cancel.load();
    });
    return ParseUpgradeInfo(file, key);
}

bool Upgrader::isNewer(const UpgradeInfo &info) const
{
    const auto running = UpgradeVersion::parse(m_settings.currentVersion);
    // A program without a readable version of its own takes any signed version.
    return !running || UpgradeVersion::compare(info.versionNumbers, *running) > 0;
}

UpgradeResult Upgrader::fail(const QString &reason)
{
    m_message = reason;
    ShowStatus(QStringLiteral("Otomatik güncelleme yapılamadı: ") + reason);
    Q_EMIT aborted(reason);
    return UpgradeResult::Failed;
}

UpgradeResult Upgrader::check()
{
    m_message.clear();
    m_cancel = false;
    UpgradeInfo info;
    try {
        info = fetchInfo();
    } catch (const EException &e) {
        // Nothing has begun: the next check simply tries again.
        m_message = e.message();
        ShowStatus(QStringLiteral("Otomatik güncelleme denetlenemedi: ") + e.message());
        return UpgradeResult::Failed;
    }
    if (!isNewer(info)) {
        m_message = QStringLiteral("Kovalix güncel (%1).").arg(m_settings.currentVersion);
        return UpgradeResult::UpToDate;
    }
    if (AppHome::isPackageInstall(m_settings.programDir)) {
        const QString where = info.page.isEmpty() ? info.url : info.page;
        m_message = QStringLiteral("Kovalix'in yeni sürümü yayınlandı: %1 (kurulu sürüm %2). Program paketle kurulduğu "
                                   "için kendini güncellemez; yeni paketi şuradan edinip kurun: %3")
                        .arg(info.version, m_settings.currentVersion, where);
        ShowStatus(m_message);
        if (m_noticeShownFor != info.version) {
            m_noticeShownFor = info.version;
            currentOperator().showMessage(m_message);
        }
        Q_EMIT packageNotice(info.version, where);
        return UpgradeResult::PackageNotice;
    }
    Q_EMIT began();
    if (m_askFirst &&
        !AskYesNo(QStringLiteral("Kovalix'in yeni sürümü yayınlandı: %1 (kurulu sürüm %2). Şimdi güncellensin mi?")
                      .arg(info.version, m_settings.currentVersion))) {
        m_message = QStringLiteral("Güncelleme ertelendi.");
        Q_EMIT postponed();
        return UpgradeResult::Postponed;
    }
    try {
        downloadAndInstall(info);
    } catch (const EException &e) {
        return fail(e.message());
    }
    m_settings.currentVersion = info.version;
    m_message = QStringLiteral("Kovalix %1 sürümüne güncellendi; yeni sürüm program yeniden açıldığında çalışır.")
                    .arg(info.version);
    ShowStatus(m_message);
    Q_EMIT installed(info.version);
    return UpgradeResult::Installed;
}

void Upgrader::downloadAndInstall(const UpgradeInfo &info)
{
    AppHome::checkWritable(m_settings.programDir);
    // The package waits outside the program folder until it has passed every check.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kovalix-upgrade-XXXXXX"));
    if (!work.isValid())
        throw EException(QStringLiteral("Geçici klasör açılamadı; güncelleme yapılmadı."));
    const QString package = work.filePath(QStringLiteral("package"));
    int shown = -2;
    ShowStatus(progressText(0));
    Q_EMIT progress(0);
    DownloadToFile(asUrl(info.url), package, info.size, m_settings.limits, [this, &shown](int percent) {
        if (percent != shown && percent >= 0) {
            shown = percent;
            ShowStatus(progressText(percent));
            Q_EMIT progress(percent);
        }
        if (keepAlive)
            keepAlive();
        return !m_cancel.load();
    });
    if (sha256Of(package) != info.sha256)
        throw EException(QStringLiteral("İndirilen paketin SHA-256 özeti yayınlanan özetle uyuşmuyor; paket silindi, "
                                        "program değiştirilmedi."));
    InstallUpgradePackage(package, m_settings.programDir);
}
