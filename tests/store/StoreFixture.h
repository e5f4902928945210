#pragma once
#include "acquisition/Archive.h"
#include "recognition/IdentityForm.h"
#include "store/ConnectionString.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"
#include "store/StoreSetup.h"
#include "StoreTestEnv.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

// The record commands on a register; the dialect's fixture opens `db` on `connection`.
class StoreTest : public ::testing::Test {
protected:
    void openDatabase()
    {
        db = std::make_unique<KimlikDatabase>([this] { return connection; });
    }
    void openStore()
    {
        store = std::make_unique<RecordStore>(*db, listing);
        store->defaultFilter = wide();
    }

    // The listing's controls with a wide date range.
    ListingFilter wide() const
    {
        ListingFilter f;
        f.from = QDate(2000, 1, 1);
        f.to = QDate(2100, 1, 1);
        return f;
    }

    // One row straight from the database.
    QVariant column(qint64 id, const QString &name)
    {
        QSqlQuery q = db->exec(QStringLiteral("SELECT %1 FROM KIMLIK WHERE KIMLIKID = ?").arg(name), {id});
        return q.next() ? q.value(0) : QVariant();
    }
    int rowCount()
    {
        QSqlQuery q = db->exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    qint64 save(const SaveOptions &o = {})
    {
        store->save(form, o);
        return form.text("EDIT_KIMLIKID").toLongLong();
    }

    TempHome home;
    ScriptedOperator op;
    QString connection;
    std::unique_ptr<KimlikDatabase> db;
    RecordListing listing;
    std::unique_ptr<RecordStore> store;
    IdentityForm form;
};

// A fresh program folder with an empty local register and the record commands on it.
class SqliteStore : public StoreTest {
protected:
    void SetUp() override
    {
        CreateRegisterFile(home.path("DB/KIMLIK.db"));
        connection = ConnectionString::defaultIdentity();
        openDatabase();
        openStore();
        ArchiveConfig ac;
        ac.root = home.path("Archive/");
        archive.configure(ac);
        store->archive = &archive;
    }

    Archive archive;
};
