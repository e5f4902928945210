#include "store/ConnectionString.h"

#include "config/AppHome.h"
#include "config/EException.h"

#include <QDir>
#include <QFileInfo>

QString dialectName(Dialect d)
{
    switch (d) {
    case Dialect::SQLite:
        return QStringLiteral("SQLite");
    case Dialect::PostgreSQL:
        return QStringLiteral("PostgreSQL");
    case Dialect::SqlServer:
        return QStringLiteral("SQL Server");
    }
    return QString();
}

namespace {

bool isPasswordKey(const QString &k)
{
    const QString l = k.toLower();
    return l == QLatin1String("password") || l == QLatin1String("pwd");
}

}  // namespace

QVector<QPair<QString, QString>> ConnectionString::split(const QString &text)
{
    QVector<QPair<QString, QString>> out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        // key up to '='
        int eq = int(text.indexOf(QLatin1Char('='), i));
        int semi = int(text.indexOf(QLatin1Char(';'), i));
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // a piece without '=': skip it
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            // quoted value; a doubled quote stands for one
            const QChar q = text[i++];
            while (i < n) {
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) {
                        value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != QLatin1Char(';'))
                ++i;
        } else {
            const int end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        if (i < n && text[i] == QLatin1Char(';'))
            ++i;
        if (!key.isEmpty())
            out.append({key, value});
    }
    return out;
}

QString ConnectionString::defaultIdentity()
{
    return QStringLiteral("Provider=SQLite;Data Source=") + AppHome::path(QStringLiteral("DB/KIMLIK.db"))
           + QStringLiteral(";");
}

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString c;
    c.m_text = text;
    c.m_pairs = split(text);
    if (c.m_pairs.isEmpty())
        throw EException(QStringLiteral("Veritabanı bağlantı cümlesi boş veya okunamadı."));

    const QString provider = c.value({"Provider"}).toLower();
    const QString source = c.value({"Data Source", "DataSource", "DBQ"});
    const bool accessFile = source.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)
                            || source.endsWith(QLatin1String(".accdb"), Qt::CaseInsensitive);
    if (provider.contains(QLatin1String("jet")) || provider.contains(QLatin1String("ace.oledb"))
        || (provider.isEmpty() && accessFile)) {
        throw EException(
            QStringLiteral("Access veritabanı (Microsoft Jet) bu sistemde açılamaz: %1\n"
                           "Lütfen \"Kimlik Veritabani\" bağlantısını SQLite, PostgreSQL veya "
                           "SQL Server olarak ayarlayınız; eski kayıtlar \"Veritabanı Aktar\" ile "
                           "bir Windows bilgisayarından aktarılabilir.")
                .arg(source));
    }
    if (provider.startsWith(QLatin1String("sqlite"))) {
        c.m_dialect = Dialect::SQLite;
    } else if (provider.contains(QLatin1String("postgres")) || provider.contains(QLatin1String("pgsql"))
               || provider.contains(QLatin1String("npgsql")) || provider.startsWith(QLatin1String("pgnp"))) {
        c.m_dialect = Dialect::PostgreSQL;
    } else if (provider.startsWith(QLatin1String("sqloledb")) || provider.startsWith(QLatin1String("sqlncli"))
               || provider.startsWith(QLatin1String("msoledbsql")) || provider.contains(QLatin1String("sql server"))
               || provider == QLatin1String("sqlserver") || provider == QLatin1String("mssql")) {
        c.m_dialect = Dialect::SqlServer;
    } else if (provider.isEmpty() && !c.value({"Driver"}).isEmpty()) {
        c.m_dialect = c.value({"Driver"}).contains(QLatin1String("postgres"), Qt::CaseInsensitive)
                          ? Dialect::PostgreSQL
                          : Dialect::SqlServer;
    } else if (provider.isEmpty()) {
        throw EException(QStringLiteral("Veritabanı bağlantı cümlesinde \"Provider\" belirtilmemiş "
                                        "(SQLite, PostgreSQL veya SQLOLEDB olmalı)."));
    } else {
        throw EException(QStringLiteral("Tanınmayan veritabanı sağlayıcısı: %1 "
                                        "(SQLite, PostgreSQL veya SQL Server kullanılabilir).")
                             .arg(c.value({"Provider"})));
    }
    return c;
}

QString ConnectionString::value(std::initializer_list<const char *> keys) const
{
    for (const char *k : keys) {
        const QString key = QString::fromLatin1(k);
        for (const auto &p : m_pairs)
            if (p.first.compare(key, Qt::CaseInsensitive) == 0 && !p.second.isEmpty())
                return p.second;
    }
    return QString();
}

QString ConnectionString::sqliteFile() const
{
    QString f = value({"Data Source", "DataSource", "Database", "Filename"});
    if (f.isEmpty())
        return f;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(f).isRelative())
        f = AppHome::path(f);
    return QDir::cleanPath(f);
}

int ConnectionString::busyTimeoutMs() const
{
    bool ok = false;
    const int v = value({"Busy Timeout", "BusyTimeout"}).toInt(&ok);
    return ok && v >= 0 ? v : 5000;
}

QString ConnectionString::host() const
{
    QString h = value({"Host", "Server", "Data Source", "Address", "Addr"});
    // "host,port" as SQL Server writes it
    const int comma = int(h.indexOf(QLatin1Char(',')));
    if (comma >= 0)
        h = h.left(comma);
    return h.trimmed();
}

int ConnectionString::port() const
{
    bool ok = false;
    int p = value({"Port"}).toInt(&ok);
    if (ok)
        return p;
    const QString h = value({"Host", "Server", "Data Source", "Address", "Addr"});
    const int comma = int(h.indexOf(QLatin1Char(',')));
    if (comma >= 0) {
        p = h.mid(comma + 1).trimmed().toInt(&ok);
        if (ok)
            return p;
    }
    return 0;
}

QString ConnectionString::database() const
{
    return value({"Database", "Initial Catalog", "DBName"});
}

QString ConnectionString::user() const
{
    return value({"User ID", "UID", "User", "Username", "User Name"});
}

QString ConnectionString::password() const { return value({"Password", "PWD"}); }

namespace {
// ODBC attribute value in braces; a closing brace inside is doubled, so no value can end the
// attribute early or add one of its own.
QString braced(const QString &v)
{
    QString e = v;
    e.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + e + QLatin1Char('}');
}
}  // namespace

QString ConnectionString::odbcString() const
{
    QString driver = value({"Driver"});
    if (driver.startsWith(QLatin1Char('{')) && driver.endsWith(QLatin1Char('}')))
        driver = driver.mid(1, driver.size() - 2);
    if (driver.isEmpty())
        driver = QStringLiteral("FreeTDS");
    QStringList parts;
    parts << QStringLiteral("DRIVER=") + braced(driver);
    parts << QStringLiteral("SERVER=") + braced(host());
    const int p = port();
    if (p > 0)
        parts << QStringLiteral("PORT=") + braced(QString::number(p));
    if (!database().isEmpty())
        parts << QStringLiteral("DATABASE=") + braced(database());
    if (!user().isEmpty())
        parts << QStringLiteral("UID=") + braced(user());
    if (!password().isEmpty())
        parts << QStringLiteral("PWD=") + braced(password());
    const QString tds = value({"TDS_Version", "TDS Version"});
    parts << QStringLiteral("TDS_Version=") + braced(tds.isEmpty() ? QStringLiteral("7.4") : tds);
    parts << QStringLiteral("ClientCharset=") + braced(QStringLiteral("UTF-8"));
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString ConnectionString::redacted() const
{
    QStringList parts;
    for (const auto &p : m_pairs)
        parts << p.first + QLatin1Char('=') + (isPasswordKey(p.first) ? QStringLiteral("***") : p.second);
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}
