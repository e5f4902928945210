#include "app/TransferSetupCommands.h"

#include "app/MainWindow.h"
#include "app/TransferCommands.h"
#include "services/Workstation.h"
#include "transfer/ui/TFFormAyar.h"
#include "transfer/ui/TFTusDizini.h"

#include <QAction>

namespace {

QAction *enable(MainWindow &window, const QString &name)
{
    QAction *command = window.action(name);
    if (command) {
        command->setEnabled(true);
        command->setToolTip(QString());
        command->setStatusTip(QString());
    }
    return command;
}

}  // namespace

void InstallTransferSetupCommands(MainWindow &window)
{
    auto *recorder = new TFTusDizini(window.backends().keyboardTrackers, &window);
    recorder->hide();
    if (QAction *command = enable(window, QStringLiteral("mnuTusDizini"))) {
        QObject::connect(command, &QAction::triggered, recorder, [recorder] {
            recorder->show();
            recorder->raise();
            recorder->activateWindow();
        });
    }

    // ChooseTargetForm
    if (QAction *command = enable(window, QStringLiteral("sbGonderilecekForm"))) {
        QObject::connect(command, &QAction::triggered, &window, [&window] {
            const TransferBackends &b = window.backends().transfer;
            window.hide();
            {
                TFFormAyar dialog(window.station().form(), b.windows, b.controls);
                dialog.exec();
            }
            window.show();
            if (TransferCommands *t = window.transferCommands())
                t->driver().reloadTargetForms();
        });
    }
}
