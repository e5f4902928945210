#include "TestPages.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

namespace TestPages {

namespace {
double px(double mm, int dpi) { return mm * dpi / 25.4; }

// Fonts need a GUI application; test programs built on gtest_main have none.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kovalix-test";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
}  // namespace

Page render(double widthMm, double heightMm, int dpi, const QList<Line> &lines,
            const QRectF &photoMm)
{
    ensureGuiApplication();
    Page page;
    page.lines = lines;
    page.image = QImage(int(px(widthMm, dpi) + 0.5), int(px(heightMm, dpi) + 0.5),
                        QImage::Format_RGB32);
    page.image.fill(Qt::white);
    page.image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    page.image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    QPainter p(&page.image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    if (!photoMm.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(px(photoMm.x(), dpi), px(photoMm.y(), dpi), px(photoMm.width(), dpi),
                          px(photoMm.height(), dpi)));
    }
    p.setPen(Qt::black);
    for (const Line &l : lines) {
        QFont f(l.ocrB ? QStringLiteral("OCR B") : QStringLiteral("DejaVu Sans"));
        f.setPixelSize(qMax(1, int(px(l.sizeMm, dpi) + 0.5)));
        f.setBold(l.bold);
        p.setFont(f);
        p.drawText(QPointF(px(l.xMm, dpi), px(l.yMm, dpi)), l.text);
    }
    return page;
}

Page card(int dpi)
{
    const QList<Line> lines = {
        {QStringLiteral("TÜRKİYE CUMHURİYETİ KİMLİK KARTI"), 20, 6, 3.0, false, true},
        {QStringLiteral("T.C. Kimlik No / TR Identity No"), 27, 11, 1.8},
        {QStringLiteral("12345678950"), 27, 15, 2.6, false, true},
        {QStringLiteral("Soyadı / Surname"), 27, 19.5, 1.8},
        {QStringLiteral("YILMAZ"), 27, 23.5, 2.6, false, true},
        {QStringLiteral("Adı / Given Name(s)"), 27, 28, 1.8},
        {QStringLiteral("AYŞE NUR"), 27, 32, 2.6, false, true},
        {QStringLiteral("Doğum Tarihi / Date of Birth"), 27, 36.5, 1.8},
        {QStringLiteral("Cinsiyeti / Gender"), 60, 36.5, 1.8},
        {QStringLiteral("01.02.1985"), 27, 40.5, 2.6, false, true},
        {QStringLiteral("K/F"), 60, 40.5, 2.6, false, true},
        {QStringLiteral("Seri No / Document No"), 27, 45, 1.8},
        {QStringLiteral("Son Geçerlilik / Valid Until"), 55, 45, 1.8},
        {QStringLiteral("A12B34567"), 27, 49, 2.6, false, true},
        {QStringLiteral("01.02.2030"), 55, 49, 2.6, false, true},
    };
    return render(85.6, 54, dpi, lines, QRectF(4, 15, 21, 30));
}

Page passport(int dpi)
{
    const QList<Line> lines = {
        {QStringLiteral("PASAPORT / PASSPORT"), 40, 9, 2.8, false, true},
        {QStringLiteral("Soyadı / Surname"), 40, 20, 1.8},
        {QStringLiteral("ERIKSSON"), 40, 24, 2.6},
        {QStringLiteral("Adı / Given names"), 40, 31, 1.8},
        {QStringLiteral("ANNA MARIA"), 40, 35, 2.6},
        {QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"), 5, 75, 3.4, true},
        {QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10"), 5, 82, 3.4, true},
    };
    return render(125, 88, dpi, lines, QRectF(5, 12, 30, 45));
}

QImage turnedClockwise(const QImage &image, int quarterTurns)
{
    const int q = ((quarterTurns % 4) + 4) % 4;
    if (q == 0)
        return image;
    // Qt's y axis points down, so a positive angle turns clockwise on screen.
    return image.transformed(QTransform().rotate(90.0 * q));
}

}  // namespace TestPages
