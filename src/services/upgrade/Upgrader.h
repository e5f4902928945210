#pragma once
#include "services/upgrade/UpgradeDownload.h"
#include "services/upgrade/UpgradeInfo.h"

#include <QObject>
#include <atomic>
#include <functional>

// The project's public key for upgrade information files (Ed25519, base64 of the raw 32 bytes);
// the default of "AutoUpgrade" / "Imza Acik Anahtari".
extern const char kProjectUpgradeKey[];

struct UpgradeSettings {
    QString infoFile;        // "AutoUpgrade" / "Otomatik guncelleme dosyasi"; empty: no checks
    QString publicKey;       // "AutoUpgrade" / "Imza Acik Anahtari"
    QString currentVersion;  // major.minor.release.build of the running program
    QString programDir;      // the folder the programs live in
    DownloadLimits limits;

    // From the settings file, this program's version and folder.
    static UpgradeSettings load(const QString &programDir);
};

enum class UpgradeResult { UpToDate, PackageNotice, Postponed, Installed, Failed };

// Drives one automatic upgrade: reads the signed information file, compares the published
// version by number with the running one, asks the operator when asking is on, downloads the
// package, checks its SHA-256 against the signed one and only then replaces the program files
// in a portable program folder. A package install (under /usr) is never replaced: the operator
// is told that a new version exists and where to get it. Talks to the operator through
// ShowStatus/AskYesNo; runs on the calling thread.
class Upgrader : public QObject {
    Q_OBJECT
public:
    explicit Upgrader(UpgradeSettings settings, QObject *parent = nullptr);

    const UpgradeSettings &settings() const { return m_settings; }
    void setAskFirst(bool on) { m_askFirst = on; }
    bool askFirst() const { return m_askFirst; }
    // The version the folder holds now (the running one, or the one installed by this object).
    QString currentVersion() const { return m_settings.currentVersion; }

    // The published information, signature checked. Throws EException.
    UpgradeInfo fetchInfo() const;
    bool isNewer(const UpgradeInfo &info) const;
    // One check. lastMessage() says why it failed, or what the notice was.
    UpgradeResult check();
    QString lastMessage() const { return m_message; }

    // Ends a running download (from a progress handler or another thread).
    void cancel() { m_cancel = true; }
    // Called often while downloading (also while the server is silent): a window keeps itself
    // alive here.
    std::function<void()> keepAlive;

    static QString progressText(int percent);

Q_SIGNALS:
    void began();                       // an upgrade starts (before the question, if any)
    void postponed();                   // the operator chose to upgrade later
    void progress(int percent);
    void aborted(const QString &reason);
    void installed(const QString &version);
    void packageNotice(const QString &version, const QString &where);

private:
    UpgradeResult fail(const QString &reason);
    void downloadAndInstall(const UpgradeInfo &info);

    UpgradeSettings m_settings;
    bool m_askFirst = false;
    std::atomic_bool m_cancel{false};
    QString m_message;
    QString m_noticeShownFor;
};
