#include "transfer/hotel/HotelDesk.h"

#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "store/Database.h"
#include "store/DbValues.h"
#include "store/KimlikRow.h"
#include "transfer/TransferValues.h"

namespace {

const QString kCancelled = QStringLiteral("Aktarım İptal Edildi");

QString rezervasyon(const char *key, const char *def)
{
    return ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Rezervasyon"), QString::fromUtf8(key),
                       QString::fromUtf8(def));
}

}  // namespace

HotelOptions HotelOptions::fromSettings()
{
    const Settings &s = CurrentSettings();
    HotelOptions o;
    o.reservationSql = s.hotelReservationSql;
    o.checkedInSql = s.hotelCheckInSql;
    o.storedProcedure = s.hotelStoredProcedure;
    o.procedureCommand = s.hotelProcedureCommand;
    o.card.countryTakesNationality = s.countryTakesNationality;
    o.card.addressFromRegistry = s.addressFromRegistry;
    o.card.address1Column = s.guestAddress1Column;
    o.card.address2Column = s.guestAddress2Column;
    o.card.dateSeparator = s.dateSeparator;
    o.card.format = [](const QString &v) { return FormatTransferValue(v, CurrentSettings()); };
    o.rewriteNames = IsOn(rezervasyon("Profilleri açtıktan sonra rezervasyondaki MADI alanını değiştir", "1"));
    o.surnameFirst = IsOn(rezervasyon("MADI Soyad Ad Seklinde Olussun", "1"));
    return o;
}

HotelDesk::HotelDesk(HotelDb &db, HotelOptions options) : m_db(db), m_options(std::move(options)) {}

HotelResult HotelDesk::run(const QString &sql, const QVariantList &values, const QString &context)
{
    try {
        return m_db.exec(sql, values, context);
    } catch (const DbError &) {
        // A dropped connection is opened again by the next statement.
        m_db.reset();
        throw;
    }
}

HotelSql::Bound HotelDesk::listStatement(Dialect d, const QString &sql, const QDate &arrival)
{
    const QVariant date = DbValues::toDb(d, ColumnKind::DateTime, QDateTime(arrival, QTime(0, 0)));
    return HotelSql::bindPlaceholders(sql, {{QStringLiteral("@TARIH"), date, Qt::CaseSensitive}});
}

QString HotelDesk::rowText(int row, const char *column) const
{
    const QVariant v = m_list.value(row, QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

void HotelDesk::readList(const QDate &arrival, bool checkedIn, const QString &surname)
{
    m_list = HotelResult();
    m_current = -1;
    m_arrival = arrival;
    m_checkedIn = checkedIn;
    if (!arrival.isValid())
        throw EException(QStringLiteral("Lütfen geçerli bir geliş tarihi girin."));
    const HotelSql::Bound b =
        listStatement(dialect(), checkedIn ? m_options.checkedInSql : m_options.reservationSql, arrival);
    m_list = run(b.sql, b.values, QStringLiteral("Misafir listesi okunamadı"));
    if (!m_list.rows.isEmpty())
        m_current = 0;
    if (surname.isEmpty())
        return;
    for (int r = 0; r < m_list.rows.size(); ++r) {
        if (rowText(r, "SOYAD").startsWith(surname, Qt::CaseInsensitive)) {
            m_current = r;
            break;
        }
    }
}

void HotelDesk::reread(const QVariant &rezkisiId, int fallbackRow)
{
    try {
        readList(m_arrival, m_checkedIn);
    } catch (const EException &e) {
        currentOperator().showError(e.message());
        return;
    }
    if (rezkisiId.isValid()) {
        for (int r = 0; r < m_list.rows.size(); ++r)
            if (m_list.value(r, QStringLiteral("REZKISIID")).toLongLong() == rezkisiId.toLongLong()) {
                m_current = r;
                return;
            }
    } else if (fallbackRow >= 0 && fallbackRow < m_list.rows.size()) {
        m_current = fallbackRow;
    }
}

void HotelDesk::transfer(bool overwrite)
{
    if (m_current < 0 || m_current >= m_list.rows.size())
        throw EException(QStringLiteral("Lütfen aktarılacak kaydı seçin."));
    if (m_options.storedProcedure)
        callProcedure(m_current);
    else
        writeCard(m_current, overwrite);
}

void HotelDesk::callProcedure(int row)
{
    const QString name = rowText(row, "AD") + QLatin1Char(' ') + rowText(row, "SOYAD");
    if (!AskYesNo(name + QStringLiteral(" ait misafir kartı yaratılıp kimlik bilgileri aktarılacak ?")))
        throw EException(kCancelled);
    const HotelSql::Bound b = HotelSql::bindPlaceholders(
        m_options.procedureCommand,
        {{QStringLiteral("@REZKISIID"), m_list.value(row, QStringLiteral("REZKISIID")).toLongLong(), Qt::CaseInsensitive},
         {QStringLiteral("@KIMLIKID"), record.id(), Qt::CaseInsensitive}});
    run(b.sql, b.values, QStringLiteral("Stored procedure çalıştırılamadı"));
    reread(QVariant(), row);
}

void HotelDesk::writeCard(int row, bool overwrite)
{
    const QVariant kno = m_list.value(row, QStringLiteral("KNO"));
    const QVariant rezkisiId = m_list.value(row, QStringLiteral("REZKISIID"));
    const QString name = rowText(row, "AD") + QLatin1Char(' ') + rowText(row, "SOYAD");

    // The person as the database holds it now: another desk may have removed it, or given it
    // a card, since the list was read.
    const HotelResult person = run(HotelSql::personById(), {rezkisiId.toLongLong()},
                                   QStringLiteral("Rezervasyon kişisi okunamadı"));
    if (person.rows.isEmpty()) {
        reread(QVariant(), row);
        throw EException(QStringLiteral("%1 rezervasyonda artık yok; başka bir kullanıcı silmiş olabilir. "
                                        "Liste yenilendi.")
                             .arg(name));
    }
    const qint64 mid = person.value(0, QStringLiteral("MID")).toLongLong();

    const HotelResult found = run(HotelSql::cardById(), {mid}, QStringLiteral("Misafir kartı okunamadı"));
    const bool existing = mid != 0 && !found.rows.isEmpty();
    if (existing) {
        if (!AskYesNo(name + QStringLiteral(" ait misafir kartı bulundu ; Kimlik Bilgilieri Üzerine yazılacak ?")))
            throw EException(kCancelled);
    } else if (!AskYesNo(name + QStringLiteral(" ait misafir kartı yaratılıp kimlik bilgileri aktarılacak ?"))) {
        throw EException(kCancelled);
    }
    GuestCard card(found, existing ? 0 : -1);
    CardRules rules = m_options.card;
    rules.overwrite = overwrite;
    card.apply(record, rules);

    // The width question comes before the number is taken, so that no number is lost to it.
    const int width = card.width(QStringLiteral("KIMLIKON"));
    if (width > 0 && width < record.text(QStringLiteral("ONYUZ")).size()
        && AskYesNo(QStringLiteral("Misafir Tablosunda KIMLIKON alanı kısa geldi ;uzunluğu artırılsın mı  ? "))) {
        for (const QString &sql : HotelSql::widenImageColumns(dialect()))
            run(sql, {}, QStringLiteral("Misafir tablosu değiştirilemedi"));
        throw EException(QStringLiteral("Misafir Tablosu Update Edildi Aktarma İşlemini Tekrar Deneyiniz"));
    }

    qint64 cardNo = mid;
    if (!existing) {
        // After the operator's last answer: one statement advances the counter and returns
        // the number it held, so no lock waits on a question.
        const HotelResult n = run(HotelSql::takeCardNumber(dialect()), {}, QStringLiteral("Misafir kart numarası alınamadı"));
        if (n.rows.isEmpty())
            throw EException(QStringLiteral("SAYACLAR tablosunda MISAFIR sayacı yok; misafir kartı numarası alınamadı."));
        cardNo = n.rows[0].value(0).toLongLong();
        card.set(QStringLiteral("MID"), cardNo);
    }

    const QStringList changed = card.changedColumns();
    writeAudit(card);
    if (!existing) {
        run(HotelSql::insertRow(dialect(), QStringLiteral("MISAFIR"), changed), card.boundValues(dialect(), changed),
            QStringLiteral("Misafir kartı yazılamadı"));
    } else if (!changed.isEmpty()) {
        const int key = card.indexOf(QStringLiteral("MID"));
        QVariantList values = card.boundValues(dialect(), changed);
        values << cardNo;
        run(HotelSql::updateRow(dialect(), QStringLiteral("MISAFIR"), changed, card.columnName(key)), values,
            QStringLiteral("Misafir kartı yazılamadı"));
    }

    const auto f = [&](const QString &v) { return m_options.card.format ? m_options.card.format(v) : v; };
    const int age = GuestAge(ParseShortDate(record.text(QStringLiteral("DOGUMTARIHI")), m_options.card.dateSeparator),
                             now().date());
    const HotelResult linked = run(HotelSql::linkPerson(),
                                   {cardNo, f(record.text(QStringLiteral("ADI"))),
                                    f(record.text(QStringLiteral("SOYADI"))), age, rezkisiId.toLongLong()},
                                   QStringLiteral("Rezervasyon kişisi güncellenemedi"));
    if (linked.affected == 0)
        throw EException(QStringLiteral("Misafir kartı %1 yazıldı, ama %2 rezervasyonda artık yok; "
                                        "başka bir kullanıcı silmiş olabilir.")
                             .arg(cardNo)
                             .arg(name));
    if (m_options.rewriteNames)
        rewriteReservationNames(kno);
    reread(rezkisiId, row);
    if (countTransfer)
        countTransfer();
    currentOperator().showMessage(QStringLiteral("Profil Bilgileri Aktarıldı"));
}

void HotelDesk::writeAudit(const GuestCard &card)
{
    const std::optional<AuditRow> a = card.audit();
    if (!a)
        return;
    try {
        const HotelResult shape = run(HotelSql::tableShape(QStringLiteral("LOG")), {}, QStringLiteral("LOG tablosu okunamadı"));
        QStringList columns;
        for (const char *c : {"TARIH", "SAAT", "USER", "ISLEM", "TABLE", "KAYITNO", "DEGISIKLIK", "ICERIK1"}) {
            const int i = shape.column(QLatin1String(c));
            if (i < 0)
                throw EException(QStringLiteral("LOG tablosunda %1 alanı yok").arg(QLatin1String(c)));
            columns << shape.columns[i];
        }
        const QDateTime t = now();
        run(HotelSql::insertRow(dialect(), QStringLiteral("LOG"), columns),
            {DbValues::toDb(dialect(), ColumnKind::DateTime, QDateTime(t.date(), QTime(0, 0))),
             t.time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("S"), a->operation, QStringLiteral("MISAFIR"),
             a->recordNo, a->summary, a->content},
            QStringLiteral("LOG"));
    } catch (const DbError &e) {
        currentOperator().showMessage(QStringLiteral("Log Kaydedilemedi; ") + e.nativeText());
    } catch (const EException &e) {
        currentOperator().showMessage(QStringLiteral("Log Kaydedilemedi; ") + e.message());
    }
}

void HotelDesk::rewriteReservationNames(const QVariant &kno)
{
    const auto f = [&](const QString &v) { return m_options.card.format ? m_options.card.format(v) : v; };
    const HotelResult persons = run(HotelSql::personsOfReservation(), {kno.toLongLong()},
                                    QStringLiteral("Rezervasyon kişileri okunamadı"));
    QStringList names;
    for (int r = 0; r < persons.rows.size(); ++r) {
        const QString ad = f(persons.value(r, QStringLiteral("AD")).toString());
        const QString soyad = f(persons.value(r, QStringLiteral("SOYAD")).toString());
        names << (m_options.surnameFirst ? soyad + QLatin1Char(' ') + ad : ad + QLatin1Char(' ') + soyad);
    }
    const QString text = names.join(QStringLiteral(" / "));
    if (!text.isEmpty())
        run(HotelSql::setReservationNames(), {text, kno.toLongLong()}, QStringLiteral("Rezervasyon adı güncellenemedi"));
}

void HotelDesk::checkIn()
{
    if (m_list.rows.isEmpty())
        return;
    if (m_current < 0 || m_current >= m_list.rows.size())
        throw EException(QStringLiteral("Lütfen aktarılacak kaydı seçin."));
    const int row = m_current;
    if (rowText(row, "ODANO").trimmed().isEmpty())
        throw EException(QStringLiteral("Oda Tanımlı Olmadığı İçin CheckIn Yapılamaz !"));
    if (rowText(row, "DURUM") != QLatin1String("R"))
        throw EException(QStringLiteral("Rezervasyon Durumu R Olmadan CheckIn Yapılamaz  !"));
    const HotelResult working = run(HotelSql::workingDate(), {}, QStringLiteral("Program tarihi okunamadı"));
    const QDateTime day = DbValues::fromDb(ColumnKind::DateTime, working.rows.isEmpty() ? QVariant() : working.rows[0].value(0)).toDateTime();
    const QDateTime arrival = DbValues::fromDb(ColumnKind::DateTime, m_list.value(row, QStringLiteral("CITARIHI"))).toDateTime();
    if (!day.isValid() || !arrival.isValid() || day.date() != arrival.date())
        throw EException(QStringLiteral("Program Tarihi CheckIn Tarihinden Farklıdır !"));
    const HotelResult r = run(HotelSql::checkIn(dialect()), {m_list.value(row, QStringLiteral("KNO")).toLongLong()},
                              QStringLiteral("CheckIn yapılamadı"));
    if (r.affected == 1)
        currentOperator().showMessage(QStringLiteral("Oda CheckIn Yapıldı"));
    else
        throw EException(QStringLiteral("CheckIn yapılamadı; rezervasyon başka bir kullanıcı tarafından değiştirilmiş olabilir."));
}
