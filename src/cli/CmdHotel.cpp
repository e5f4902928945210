// Hotel database commands of kovalix-cli: the reservation list and the guest-card transfer.
#include "cli/CliOperator.h"
#include "cli/Commands.h"

#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "store/DbValues.h"
#include "store/KimlikRow.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"
#include "transfer/hotel/HotelDesk.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

int usage()
{
    printError(QStringLiteral(
        "kullanım: kovalix-cli [--home KLASÖR] hotel KOMUT\n"
        "  list [--date TARİH] [--checked-in]\n"
        "  transfer KİMLİKID --person REZKISIID [--overwrite] [--yes|--no]"));
    return 2;
}

QJsonValue json(const QVariant &v)
{
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

void printList(const HotelResult &list)
{
    for (const QVariantList &row : list.rows) {
        QJsonObject o;
        for (int c = 0; c < list.columns.size(); ++c)
            o.insert(list.columns[c].toUpper(), json(row.value(c)));
        printLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
}

// The stored record as the window would show it.
GuestRecord readRecord(KimlikDatabase &db, const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok)
        throw EException(QStringLiteral("Kayıt numarası anlaşılamadı: %1").arg(idText));
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM KIMLIK WHERE KIMLIKID=?"), {id},
                          QStringLiteral("Kayıt okunamadı"));
    if (!q.next())
        throw EException(QStringLiteral("Kayıt bulunamadı: %1").arg(idText));
    const KimlikRow row = RowReader(q).read(q);
    GuestRecord g;
    for (int c = 0; c < KimlikSchema::count(); ++c)
        g.set(KimlikSchema::column(c).name, row.displayText(c, CurrentSettings().dateSeparator));
    return g;
}

}  // namespace

int cmdHotel(const QStringList &argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString sub = args.takeFirst();
    CliOperator::Answer answer = CliOperator::Answer::Ask;
    QDate date = QDate::currentDate();
    bool checkedIn = false, overwrite = false;
    QString person, id;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--yes"))
            answer = CliOperator::Answer::Yes;
        else if (a == QLatin1String("--no"))
            answer = CliOperator::Answer::No;
        else if (a == QLatin1String("--checked-in"))
            checkedIn = true;
        else if (a == QLatin1String("--overwrite"))
            overwrite = true;
        else if (a == QLatin1String("--date") && !args.isEmpty())
            date = parseDate(args.takeFirst());
        else if (a == QLatin1String("--person") && !args.isEmpty())
            person = args.takeFirst();
        else if (!a.startsWith(QLatin1String("--")) && id.isEmpty())
            id = a;
        else
            return usage();
    }
    CliOperator op(answer);
    op.echoStatus = true;
    LoadStartupConfiguration();
    const QString connection = CurrentSettings().hotelConnectionString;
    if (connection.trimmed().isEmpty())
        throw EException(QStringLiteral("Otel veritabanı tanımlanmamış ([Otel Veritabani] ConnectionStr boş)."));
    SqlHotelDb db(connection);
    HotelDesk desk(db, HotelOptions::fromSettings());

    if (sub == QLatin1String("list")) {
        if (!id.isEmpty() || !person.isEmpty())
            return usage();
        desk.readList(date, checkedIn);
        printList(desk.list());
        return 0;
    }
    if (sub != QLatin1String("transfer") || id.isEmpty() || person.isEmpty())
        return usage();
    bool ok = false;
    const qint64 personId = person.toLongLong(&ok);
    if (!ok)
        throw EException(QStringLiteral("Rezervasyon kişisi numarası anlaşılamadı: %1").arg(person));
    StoreContext store;
    desk.record = readRecord(store.db, id);
    desk.countTransfer = [&] {
        store.db.exec(QStringLiteral("UPDATE KIMLIK SET AKTARILDI=COALESCE(AKTARILDI,0)+1 WHERE KIMLIKID=?"),
                      {desk.record.id()}, QStringLiteral("Aktarım sayısı yazılamadı"));
    };
    // The person is looked up in the list of its own arrival date.
    const HotelResult where = db.exec(QStringLiteral("SELECT RES.CITARIHI, RES.DURUM FROM REZKISI INNER JOIN RES ON "
                                                     "RES.KNO=REZKISI.KNO WHERE REZKISI.REZKISIID=?"),
                                      {personId}, QStringLiteral("Rezervasyon kişisi okunamadı"));
    if (where.rows.isEmpty())
        throw EException(QStringLiteral("Rezervasyon kişisi bulunamadı: %1").arg(person));
    const QDateTime arrival = DbValues::fromDb(ColumnKind::DateTime, where.rows[0].value(0)).toDateTime();
    desk.readList(arrival.date(), where.rows[0].value(1).toString() == QLatin1String("I"));
    int row = -1;
    for (int r = 0; r < desk.list().rows.size(); ++r)
        if (desk.list().value(r, QStringLiteral("REZKISIID")).toLongLong() == personId)
            row = r;
    if (row < 0)
        throw EException(QStringLiteral("Rezervasyon kişisi %1 otel listesinde yok.").arg(person));
    desk.setCurrent(row);
    desk.transfer(overwrite);
    return 0;
}
