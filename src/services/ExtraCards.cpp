#include "services/ExtraCards.h"

#include "acquisition/Archive.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "recognition/TurkishIdKinds.h"
#include "store/Database.h"
#include "store/KimlikSchema.h"
#include "store/RecordListing.h"
#include "store/RecordSql.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>

namespace {

int cardColumn(int card) { return KimlikSchema::indexOf(QStringLiteral("EKKART%1IMG").arg(card)); }

const QString kNoRecord = QStringLiteral("Ek kart için önce listeden bir kayıt seçiniz.");
const QString kWithheld = QStringLiteral("Ek kart kaydedilmedi: \"TC Kimlik Resimleri Arsivlenmesin\" ayarı açık; "
                                         "TC kimlik kayıtlarının resimleri arşivlenmez.");

}  // namespace

QString ExtraCardFileName(const QString &folder, const QDateTime &t, int card)
{
    return folder + QString::number(DosDateTime(t)) + QLatin1Char('-') + QString::number(card)
           + QStringLiteral(".jpg");
}

ExtraCards::ExtraCards(KimlikDatabase &db, RecordListing &listing) : m_db(db), m_listing(listing) {}

void ExtraCards::pin()
{
    m_pinned = -1;
    if (m_listing.isOpen() && m_listing.currentRow())
        m_pinned = m_listing.currentRow()->id();
}

qint64 ExtraCards::targetId() const
{
    if (m_pinned >= 0)
        return m_pinned;
    return m_listing.isOpen() && m_listing.currentRow() ? m_listing.currentRow()->id() : -1;
}

bool ExtraCards::hasRecord() const { return targetId() >= 0; }

std::optional<KimlikRow> ExtraCards::targetRow() const
{
    const qint64 id = targetId();
    if (id < 0)
        return std::nullopt;
    const int at = m_listing.isOpen() ? m_listing.find(QString::number(id)) : -1;
    if (at >= 0)
        return m_listing.row(at);
    // The list moved on; the record is read by its number.
    m_db.open();
    const BoundSql sel = BuildSelectById(m_db.openDialect(), id);
    QSqlQuery q = m_db.exec(sel.sql, sel.values, QStringLiteral("Kayıt okunamadı"));
    if (!q.next())
        return std::nullopt;
    return RowReader(q).read(q);
}

ExtraCards::Paths ExtraCards::storedPaths() const
{
    Paths paths;
    const std::optional<KimlikRow> row = targetRow();
    if (!row)
        return paths;
    for (int k = 0; k < kCards; ++k)
        paths[k] = row->value(cardColumn(k + 1)).toString();
    return paths;
}

ExtraCards::Images ExtraCards::load() const
{
    Images images;
    const Paths paths = storedPaths();
    for (int k = 0; k < kCards; ++k) {
        if (paths[k].isEmpty())
            continue;
        QImageReader reader(paths[k]);
        images[k] = reader.read();
        if (images[k].isNull())
            throw EException(QStringLiteral("Ek kart resmi okunamadı: %1 (%2)").arg(paths[k], reader.errorString()));
    }
    return images;
}

void ExtraCards::save(const Images &images)
{
    if (!hasRecord())
        throw EException(kNoRecord);
    const QString dir = folder.isEmpty() ? CurrentSettings().extraCardPath : folder;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        throw EException(QStringLiteral("Ek kart klasörü oluşturulamadı: ") + dir);
    const qint64 id = targetId();
    // The privacy setting keeps a Turkish identity record's pictures out of the archive: its
    // extra cards as well as its own sides.
    if (CurrentSettings().noTurkishIdImages) {
        const std::optional<KimlikRow> row = targetRow();
        if (row && TurkishId::isDocumentType(row->value(QStringLiteral("BELGETIPI")).toString()))
            throw EException(kWithheld);
    }
    Paths paths = storedPaths();
    ColumnValues values;
    const QDateTime t = clock ? clock() : QDateTime::currentDateTime();
    for (int k = 0; k < kCards; ++k) {
        if (images[k].isNull())
            continue;
        if (paths[k].isEmpty())
            paths[k] = ExtraCardFileName(dir, t, k + 1);
        if (!images[k].save(paths[k], "JPG"))
            throw EException(QStringLiteral("Ek kart resmi yazılamadı: ") + paths[k]);
        values.append({cardColumn(k + 1), paths[k]});
    }
    if (values.isEmpty())
        return;
    KimlikRow stored;
    {
        KimlikDatabase::Transaction tx(m_db);
        QSqlDatabase &c = m_db.open();
        const Dialect d = m_db.openDialect();
        const BoundSql q = BuildUpdate(d, values, id);
        ExecOn(c, q.sql, q.values, QStringLiteral("Ek kartlar kaydedilemedi"));
        const BoundSql sel = BuildSelectById(d, id);
        QSqlQuery back = ExecOn(c, sel.sql, sel.values, QStringLiteral("Kayıt okunamadı"));
        if (back.next())
            stored = RowReader(back).read(back);
        back = QSqlQuery();
        tx.commit();
    }
    m_listing.storeRow(stored);
}
