// Archive care of kovalix-cli: archive-check (images no record names) and purge-images (the
// images of Turkish identity documents, with the destruction log).
#include "cli/CliOperator.h"
#include "cli/Commands.h"

#include "config/AppHome.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "store/ArchiveCare.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace {

std::unique_ptr<StoreContext> openStore()
{
    std::unique_ptr<StoreContext> ctx;
    StartupHooks hooks;
    hooks.beforeSettings = [](bool) { SeedDatabaseCopy(); };
    hooks.afterSettings = [&] {
        ctx = std::make_unique<StoreContext>();
        RunSchemaUpdates(ctx->db);
    };
    LoadStartupConfiguration(hooks);
    return ctx;
}

int usage()
{
    printError(QStringLiteral("kullanım: kovalix-cli [--home KLASÖR] archive-check\n"
                              "          kovalix-cli [--home KLASÖR] purge-images --kind TR [--before TARİH]"));
    return 2;
}

int archiveCheck(const QStringList &args)
{
    if (!args.isEmpty())
        return usage();
    CliOperator op;
    std::unique_ptr<StoreContext> ctx = openStore();
    const QStringList orphans = FindArchiveOrphans(ctx->db, ctx->archive.config().root);
    for (const QString &path : orphans)
        printLine(path.toUtf8());
    printError(QStringLiteral("%1 arşiv resmine hiçbir kayıt bağlı değil.").arg(orphans.size()));
    return 0;
}

int purgeImages(QStringList args)
{
    QString kind, beforeText;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--kind") && !args.isEmpty()) {
            kind = args.takeFirst();
        } else if (a == QLatin1String("--before") && !args.isEmpty()) {
            beforeText = args.takeFirst();
        } else {
            return usage();
        }
    }
    if (kind != QLatin1String("TR"))
        return usage();
    CliOperator op;
    std::unique_ptr<StoreContext> ctx = openStore();
    const QDate before = beforeText.isEmpty() ? QDate() : parseDate(beforeText);  // after the settings: their date separator
    const PurgeOutcome out = PurgeTurkishIdImages(
        ctx->db, AppHome::path(QStringLiteral("DB/imha.log")), before,
        {AppHome::path(QStringLiteral("temp/LastOCRImage")), AppHome::path(QStringLiteral("temp/selection.tiff"))},
        [](const QString &p) { printError(p); });
    QJsonObject o;
    o.insert(QStringLiteral("records"), out.records);
    o.insert(QStringLiteral("deleted"), out.filesDeleted);
    o.insert(QStringLiteral("log"), AppHome::path(QStringLiteral("DB/imha.log")));
    printLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return 0;
}

}  // namespace

bool isArchiveCommand(const QString &command)
{
    return command == QLatin1String("archive-check") || command == QLatin1String("purge-images");
}

int cmdArchive(const QString &command, const QStringList &args)
{
    if (command == QLatin1String("archive-check"))
        return archiveCheck(args);
    return purgeImages(args);
}
