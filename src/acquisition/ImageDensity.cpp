#include "acquisition/ImageDensity.h"

#include <QFile>

namespace {

class TiffReader {
public:
    TiffReader(const QByteArray &d, qsizetype base) : m_d(d), m_base(base)
    {
        m_little = d.mid(base, 2) == "II";
    }
    bool valid() const
    {
        const QByteArray order = m_d.mid(m_base, 2);
        return (order == "II" || order == "MM") && u16(2) == 42;
    }
    bool has(qsizetype at, qsizetype n) const { return at >= 0 && m_base + at + n <= m_d.size(); }
    quint32 u16(qsizetype at) const
    {
        if (!has(at, 2))
            return 0;
        const auto b = [&](int i) { return quint32(quint8(m_d[m_base + at + i])); };
        return m_little ? b(0) | b(1) << 8 : b(0) << 8 | b(1);
    }
    quint32 u32(qsizetype at) const
    {
        if (!has(at, 4))
            return 0;
        return m_little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }

private:
    const QByteArray &m_d;
    qsizetype m_base;
    bool m_little = false;
};

}  // namespace

double ExifDotsPerInch(const QByteArray &d)
{
    if (!d.startsWith("\xFF\xD8"))
        return 0;
    // Walk the markers up to the image data for APP1 "Exif".
    qsizetype at = 2;
    while (at + 4 <= d.size() && quint8(d[at]) == 0xFF) {
        const int marker = quint8(d[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const qsizetype len = qsizetype(quint8(d[at + 2])) << 8 | quint8(d[at + 3]);
        if (len < 2)
            break;
        if (marker == 0xE1 && d.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            const TiffReader t(d, at + 10);
            if (!t.valid())
                return 0;
            const qsizetype ifd = t.u32(4);
            const quint32 count = t.u16(ifd);
            double xres = 0;
            int unit = 2;  // inches when the file does not say
            for (quint32 i = 0; i < count && i < 256; ++i) {
                const qsizetype e = ifd + 2 + qsizetype(i) * 12;
                if (!t.has(e, 12))
                    break;
                const quint32 tag = t.u16(e);
                if (tag == 0x011A && t.u16(e + 2) == 5) {
                    const qsizetype v = t.u32(e + 8);
                    const quint32 den = t.u32(v + 4);
                    if (t.has(v, 8) && den != 0)
                        xres = double(t.u32(v)) / den;
                } else if (tag == 0x0128) {
                    unit = int(t.u16(e + 8));
                }
            }
            if (xres <= 0)
                return 0;
            if (unit == 3)
                return xres * 2.54;
            return unit == 2 ? xres : 0;
        }
        at += 2 + len;
    }
    return 0;
}

void TakeExifDensity(const QString &path, QImage &image)
{
    static const int defaultDpm = QImage(1, 1, QImage::Format_Mono).dotsPerMeterX();
    if (image.isNull())
        return;
    // Qt's default and the screen densities a JFIF block writes when nobody knew better.
    const int own = qRound(image.dotsPerMeterX() * 0.0254);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterX() != defaultDpm && own != 72 && own != 96)
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const double dpi = ExifDotsPerInch(f.read(256 * 1024));
    if (dpi >= 1 && dpi <= 100000) {
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
}
