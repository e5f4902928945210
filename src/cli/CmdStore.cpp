// Store commands of kovalix-cli: list, show, delete, checkout, backup, copy-db, archive-path,
// decrypt.
#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/StoreCommands.h"

#include "acquisition/Archive.h"
#include "acquisition/ArchiveSettings.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "store/ArchivePathChange.h"
#include "store/Backup.h"
#include "store/DatabaseCopy.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

const QStringList kCommands = {QStringLiteral("list"),     QStringLiteral("show"),
                               QStringLiteral("delete"),   QStringLiteral("checkout"),
                               QStringLiteral("backup"),   QStringLiteral("copy-db"),
                               QStringLiteral("archive-path"), QStringLiteral("decrypt")};

int usage()
{
    printError(QStringLiteral(
        "kullanım: kovalix-cli [--home KLASÖR] KOMUT [--yes|--no]\n"
        "  list [--from TARİH] [--to TARİH] [--deleted] [--untransferred] [--faulty] [--inside|--left]\n"
        "  show ID [--images KLASÖR] | delete ID | checkout ID | backup\n"
        "  copy-db HEDEF | archive-path YENİ | decrypt DOSYA ÇIKTI"));
    return 2;
}

}  // namespace

QDate parseDate(const QString &text)
{
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = ParseShortDate(text, CurrentSettings().dateSeparator);
    if (!d.isValid())
        throw EException(QStringLiteral("Tarih anlaşılamadı: %1").arg(text));
    return d;
}

namespace {

QJsonValue jsonValue(const KimlikRow &row, int c)
{
    const QVariant v = row.value(c);
    if (v.isNull())
        return QJsonValue::Null;
    switch (KimlikSchema::column(c).kind) {
    case ColumnKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case ColumnKind::Boolean:
        return v.toBool();
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
        return double(v.toLongLong());
    case ColumnKind::Text:
        return v.toString();
    }
    return v.toString();
}

void printRow(const KimlikRow &row)
{
    QJsonObject o;
    for (int c = 0; c < KimlikSchema::count(); ++c)
        o.insert(KimlikSchema::column(c).name, jsonValue(row, c));
    printLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

}  // namespace

// Loads the settings as the program does at start (seed copy first, schema updates after).
void startStore(StoreContext *&ctx, std::unique_ptr<StoreContext> &owner)
{
    StartupHooks hooks;
    hooks.beforeSettings = [](bool) { SeedDatabaseCopy(); };
    hooks.afterSettings = [&] {
        owner = std::make_unique<StoreContext>();
        ctx = owner.get();
        RunSchemaUpdates(ctx->db);
    };
    LoadStartupConfiguration(hooks);
}

// Opens the list with `id` as the window's record and makes it the current row.
void selectRecord(StoreContext &ctx, const QString &id, bool showDeleted)
{
    bool ok = false;
    id.toLongLong(&ok);
    if (!ok)
        throw EException(QStringLiteral("Kayıt numarası anlaşılamadı: %1").arg(id));
    ListingFilter f;
    f.from = f.to = QDate::currentDate();
    f.showDeleted = showDeleted;
    f.windowId = id;
    ctx.listing.openWithRepair(ctx.db, f);
    if (ctx.listing.currentIdText() != id)
        throw EException(QStringLiteral("Kayıt bulunamadı: %1").arg(id));
}

bool parseListFilter(QStringList args, ListingFilter &f)
{
    f.from = f.to = QDate::currentDate();
    f.exitSystem = CurrentSettings().exitSystem;
    int tab = 0;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if ((a == QLatin1String("--from") || a == QLatin1String("--to")) && !args.isEmpty())
            (a == QLatin1String("--from") ? f.from : f.to) = parseDate(args.takeFirst());
        else if (a == QLatin1String("--deleted"))
            f.showDeleted = true;
        else if (a == QLatin1String("--untransferred"))
            f.onlyUntransferred = true;
        else if (a == QLatin1String("--faulty"))
            f.onlyFaulty = true;
        else if (a == QLatin1String("--inside"))
            tab = 1;
        else if (a == QLatin1String("--left"))
            tab = 2;
        else
            return false;
    }
    if (tab != 0 && !f.exitSystem)
        printError(QStringLiteral("Çıkış sistemi kapalı (\"Cikis Sistemi Aktif\"); --inside/--left uygulanmadı."));
    f.exitTab = tab;
    return true;
}

namespace {

int cmdList(StoreContext &ctx, const QStringList &args)
{
    ListingFilter f;
    if (!parseListFilter(args, f))
        return usage();
    ctx.listing.openWithRepair(ctx.db, f);
    for (int i = 0; i < ctx.listing.count(); ++i)
        printRow(ctx.listing.row(i));
    return 0;
}

int cmdShow(StoreContext &ctx, QStringList args)
{
    if (args.isEmpty())
        return usage();
    const QString id = args.takeFirst();
    QString imageDir;
    if (args.size() == 2 && args[0] == QLatin1String("--images"))
        imageDir = args[1];
    else if (!args.isEmpty())
        return usage();
    selectRecord(ctx, id, true);
    IdentityForm form;
    const StoredImages images = ctx.store.showStored(form);
    QJsonObject o;
    for (int i = 0; i < form.count(); ++i) {
        const QString column = IdentityForm::columnOf(form.at(i).name, KimlikSchema::columnNames());
        if (!column.isEmpty())
            o.insert(form.at(i).name, form.at(i).text);
    }
    auto size = [](const QImage &img) -> QJsonValue {
        return img.isNull() ? QJsonValue(QJsonValue::Null)
                            : QJsonValue(QStringLiteral("%1x%2").arg(img.width()).arg(img.height()));
    };
    o.insert(QStringLiteral("IMAGE_ON"), size(images.front));
    o.insert(QStringLiteral("IMAGE_ARKA"), size(images.back));
    if (!imageDir.isEmpty()) {
        QDir().mkpath(imageDir);
        if (!images.displayFront.isNull())
            images.displayFront.save(QDir(imageDir).filePath(QStringLiteral("on.png")));
        if (!images.displayBack.isNull())
            images.displayBack.save(QDir(imageDir).filePath(QStringLiteral("arka.png")));
    }
    printLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return 0;
}

int cmdDelete(StoreContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    // Deleted rows stay listed here, so the record can be brought back too.
    selectRecord(ctx, args[0], true);
    ctx.store.toggleDeleted();
    selectRecord(ctx, args[0], true);
    printRow(*ctx.listing.currentRow());
    return 0;
}

int cmdCheckout(StoreContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    selectRecord(ctx, args[0], true);
    ctx.store.setDeparture();
    printRow(*ctx.listing.currentRow());
    return 0;
}

int cmdCopy(StoreContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    int lastShown = -1;
    const CopyOutcome out = CopyDatabaseCommand(ctx.db, args[0], [&](int done, int total) {
        if (done == total || done / 1000 != lastShown) {
            lastShown = done / 1000;
            printError(QStringLiteral("%1 / %2").arg(done).arg(total));
        }
    });
    QJsonObject o;
    o.insert(QStringLiteral("copied"), out.copied);
    o.insert(QStringLiteral("total"), out.total);
    printLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return out.done ? 0 : 1;
}

int cmdArchivePath(StoreContext &ctx, CliOperator &op, const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    op.inputs.push_back(args[0]);
    QString last;
    if (!ChangeArchivePath(ctx.db, ctx.archive, last))
        return 1;
    printLine(ctx.archive.currentFolder().toUtf8());
    return 0;
}

int cmdDecrypt(const QStringList &args)
{
    if (args.size() != 2)
        return usage();
    const QByteArray plain = DecryptArchiveFile(args[0], CurrentSettings().imagePassphrase);
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(plain) != plain.size() || !out.commit())
        throw EException(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(args[1], out.errorString()));
    if (!plain.startsWith("\xFF\xD8\xFF")) {
        printError(QStringLiteral("Çözülen veri bir JPEG değil: parola (\"Sifreleme Parolasi\") veya dosya farklı olabilir."));
        return 1;
    }
    return 0;
}

}  // namespace

bool isStoreCommand(const QString &command) { return kCommands.contains(command); }

int cmdStore(const QString &command, const QStringList &argsIn)
{
    QStringList args;
    CliOperator::Answer answer = CliOperator::Answer::Ask;
    for (const QString &a : argsIn) {
        if (a == QLatin1String("--yes"))
            answer = CliOperator::Answer::Yes;
        else if (a == QLatin1String("--no"))
            answer = CliOperator::Answer::No;
        else
            args << a;
    }
    CliOperator op(answer);
    op.echoStatus = true;
    if (command == QLatin1String("decrypt")) {
        LoadStartupConfiguration();
        return cmdDecrypt(args);
    }
    StoreContext *ctx = nullptr;
    std::unique_ptr<StoreContext> owner;
    startStore(ctx, owner);
    if (command == QLatin1String("list"))
        return cmdList(*ctx, args);
    if (command == QLatin1String("show"))
        return cmdShow(*ctx, args);
    if (command == QLatin1String("delete"))
        return cmdDelete(*ctx, args);
    if (command == QLatin1String("checkout"))
        return cmdCheckout(*ctx, args);
    if (command == QLatin1String("backup")) {
        if (!args.isEmpty())
            return usage();
        RunBackup();
        return 0;
    }
    if (command == QLatin1String("copy-db"))
        return cmdCopy(*ctx, args);
    if (command == QLatin1String("archive-path"))
        return cmdArchivePath(*ctx, op, args);
    return usage();
}
