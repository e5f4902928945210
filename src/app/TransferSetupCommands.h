#pragma once

class MainWindow;

// The window's transfer set-up commands: "Tuş Dizini Algıla" (the key sequence recorder,
// created hidden with the window and shown without waiting) and "Gönderilecek Form" (the
// target set-up dialog, with the window hidden while it is open).
void InstallTransferSetupCommands(MainWindow &window);
