#include "acquisition/Archive.h"

#include "acquisition/ArchiveCipher.h"
#include "config/EException.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSysInfo>

QString DayFolder(const QDate &d)
{
    return QStringLiteral("%1/%2/%3/").arg(d.year()).arg(d.month()).arg(d.day());
}

qint32 DosDateTime(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    const quint32 v = (quint32(d.year() - 1980) & 0x7f) << 25 | quint32(d.month()) << 21
                      | quint32(d.day()) << 16 | quint32(h.hour()) << 11 | quint32(h.minute()) << 5
                      | quint32(h.second() / 2);
    return qint32(v);
}

QString ArchiveFileName(const QString &folder, const QString &computerName, const QDateTime &t)
{
    return folder + computerName + QStringLiteral("_kimlik") + QString::number(DosDateTime(t))
           + QStringLiteral(".jpg");
}

Archive::Archive(const ArchiveConfig &config) : computerName(QSysInfo::machineHostName())
{
    m_config = config;
    m_folder = config.root;
}

void Archive::configure(const ArchiveConfig &config, const QDate &today)
{
    m_config = config;
    m_folder = config.root;
    if (config.dayFolders)
        m_folder += DayFolder(today);
    // A folder that cannot be made shows up as a write error at the first image.
    if (!m_folder.isEmpty())
        QDir().mkpath(m_folder);
}

QString Archive::nextFileName() const
{
    // The packed time counts in two-second steps, so a duplex pass (front and back) or a fast
    // feeder gets the same name twice; the next free number keeps the earlier image.
    QDateTime t = clock ? clock() : QDateTime::currentDateTime();
    QString name = ArchiveFileName(m_folder, computerName, t);
    while (name == m_last || QFileInfo::exists(name)) {
        t = t.addSecs(2);
        name = ArchiveFileName(m_folder, computerName, t);
    }
    return name;
}

void Archive::writeFile(const QString &path, const QByteArray &data) const
{
    // Written aside and renamed, so a failed write never leaves half an image under the name.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw EException(QStringLiteral("Arşiv resmi yazılamadı: %1 (%2)").arg(path, f.errorString()));
}

namespace {
QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buf, "JPG"))
        throw EException(QStringLiteral("Arşiv resmi JPEG olarak kodlanamadı."));
    return bytes;
}
}  // namespace

QString Archive::reserve()
{
    // Two desks (or two kovalix-cli runs) on one archive pick the same name in the same two
    // seconds: whoever creates the file first owns it, the other takes the next name.
    if (!m_folder.isEmpty())
        QDir().mkpath(m_folder);
    QDateTime t = clock ? clock() : QDateTime::currentDateTime();
    for (int tries = 0; tries < 100000; ++tries, t = t.addSecs(2)) {
        const QString name = ArchiveFileName(m_folder, computerName, t);
        if (name == m_last)
            continue;
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.close();
            m_last = name;
            return name;
        }
        if (!QFileInfo::exists(name)) {
            m_last = name;  // the name tried, for the message and support staff
            throw EException(QStringLiteral("Arşiv resmi yazılamadı: %1 (%2)").arg(name, f.errorString()));
        }
    }
    throw EException(QStringLiteral("Arşiv klasöründe boş dosya adı bulunamadı: %1").arg(m_folder));
}

QString Archive::reserveArchiveImage()
{
    if (!writesFiles()) {
        m_last = nextFileName();
        return m_last;
    }
    return reserve();
}

void Archive::writeArchiveImage(const QString &name, const QImage &image)
{
    try {
        if (m_config.saveMode == 1) {
            writeFile(name, jpegBytes(image));
        } else if (m_config.saveMode == 2) {
            const QByteArray key = ArchiveCipher::keyFromPassphrase(m_config.passphrase);
            writeFile(name, ArchiveCipher::encrypt(jpegBytes(image), key));
        }
    } catch (...) {
        discardArchiveImage(name);
        throw;
    }
}

void Archive::discardArchiveImage(const QString &name)
{
    if (!name.isEmpty() && writesFiles())
        QFile::remove(name);
}

QString Archive::saveArchiveImage(const QImage &image)
{
    const QString name = reserveArchiveImage();
    writeArchiveImage(name, image);
    return name;
}

QString Archive::savePlainArchiveImage(const QImage &image)
{
    const QString name = reserve();
    try {
        writeFile(name, jpegBytes(image));
    } catch (...) {
        QFile::remove(name);
        throw;
    }
    return name;
}

QImage Archive::loadArchiveImageChecked(const QString &path) const
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    if (m_config.saveMode != 1 && m_config.saveMode != 2)
        return QImage();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EException(QStringLiteral("Arşiv resmi okunamadı: %1 (%2)").arg(path, f.errorString()));
    QByteArray data = f.readAll();
    const char *format = nullptr;
    if (m_config.saveMode == 2) {
        data = ArchiveCipher::decrypt(data, ArchiveCipher::keyFromPassphrase(m_config.passphrase));
        format = "JPG";
    }
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, format);
    QImage img = reader.read();
    if (img.isNull())
        throw EException(QStringLiteral("Arşiv resmi çözülemedi: %1 (kayıt şekli veya parola farklı olabilir)")
                             .arg(path));
    return img;
}

QImage Archive::loadArchiveImage(const QString &path)
{
    try {
        return loadArchiveImageChecked(path);
    } catch (const EException &) {
        return QImage();
    }
}

void Archive::drawCopyLabel(QImage &image)
{
    if (image.isNull() || !m_config.showCopyLabel)
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Points as the old canvas took them: at 96 pixels per inch.
    const int points = int(m_config.resolution * 50 / 150);
    if (points <= 0)
        return;
    QFont font;
    font.setPixelSize(qMax(1, points * 96 / 72));
    const QFontMetrics fm(font);
    const QString text = m_config.labelText;
    const int x = image.width() / 2 - fm.horizontalAdvance(text) / 2;
    bool ok = false;
    int y = m_config.labelY.trimmed().toInt(&ok);
    if (m_config.labelY.trimmed().isEmpty() || !ok)
        y = image.height() / 3;
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::red);
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(x, y + fm.ascent(), text);
}

QByteArray DecryptArchiveFile(const QString &path, const QString &passphrase)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EException(QStringLiteral("Dosya okunamadı: %1 (%2)").arg(path, f.errorString()));
    return ArchiveCipher::decrypt(f.readAll(), ArchiveCipher::keyFromPassphrase(passphrase));
}
