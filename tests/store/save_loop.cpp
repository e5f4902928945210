// Saves records in a loop and prints each committed number; a test kills it half-way.
#include "recognition/IdentityForm.h"
#include "store/Database.h"
#include "store/RecordListing.h"
#include "store/RecordStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString file = app.arguments().value(1);
    KimlikDatabase db([&] { return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file); });
    RecordListing listing;
    RecordStore store(db, listing);
    store.defaultFilter.from = store.defaultFilter.to = QDate(1990, 1, 1);
    IdentityForm form;
    for (int i = 1;; ++i) {
        form.clear();
        const QString v = QString::number(i);
        form.setText(QStringLiteral("EDIT_ADI"), v);
        form.setText(QStringLiteral("EDIT_SOYADI"), v);
        form.setText(QStringLiteral("EDIT_TCNO"), v);
        form.setText(QStringLiteral("EDIT_ADRES"), QString(150, QLatin1Char('x')));
        store.save(form, SaveOptions{});
        std::printf("%s\n", form.text(QStringLiteral("EDIT_KIMLIKID")).toUtf8().constData());
        std::fflush(stdout);
    }
}
