#include "cli/CliStore.h"

#include "config/EException.h"
#include "config/SettingsLoad.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"

std::unique_ptr<StoreContext> StartCliStore()
{
    std::unique_ptr<StoreContext> owner;
    StartupHooks hooks;
    hooks.beforeSettings = [](bool) { SeedDatabaseCopy(); };
    hooks.afterSettings = [&] {
        owner = std::make_unique<StoreContext>();
        RunSchemaUpdates(owner->db);
    };
    LoadStartupConfiguration(hooks);
    return owner;
}

void SelectCliRecord(StoreContext &ctx, const QString &id, bool showDeleted)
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
