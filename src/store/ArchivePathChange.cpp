#include "store/ArchivePathChange.h"

#include "acquisition/Archive.h"
#include "config/AppHome.h"
#include "config/Operator.h"
#include "config/SettingsFile.h"
#include "store/Database.h"
#include "store/RecordSql.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QTemporaryFile>

QString WithTrailingSeparator(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QPair<int, int> RewriteArchivePaths(KimlikDatabase &db, const QString &oldRoot, const QString &newRoot)
{
    KimlikDatabase::Transaction tx(db);
    QPair<int, int> changed;
    const BoundSql front = BuildArchivePathUpdate(db.openDialect(), QStringLiteral("ONYUZ"), oldRoot, newRoot);
    changed.first = ExecOn(db.open(), front.sql, front.values, QStringLiteral("Resim yolları değiştirilemedi"))
                        .numRowsAffected();
    const BoundSql back = BuildArchivePathUpdate(db.openDialect(), QStringLiteral("ARKAYUZ"), oldRoot, newRoot);
    changed.second = ExecOn(db.open(), back.sql, back.values, QStringLiteral("Resim yolları değiştirilemedi"))
                         .numRowsAffected();
    tx.commit();
    return changed;
}

bool ChangeArchivePath(KimlikDatabase &db, Archive &archive, QString &lastEntered)
{
    const QString ini = QStringLiteral("Kovalix");
    QString entered;
    for (;;) {
        const std::optional<QString> answer = currentOperator().inputText(
            QStringLiteral("Yol Değiştir"), QStringLiteral("Lütfen yeni yolu yazin."), lastEntered);
        if (!answer)
            return false;
        entered = *answer;
        lastEntered = entered;
        if (!entered.isEmpty() && QFileInfo(entered).isDir()) {
            // Stored paths must not depend on the folder the program runs in.
            entered = QFileInfo(entered).absoluteFilePath();
            QTemporaryFile probe(WithTrailingSeparator(entered) + QStringLiteral("kovalix-yazma-denemesi-XXXXXX"));
            if (probe.open())
                break;
            currentOperator().showMessage(
                QStringLiteral("Klasöre yazılamıyor: %1. Lütfen yazma izni olan bir klasör seçin.").arg(entered));
            continue;
        }
        currentOperator().showMessage(
            QStringLiteral("Klasöre ulaşılamadı. Lütfen doğru yazdığınızdan emin olun."));
    }
    const QString newRoot = WithTrailingSeparator(entered);
    const QString oldRoot = WithTrailingSeparator(ReadSetting(ini, QStringLiteral("Common"), QStringLiteral("ArchivePath"),
                                                              AppHome::path(QStringLiteral("Archive/"))));
    if (!AskYesNo(QStringLiteral("Bu işlem kayılı olan resimlerin yol tanımının kalıcı olarak değişmesine neden "
                                 "olacak. Emin misin ?")
                  + QLatin1Char('\r') + QStringLiteral("Eski Yol : ") + oldRoot + QLatin1Char('\r')
                  + QStringLiteral("Yeni Yol : ") + newRoot))
        return false;
    RewriteArchivePaths(db, oldRoot, newRoot);
    WriteSetting(ini, QStringLiteral("Common"), QStringLiteral("ArchivePath"), newRoot);
    const QString stored = ReadSetting(ini, QStringLiteral("Common"), QStringLiteral("ArchivePath"), newRoot);
    QString folder = stored;
    if (archive.config().dayFolders)
        folder += DayFolder(QDate::currentDate());
    archive.setCurrentFolder(folder);  // created at the next settings load
    return true;
}
