// kovalix-cli webscript: the form-filling script a web transfer would send for a stored
// record, for diagnosis.
#include "cli/CliOperator.h"
#include "cli/Commands.h"
#include "cli/StoreCommands.h"

#include "recognition/IdentityForm.h"
#include "store/StoreContext.h"
#include "transfer/web/WebFormScript.h"

int cmdWebScript(const QStringList &argsIn)
{
    QStringList args = argsIn;
    if (args.size() != 2 || args[0] != QLatin1String("--record")) {
        printError(QStringLiteral("kullanım: kovalix-cli webscript --record ID"));
        return 2;
    }
    CliOperator op(CliOperator::Answer::No);
    StoreContext *ctx = nullptr;
    std::unique_ptr<StoreContext> owner;
    startStore(ctx, owner);
    selectRecord(*ctx, args[1], true);
    IdentityForm form;
    ctx->store.showStored(form);
    const WebFormScript script = BuildWebFormScript(form);
    printLine(script.text.toUtf8());
    if (!script.assignsAny) {
        printError(NoWebFieldsMessage());
        return 1;
    }
    return 0;
}
