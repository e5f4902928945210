#pragma once
#include "acquisition/ImageArchive.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>

// How the archive behaves; the settings load fills it (ArchiveConfigFromSettings).
struct ArchiveConfig {
    QString root;                 // "Common"/"ArchivePath", ends with '/'
    bool dayFolders = false;      // "Archive\YYYY\MM\DD\ klasorunu kullan"
    int saveMode = 1;             // 1 plain JPEG, 2 encrypted JPEG, anything else no file
    QString passphrase = QStringLiteral("plumvane_hotsuny");
    bool showCopyLabel = true;    // "Genel"/"Kopyadir Etiketi Goster"
    QString labelText = QStringLiteral("KOPYADIR");
    QString labelY;               // pixels from the top; empty: one third of the height
    double resolution = 300;      // R, for the label's size
};

// "2014/3/9/" (no leading zeros)
QString DayFolder(const QDate &d);
// The DOS packed date-time of `t`, as a signed 32-bit number.
qint32 DosDateTime(const QDateTime &t);
// folder + computer + "_kimlik" + N + ".jpg"
QString ArchiveFileName(const QString &folder, const QString &computerName, const QDateTime &t);

// The image archive: naming, the three save modes, reading back, the copy label.
class Archive : public ImageArchive {
public:
    explicit Archive(const ArchiveConfig &config = ArchiveConfig());

    const ArchiveConfig &config() const { return m_config; }
    // Takes new settings and computes (and creates) the current folder for `today`.
    void configure(const ArchiveConfig &config, const QDate &today = QDate::currentDate());
    QString currentFolder() const { return m_folder; }
    void setCurrentFolder(const QString &folder) { m_folder = folder; }
    QString lastFileName() const { return m_last; }

    // The name the next image gets (the current folder, this computer, now); another process
    // may take it first, so writers reserve (reserveArchiveImage).
    QString nextFileName() const;
    bool writesFiles() const { return m_config.saveMode == 1 || m_config.saveMode == 2; }

    // SaveArchiveImage: by the save mode; returns (and remembers) the name in every mode.
    // Throws EException when the file cannot be written.
    QString saveArchiveImage(const QImage &image) override;
    // The three steps of it, for a read that stores its record in between: a name no other
    // process can take (an empty file made exclusively; modes without a file only name it),
    // the image written under it, or the name given back.
    QString reserveArchiveImage() override;
    void writeArchiveImage(const QString &name, const QImage &image) override;
    void discardArchiveImage(const QString &name) override;
    // SavePlainArchiveImage: a plain JPEG whatever the mode.
    QString savePlainArchiveImage(const QImage &image);
    // LoadArchiveImage: by the save mode. Null image for a missing file or mode "3"; throws
    // EException when the file cannot be read or decoded.
    QImage loadArchiveImageChecked(const QString &path) const;
    // The same with every failure turned into a null image (views stay empty).
    QImage loadArchiveImage(const QString &path) override;
    // DrawCopyLabel on a display copy.
    void drawCopyLabel(QImage &image) override;

    // For tests and support tools: the clock and the computer name used for names.
    std::function<QDateTime()> clock;
    QString computerName;

private:
    void writeFile(const QString &path, const QByteArray &data) const;
    // Takes the next free name by creating it exclusively; throws EException.
    QString reserve();

    ArchiveConfig m_config;
    QString m_folder;
    QString m_last;
};

// Decrypts an archive file with a passphrase (support staff; kovalix-cli decrypt).
QByteArray DecryptArchiveFile(const QString &path, const QString &passphrase);
