// kovalix-cli transfer: a stored record into the hotel program's window.
#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/StoreCommands.h"

#include "config/AppHome.h"
#include "config/Settings.h"
#include "platform/TransferBackends.h"
#include "services/Workstation.h"
#include "store/StoreContext.h"
#include "transfer/TransferDriver.h"
#include "transfer/TransferRecordStore.h"

namespace {

// Status texts go to standard output, one a line, as the status bar would show them.
class TransferCliOperator : public CliOperator {
public:
    void showStatus(const QString &text) override
    {
        CliOperator::showStatus(text);
        printLine(text.toUtf8());
    }
};

int usage()
{
    printError(QStringLiteral("kullanım: kovalix-cli transfer ID [--second] [--person N]"));
    return 2;
}

}  // namespace

int cmdTransfer(const QStringList &args)
{
    QString id;
    bool second = false;
    int person = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--second")) {
            second = true;
        } else if (a == QLatin1String("--person") && i + 1 < args.size()) {
            bool ok = false;
            person = args[++i].toInt(&ok);
            if (!ok || person < 1 || person > 5)
                return usage();
        } else if (a.startsWith(QLatin1String("--")) || !id.isEmpty()) {
            return usage();
        } else {
            id = a;
        }
    }
    if (id.isEmpty())
        return usage();

    TransferCliOperator op;
    Workstation station;
    StoreContext &ctx = station.store();
    selectRecord(ctx, id, false);
    ctx.store.showStored(station.form());

    const DesktopTransferBackends backends = CreateTransferBackends();
    TransferDriver driver(station.form(), backends.view());
    driver.mapping().load(AppHome::path(QStringLiteral("Config/KimlikAktar1.cfg")));
    driver.recordValues = [&ctx] {
        const KimlikRow *row = ctx.listing.currentRow();
        return row ? SequenceValuesOfRow(*row, CurrentSettings().dateSeparator) : QList<QPair<QString, QString>>();
    };
    driver.countDelivery = [&ctx] { CountTransferDelivery(ctx); };
    driver.hotelRoute = [] {
        printError(QStringLiteral("Hedef pencere açık değil; otel veritabanına aktarım \"kovalix-cli hotel transfer\" ile yapılır."));
    };
    driver.choosePerson = [person](int preselected) -> std::optional<int> {
        if (person > 0)
            return person - 1;
        if (preselected >= 0)
            return preselected;
        return std::nullopt;
    };
    return driver.transferRecord(second) == TransferOutcome::Delivered ? 0 : 1;
}
