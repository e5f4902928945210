// One front desk transferring guests in a loop: hotel_transfer_loop CONNECTION FIRST COUNT.
// Prints "done N"; a failure ends it with exit code 1 and the reason on stderr.
#include "HotelTestDb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4)
        return 2;
    QString error;
    if (!RunDesk(a[1], a[2].toInt(), a[3].toInt(), &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("done %s\n", a[3].toUtf8().constData());
    return 0;
}
