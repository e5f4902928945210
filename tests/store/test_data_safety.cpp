// Nothing lost, nothing left behind: a record and its archived image are kept together or not
// at all, zone verdicts stay with their record, commands act on the record they asked about,
// backups never replace a good copy with a bad one, the privacy setting keeps Turkish identity
// images out of the archive and the purge removes them with a log it can finish after a crash.
#include "DocGen.h"
#include "StoreFixture.h"
#include "config/EException.h"
#include "config/Settings.h"
#include "config/SettingsFile.h"
#include "recognition/ReadSession.h"
#include "recognition/zone/ZoneErrors.h"
#include "services/ExtraCards.h"
#include "services/Workstation.h"
#include "store/ArchiveCare.h"
#include "store/Backup.h"
#include "store/KimlikSchema.h"
#include "store/StoreContext.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

using namespace fixtures;

namespace {

QString sqliteString(const QString &file) { return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file); }

QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

QImage blankPage()
{
    QImage page(900, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(10, 10, qRgb(0, 0, 0));  // not all border: the crop keeps the page
    return page;
}

void setting(const QString &section, const QString &key, const QString &value)
{
    WriteSetting(QStringLiteral("Kovalix"), section, key, value);
}

QString writeDocument(const TempHome &home, const QString &name, DocKind kind, quint64 seed)
{
    RenderOptions o;
    o.seed = seed;
    o.degrade = *degradationPreset("mild", seed);
    o.degrade.skewDegrees = 0;
    const QString path = home.path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(writeImage(path, renderDocument(randomTruth(seed, kind), kind, o)));
    return path;
}

bool holdsImageBytes(const QString &path)
{
    const QByteArray head = readFileBytes(path).left(8);
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG") || head.startsWith("II*")
           || head.startsWith("MM\0*");
}

}  // namespace

// A read whose record is not stored keeps no image; one whose kind nobody picked stores its
// record without naming a file that was not kept.
TEST(ReadArchive, TheImageIsKeptOnlyWithItsStoredRecord)
{
    struct Case {
        const char *what;
        bool rejectInsert;
        std::optional<QString> kind;
        bool stored;
    } cases[] = {
        {"stored", false, QStringLiteral("TANIMSIZ"), true},
        {"register refuses the record", true, QStringLiteral("TANIMSIZ"), false},
        {"no kind picked", false, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        ScriptedOperator op;
        Workstation station;
        if (c.rejectInsert)
            station.store().db.exec("CREATE TRIGGER full BEFORE INSERT ON KIMLIK "
                                    "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        const QString file = home.path("page.png");
        ASSERT_TRUE(blankPage().save(file));
        op.kindAnswers = {c.kind};
        if (c.stored)
            EXPECT_NO_THROW(station.session().ScanAndRead(file));
        else
            EXPECT_THROW(station.session().ScanAndRead(file), DbError);
        const QStringList archived = filesUnder(home.path("Archive"));
        const QString named = station.form().text("EDIT_ONYUZ");
        if (c.stored && c.kind) {
            ASSERT_EQ(archived.size(), 1);
            EXPECT_EQ(named, archived[0]);
            EXPECT_TRUE(holdsImageBytes(archived[0]));
        } else {
            EXPECT_TRUE(archived.isEmpty()) << archived.join(' ').toStdString();
            EXPECT_TRUE(named.isEmpty());
            EXPECT_TRUE(station.session().state().archiveImagePath.isEmpty());
        }
    }
}

TEST(ReadArchive, SaveOnlyTakesItsImageBackWhenTheSaveFails)
{
    TempHome home;
    ScriptedOperator op;
    Workstation station;
    station.store().db.exec("CREATE TRIGGER full BEFORE INSERT ON KIMLIK BEGIN SELECT RAISE(ABORT, 'x'); END");
    ReadSession &s = station.session();
    s.toggles().saveOnly = true;
    const QString file = home.path("page.png");
    ASSERT_TRUE(blankPage().save(file));
    EXPECT_THROW(s.ScanAndRead(file), DbError);
    EXPECT_TRUE(filesUnder(home.path("Archive")).isEmpty());
    EXPECT_TRUE(station.form().text("EDIT_ONYUZ").isEmpty());
}

// The privacy setting: a Turkish identity card is read and stored without its picture, the
// working copies go; other documents are archived as before.
TEST(ReadArchive, PrivacySettingKeepsTurkishIdentityImagesOut)
{
    TempHome home;
    ScriptedOperator op;
    setting("Resim", "TC Kimlik Resimleri Arsivlenmesin", "1");
    const QString card = writeDocument(home, "in/kart.png", DocKind::CardFront, 7);
    const QString passport = writeDocument(home, "in/pasaport.png", DocKind::Passport, 8);
    Workstation station;
    ReadSession &s = station.session();

    s.ScanAndRead(card);
    EXPECT_EQ(s.state().kindName, "TC Nüfus Cüzdanı-Ön Yüz");
    const qint64 cardId = station.form().text("EDIT_KIMLIKID").toLongLong();
    EXPECT_GT(cardId, 0);
    EXPECT_TRUE(station.form().text("EDIT_ONYUZ").isEmpty());
    EXPECT_TRUE(op.statuses.last().endsWith("TC kimlik resmi arşivlenmedi.")) << op.statuses.last().toStdString();
    // Nothing under the program folder holds the card's picture.
    for (const QString &f : filesUnder(home.dir()))
        if (!f.startsWith(home.path("in/")))
            EXPECT_FALSE(holdsImageBytes(f)) << f.toStdString();
    QSqlQuery q = station.store().db.exec("SELECT ONYUZ, ARKAYUZ, TCNO FROM KIMLIK WHERE KIMLIKID = ?", {cardId});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().isEmpty());
    EXPECT_TRUE(q.value(1).toString().isEmpty());
    EXPECT_EQ(q.value(2).toString(), randomTruth(7, DocKind::CardFront).tcNo);

    s.ScanAndRead(passport);
    EXPECT_EQ(s.state().kindName, "PASAPORT");
    const QStringList archived = filesUnder(home.path("Archive"));
    ASSERT_EQ(archived.size(), 1);
    EXPECT_EQ(station.form().text("EDIT_ONYUZ"), archived[0]);
}

// The zone's verdict marks the record it was made for, not the next one shown or saved.
TEST_F(SqliteStore, ZoneVerdictsStayWithTheirRecord)
{
    form.setText("EDIT_ADI", "PASAPORTLU");
    form.setText("EDIT_PASS_NO", "U1234567");
    const qint64 read = save();

    struct Case {
        const char *what;
        bool savingRead;
        QString verdictOf;  // record number the verdict was stored under
        QString onScreen;   // record number in the window ("" hand-typed)
        bool red;
    } cases[] = {
        {"the read storing its record", true, "", "", true},
        {"the same record shown again", false, QString::number(read), QString::number(read), true},
        {"a hand-typed record", false, QString::number(read), "", false},
        {"another stored record", false, QString::number(read), "999", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        IdentityForm plain;
        plain.setText("EDIT_KIMLIKID", c.onScreen);
        plain.setText("EDIT_PASS_NO", "U1234567");
        const int base = MarkFieldErrorsWithZone(plain, ReadState(), ".");
        ReadState st;
        st.zoneRedFields = {"EDIT_PASS_NO"};
        st.savingRead = c.savingRead;
        st.zoneRecordId = c.verdictOf;
        IdentityForm f;
        f.setText("EDIT_KIMLIKID", c.onScreen);
        f.setText("EDIT_PASS_NO", "U1234567");
        const int count = MarkFieldErrorsWithZone(f, st, ".");
        EXPECT_EQ(f.colour("EDIT_PASS_NO") == FieldColour::Red, c.red);
        EXPECT_EQ(count, base + (c.red ? 1 : 0));
    }
}

TEST(ReadArchive, AHandTypedRecordAfterAZoneReadGetsNoZoneMarks)
{
    TempHome home;
    ScriptedOperator op;
    Workstation station;
    ReadSession &s = station.session();
    // What a passport read with a failed check digit leaves behind.
    s.state().zoneRedFields = {"EDIT_PASS_NO", "EDIT_DOGUMTARIHI"};
    s.state().zoneRecordId = "1";
    IdentityForm &form = station.form();
    auto handTyped = [&] {
        form.clear();
        form.setText("EDIT_ADI", "ELLE");
        form.setText("EDIT_PASS_NO", "X99");
        station.store().store.save(form, {});
        QSqlQuery q = station.store().db.exec("SELECT HATASAYI FROM KIMLIK WHERE KIMLIKID = ?",
                                              {form.text("EDIT_KIMLIKID").toLongLong()});
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    };
    const int stale = handTyped();
    EXPECT_NE(form.colour("EDIT_PASS_NO"), FieldColour::Red);
    s.state().zoneRedFields.clear();
    EXPECT_EQ(stale, handTyped());  // the same count as without any zone read before
}

// A read that arrives while the extra-card window is open moves the list to the new guest;
// the cards still go to the record the window was opened for.
TEST_F(SqliteStore, ExtraCardsGoToTheRecordTheWindowWasOpenedFor)
{
    form.setText("EDIT_ADI", "BİRİNCİ");
    const qint64 first = save();
    ExtraCards cards(*db, listing);
    cards.folder = home.path("EkKart/");
    cards.pin();
    form.clear();
    form.setText("EDIT_ADI", "YENİ GELEN");
    const qint64 arrived = save();
    ASSERT_EQ(listing.currentIdText(), QString::number(arrived));
    ExtraCards::Images images;
    images[0] = blankPage();
    cards.save(images);
    EXPECT_FALSE(column(first, "EKKART1IMG").toString().isEmpty());
    EXPECT_TRUE(column(arrived, "EKKART1IMG").toString().isEmpty());
    cards.unpin();
}

// The purge takes a Turkish identity record's extra cards with its sides, one log line each, and
// finishes a run cut short; another document's cards stay. With the privacy setting on, a
// Turkish identity record takes no extra cards at all.
TEST_F(SqliteStore, PurgeAndPrivacyCoverTheExtraCards)
{
    const QString logPath = home.path("DB/imha.log");
    auto cardsOf = [&](int n) {
        auto cards = std::make_unique<ExtraCards>(*db, listing);
        cards->folder = home.path("EkKart/");
        cards->clock = [n] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0, 2 * n)); };
        return cards;
    };
    auto guest = [&](const QString &type, int n, bool withCards) {
        form.clear();
        form.setText("EDIT_BELGETIPI", type);
        archive.clock = [n] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 2 * n)); };
        form.setText("EDIT_ONYUZ", archive.savePlainArchiveImage(blankPage()));
        const qint64 id = save();
        if (withCards) {
            ExtraCards::Images images;
            images[0] = blankPage();
            images[2] = blankPage();
            cardsOf(n)->save(images);
        }
        return id;
    };
    const qint64 card = guest("TC Kimlik Kartı-Ön Yüz", 1, true);
    const qint64 passport = guest("PASAPORT", 2, true);
    const QString front = column(card, "ONYUZ").toString();
    const QString extra1 = column(card, "EKKART1IMG").toString(), extra3 = column(card, "EKKART3IMG").toString();
    const QString passportExtra = column(passport, "EKKART1IMG").toString();
    ASSERT_TRUE(QFileInfo(extra1).isFile() && QFileInfo(extra3).isFile() && QFileInfo(passportExtra).isFile());
    auto sha = [](const QString &path) {
        return QString::fromLatin1(QCryptographicHash::hash(readFileBytes(path), QCryptographicHash::Sha256).toHex());
    };

    // A run killed after logging both extra cards, with only the third one deleted.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QStringLiteral("2024-02-01 10:00:00\t%1\t%2\t%3\n").arg(card).arg(extra1, sha(extra1)).toUtf8());
    log.write(QStringLiteral("2024-02-01 10:00:01\t%1\t%2\t%3\n").arg(card).arg(extra3, sha(extra3)).toUtf8());
    log.close();
    ASSERT_TRUE(QFile::remove(extra3));

    const PurgeOutcome out = PurgeTurkishIdImages(*db, logPath, QDate());
    EXPECT_EQ(out.records, 1);
    EXPECT_EQ(out.filesDeleted, 2);  // the front and the first extra card
    for (const QString &f : {front, extra1, extra3})
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    for (const char *c : {"ONYUZ", "EKKART1IMG", "EKKART3IMG"})
        EXPECT_TRUE(column(card, c).toString().isEmpty()) << c;
    EXPECT_TRUE(QFileInfo(passportExtra).isFile());
    EXPECT_EQ(column(passport, "EKKART1IMG").toString(), passportExtra);
    const QStringList lines = QString::fromUtf8(readFileBytes(logPath)).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    for (const QString &f : {front, extra1, extra3})
        EXPECT_EQ(lines.filter(f).size(), 1) << f.toStdString();
    EXPECT_EQ(PurgeTurkishIdImages(*db, logPath, QDate()).filesDeleted, 0);

    // Privacy on: no extra card is written for a Turkish identity record; a passport's are.
    CurrentSettings().noTurkishIdImages = true;
    const QStringList before = filesUnder(home.path("EkKart"));
    const qint64 card2 = guest("NÜFUS CUZDANI", 3, false);
    ExtraCards::Images images;
    images[0] = blankPage();
    try {
        cardsOf(3)->save(images);
        ADD_FAILURE() << "the card's extra card was kept";
    } catch (const EException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TC Kimlik Resimleri Arsivlenmesin"))) << e.message().toStdString();
    }
    EXPECT_EQ(filesUnder(home.path("EkKart")), before);
    EXPECT_TRUE(column(card2, "EKKART1IMG").toString().isEmpty());
    const qint64 passport2 = guest("PASAPORT", 4, true);
    EXPECT_TRUE(QFileInfo(column(passport2, "EKKART1IMG").toString()).isFile());
    CurrentSettings().noTurkishIdImages = false;
}

// An operator whose questions let a read in (a hotkey, a hand-over) before they are answered.
class InterruptedOperator : public ScriptedOperator {
public:
    std::function<void()> whileAsking;
    bool askYesNo(const QString &text) override
    {
        if (whileAsking) {
            auto f = std::move(whileAsking);
            whileAsking = nullptr;
            f();
        }
        return ScriptedOperator::askYesNo(text);
    }
};

TEST_F(SqliteStore, DeleteAndDepartureActOnTheRecordTheyAskedAbout)
{
    InterruptedOperator iop;
    for (const char *command : {"delete", "departure"}) {
        SCOPED_TRACE(command);
        form.clear();
        form.setText("EDIT_ADI", "SORULAN");
        const qint64 asked = save();
        listing.open(*db, [&] {
            ListingFilter f = wide();
            f.windowId = QString::number(asked);
            return f;
        }());
        iop.yesNoAnswers = {true};
        qint64 arrived = 0;
        iop.whileAsking = [&] {
            // The read stores a new guest and the list is built anew meanwhile.
            IdentityForm other;
            other.setText("EDIT_ADI", "ARADA GELEN");
            store->save(other, {});
            arrived = other.text("EDIT_KIMLIKID").toLongLong();
            ListingFilter f = wide();
            f.windowId = QString::number(arrived);
            listing.open(*db, f);
        };
        if (QByteArray(command) == "delete") {
            store->toggleDeleted();
            EXPECT_TRUE(column(asked, "SILINDI").toBool());
            EXPECT_FALSE(column(arrived, "SILINDI").toBool());
        } else {
            store->setDeparture();
            EXPECT_FALSE(column(asked, "COUTTARIHI").isNull());
            EXPECT_TRUE(column(arrived, "COUTTARIHI").isNull());
        }
    }
}

// After a delete or a failed save the list is opened under the window's controls of now.
TEST_F(SqliteStore, ReopensUseTheWindowsControlsOfNow)
{
    form.setText("EDIT_ADI", "A");
    const qint64 a = save();
    listing.open(*db, wide());
    ListingFilter controls;
    controls.from = controls.to = QDate::currentDate();
    controls.showDeleted = true;
    controls.windowId = QString::number(a);
    store->listingControls = [&] { return controls; };
    listing.setCurrent(listing.find(QString::number(a)));
    op.yesNoAnswers = {true};
    store->toggleDeleted();
    EXPECT_EQ(listing.filter().from, controls.from);
    EXPECT_TRUE(listing.filter().showDeleted);
    EXPECT_EQ(listing.currentIdText(), QString::number(a));  // still listed: deleted ones are shown
}

// A backup never replaces the last good copy with a damaged register, and refuses a folder
// that would put it at the file system's root or wherever the program runs.
TEST_F(SqliteStore, BackupKeepsTheGoodCopyAndRefusesBadFolders)
{
    form.setText("EDIT_ADI", "YEDEK");
    save();
    db->close();
    const QString root = home.path("Yedek/");
    const QString target = root + WeekdayFolderName(QDate::currentDate()) + "/KIMLIK.db";
    op.yesNoAnswers = {true};
    ASSERT_TRUE(RunBackup(connection, root));
    const QByteArray good = readFileBytes(target);
    ASSERT_FALSE(good.isEmpty());
    auto makeOld = [&] {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-7), QFileDevice::FileModificationTime));
    };

    // A damaged register: a copy with enough rows for several pages, one of them overwritten.
    const QString bad = home.path("bad.db");
    ASSERT_TRUE(QFile::copy(home.path("DB/KIMLIK.db"), bad));
    {
        KimlikDatabase b([&] { return sqliteString(bad); });
        KimlikDatabase::Transaction tx(b);
        for (int i = 0; i < 300; ++i)
            b.exec("INSERT INTO KIMLIK (ADI, SOYADI) VALUES (?, ?)", {QString(40, 'A'), QString(40, 'B')});
        tx.commit();
    }
    QByteArray damaged = readFileBytes(bad);
    ASSERT_GT(damaged.size(), 6 * 4096);
    for (int i = 4 * 4096 + 100; i < 4 * 4096 + 3000; ++i)
        damaged[i] = char(0x5A);
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    QFile fileInTheWay(home.path("dosya"));
    ASSERT_TRUE(fileInTheWay.open(QIODevice::WriteOnly));
    fileInTheWay.close();

    struct Case {
        const char *what;
        QString connection, root;
        QString message;
    } cases[] = {
        {"damaged register", sqliteString(bad), root, "bozuk"},
        {"empty folder", connection, "", "Otomatik Yedekleme Dizini"},
        {"relative folder", connection, "Yedek/", "Otomatik Yedekleme Dizini"},
        {"folder is a file", connection, home.path("dosya/"), "oluşturulamadı"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeOld();
        op.messages.clear();
        op.yesNoAnswers = {true};
        EXPECT_FALSE(RunBackup(c.connection, c.root));
        ASSERT_FALSE(op.messages.isEmpty());
        EXPECT_TRUE(op.messages.last().contains(c.message)) << op.messages.last().toStdString();
        EXPECT_EQ(readFileBytes(target), good);
        EXPECT_FALSE(QFileInfo::exists("/" + WeekdayFolderName(QDate::currentDate())));
    }
}

// An empty register file (a copy cut short) is a new register, not a broken one for ever.
TEST(Register, AnEmptyFileBecomesANewRegister)
{
    TempHome home;
    ScriptedOperator op;
    QDir().mkpath(home.path("DB"));
    QFile empty(home.path("DB/KIMLIK.db"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    SeedDatabaseCopy();
    KimlikDatabase db([] { return ConnectionString::defaultIdentity(); });
    EXPECT_EQ(db.tableColumns().size(), KimlikSchema::count());
    // A register with records is never replaced.
    db.exec("INSERT INTO KIMLIK (ADI) VALUES ('KALIR')");
    db.close();
    SeedDatabaseCopy();
    QSqlQuery q = db.exec("SELECT COUNT(*) FROM KIMLIK");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(SqliteStore, ArchiveCheckListsOnlyImagesNoRecordNames)
{
    form.setText("EDIT_ONYUZ", archive.savePlainArchiveImage(blankPage()));
    save();
    const QString orphan = archive.savePlainArchiveImage(blankPage());
    QFile other(home.path("Archive/notlar.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(FindArchiveOrphans(*db, home.path("Archive/")), QStringList{orphan});
}

// The purge of Turkish identity images: one log line per deleted file, and a purge cut short
// at any point is finished by the next one without a second deletion or a lost line.
TEST_F(SqliteStore, PurgeDeletesTurkishIdentityImagesWithItsLogAndResumes)
{
    const QString logPath = home.path("DB/imha.log");
    auto guest = [&](const QString &type, int n, const QDate &date) {
        form.clear();
        form.setText("EDIT_BELGETIPI", type);
        archive.clock = [n] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 2 * n)); };
        form.setText("EDIT_ONYUZ", archive.savePlainArchiveImage(blankPage()));
        const qint64 id = save();
        db->exec("UPDATE KIMLIK SET TARIH = ? WHERE KIMLIKID = ?", {QDateTime(date, QTime(0, 0)).toString(Qt::ISODate), id});
        return id;
    };
    auto sha = [](const QString &path) {
        return QString::fromLatin1(QCryptographicHash::hash(readFileBytes(path), QCryptographicHash::Sha256).toHex());
    };
    auto logLines = [&] {
        QStringList lines = QString::fromUtf8(readFileBytes(logPath)).split('\n', Qt::SkipEmptyParts);
        return lines;
    };
    const QDate old(2024, 1, 1), recent = QDate::currentDate();
    const qint64 card = guest("NÜFUS CUZDANI", 1, old);
    const qint64 interrupted1 = guest("TC Kimlik Kartı-Ön Yüz", 2, old);
    const qint64 interrupted2 = guest("NÜFUS CUZDANI", 3, old);
    const qint64 passport = guest("PASAPORT", 4, old);
    const qint64 newCard = guest("NÜFUS CUZDANI", 5, recent);
    const QString cardFile = column(card, "ONYUZ").toString();
    const QString file1 = column(interrupted1, "ONYUZ").toString();
    const QString file2 = column(interrupted2, "ONYUZ").toString();
    const QString passportFile = column(passport, "ONYUZ").toString();
    const QString newFile = column(newCard, "ONYUZ").toString();
    const QString sha1 = sha(file1), sha2 = sha(file2), shaCard = sha(cardFile);

    // An earlier run was killed: file1's line was written but the file not yet deleted;
    // file2 was deleted after its line but its record not yet cleared.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QStringLiteral("2024-02-01 10:00:00\t%1\t%2\t%3\n").arg(interrupted1).arg(file1, sha1).toUtf8());
    log.write(QStringLiteral("2024-02-01 10:00:01\t%1\t%2\t%3\n").arg(interrupted2).arg(file2, sha2).toUtf8());
    log.close();
    ASSERT_TRUE(QFile::remove(file2));

    const PurgeOutcome out = PurgeTurkishIdImages(*db, logPath, QDate(2024, 6, 1));
    EXPECT_EQ(out.records, 3);
    EXPECT_EQ(out.filesDeleted, 2);  // card and file1; file2 was gone already
    for (const QString &f : {cardFile, file1, file2})
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(passportFile));
    EXPECT_TRUE(QFileInfo::exists(newFile));  // after the date given
    for (qint64 id : {card, interrupted1, interrupted2})
        EXPECT_TRUE(column(id, "ONYUZ").toString().isEmpty()) << id;
    EXPECT_EQ(column(passport, "ONYUZ").toString(), passportFile);
    QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\t%1\t%2\t%3").arg(card).arg(cardFile, shaCard)))
        << lines[2].toStdString();
    EXPECT_EQ(lines.filter(file1).size(), 1);

    // Again, without a date: only the newer card is left to do.
    const PurgeOutcome again = PurgeTurkishIdImages(*db, logPath, QDate());
    EXPECT_EQ(again.filesDeleted, 1);
    EXPECT_FALSE(QFileInfo::exists(newFile));
    EXPECT_EQ(logLines().size(), 4);
    EXPECT_EQ(PurgeTurkishIdImages(*db, logPath, QDate()).filesDeleted, 0);
    EXPECT_EQ(logLines().size(), 4);
}
