// kovalix-icon SIZE FILE: draws the program's icon (the same shapes as kovalix.svg, on a
// 256-unit grid) as a PNG of SIZE x SIZE pixels.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: kovalix-icon SIZE FILE\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 8 || size > 1024)
        return 2;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);
    // The card.
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(16, 48, 224, 160), 20, 20);
    // The holder's photo.
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    p.drawRoundedRect(QRectF(36, 72, 64, 80), 8, 8);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawEllipse(QRectF(54, 84, 28, 28));
    p.drawRoundedRect(QRectF(46, 116, 44, 36), 14, 14);
    // Text lines.
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRoundedRect(QRectF(116, 80, 100, 12), 6, 6);
    p.drawRoundedRect(QRectF(116, 104, 80, 12), 6, 6);
    p.drawRoundedRect(QRectF(116, 128, 92, 12), 6, 6);
    // The machine-readable zone.
    p.setBrush(QColor(0xff, 0xc8, 0x32));
    p.drawRoundedRect(QRectF(36, 170, 184, 20), 6, 6);
    p.end();
    return img.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
