#include "cli/Commands.h"

int cmdRead(const QStringList &)
{
    printError(QStringLiteral("read: henüz yok"));
    return 2;
}
