#include "transfer/TransferRecordStore.h"

#include "store/KimlikRow.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"

QList<QPair<QString, QString>> SequenceValuesOfRow(const KimlikRow &row, const QString &dateSeparator)
{
    QList<QPair<QString, QString>> out;
    for (int c = 0; c < KimlikSchema::count(); ++c) {
        const QString name = KimlikSchema::column(c).name;
        QString v;
        if (name == QLatin1String("DOGUMTARIHI")) {
            const QVariant d = row.value(c);
            v = d.isNull() ? QString() : d.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        } else {
            v = row.displayText(c, dateSeparator);
        }
        out << qMakePair(name, v);
    }
    return out;
}

void CountTransferDelivery(StoreContext &store)
{
    const KimlikRow *current = store.listing.isOpen() ? store.listing.currentRow() : nullptr;
    if (!current)
        return;
    KimlikRow row = *current;
    const qint64 id = row.id();
    {
        KimlikDatabase::Transaction tx(store.db);
        store.db.exec(QStringLiteral("UPDATE KIMLIK SET AKTARILDI = COALESCE(AKTARILDI, 0) + 1 WHERE KIMLIKID = ?"),
                      {id}, QStringLiteral("Aktarım sayısı yazılamadı"));
        tx.commit();
    }
    QSqlQuery q = store.db.exec(QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"), {id},
                                QStringLiteral("Aktarım sayısı okunamadı"));
    if (q.next()) {
        row.setRaw(KimlikSchema::indexOf(QStringLiteral("AKTARILDI")), q.value(0).toLongLong());
        store.listing.storeRow(row);
    }
}
