#include "cli/Commands.h"

bool isStoreCommand(const QString &) { return false; }

int cmdStore(const QString &, const QStringList &) { return 2; }
