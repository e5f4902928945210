#include "cli/Commands.h"

int cmdOcr(const QStringList &)
{
    printError(QStringLiteral("ocr: henüz yok"));
    return 2;
}
