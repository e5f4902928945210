#include "app/HandOver.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "app/QtTurkish.h"
#include "config/AppHome.h"
#include "config/EException.h"
#include "config/SettingsFile.h"
#include "platform/TransferBackends.h"
#include "platform/HotkeyService.h"
#include "platform/WindowActivation.h"
#include "platform/KeyboardTracking.h"
#include "platform/ProcessStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <unistd.h>

namespace {

// "--home DIR" / "--home=DIR" may come first, as with kovalix-cli; the rest is the desk's own
// command line.
bool takeHome(QStringList &args, QString &home)
{
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--home"))) {
        const QString a = args.takeFirst();
        if (a.startsWith(QLatin1String("--home="))) {
            home = a.mid(7);
        } else if (!args.isEmpty()) {
            home = args.takeFirst();
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    PrepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovalix"));
    QApplication::setApplicationVersion(QStringLiteral(KOVALIX_VERSION));
    InstallQtTurkish(app);
    // The menu entry's name and icon, as the package installs them.
    QGuiApplication::setDesktopFileName(QStringLiteral("kovalix"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kovalix")));

    QStringList args = app.arguments().mid(1);
    QString home;
    if (!takeHome(args, home)) {
        std::fputs("kullanım: kovalix [--home KLASÖR] [ONYUZ|ARKAYUZ] [RESİM]\n", stderr);
        return 2;
    }
    if (!home.isEmpty() && !QDir().mkpath(home)) {
        std::fprintf(stderr, "Program klasörü oluşturulamadı: %s\n", home.toLocal8Bit().constData());
        return 1;
    }
    try {
        AppHome::initialise(home);
        AppHome::checkWritable(AppHome::dir());
    } catch (const EException &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Kovalix"), e.message());
        return 1;
    }
    if (args.contains(QLatin1String("--help"))) {
        std::printf("kullanım: kovalix [--home KLASÖR] [ONYUZ|ARKAYUZ] [RESİM]\nProgram klasörü: %s\n",
                    AppHome::dir().toLocal8Bit().constData());
        return 0;
    }

    // 1. The date separator, before anything else.
    ReadDateSeparator();

    // 2-3. A running window takes the command line and this process ends.
    if (InstanceChannel::sendToRunning(HandOver::payloadFromArguments(args), 300))
        return 0;
    InstanceChannel channel;
    if (!channel.listen()) {
        // Another start won the race a moment ago: hand over to it instead.
        InstanceChannel::sendToRunning(HandOver::payloadFromArguments(args));
        return 0;
    }

    // 4. The window and its services.
    QApplication::setApplicationDisplayName(QStringLiteral("Kovalix V3.1"));
    std::unique_ptr<HotkeyService> hotkeys = CreateHotkeyService();
    WindowBackends backends;
    backends.hotkeys = hotkeys.get();
    backends.activateWindow = [](quintptr id) { return ActivateNativeWindow(id); };
    backends.keyboardTrackers = [] { return CreateKeyboardTracker(); };
    const DesktopTransferBackends transfer = CreateTransferBackends();
    backends.transfer = transfer.view();
    MainWindow window(backends);
    window.setStartArguments(args);
    if (window.property("loginRefused").toBool())
        return 0;  // the start-up login was closed without logging in
    channel.setHandler([&window](const QString &payload) { window.handleHandOver(payload); },
                       [&window] { return window.canReadNow(); });
    window.show();
    const int code = app.exec();
    channel.handler = nullptr;
    return code;
}
