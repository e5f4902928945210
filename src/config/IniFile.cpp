#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *kCp1254 = "windows-1254";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b).toString();
}

QString decodeWith(IniFile::Encoding enc, const QByteArray &bytes)
{
    switch (enc) {
    case IniFile::Encoding::Utf8:
    case IniFile::Encoding::Utf8Bom:
        return QString::fromUtf8(bytes);
    case IniFile::Encoding::Utf16LE: {
        QStringDecoder d(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return d(bytes);
    }
    case IniFile::Encoding::Utf16BE: {
        QStringDecoder d(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return d(bytes);
    }
    case IniFile::Encoding::Cp1254: {
        QStringDecoder d(kCp1254, QStringDecoder::Flag::Stateless);
        // Qt without a Windows-1254 codec: Latin-1 differs only in a few letters.
        return d.isValid() ? QString(d(bytes)) : QString::fromLatin1(bytes);
    }
    }
    return {};
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(d(bytes));
    return !d.hasError();
}

QString textWithoutEol(const QString &decoded, QString &eol)
{
    if (decoded.endsWith(u"\r\n")) {
        eol = QStringLiteral("\r\n");
        return decoded.chopped(2);
    }
    if (decoded.endsWith(u'\n')) {
        eol = QStringLiteral("\n");
        return decoded.chopped(1);
    }
    eol.clear();
    return decoded;
}

}  // namespace

bool IniFile::sameName(const QString &a, const QString &b)
{
    return QString::compare(trimBlanks(a), trimBlanks(b), Qt::CaseInsensitive) == 0;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    if (bytes.startsWith("\xFF\xFE")) {
        ini.m_encoding = Encoding::Utf16LE;
        ini.m_bom = bytes.left(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        ini.m_encoding = Encoding::Utf16BE;
        ini.m_bom = bytes.left(2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.m_encoding = Encoding::Utf8Bom;
        ini.m_bom = bytes.left(3);
    } else {
        ini.m_encoding = isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp1254;
    }
    const QByteArray body = bytes.mid(ini.m_bom.size());

    const bool wide = ini.m_encoding == Encoding::Utf16LE || ini.m_encoding == Encoding::Utf16BE;
    qsizetype start = 0;
    if (wide) {
        const bool le = ini.m_encoding == Encoding::Utf16LE;
        const qsizetype units = body.size() / 2;
        for (qsizetype u = 0; u < units; ++u) {
            const uchar lo = uchar(body[2 * u + (le ? 0 : 1)]);
            const uchar hi = uchar(body[2 * u + (le ? 1 : 0)]);
            if (lo == '\n' && hi == 0) {
                const qsizetype end = 2 * (u + 1);
                Line l;
                l.raw = body.mid(start, end - start);
                l.text = textWithoutEol(decodeWith(ini.m_encoding, l.raw), l.eol);
                ini.m_lines << l;
                start = end;
            }
        }
    } else {
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] == '\n') {
                Line l;
                l.raw = body.mid(start, i + 1 - start);
                l.text = textWithoutEol(decodeWith(ini.m_encoding, l.raw), l.eol);
                ini.m_lines << l;
                start = i + 1;
            }
        }
    }
    if (start < body.size()) {
        // Last line without terminator (an odd trailing byte of UTF-16 stays in it as well).
        Line l;
        l.raw = body.mid(start);
        l.text = decodeWith(ini.m_encoding, l.raw);
        ini.m_lines << l;
    }
    return ini;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out = m_bom;
    for (const Line &l : m_lines)
        out += l.raw;
    return out;
}

bool IniFile::load(const QString &path, IniFile &out, QString *error)
{
    QFile f(path);
    if (!f.exists()) {
        out = IniFile();
        return true;
    }
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Ayar dosyası okunamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Ayar dosyası okunamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    out = fromBytes(bytes);
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Ayar dosyasına yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return fail(QStringLiteral("klasör yok"));
    if (info.exists()) {
        if (info.isDir())
            return fail(QStringLiteral("bir klasör"));
        // The owner's write bit plays the Windows read-only flag; root would write anyway.
        if (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable())
            return fail(QStringLiteral("dosya salt okunur"));
    }
    QSaveFile f(path);
    // Unbuffered: a short write (full disk) must show here; buffered, Qt can lose it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(f.errorString());
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size() || f.size() != bytes.size()) {
        const QString reason = f.error() != QFileDevice::NoError
                                   ? f.errorString()
                                   : QStringLiteral("disk dolu");
        f.cancelWriting();
        return fail(reason);
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
}

IniFile::Parsed IniFile::parse(const QString &text)
{
    Parsed p;
    const QString t = trimBlanks(text);
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            p.kind = Kind::Section;
            p.name = trimBlanks(QStringView(t).sliced(1, close - 1));
            return p;
        }
    }
    if (t.startsWith(u';'))
        return p;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return p;
    p.name = trimBlanks(QStringView(text).first(eq));
    if (p.name.isEmpty())
        return p;
    p.kind = Kind::Key;
    p.value = trimBlanks(QStringView(text).sliced(eq + 1));
    return p;
}

bool IniFile::findSection(const QString &section, int &begin, int &end) const
{
    const QString wanted = trimBlanks(section);
    begin = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind != Kind::Section)
            continue;
        if (begin >= 0) {
            end = i;
            return true;
        }
        if (QString::compare(p.name, wanted, Qt::CaseInsensitive) == 0)
            begin = i;
    }
    end = int(m_lines.size());
    return begin >= 0;
}

int IniFile::findKey(int sectionBegin, int sectionEnd, const QString &key) const
{
    const QString wanted = trimBlanks(key);
    for (int i = sectionBegin + 1; i < sectionEnd; ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Key && QString::compare(p.name, wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    int b, e;
    if (!findSection(section, b, e))
        return std::nullopt;
    const int k = findKey(b, e, key);
    if (k < 0)
        return std::nullopt;
    return parse(m_lines[k].text).value;
}

bool IniFile::hasSection(const QString &section) const
{
    int b, e;
    return findSection(section, b, e);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : m_lines) {
        const Parsed p = parse(l.text);
        if (p.kind == Kind::Section)
            out << p.name;
    }
    return out;
}

QList<IniFile::Entry> IniFile::entries(const QString &section) const
{
    QList<Entry> out;
    int b, e;
    if (!findSection(section, b, e))
        return out;
    for (int i = b + 1; i < e; ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Key)
            out.append({p.name, p.value});
    }
    return out;
}

QString IniFile::newLineEnding() const
{
    for (const Line &l : m_lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return QStringLiteral("\n");
}

QByteArray IniFile::encode(const QString &text) const
{
    switch (m_encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return text.toUtf8();
    case Encoding::Utf16LE: {
        QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        return e(text);
    }
    case Encoding::Utf16BE: {
        QStringEncoder e(QStringEncoder::Utf16BE, QStringEncoder::Flag::Stateless);
        return e(text);
    }
    case Encoding::Cp1254: {
        QStringEncoder e(kCp1254, QStringEncoder::Flag::Stateless);
        return e.isValid() ? QByteArray(e(text)) : text.toLatin1();
    }
    }
    return {};
}

bool IniFile::canEncode(const QString &text) const
{
    if (m_encoding != Encoding::Cp1254)
        return true;
    QStringEncoder e(kCp1254, QStringEncoder::Flag::Stateless);
    if (!e.isValid()) {
        for (QChar c : text)
            if (c.unicode() > 0xFF)
                return false;
        return true;
    }
    (void)QByteArray(e(text));
    return !e.hasError();
}

void IniFile::switchToUtf8()
{
    m_encoding = Encoding::Utf8;
    m_bom.clear();
    for (Line &l : m_lines) {
        l.raw = encode(l.text + l.eol);
        l.changed = true;
    }
    m_modified = true;
}

void IniFile::ensureLastLineEnded()
{
    if (m_lines.isEmpty() || !m_lines.last().eol.isEmpty())
        return;
    Line &l = m_lines.last();
    l.eol = newLineEnding();
    l.raw += encode(l.eol);  // the line's own bytes stay as they were
    m_modified = true;
}

void IniFile::setLineText(int index, const QString &text)
{
    if (!canEncode(text))
        switchToUtf8();
    Line &l = m_lines[index];
    l.text = text;
    l.raw = encode(l.text + l.eol);
    l.changed = true;
    m_modified = true;
}

void IniFile::insertLine(int index, const QString &text)
{
    if (!canEncode(text))
        switchToUtf8();
    Line l;
    l.text = text;
    l.eol = newLineEnding();
    l.raw = encode(l.text + l.eol);
    l.changed = true;
    m_lines.insert(index, l);
    m_modified = true;
}

void IniFile::setValue(const QString &sectionIn, const QString &keyIn, const QString &valueIn)
{
    // A line break would cut the value and leave a stray line behind.
    auto oneLine = [](QString s) {
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(u'\r', u' ');
        s.replace(u'\n', u' ');
        return s;
    };
    const QString section = oneLine(sectionIn), key = oneLine(keyIn), value = oneLine(valueIn);
    int b, e;
    if (findSection(section, b, e)) {
        const int k = findKey(b, e, key);
        if (k >= 0) {
            const QString &old = m_lines[k].text;
            if (parse(old).value == value)
                return;
            // Keep the name and the blanks after "=" as the user wrote them.
            qsizetype cut = old.indexOf(u'=') + 1;
            while (cut < old.size() && isBlank(old[cut]) && old[cut] != u'\r')
                ++cut;
            setLineText(k, old.left(cut) + value);
            return;
        }
        int last = b;
        for (int i = b + 1; i < e; ++i)
            if (!trimBlanks(m_lines[i].text).isEmpty())
                last = i;
        if (last == int(m_lines.size()) - 1)
            ensureLastLineEnded();
        insertLine(last + 1, key + u'=' + value);
        return;
    }
    ensureLastLineEnded();
    insertLine(int(m_lines.size()), u'[' + section + u']');
    insertLine(int(m_lines.size()), key + u'=' + value);
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    int b, e;
    if (!findSection(section, b, e))
        return false;
    const int k = findKey(b, e, key);
    if (k < 0)
        return false;
    m_lines.removeAt(k);
    m_modified = true;
    return true;
}

bool IniFile::removeSection(const QString &section)
{
    int b, e;
    if (!findSection(section, b, e))
        return false;
    m_lines.remove(b, e - b);
    m_modified = true;
    return true;
}
