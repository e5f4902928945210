#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <sys/stat.h>
#include <time.h>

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

QString decodeWith(IniFile::Encoding enc, QByteArrayView bytes)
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
        return d.isValid() ? QString(d(bytes)) : QString::fromLatin1(bytes.data(), bytes.size());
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
    ini.m_source = bytes;  // shared, not copied
    const char *d = bytes.constData();
    const qsizetype begin = ini.m_bom.size(), size = bytes.size();
    const bool wide = ini.m_encoding == Encoding::Utf16LE || ini.m_encoding == Encoding::Utf16BE;
    const int unit = wide ? 2 : 1;
    const int low = ini.m_encoding == Encoding::Utf16BE ? 1 : 0;  // the byte holding ASCII
    auto isUnit = [&](qsizetype at, char c) {
        return !wide ? d[at] == c : (d[at + low] == c && d[at + 1 - low] == 0);
    };
    qsizetype start = begin;
    // Whole units only; an odd trailing byte of UTF-16 stays in the last line.
    const qsizetype last = begin + (size - begin) / unit * unit;
    for (qsizetype at = begin; at < last; at += unit) {
        if (!isUnit(at, '\n'))
            continue;
        Line l;
        l.off = start;
        l.len = at + unit - start;
        l.eol = 1;
        l.eolBytes = quint8(unit);
        if (at - unit >= start && isUnit(at - unit, '\r')) {
            l.eol = 2;
            l.eolBytes = quint8(2 * unit);
        }
        l.kind = ini.kindOf(QByteArrayView(d + l.off, l.len - l.eolBytes));
        ini.m_lines << l;
        start = at + unit;
    }
    if (start < size) {
        // Last line without terminator.
        Line l;
        l.off = start;
        l.len = size - start;
        l.kind = ini.kindOf(QByteArrayView(d + l.off, l.len));
        ini.m_lines << l;
    }
    return ini;
}

QByteArray IniFile::toBytes() const
{
    qsizetype total = m_bom.size();
    for (const Line &l : m_lines)
        total += l.own.isNull() ? l.len : l.own.size();
    QByteArray out;
    out.reserve(total);
    out += m_bom;
    for (const Line &l : m_lines)
        out += bytesOf(l);
    return out;
}

QByteArrayView IniFile::bytesOf(const Line &l) const
{
    if (!l.own.isNull())
        return QByteArrayView(l.own);
    return QByteArrayView(m_source.constData() + l.off, l.len);
}

QString IniFile::textOf(int index) const
{
    const Line &l = m_lines[index];
    return decodeWith(m_encoding, bytesOf(l).chopped(l.eolBytes));
}

QString IniFile::eolText(const Line &l)
{
    return l.eol == 2 ? QStringLiteral("\r\n") : l.eol == 1 ? QStringLiteral("\n") : QString();
}

void IniFile::setOwnBytes(Line &l, const QString &text, const QString &eol) const
{
    l.own = encode(text + eol);
    l.off = 0;  // an empty result must not fall back on the file's bytes
    l.len = 0;
    l.eol = eol == QLatin1String("\r\n") ? 2 : eol.isEmpty() ? 0 : 1;
    l.eolBytes = quint8(encode(eol).size());
    l.changed = true;
}

quint8 IniFile::kindOf(QByteArrayView bytes) const
{
    if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE)
        return quint8(parse(decodeWith(m_encoding, bytes)).kind);
    // In UTF-8 and Windows-1254 the characters that decide a line's kind are single ASCII
    // bytes that no other letter contains: no need to decode.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    qsizetype b = 0, e = bytes.size();
    while (b < e && blank(bytes[b]))
        ++b;
    while (e > b && blank(bytes[e - 1]))
        --e;
    const QByteArrayView t = bytes.sliced(b, e - b);
    if (t.startsWith('[') && t.lastIndexOf(']') > 0)
        return quint8(Kind::Section);
    if (t.startsWith(';'))
        return quint8(Kind::Other);
    const qsizetype eq = bytes.indexOf('=');
    if (eq < 0)
        return quint8(Kind::Other);
    for (qsizetype i = 0; i < eq; ++i)
        if (!blank(bytes[i]))
            return quint8(Kind::Key);
    return quint8(Kind::Other);
}

namespace {

// What identifies one version of a file without reading it.
struct FileStamp {
    quint64 dev = 0, ino = 0;
    qint64 size = -1, mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp &) const = default;
};

bool stampOf(const QString &path, FileStamp &out)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    out.dev = quint64(st.st_dev);
    out.ino = quint64(st.st_ino);
    out.size = qint64(st.st_size);
    out.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

// The settings files as last read or written by this process: a command reads a file once,
// however many keys it asks for. A file changed since (by another process or by hand) has
// another stamp and is read again; one changed within the clock's resolution of the last
// look is compared byte for byte, as its stamp may not have moved.
struct CachedIni {
    FileStamp stamp;
    IniFile ini;
    QByteArray bytes;  // kept only while the stamp is too fresh to trust
    qint64 seenNs = 0;
};

QMutex g_cacheMutex;
QHash<QString, CachedIni> &cache()
{
    static QHash<QString, CachedIni> c;
    return c;
}

constexpr qint64 kStampSlackNs = 100000000;  // file-system clocks tick in milliseconds

qint64 nowNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void remember(const QString &path, const IniFile &ini, const QByteArray &bytes)
{
    FileStamp st;
    if (!stampOf(path, st)) {
        cache().remove(path);
        return;
    }
    CachedIni c;
    c.stamp = st;
    c.ini = ini;
    c.seenNs = nowNs();
    if (c.seenNs - st.mtimeNs < kStampSlackNs || c.seenNs - st.ctimeNs < kStampSlackNs)
        c.bytes = bytes;
    cache().insert(path, c);
}

}  // namespace

bool IniFile::load(const QString &pathIn, IniFile &out, QString *error)
{
    const QString path = QFileInfo(pathIn).absoluteFilePath();
    QMutexLocker lock(&g_cacheMutex);
    FileStamp st;
    const auto hit = cache().constFind(path);
    const bool known = hit != cache().cend() && stampOf(path, st) && st == hit->stamp;
    if (known && hit->bytes.isNull()) {
        out = hit->ini;
        return true;
    }
    QFile f(path);
    if (!f.exists()) {
        cache().remove(path);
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
    if (known && hit->bytes == bytes) {
        out = hit->ini;
        // Unchanged long enough for any change to move the stamp: trusted from now on.
        const qint64 now = nowNs();
        if (now - st.mtimeNs >= kStampSlackNs && now - st.ctimeNs >= kStampSlackNs)
            cache()[path].bytes = QByteArray();
        return true;
    }
    out = fromBytes(bytes);
    out.buildIndex();  // once, shared by every copy the cache hands out
    remember(path, out, bytes);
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
    IniFile saved = *this;
    saved.m_modified = false;
    if (!saved.m_indexed)
        saved.buildIndex();
    QMutexLocker lock(&g_cacheMutex);
    remember(QFileInfo(path).absoluteFilePath(), saved, bytes);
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

QString IniFile::fold(const QString &name) { return trimBlanks(name).toCaseFolded(); }

void IniFile::dropIndex()
{
    m_indexed = false;
    m_headers.clear();
    m_sectionAt.clear();
    m_keys.clear();
}

void IniFile::buildIndex() const
{
    m_headers.clear();
    m_sectionAt.clear();
    m_keys.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != quint8(Kind::Section))
            continue;
        m_headers << i;
        const QString name = parse(textOf(i)).name.toCaseFolded();
        if (!m_sectionAt.contains(name))
            m_sectionAt.insert(name, i);
    }
    m_indexed = true;
}

const QHash<QString, int> &IniFile::keysOf(int sectionBegin, int sectionEnd) const
{
    const QString section = parse(textOf(sectionBegin)).name.toCaseFolded();
    auto it = m_keys.find(section);
    if (it != m_keys.end())
        return *it;
    QHash<QString, int> keys;
    for (int i = sectionBegin + 1; i < sectionEnd; ++i) {
        if (m_lines[i].kind != quint8(Kind::Key))
            continue;
        const QString k = parse(textOf(i)).name.toCaseFolded();
        if (!keys.contains(k))
            keys.insert(k, i);
    }
    return *m_keys.insert(section, keys);
}

void IniFile::shiftIndex(int from)
{
    if (!m_indexed)
        return;
    for (int &h : m_headers)
        if (h >= from)
            ++h;
    for (auto it = m_sectionAt.begin(); it != m_sectionAt.end(); ++it)
        if (*it >= from)
            ++*it;
    for (auto s = m_keys.begin(); s != m_keys.end(); ++s)
        for (auto it = s->begin(); it != s->end(); ++it)
            if (*it >= from)
                ++*it;
}

bool IniFile::findSection(const QString &section, int &begin, int &end) const
{
    if (!m_indexed)
        buildIndex();
    begin = m_sectionAt.value(fold(section), -1);
    end = int(m_lines.size());
    if (begin < 0)
        return false;
    const auto next = std::upper_bound(m_headers.cbegin(), m_headers.cend(), begin);
    if (next != m_headers.cend())
        end = *next;
    return true;
}

int IniFile::findKey(int sectionBegin, int sectionEnd, const QString &key) const
{
    const int k = keysOf(sectionBegin, sectionEnd).value(fold(key), -1);
    return k > sectionBegin && k < sectionEnd ? k : -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    int b, e;
    if (!findSection(section, b, e))
        return std::nullopt;
    const int k = findKey(b, e, key);
    if (k < 0)
        return std::nullopt;
    return parse(textOf(k)).value;
}

bool IniFile::hasSection(const QString &section) const
{
    int b, e;
    return findSection(section, b, e);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == quint8(Kind::Section))
            out << parse(textOf(i)).name;
    return out;
}

QList<IniFile::Entry> IniFile::entries(const QString &section) const
{
    QList<Entry> out;
    int b, e;
    if (!findSection(section, b, e))
        return out;
    for (int i = b + 1; i < e; ++i) {
        if (m_lines[i].kind != quint8(Kind::Key))
            continue;
        const Parsed p = parse(textOf(i));
        out.append({p.name, p.value});
    }
    return out;
}

QString IniFile::newLineEnding() const
{
    for (const Line &l : m_lines)
        if (l.eol != 0)
            return eolText(l);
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
    QStringList texts;
    texts.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i)
        texts << textOf(i);  // in the old encoding
    m_encoding = Encoding::Utf8;
    m_bom.clear();
    for (int i = 0; i < m_lines.size(); ++i)
        setOwnBytes(m_lines[i], texts[i], eolText(m_lines[i]));
    m_modified = true;
}

void IniFile::ensureLastLineEnded()
{
    if (m_lines.isEmpty() || m_lines.last().eol != 0)
        return;
    const QString eol = newLineEnding();
    Line &l = m_lines.last();
    const QByteArray end = encode(eol);
    l.own = bytesOf(l).toByteArray() + end;  // the line's own bytes stay as they were
    l.eol = eol == QLatin1String("\r\n") ? 2 : 1;
    l.eolBytes = quint8(end.size());
    m_modified = true;
}

void IniFile::setLineText(int index, const QString &text)
{
    if (!canEncode(text))
        switchToUtf8();
    const Parsed before = parse(textOf(index));
    Line &l = m_lines[index];
    setOwnBytes(l, text, eolText(l));
    const Parsed after = parse(text);
    l.kind = quint8(after.kind);
    if (after.kind != before.kind || after.name.toCaseFolded() != before.name.toCaseFolded())
        dropIndex();
    m_modified = true;
}

void IniFile::insertLine(int index, const QString &text)
{
    if (!canEncode(text))
        switchToUtf8();
    Line l;
    setOwnBytes(l, text, newLineEnding());
    const Parsed parsed = parse(text);
    l.kind = quint8(parsed.kind);
    m_lines.insert(index, l);
    m_modified = true;
    if (!m_indexed)
        return;
    if (l.kind == quint8(Kind::Section)) {
        dropIndex();  // a new section: rare, rebuilt at the next look-up
        return;
    }
    shiftIndex(index);
    if (l.kind != quint8(Kind::Key))
        return;
    // The section the line went into: the last header before it.
    const auto after = std::lower_bound(m_headers.cbegin(), m_headers.cend(), index);
    if (after == m_headers.cbegin())
        return;
    const int header = *(after - 1);
    const QString section = parse(textOf(header)).name.toCaseFolded();
    if (m_sectionAt.value(section, -1) != header)
        return;
    const auto keys = m_keys.find(section);
    if (keys == m_keys.end())
        return;  // its keys are gathered when first asked for
    const QString k = parsed.name.toCaseFolded();
    const auto it = keys->find(k);
    if (it == keys->end() || *it > index)
        keys->insert(k, index);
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
            const QString old = textOf(k);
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
            if (m_lines[i].kind != quint8(Kind::Other) || !trimBlanks(textOf(i)).isEmpty())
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
    dropIndex();
    return true;
}

bool IniFile::removeSection(const QString &section)
{
    int b, e;
    if (!findSection(section, b, e))
        return false;
    m_lines.remove(b, e - b);
    m_modified = true;
    dropIndex();
    return true;
}
