#include "store/RecordStore.h"

#include "acquisition/Archive.h"
#include "config/Operator.h"
#include "store/Database.h"
#include "store/DbValues.h"

#include <QFile>

namespace {

const QString kSaveOnlyType = QStringLiteral("Sadece Kaydet !");

int col(const char *name) { return KimlikSchema::indexOf(QString::fromLatin1(name)); }

// The first n characters, never half of a surrogate pair.
QString cut(const QString &text, int n)
{
    if (text.size() <= n)
        return text;
    QString s = text.left(n);
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    return s;
}

}  // namespace

RecordStore::RecordStore(KimlikDatabase &db, RecordListing &listing) : m_db(db), m_listing(listing)
{
    defaultFilter.from = defaultFilter.to = QDate::currentDate();
}

void RecordStore::ensureOpen(const IdentityForm &form)
{
    if (!m_listing.isOpen()) {
        // The window's record is always listed and becomes the current row.
        ListingFilter f = listingControls               ? listingControls()
                          : m_listing.filter().from.isValid() ? m_listing.filter()
                                                              : defaultFilter;
        f.windowId = form.text(QStringLiteral("EDIT_KIMLIKID")).trimmed();
        m_listing.openWithRepair(m_db, f);
    }
}

void RecordStore::reopenList(qint64 deletedId)
{
    ListingFilter f = listingControls ? listingControls() : m_listing.filter();
    // A record just deleted leaves the list unless deleted ones are shown, even when the
    // window still shows it.
    if (deletedId >= 0 && !f.showDeleted && f.windowId.trimmed() == QString::number(deletedId))
        f.windowId.clear();
    m_listing.open(m_db, f);
}

ColumnValues RecordStore::valuesFromForm(const IdentityForm &form, const QString &dateSeparator)
{
    ColumnValues values;
    const QStringList &names = KimlikSchema::columnNames();
    for (int i = 0; i < form.count(); ++i) {
        const IdentityField &f = form.at(i);
        if (f.text.isEmpty())
            continue;  // an emptied edit never clears a stored value
        const QString column = IdentityForm::columnOf(f.name, names);
        const int c = column.isEmpty() ? -1 : KimlikSchema::indexOf(column);
        if (c < 0)
            continue;
        const KimlikColumn &kc = KimlikSchema::column(c);
        switch (kc.kind) {
        case ColumnKind::AutoNumber:
        case ColumnKind::Boolean:
            break;  // the record number is never written; marks are not edits' business
        case ColumnKind::Text:
            values.append({c, cut(f.text, kc.width)});
            break;
        case ColumnKind::Integer: {
            bool ok = false;
            const qint64 v = f.text.trimmed().toLongLong(&ok);
            values.append({c, ok ? v : qint64(0)});
            break;
        }
        case ColumnKind::DateTime: {
            const QDate d = ParseShortDate(f.text, dateSeparator);
            if (d.isValid())
                values.append({c, QDateTime(d, QTime(0, 0))});
            break;
        }
        }
    }
    return values;
}

void RecordStore::save(IdentityForm &form, const SaveOptions &options)
{
    // 1. The list must be open (with the column repair when that fails).
    ensureOpen(form);

    // 2. Room number.
    if (form.text(QStringLiteral("Edit_ODANO")).isEmpty() && options.askRoomNumber) {
        const std::optional<QString> room =
            currentOperator().inputText(QStringLiteral("Oda No "), QStringLiteral("Lütfen Odanosunu Giriniz"),
                                        QString());
        if (room && !room->isEmpty())
            form.setText(QStringLiteral("Edit_ODANO"), *room);
    }

    // 3. Insert or edit: the window's record number against the list's current row.
    const QString windowId = form.text(QStringLiteral("EDIT_KIMLIKID")).trimmed();
    if (options.backPage && !windowId.isEmpty() && windowId != m_listing.currentIdText()) {
        const int at = m_listing.find(windowId);
        if (at >= 0)
            m_listing.setCurrent(at);
    }
    const KimlikRow *current = m_listing.currentRow();
    const bool insert = !current || windowId != m_listing.currentIdText();

    // 4. The window's values.
    ColumnValues values = valuesFromForm(form, dateSeparator);

    // 5. Error count.
    const int errors = markErrors && markFieldErrors ? markFieldErrors(form) : 0;
    values.append({col("HATASAYI"), qint64(errors)});

    // Stamps.
    const QDateTime stamp = now();
    const QString user = userName ? userName() : QString();
    if (insert) {
        values.append({col("KAYITZAMANI"), stamp});
        values.append({col("TARIH"), QDateTime(stamp.date(), QTime(0, 0))});
        values.append({col("SAAT"), QDateTime(QDate(1899, 12, 30), stamp.time())});
        values.append({col("SILINDI"), false});
        values.append({col("AKTARILDI"), qint64(0)});
    }
    if (!user.isEmpty()) {
        const int kaydeden = col("KAYDEDEN");
        if (insert || current->value(kaydeden).toString().isEmpty())
            values.append({kaydeden, cut(user, KimlikSchema::column(kaydeden).width)});
        values.append({col("DEGISTIREN"), cut(user, KimlikSchema::column(col("DEGISTIREN")).width)});
    }

    // 6. Post, as one transaction.
    KimlikRow stored;
    try {
        KimlikDatabase::Transaction tx(m_db);
        QSqlDatabase &c = m_db.open();
        const Dialect d = m_db.openDialect();
        qint64 id = 0;
        if (insert) {
            const BoundSql q = BuildInsert(d, values);
            QSqlQuery query = ExecOn(c, q.sql, q.values, QStringLiteral("Kayıt eklenemedi"));
            if (d == Dialect::SQLite) {
                id = query.lastInsertId().toLongLong();
            } else if (query.next()) {
                id = query.value(0).toLongLong();
            }
        } else {
            id = current->id();
            const BoundSql q = BuildUpdate(d, values, id);
            QSqlQuery query = ExecOn(c, q.sql, q.values, QStringLiteral("Kayıt güncellenemedi"));
            if (query.numRowsAffected() == 0)
                throw DbError(QStringLiteral("Kayıt güncellenemedi: %1 numaralı kayıt bulunamadı.").arg(id),
                              QStringLiteral("no row %1").arg(id));
        }
        const BoundSql sel = BuildSelectById(d, id);
        QSqlQuery back = ExecOn(c, sel.sql, sel.values, QStringLiteral("Kayıt okunamadı"));
        if (!back.next())
            throw DbError(QStringLiteral("Kaydedilen kayıt okunamadı (%1).").arg(id), QString());
        stored = RowReader(back).read(back);
        back = QSqlQuery();
        tx.commit();
    } catch (const DbError &e) {
        // The failed save: the unsaved change is dropped on Yes; the window keeps its values.
        if (AskYesNo(e.nativeText() + QStringLiteral(" Close & Open ?"))) {
            try {
                reopenList();
            } catch (const EException &) {
                m_listing.close();
            }
        }
        throw;
    }
    m_listing.storeRow(stored);
    form.setText(QStringLiteral("EDIT_KIMLIKID"), stored.idText());
}

void RecordStore::saveOnly(IdentityForm &form, ReadImages &images, const QImage &image, bool askRoomNumber)
{
    struct FrontAgain {
        ReadImages &im;
        ~FrontAgain() { im.setActivePage(ReadImages::FrontPage); }
    } frontAgain{images};

    const bool back = images.activePage() == ReadImages::BackPage;
    if (!back) {
        form.clear();
        images.clearViews();
    }
    form.setText(QStringLiteral("EDIT_BELGETIPI"), kSaveOnlyType);
    if (!archive)
        throw EException(QStringLiteral("Arşiv tanımlı değil; resim kaydedilemedi."));
    const QString path = archive->savePlainArchiveImage(image);
    if (back) {
        form.setText(QStringLiteral("EDIT_ARKAYUZ"), path);
        images.setBack(image);
    } else {
        form.setText(QStringLiteral("EDIT_ONYUZ"), path);
        images.setFront(image);
    }
    try {
        save(form, SaveOptions{back, askRoomNumber});
    } catch (...) {
        // No record names the file: it goes with the failed save.
        QFile::remove(path);
        form.setText(back ? QStringLiteral("EDIT_ARKAYUZ") : QStringLiteral("EDIT_ONYUZ"), QString());
        throw;
    }
}

StoredImages RecordStore::showStored(IdentityForm &form)
{
    StoredImages out;
    const KimlikRow *row = m_listing.isOpen() ? m_listing.currentRow() : nullptr;
    if (row) {
        const QStringList &names = KimlikSchema::columnNames();
        for (int i = 0; i < form.count(); ++i) {
            const QString column = IdentityForm::columnOf(form.at(i).name, names);
            const int c = column.isEmpty() ? -1 : KimlikSchema::indexOf(column);
            if (c >= 0)
                form.setText(i, row->displayText(c, dateSeparator));
        }
        // Age counts from the creation date at midnight.
        const QVariant tarih = row->value(col("TARIH"));
        if (!tarih.isNull() && archive) {
            const qint64 age = QDateTime(tarih.toDateTime().date(), QTime(0, 0)).secsTo(now()) / 60;
            if (age <= imageAgeLimitMinutes) {
                out.front = archive->loadArchiveImage(form.text(QStringLiteral("EDIT_ONYUZ")));
                out.back = archive->loadArchiveImage(form.text(QStringLiteral("EDIT_ARKAYUZ")));
                out.displayFront = out.front;
                out.displayBack = out.back;
                archive->drawCopyLabel(out.displayFront);
                archive->drawCopyLabel(out.displayBack);
            }
        }
    }
    if (markFieldErrors)
        markFieldErrors(form);
    return out;
}

void RecordStore::showStored(IdentityForm &form, ReadImages &images)
{
    const StoredImages s = showStored(form);
    images.front = s.front;
    images.back = s.back;
    images.displayFront = s.displayFront;
    images.displayBack = s.displayBack;
    Q_EMIT images.viewsChanged();
}

void RecordStore::setDeparture()
{
    const KimlikRow *row = m_listing.isOpen() ? m_listing.currentRow() : nullptr;
    if (!row)
        throw EException(QStringLiteral("Önce Çıkış Yapan Kaydı Seçniz !"));
    const QDateTime t = now();
    const QString when = ShortDateText(t.date(), dateSeparator) + QLatin1Char(' ')
                         + t.time().toString(QStringLiteral("HH:mm:ss"));
    // The record is taken by its number before asking: a read that arrives while the question
    // is open may change the list (and the row this pointed at).
    const qint64 id = row->id();
    row = nullptr;
    if (!AskYesNo(QStringLiteral("Çıkış Tarih ve Saati ") + when + QStringLiteral(" Yapılacak Emin misiniz ?")))
        return;
    KimlikRow stored;
    {
        KimlikDatabase::Transaction tx(m_db);
        QSqlDatabase &c = m_db.open();
        const Dialect d = m_db.openDialect();
        const BoundSql q = BuildUpdate(d, {{col("COUTTARIHI"), QDateTime(t.date(), t.time())}}, id);
        ExecOn(c, q.sql, q.values, QStringLiteral("Çıkış tarihi yazılamadı"));
        const BoundSql sel = BuildSelectById(d, id);
        QSqlQuery back = ExecOn(c, sel.sql, sel.values, QStringLiteral("Kayıt okunamadı"));
        if (back.next())
            stored = RowReader(back).read(back);
        back = QSqlQuery();
        tx.commit();
    }
    m_listing.storeRow(stored);
}

void RecordStore::toggleDeleted()
{
    const KimlikRow *row = m_listing.isOpen() ? m_listing.currentRow() : nullptr;
    if (!row)
        return;
    const bool deleted = row->deleted();
    const QString verb = deleted ? QStringLiteral(" Geri Almak ") : QStringLiteral(" Silmek ");
    const QString question = row->value(col("ADI")).toString() + QLatin1Char(' ')
                             + row->value(col("SOYADI")).toString() + QStringLiteral(" Ait ") + row->idText()
                             + QStringLiteral("ID Nolu Kimlik Kaydını ") + verb
                             + QStringLiteral(" İstiyor musunuz ? ");
    const qint64 id = row->id();  // taken before asking, as for the departure
    row = nullptr;
    if (!AskYesNo(question))
        return;
    {
        KimlikDatabase::Transaction tx(m_db);
        const BoundSql q = BuildUpdate(m_db.openDialect(), {{col("SILINDI"), !deleted}}, id);
        ExecOn(m_db.open(), q.sql, q.values, QStringLiteral("Kayıt silinemedi"));
        tx.commit();
    }
    // The list is rebuilt under the current controls: a deleted row may leave it.
    reopenList(deleted ? -1 : id);
}

void RecordStore::saveRecord(ReadSession &s)
{
    save(s.form(), SaveOptions{s.images().activePage() == ReadImages::BackPage, s.toggles().askRoomNumber});
}

void RecordStore::saveOnlyImage(ReadSession &s)
{
    saveOnly(s.form(), s.images(), s.images().temp, s.toggles().askRoomNumber);
}
