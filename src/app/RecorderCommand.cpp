#include "app/RecorderCommand.h"

#include "app/MainWindow.h"
#include "transfer/ui/TFTusDizini.h"

#include <QAction>

void InstallRecorderCommand(MainWindow &window, KeyboardTrackerFactory trackers)
{
    auto *recorder = new TFTusDizini(std::move(trackers), &window);
    recorder->hide();
    QAction *command = window.action(QStringLiteral("mnuTusDizini"));
    if (!command)
        return;
    command->setEnabled(true);
    command->setToolTip(QString());
    command->setStatusTip(QString());
    QObject::connect(command, &QAction::triggered, recorder, [recorder] {
        recorder->show();
        recorder->raise();
        recorder->activateWindow();
    });
}
