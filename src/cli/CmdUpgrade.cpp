#include "cli/CliOperator.h"
#include "cli/Commands.h"

#include "config/EException.h"
#include "config/SettingsLoad.h"
#include "services/upgrade/Upgrader.h"

#include <QCoreApplication>

namespace {
int usage()
{
    printError(QStringLiteral("kullanım: kovalix-cli [--home KLASÖR] upgrade [--check] [--info ADRES]"));
    return 2;
}
}  // namespace

// upgrade: one check as the window's timer makes it, without asking; --check only compares.
// Prints one line: "güncel SÜRÜM", "yeni SÜRÜM ADRES", "güncellendi SÜRÜM" or "paket SÜRÜM ADRES".
int cmdUpgrade(const QStringList &args)
{
    bool onlyCheck = false;
    QString info;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--check"))
            onlyCheck = true;
        else if (args[i] == QLatin1String("--info") && i + 1 < args.size())
            info = args[++i];
        else
            return usage();
    }
    CliOperator op(CliOperator::Answer::Yes);
    op.echoStatus = true;
    LoadStartupConfiguration();
    UpgradeSettings s = UpgradeSettings::load(QCoreApplication::applicationDirPath());
    if (!info.isEmpty())
        s.infoFile = info;
    Upgrader up(s);
    if (onlyCheck) {
        const UpgradeInfo published = up.fetchInfo();
        if (up.isNewer(published))
            printLine((QStringLiteral("yeni ") + published.version + QLatin1Char(' ') + published.url).toUtf8());
        else
            printLine((QStringLiteral("güncel ") + s.currentVersion).toUtf8());
        return 0;
    }
    QString notice;
    QObject::connect(&up, &Upgrader::packageNotice,
                     [&notice](const QString &version, const QString &where) { notice = version + QLatin1Char(' ') + where; });
    switch (up.check()) {
    case UpgradeResult::UpToDate:
        printLine((QStringLiteral("güncel ") + up.currentVersion()).toUtf8());
        return 0;
    case UpgradeResult::Installed:
        printLine((QStringLiteral("güncellendi ") + up.currentVersion()).toUtf8());
        return 0;
    case UpgradeResult::PackageNotice:
        printLine((QStringLiteral("paket ") + notice).toUtf8());
        return 0;
    case UpgradeResult::Postponed:
    case UpgradeResult::Failed:
        break;
    }
    printError(up.lastMessage());
    return 1;
}
