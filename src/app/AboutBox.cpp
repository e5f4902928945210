#include "app/AboutBox.h"

#include "config/AppHome.h"

#include <QCoreApplication>
#include <QMessageBox>

void ShowAbout(QWidget *parent)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString kind = AppHome::isPackageInstall(exeDir) ? QStringLiteral("paket kurulumu") : QStringLiteral("taşınabilir klasör");
    QMessageBox box(QMessageBox::Information, QStringLiteral("Hakkında"),
                    QStringLiteral("Kovalix V3.1\nSürüm: %1\n\nProgram klasörü: %2\nAyar dosyası: %3\n"
                                   "Programlar: %4 (%5)")
                        .arg(QStringLiteral(KOVALIX_VERSION), AppHome::dir(), AppHome::path(QStringLiteral("Kovalix.Ini")),
                             exeDir, kind),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("dlgHakkinda"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
