#include "cli/Commands.h"

int cmdConfig(const QStringList &)
{
    printError(QStringLiteral("config: henüz yok"));
    return 2;
}
