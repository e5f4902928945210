#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One INI file in memory, read and changed the way the Windows profile functions do it, and
// written back so that every line we did not touch keeps its bytes.
//
// Matching: section and key names are compared ignoring letter case (Qt's Unicode case
// folding, so "İ" and "i" differ as in QString::compare) and ignoring blanks around them;
// blanks inside a name count ("A  B" is not "A B"). The first section of a name is the only
// one used, and in it the first key of a name.
//
// Lines: "[name]" (after leading blanks) opens a section; a line starting with ';' is a
// comment; any other line with "=" is a key: the name is the text before the first "=",
// the value the text after it, both without surrounding blanks (spaces, tabs) as Windows
// returns them. Quotes around a value are kept. Lines without "=", comments, blank lines,
// keys before the first section and duplicates stay untouched.
//
// Encodings: UTF-16 with BOM (LE or BE), UTF-8 with or without BOM, anything else that is
// not valid UTF-8 is Windows-1254. Changes are written in the file's encoding and line
// ending. A value that Windows-1254 cannot hold turns the file into UTF-8 rather than lose
// letters.
class IniFile {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp1254 };

    struct Entry {
        QString key;    // as written in the file, without surrounding blanks
        QString value;  // without surrounding blanks
    };

    IniFile() = default;
    // Never fails: every byte sequence is some INI text.
    static IniFile fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // Reads `path`. A missing file gives an empty INI and true; an unreadable one false with
    // the reason in `error` (Turkish).
    static bool load(const QString &path, IniFile &out, QString *error = nullptr);
    // Replaces `path` atomically. Fails (false, reason in `error`) when the folder is missing,
    // the file is read-only (no owner write permission, as the Windows read-only flag) or
    // the disk is full; the old file then stays as it was.
    bool save(const QString &path, QString *error = nullptr) const;

    Encoding encoding() const { return m_encoding; }
    bool modified() const { return m_modified; }

    std::optional<QString> value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    // Replaces the first matching key's value, or appends the key after the last non-blank
    // line of the first matching section, or appends the section at the end of the file.
    // New names are written exactly as given (inner and surrounding blanks included).
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the first matching key of the first matching section; false when absent.
    bool removeKey(const QString &section, const QString &key);
    // Removes the first matching section with all its lines; false when absent.
    bool removeSection(const QString &section);

    // Section names in file order (as written, without surrounding blanks).
    QStringList sections() const;
    // The keys of the first matching section in file order.
    QList<Entry> entries(const QString &section) const;

    // Name comparison used everywhere in this file format.
    static bool sameName(const QString &a, const QString &b);

    // One line of the file (public only for the container's type information). Lines read
    // from the file are views into its bytes; only changed and new lines hold bytes of their
    // own, so a large file costs little more than its size.
    struct Line {
        qsizetype off = 0;    // where its bytes begin in the file's bytes (while `own` is null)
        qsizetype len = 0;
        QByteArray own;       // the bytes of a changed or added line
        quint8 eol = 0;       // 0 none (last line), 1 "\n", 2 "\r\n"
        quint8 eolBytes = 0;  // the terminator's length in bytes
        quint8 kind = 0;      // Kind
        bool changed = false;
    };

private:
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        QString name;   // section or key name, without surrounding blanks
        QString value;  // key value, without surrounding blanks
    };

    static Parsed parse(const QString &text);
    // Line index range [begin, end) of the first section named so; begin is the header.
    bool findSection(const QString &section, int &begin, int &end) const;
    int findKey(int sectionBegin, int sectionEnd, const QString &key) const;
    QString newLineEnding() const;
    void ensureLastLineEnded();
    void setLineText(int index, const QString &text);
    void insertLine(int index, const QString &text);
    QByteArray encode(const QString &text) const;
    bool canEncode(const QString &text) const;
    void switchToUtf8();
    QByteArrayView bytesOf(const Line &l) const;
    QString textOf(int index) const;  // decoded, without terminator
    static QString eolText(const Line &l);
    void setOwnBytes(Line &l, const QString &text, const QString &eol) const;
    quint8 kindOf(QByteArrayView bytes) const;  // bytes without terminator
    // The look-up tables: sections when first asked for, a section's keys when first asked
    // for in it. A large table nobody asks for costs no more than its bytes.
    void buildIndex() const;
    const QHash<QString, int> &keysOf(int sectionBegin, int sectionEnd) const;
    void shiftIndex(int from);  // a line was inserted at `from`
    void dropIndex();
    static QString fold(const QString &name);

    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_bom;
    QByteArray m_source;  // the file as read (BOM included); lines point into it
    QList<Line> m_lines;
    bool m_modified = false;
    mutable bool m_indexed = false;
    mutable QList<int> m_headers;            // section header lines in file order
    mutable QHash<QString, int> m_sectionAt;  // folded section name -> its first header line
    mutable QHash<QString, QHash<QString, int>> m_keys;  // folded section -> folded key -> line
};

// Lines move by memmove when one is inserted into a large file.
Q_DECLARE_TYPEINFO(IniFile::Line, Q_RELOCATABLE_TYPE);
