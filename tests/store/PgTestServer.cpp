#include "PgTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct State {
    bool loaded = false;
    bool own = false;
    QString infoFile;
    QString why;
    int port = 0;
    int counter = 0;
};
State &state()
{
    static State s;
    return s;
}

void runScript(const QString &cmd, const QString &info)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(KOVALIX_PG_SCRIPT), cmd, info});
    p.waitForFinished(120000);
}

void parse(State &s)
{
    QFile f(s.infoFile);
    if (!f.open(QIODevice::ReadOnly)) {
        s.why = QStringLiteral("the PostgreSQL fixture wrote no info file");
        return;
    }
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("unavailable:"))
            s.why = QString::fromUtf8(line.mid(12)).trimmed();
        else if (line.startsWith("port="))
            s.port = line.mid(5).toInt();
    }
    if (s.why.isEmpty() && s.port == 0)
        s.why = QStringLiteral("no port in the PostgreSQL info file");
}

void load()
{
    State &s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    s.infoFile = qEnvironmentVariable("KOVALIX_PGTEST_INFO");
    if (s.infoFile.isEmpty()) {
        // Run by hand: a server of our own, stopped at exit.
        static QTemporaryDir dir;
        s.infoFile = dir.filePath(QStringLiteral("pg.info"));
        s.own = true;
        runScript(QStringLiteral("start"), s.infoFile);
    }
    parse(s);
}

class StopOwnServer : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (state().own)
            runScript(QStringLiteral("stop"), state().infoFile);
    }
};
[[maybe_unused]] ::testing::Environment *const g_stop = ::testing::AddGlobalTestEnvironment(new StopOwnServer);

}  // namespace

namespace PgTestServer {

QString unavailable()
{
    load();
    return state().why;
}

int port()
{
    load();
    return state().port;
}

QString connectionString(const QString &database)
{
    return QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=%2;User ID=postgres;")
        .arg(port())
        .arg(database);
}

QString newDatabase()
{
    load();
    State &s = state();
    const QString name = QStringLiteral("kovalix_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++s.counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg_admin"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(s.port);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(QStringLiteral("postgres"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE DATABASE ") + name)) << q.lastError().text().toStdString();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg_admin"));
    return connectionString(name);
}

}  // namespace PgTestServer
