#include "app/ReportCommands.h"

#include "app/MainWindow.h"
#include "app/RecordGrid.h"
#include "app/Ribbon.h"
#include "config/EException.h"
#include "config/Operator.h"
#include "config/Settings.h"
#include "services/Login.h"
#include "services/MailReport.h"
#include "services/Reports.h"
#include "services/Workstation.h"
#include "services/ui/ReportViews.h"
#include "services/ui/TFKLogin.h"
#include "services/ui/TFMailGonder.h"
#include "store/StoreContext.h"

#include <QAction>
#include <QPushButton>
#include <functional>

namespace {
void guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const EException &e) {
        currentOperator().showError(e.message());
    }
}

void showWarnings(const ReportDocument &doc)
{
    if (!doc.warnings.isEmpty())
        ShowStatus(doc.warnings.join(QStringLiteral(" | ")));
}

// The designer renders with the current record, or an empty one when none is selected.
ReportDesigner::Render cardRender(StoreContext &ctx)
{
    return [&ctx](const QString &html) {
        const KimlikRow *row = ctx.listing.currentRow();
        static const KimlikRow empty;
        return Reports::CardDocument(html, row ? *row : empty, &ctx.archive, CurrentSettings().dateSeparator);
    };
}

ReportDesigner::Render listRender(StoreContext &ctx)
{
    return [&ctx](const QString &html) {
        return Reports::ListDocument(html, ctx.listing, CurrentSettings().dateSeparator);
    };
}

// The recipient's placeholders show as their names until a recipient is chosen.
ReportDesigner::Render mailRender(StoreContext &ctx)
{
    return [&ctx](const QString &html) {
        const KimlikRow *row = ctx.listing.currentRow();
        static const KimlikRow empty;
        QString sample = html;
        for (const char *f : {"ISIM", "SOYISIM", "SICILNO", "EMAIL", "ACIKLAMA"})
            sample.replace(QStringLiteral("[MAIL_%1]").arg(QLatin1String(f)), QStringLiteral("(alıcı %1)").arg(QLatin1String(f)));
        return Reports::CardDocument(sample, row ? *row : empty, &ctx.archive, CurrentSettings().dateSeparator);
    };
}

void openDesigner(MainWindow &w, ReportTemplates::Kind kind, ReportDesigner::Render render)
{
    ReportDesigner designer(kind, std::move(render), &w);
    designer.exec();
}
}  // namespace

namespace ReportCommands {
void printCard(MainWindow &w)
{
    if (!AskPermissionWithDialog(Guard::Print, &w))
        return;
    guarded([&] {
        StoreContext &ctx = w.station().store();
        std::unique_ptr<ReportDocument> doc = Reports::PrepareCard(ctx);
        if (!Login::userName().isEmpty())
            w.reopenList();  // the stamp shows in the grid
        showWarnings(*doc);
        ShowReportPreview(*doc, &w);
    });
}

void designCard(MainWindow &w)
{
    guarded([&] { openDesigner(w, ReportTemplates::Kind::Card, cardRender(w.station().store())); });
}

void printList(MainWindow &w)
{
    if (!AskPermissionWithDialog(Guard::Print, &w))
        return;
    guarded([&] {
        StoreContext &ctx = w.station().store();
        if (ReportTemplates::ensure(ReportTemplates::Kind::List)) {
            openDesigner(w, ReportTemplates::Kind::List, listRender(ctx));
            return;
        }
        if (!ctx.listing.isOpen())
            w.reopenList();
        std::unique_ptr<ReportDocument> doc =
            Reports::ListDocument(ReportTemplates::load(ReportTemplates::Kind::List), ctx.listing,
                                  CurrentSettings().dateSeparator);
        showWarnings(*doc);
        ShowReportPreview(*doc, &w);
    });
}

void mailRecord(MainWindow &w)
{
    guarded([&] {
        StoreContext &ctx = w.station().store();
        TFMailGonder dlg(ReadMailRecipients(ctx.db), &w);
        if (dlg.exec() != QDialog::Accepted)
            return;
        const std::optional<MailRecipient> to = dlg.selected();
        if (!to)
            throw EException(QStringLiteral("Alıcı seçilmedi."));
        if (ReportTemplates::ensure(ReportTemplates::Kind::Mail)) {
            openDesigner(w, ReportTemplates::Kind::Mail, mailRender(ctx));
            return;  // a new template is looked at first; nothing is sent
        }
        QStringList warnings;
        ShowStatus(QStringLiteral("Mail gönderiliyor: %1").arg(to->email));
        SendRecordMail(ctx, *to, &warnings);
        ShowStatus(QStringLiteral("Mail gönderildi: %1").arg(to->email) +
                   (warnings.isEmpty() ? QString() : QStringLiteral(" | ") + warnings.join(QStringLiteral(" | "))));
    });
}
}  // namespace ReportCommands

void InstallReportCommands(MainWindow &w)
{
    auto enable = [&w](const char *name) {
        QAction *a = w.action(QString::fromLatin1(name));
        a->setEnabled(true);
        a->setToolTip(a->text().remove(QLatin1Char('&')) +
                      (a->shortcut().isEmpty() ? QString() : QStringLiteral(" (") + a->shortcut().toString() + QLatin1Char(')')));
        a->setStatusTip(QString());
        return a;
    };
    QObject::connect(enable("SBAra"), &QAction::triggered, &w, [&w] { ReportCommands::printCard(w); });
    QObject::connect(enable("SBYazdirDesign"), &QAction::triggered, &w, [&w] { ReportCommands::designCard(w); });
    if (auto *list = w.findChild<QPushButton *>(QStringLiteral("cxButton1"))) {
        list->setEnabled(true);
        list->setToolTip(QString());
        QObject::connect(list, &QPushButton::clicked, &w, [&w] { ReportCommands::printList(w); });
    }
    if (CurrentSettings().mailOnTransfer)
        QObject::connect(enable("LBAktar"), &QAction::triggered, &w, [&w] { ReportCommands::mailRecord(w); });

    // The tab "Tanımlamalar" asks for the administrator password.
    Ribbon *ribbon = w.ribbon();
    ribbon->tabChanging = [&w, ribbon](int tab) {
        if (ribbon->page(tab)->objectName() != QLatin1String("RTabTanimlar"))
            return true;
        return AskPermissionWithDialog(Guard::Admin, &w);
    };
}
