// The record commands on a real SQLite register: save, show, departure, delete and undo,
// save-only, listing.
#include "StoreFixture.h"
#include "StoreTestEnv.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>

#include <algorithm>

namespace {
QImage card(QColor c = Qt::white)
{
    QImage img(600, 380, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
}  // namespace

TEST_F(SqliteStore, FrontThenBackGiveOneRecordWithBothImages)
{
    form.setText("EDIT_ADI", "AYŞE");
    form.setText("EDIT_SOYADI", "YILMAZ");
    form.setText("EDIT_ONYUZ", "/arsiv/pc_kimlik1.jpg");
    const qint64 id = save({false, false});
    ASSERT_GT(id, 0);

    // The back side completes the record on the window.
    form.setText("EDIT_NKO_IL", "İSTANBUL");
    form.setText("EDIT_ARKAYUZ", "/arsiv/pc_kimlik2.jpg");
    EXPECT_EQ(save({true, false}), id);

    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column(id, "ONYUZ").toString(), "/arsiv/pc_kimlik1.jpg");
    EXPECT_EQ(column(id, "ARKAYUZ").toString(), "/arsiv/pc_kimlik2.jpg");
    EXPECT_EQ(column(id, "NKO_IL").toString(), "İSTANBUL");
    EXPECT_EQ(column(id, "ADI").toString(), "AYŞE");
}

TEST_F(SqliteStore, BackSideMovesToTheWindowsRecord)
{
    form.setText("EDIT_ADI", "BIR");
    const qint64 first = save();
    form.clear();
    form.setText("EDIT_ADI", "IKI");
    const qint64 second = save();
    ASSERT_NE(first, second);
    // The window shows the first record again while the list's current row is the second.
    form.clear();
    form.setText("EDIT_KIMLIKID", QString::number(first));
    form.setText("EDIT_NKO_ILCE", "KADIKÖY");
    EXPECT_EQ(save({true, false}), first);
    EXPECT_EQ(column(first, "NKO_ILCE").toString(), "KADIKÖY");
    EXPECT_EQ(column(first, "ADI").toString(), "BIR");
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(SqliteStore, ClosedListOpensOnTheWindowsRecord)
{
    form.setText("EDIT_ADI", "BIR");
    const qint64 first = save();
    form.clear();
    form.setText("EDIT_ADI", "IKI");
    save();
    // The window shows the first record again; the list was closed meanwhile.
    listing.close();
    form.clear();
    form.setText("EDIT_KIMLIKID", QString::number(first));
    form.setText("EDIT_TEL", "444");
    EXPECT_EQ(save(), first);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(column(first, "TEL").toString(), "444");
}

TEST_F(SqliteStore, SaveAfterClearInsertsAndEmptyEditsKeepStoredValues)
{
    form.setText("EDIT_ADI", "ALİ");
    form.setText("EDIT_TEL", "555");
    const qint64 id = save();
    form.setText("EDIT_TEL", "");  // emptied by the operator
    form.setText("EDIT_ADI", "VELİ");
    EXPECT_EQ(save(), id);
    EXPECT_EQ(column(id, "TEL").toString(), "555");
    EXPECT_EQ(column(id, "ADI").toString(), "VELİ");

    form.clear();
    form.setText("EDIT_ADI", "VELİ");
    EXPECT_NE(save(), id);
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(SqliteStore, HostileAndLongTextsAreStoredExactlyCutToWidth)
{
    const QString names[] = {
        "O'Brien", "x'); DROP TABLE KIMLIK; --", "ŞÜKRÜ ĞÖÇİı", "a\"b;c--d",
        QString(300, QChar(0x15E)),  // 300 x 'Ş'
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"),
    };
    for (const QString &n : names) {
        form.clear();
        form.setText("EDIT_ADI", n);
        form.setText("EDIT_ADRES", n);
        const qint64 id = save();
        EXPECT_EQ(column(id, "ADI").toString(), n.left(25));
        EXPECT_EQ(column(id, "ADRES").toString(), n.left(200));
    }
    EXPECT_EQ(rowCount(), 6);
    // And listed back.
    listing.open(*db, wide());
    ASSERT_EQ(listing.count(), 6);
    EXPECT_EQ(listing.row(1).value("ADI").toString(), names[1].left(25));
}

TEST_F(SqliteStore, DatesNumbersAndStamps)
{
    store->dateSeparator = "/";
    store->clock = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 12)); };
    store->userName = [] { return QStringLiteral("resepsiyon1"); };
    form.setText("EDIT_DOGUMTARIHI", "03/04/1980");
    form.setText("EDIT_CITARIHI", "17/05/2024");
    form.setText("EDIT_PASS_EXPIRE", "not a date");
    const qint64 id = save();
    const KimlikRow *row = listing.currentRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("DOGUMTARIHI").toDateTime(), QDateTime(QDate(1980, 4, 3), QTime(0, 0)));
    EXPECT_TRUE(row->value("PASS_EXPIRE").isNull());
    EXPECT_EQ(row->value("KAYITZAMANI").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(14, 30, 12)));
    EXPECT_EQ(row->value("TARIH").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    EXPECT_EQ(row->value("SAAT").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(14, 30, 12)));
    EXPECT_EQ(row->value("SILINDI"), QVariant(false));
    EXPECT_EQ(row->value("AKTARILDI").toLongLong(), 0);
    EXPECT_EQ(row->value("KAYDEDEN").toString(), "resepsiyon1");
    EXPECT_EQ(column(id, "TARIH").toString(), "2024-05-17 00:00:00");  // ISO text in the file

    // A later save by another user: KAYDEDEN stays, DEGISTIREN follows, the stamps stay.
    store->userName = [] { return QStringLiteral("gece"); };
    store->clock = [] { return QDateTime(QDate(2024, 5, 18), QTime(1, 0)); };
    form.setText("EDIT_PASS_EXPIRE", "01/01/2030");
    save();
    EXPECT_EQ(column(id, "KAYDEDEN").toString(), "resepsiyon1");
    EXPECT_EQ(column(id, "DEGISTIREN").toString(), "gece");
    EXPECT_EQ(column(id, "TARIH").toString(), "2024-05-17 00:00:00");
    EXPECT_EQ(column(id, "PASS_EXPIRE").toString(), "2030-01-01 00:00:00");

    // Nobody logged in: both stay empty.
    store->userName = {};
    form.clear();
    form.setText("EDIT_ADI", "X");
    const qint64 other = save();
    EXPECT_TRUE(column(other, "KAYDEDEN").isNull());
    EXPECT_TRUE(column(other, "DEGISTIREN").isNull());
}

TEST_F(SqliteStore, ErrorCountFromMarkFieldErrors)
{
    int calls = 0;
    store->markFieldErrors = [&](IdentityForm &f) {
        ++calls;
        f.setColour("EDIT_TCNO", FieldColour::Red);
        return 2;
    };
    form.setText("EDIT_ADI", "A");
    const qint64 id = save();
    EXPECT_EQ(column(id, "HATASAYI").toInt(), 2);
    EXPECT_EQ(calls, 1);
    store->markErrors = false;  // "Hatali Okunanlari Renkli Goster" off
    save();
    EXPECT_EQ(column(id, "HATASAYI").toInt(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SqliteStore, RoomNumberQuestion)
{
    op.inputAnswers.push_back(QStringLiteral("214"));
    form.setText("EDIT_ADI", "A");
    const qint64 id = save({false, true});
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_EQ(op.questions[0], "Lütfen Odanosunu Giriniz");
    EXPECT_EQ(column(id, "ODANO").toString(), "214");
    // Filled now: not asked again. Cancel on an empty field: saved without a room.
    save({false, true});
    EXPECT_EQ(op.questions.size(), 1);
    form.clear();
    form.setText("EDIT_ADI", "B");
    op.inputAnswers.push_back(std::nullopt);
    const qint64 other = save({false, true});
    EXPECT_TRUE(column(other, "ODANO").isNull());
}

TEST_F(SqliteStore, FailedSaveLeavesRowAndWindowAsTheyWere)
{
    form.setText("EDIT_ADI", "ESKİ");
    const qint64 id = save();
    // The database refuses the next change after it was partly made.
    db->exec("CREATE TRIGGER refuse AFTER UPDATE ON KIMLIK WHEN NEW.ADI = 'YENİ' "
             "BEGIN SELECT RAISE(ABORT, 'kayit reddedildi'); END");
    form.setText("EDIT_ADI", "YENİ");
    form.setText("EDIT_TEL", "123");
    op.yesNoAnswers = {true};
    EXPECT_THROW(save(), DbError);
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_EQ(op.questions[0], "kayit reddedildi Close & Open ?");
    EXPECT_EQ(column(id, "ADI").toString(), "ESKİ");
    EXPECT_TRUE(column(id, "TEL").isNull());
    EXPECT_EQ(form.text("EDIT_ADI"), "YENİ");  // the window keeps what was typed
    EXPECT_EQ(form.text("EDIT_KIMLIKID"), QString::number(id));

    // An insert refused by the database leaves no row behind.
    db->exec("CREATE TRIGGER refuse2 AFTER INSERT ON KIMLIK BEGIN SELECT RAISE(ABORT, 'yok'); END");
    form.clear();
    form.setText("EDIT_ADI", "YENİ KAYIT");
    EXPECT_THROW(save(), DbError);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(form.text("EDIT_KIMLIKID").isEmpty());
}

TEST_F(SqliteStore, LockedDatabaseGivesTurkishErrorAndLosesNothing)
{
    connection = ConnectionString::defaultIdentity() + QStringLiteral("Busy Timeout=200;");
    form.setText("EDIT_ADI", "KALICI");
    const qint64 id = save();
    {
        // Another program holds the file exclusively.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
        other.setDatabaseName(home.path("DB/KIMLIK.db"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        form.clear();
        form.setText("EDIT_ADI", "BEKLEYEN");
        try {
            save();
            ADD_FAILURE() << "saved into a locked file";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains("kilitli")) << e.message().toStdString();
        }
        q.exec("ROLLBACK");
        q = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("locker");
    }
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column(id, "ADI").toString(), "KALICI");
    // Once the lock is gone the same window saves.
    save();
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(SqliteStore, ShowStoredRecordFillsEditsAndImagesWithinTheAgeLimit)
{
    const QString front = archive.savePlainArchiveImage(card(Qt::white));
    form.setText("EDIT_ADI", "MEHMET");
    form.setText("EDIT_DOGUMTARIHI", "05.06.1970");
    form.setText("EDIT_ONYUZ", front);
    form.setText("EDIT_ARKAYUZ", home.path("Archive/missing.jpg"));
    store->clock = [] { return QDateTime(QDate(2024, 5, 17), QTime(23, 0)); };
    const qint64 id = save();

    IdentityForm shown;
    shown.setText("EDIT_TEL", "eski");
    shown.setText("EDIT_NULL", "Silmeyin!");
    int marks = 0;
    store->markFieldErrors = [&](IdentityForm &) { return ++marks; };
    store->clock = [] { return QDateTime(QDate(2024, 5, 18), QTime(0, 30)); };  // 24.5 hours later
    StoredImages img = store->showStored(shown);
    EXPECT_EQ(shown.text("EDIT_KIMLIKID"), QString::number(id));
    EXPECT_EQ(shown.text("EDIT_ADI"), "MEHMET");
    EXPECT_EQ(shown.text("EDIT_DOGUMTARIHI"), "05.06.1970");
    EXPECT_EQ(shown.text("EDIT_TEL"), "");  // an empty column clears the edit
    EXPECT_EQ(shown.text("EDIT_NULL"), "Silmeyin!");
    EXPECT_FALSE(img.front.isNull());
    EXPECT_TRUE(img.back.isNull());  // a missing file leaves the view empty, silently
    EXPECT_NE(img.displayFront, img.front);  // the copy label is on the display copy only
    EXPECT_EQ(QImage(front).pixel(300, 10), QColor(Qt::white).rgb());
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(marks, 1);

    // The age counts from the creation date at midnight: 24*60 + 30 minutes.
    store->imageAgeLimitMinutes = 24 * 60 + 29;
    img = store->showStored(shown);
    EXPECT_TRUE(img.front.isNull());
    store->imageAgeLimitMinutes = 24 * 60 + 30;
    ReadImages views;
    store->showStored(shown, views);
    EXPECT_FALSE(views.front.isNull());
    EXPECT_NE(views.displayFront, views.front);
    EXPECT_TRUE(views.back.isNull());
}

TEST_F(SqliteStore, DepartureTimeQuestion)
{
    store->clock = [] { return QDateTime(QDate(2024, 5, 17), QTime(11, 5, 9)); };
    EXPECT_THROW(store->setDeparture(), EException);  // nothing listed
    form.setText("EDIT_ADI", "A");
    const qint64 id = save();
    op.yesNoAnswers = {false};
    store->setDeparture();
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_EQ(op.questions[0], "Çıkış Tarih ve Saati 17.05.2024 11:05:09 Yapılacak Emin misiniz ?");
    EXPECT_TRUE(column(id, "COUTTARIHI").isNull());
    op.yesNoAnswers = {true};
    store->setDeparture();
    EXPECT_EQ(column(id, "COUTTARIHI").toString(), "2024-05-17 11:05:09");
}

TEST_F(SqliteStore, SoftDeleteAndUndo)
{
    form.setText("EDIT_ADI", "ZEYNEP");
    form.setText("EDIT_SOYADI", "KAYA");
    const qint64 id = save();
    form.clear();
    form.setText("EDIT_ADI", "DİĞER");
    save();
    form.clear();

    listing.open(*db, wide());
    listing.setCurrent(listing.find(QString::number(id)));
    op.yesNoAnswers = {false};
    store->toggleDeleted();
    EXPECT_EQ(op.questions.last(),
              QString("ZEYNEP KAYA Ait %1ID Nolu Kimlik Kaydını  Silmek  İstiyor musunuz ? ").arg(id));
    EXPECT_FALSE(column(id, "SILINDI").toBool());

    op.yesNoAnswers = {true};
    store->toggleDeleted();
    EXPECT_TRUE(column(id, "SILINDI").toBool());
    // The list was rebuilt without deleted rows.
    EXPECT_EQ(listing.count(), 1);
    EXPECT_EQ(listing.find(QString::number(id)), -1);

    ListingFilter all = wide();
    all.showDeleted = true;
    listing.open(*db, all);
    listing.setCurrent(listing.find(QString::number(id)));
    op.yesNoAnswers = {true};
    store->toggleDeleted();
    EXPECT_EQ(op.questions.last(),
              QString("ZEYNEP KAYA Ait %1ID Nolu Kimlik Kaydını  Geri Almak  İstiyor musunuz ? ").arg(id));
    EXPECT_FALSE(column(id, "SILINDI").toBool());
    EXPECT_EQ(rowCount(), 2);  // never removed
}

TEST_F(SqliteStore, SaveOnlyScanOfThreeImagesMakesThreeRecords)
{
    ReadImages images;
    qint64 last = 0;
    for (int i = 0; i < 3; ++i) {
        // Different seconds so the archive names differ.
        archive.clock = [i] { return QDateTime(QDate(2024, 1, 1), QTime(10, 0, 2 * i)); };
        store->saveOnly(form, images, card(QColor(i * 40, 0, 0)), false);
        const qint64 id = form.text("EDIT_KIMLIKID").toLongLong();
        EXPECT_GT(id, last);
        last = id;
        EXPECT_EQ(column(id, "BELGETIPI").toString(), "Sadece Kaydet !");
        const QString path = column(id, "ONYUZ").toString();
        EXPECT_TRUE(readFileBytes(path).startsWith("\xFF\xD8\xFF")) << path.toStdString();
        EXPECT_EQ(images.activePage(), ReadImages::FrontPage);
    }
    EXPECT_EQ(rowCount(), 3);

    // On the back page the image completes the record on the window.
    images.setActivePage(ReadImages::BackPage);
    archive.clock = [] { return QDateTime(QDate(2024, 1, 1), QTime(11, 0)); };
    store->saveOnly(form, images, card(), false);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_FALSE(column(last, "ARKAYUZ").toString().isEmpty());
    EXPECT_EQ(images.activePage(), ReadImages::FrontPage);
}

TEST_F(SqliteStore, ListingFiltersAndTheWindowsRecord)
{
    // Rows: date, deleted, transferred, errors, departed
    struct R {
        QDate d;
        int silindi, aktarildi, hata;
        bool out;
    } rows[] = {
        {QDate(2024, 3, 1), 0, 0, 0, false}, {QDate(2024, 3, 2), 1, 0, 0, false},
        {QDate(2024, 3, 3), 0, 2, 0, true},  {QDate(2024, 3, 4), 0, 0, 3, true},
        {QDate(2024, 4, 1), 0, 0, 0, false},
    };
    QList<qint64> ids;
    for (const R &r : rows) {
        db->exec("INSERT INTO KIMLIK (TARIH, SILINDI, AKTARILDI, HATASAYI, COUTTARIHI) VALUES (?,?,?,?,?)",
                 {r.d.toString("yyyy-MM-dd") + " 00:00:00", r.silindi, r.aktarildi, r.hata,
                  r.out ? QVariant("2024-03-05 10:00:00") : QVariant()});
        QSqlQuery q = db->exec("SELECT MAX(KIMLIKID) FROM KIMLIK");
        q.next();
        ids << q.value(0).toLongLong();
    }
    // Rows come in the database's order; compared as sets.
    auto listed = [&](ListingFilter f) {
        listing.open(*db, f);
        QList<qint64> out;
        for (int i = 0; i < listing.count(); ++i)
            out << listing.row(i).id();
        std::sort(out.begin(), out.end());
        return out;
    };
    ListingFilter march;
    march.from = QDate(2024, 3, 1);
    march.to = QDate(2024, 3, 31);
    EXPECT_EQ(listed(march), (QList<qint64>{ids[0], ids[2], ids[3]}));
    ListingFilter f = march;
    f.showDeleted = true;
    EXPECT_EQ(listed(f), (QList<qint64>{ids[0], ids[1], ids[2], ids[3]}));
    f = march;
    f.onlyUntransferred = true;
    EXPECT_EQ(listed(f), (QList<qint64>{ids[0], ids[3]}));
    f = march;
    f.onlyFaulty = true;
    EXPECT_EQ(listed(f), (QList<qint64>{ids[3]}));
    f = march;
    f.exitSystem = true;
    f.exitTab = 1;
    EXPECT_EQ(listed(f), (QList<qint64>{ids[0]}));
    f.exitTab = 2;
    EXPECT_EQ(listed(f), (QList<qint64>{ids[2], ids[3]}));
    f.exitSystem = false;  // the tab counts only with the check-out system
    EXPECT_EQ(listed(f).size(), 3);

    // The window's record is always listed and current; otherwise the last row is current.
    f = march;
    f.windowId = QString::number(ids[1]);
    EXPECT_EQ(listed(f), (QList<qint64>{ids[0], ids[1], ids[2], ids[3]}));
    EXPECT_EQ(listing.currentIdText(), QString::number(ids[1]));
    f.windowId.clear();
    listed(f);
    EXPECT_EQ(listing.current(), listing.count() - 1);
    // dtp1 after dtp2: nothing but the window's record.
    f.from = QDate(2024, 3, 31);
    f.to = QDate(2024, 3, 1);
    f.windowId = QString::number(ids[4]);
    EXPECT_EQ(listed(f), (QList<qint64>{ids[4]}));
    f.windowId.clear();
    EXPECT_TRUE(listed(f).isEmpty());
    EXPECT_EQ(listing.current(), -1);
}
