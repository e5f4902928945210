// kovalix-testpages DIR [DPI] [--bad]: writes the rendered OCR test pages (card and passport
// page, upright and turned clockwise by 90, 180, 270 degrees) as PNG files for the CLI test
// and the benchmarks. --bad adds broken files: a truncated PNG and a 20000 x 20000 page.
#include "TestPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool bad = args.removeAll(QStringLiteral("--bad")) > 0;
    if (args.isEmpty()) {
        std::fputs("usage: kovalix-testpages DIR [DPI] [--bad]\n", stderr);
        return 2;
    }
    const QString dir = args[0];
    const int dpi = args.size() > 1 ? args[1].toInt() : 300;
    QDir().mkpath(dir);
    const QList<QPair<QString, QImage>> pages = {{"card", TestPages::card(dpi).image},
                                                 {"passport", TestPages::passport(dpi).image}};
    for (const auto &[name, image] : pages) {
        for (int q = 0; q < 4; ++q) {
            const QString file =
                dir + '/' + name + (q ? QStringLiteral("-%1").arg(90 * q) : QString()) + ".png";
            if (!TestPages::turnedClockwise(image, q).save(file))
                return 1;
        }
    }
    if (bad) {
        QFile whole(dir + "/card.png");
        QFile cut(dir + "/card-truncated.png");
        if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
            return 1;
        cut.write(whole.read(whole.size() / 3));
        QImage huge(20000, 20000, QImage::Format_Mono);
        huge.fill(1);
        if (!huge.save(dir + "/huge.png"))
            return 1;
    }
    return 0;
}
