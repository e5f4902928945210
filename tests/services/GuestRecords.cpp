#include "GuestRecords.h"

#include "store/Database.h"
#include "store/DbValues.h"
#include "store/KimlikSchema.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace GuestRecords {
QVariantMap values(int i)
{
    static const char *const first[] = {"ŞÜKRÜ", "Çiğdem", "İSMAİL", "Gülşen", "Ödül", "John"};
    static const char *const last[] = {"ÇAĞLAYAN", "Yıldız", "ÖZTÜRK", "Işık", "Ağaoğlu", "O'Brien <b>"};
    QVariantMap v;
    v["ADI"] = QString::fromUtf8(first[i % 6]);
    v["SOYADI"] = QString::fromUtf8(last[i % 6]) + (i >= 6 ? QString::number(i) : QString());
    v["TCNO"] = QString::number(10000000000LL + qint64(i) * 7919);
    v["SERI"] = QStringLiteral("A%1").arg(i % 100, 2, 10, QLatin1Char('0'));
    v["BABAADI"] = QStringLiteral("Hüseyin");
    v["ANAADI"] = QStringLiteral("Gülizar");
    v["DOGUMYERI"] = QStringLiteral("IĞDIR");
    v["DOGUMTARIHI"] = QDateTime(QDate(1980, 3, 14).addDays(i), QTime(0, 0));
    v["BELGETIPI"] = i % 2 ? QStringLiteral("PASAPORT") : QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
    v["PASS_NO"] = QStringLiteral("U%1").arg(1234567 + i);
    v["PASS_UYRUK"] = QStringLiteral("TUR");
    v["ODANO"] = QString::number(100 + i % 400);
    v["EMAIL"] = QStringLiteral("misafir%1@example.com").arg(i);
    v["ADRES"] = QStringLiteral("Şehit Öğretmen Cad. No:%1 Üsküdar/İstanbul").arg(i);
    v["KAYITZAMANI"] = QDateTime(QDate::currentDate(), QTime(9, 30));
    v["TARIH"] = QDateTime(QDate::currentDate(), QTime(0, 0));
    v["SILINDI"] = false;
    v["AKTARILDI"] = qint64(0);
    return v;
}

qint64 insert(KimlikDatabase &db, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList binds;
    const Dialect d = db.connection().dialect();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int c = KimlikSchema::indexOf(it.key());
        cols << it.key();
        marks << QStringLiteral("?");
        binds << DbValues::toDb(d, KimlikSchema::column(c).kind, it.value());
    }
    QSqlQuery q = db.exec(QStringLiteral("INSERT INTO KIMLIK (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), binds);
    return q.lastInsertId().toLongLong();
}

void insertMany(KimlikDatabase &db, int n)
{
    KimlikDatabase::Transaction tx(db);
    for (int i = 0; i < n; ++i)
        insert(db, values(i));
    tx.commit();
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QString();
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    t.replace(QChar(0xA0), QLatin1Char(' '));
    return t.simplified();
}

int pdfImageCount(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int n = 0;
    // Two heading lines; then one per picture. Pictures of one pixel are the blanks of empty places.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() > 4 && !(f[3] == QLatin1String("1") && f[4] == QLatin1String("1")))
            ++n;
    }
    return n;
}

QString firstPagePicture(const QString &pdf, const QString &outBase)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, outBase});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QFile::exists(outBase + QStringLiteral(".png")) ? outBase + QStringLiteral(".png") : QString();
}
}  // namespace GuestRecords
