#pragma once
#include <QPair>
#include <QString>
#include <QVector>

// The mapping list: identity field key ("ADI") = control class, blank, control path.
class MappingList {
public:
    using Row = QPair<QString, QString>;
    const QVector<Row> &rows() const { return m_rows; }
    void setRows(const QVector<Row> &rows) { m_rows = rows; }
    // Value of the first row with that key (exact); empty when none.
    QString value(const QString &key) const;
    // Replaces the content with the file's lines (UTF-8, UTF-16 or Windows-1254); a line
    // without "=" is a key with an empty value. False (content kept) when the file is missing.
    bool load(const QString &path);
    // Writes one "key=value" line per row (UTF-8); EException with the reason on failure.
    void save(const QString &path) const;

private:
    QVector<Row> m_rows;
};
