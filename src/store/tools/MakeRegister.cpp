// Writes the empty register that installations start from (DB/VORTAKIMLIK.db).
#include "config/EException.h"
#include "store/StoreSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("kullanım: kovalix-make-register DOSYA\n", stderr);
        return 2;
    }
    try {
        QFile::remove(args[1]);
        CreateRegisterFile(args[1]);
    } catch (const EException &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
