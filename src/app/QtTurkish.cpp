#include "app/QtTurkish.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>

namespace {

// Gives every file dialog room for its columns when it shows.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto *d = qobject_cast<QFileDialog *>(o)) {
                if (d->width() < 860 || d->height() < 520)
                    d->resize(qMax(d->width(), 860), qMax(d->height(), 520));
                for (QTreeView *tree : d->findChildren<QTreeView *>()) {
                    QHeaderView *h = tree->header();
                    h->setStretchLastSection(false);
                    h->setSectionResizeMode(QHeaderView::ResizeToContents);
                    if (h->count() > 0)
                        h->setSectionResizeMode(0, QHeaderView::Stretch);
                }
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

bool InstallQtTurkish(QApplication &app)
{
    static bool installed = false;
    static bool translated = false;
    if (installed)
        return translated;
    installed = true;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    app.installEventFilter(new FileDialogColumns(&app));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase"}) {
        auto *t = new QTranslator(&app);
        if (t->load(turkish, QString::fromLatin1(catalogue), QStringLiteral("_"), dir)) {
            app.installTranslator(t);
            translated = true;
        } else {
            delete t;
        }
    }
    return translated;
}
