#pragma once
#include "transfer/recorder/KeyboardTracker.h"

class MainWindow;

// "Tuş Dizini Algıla": the key sequence recorder, created hidden with the window and shown
// without waiting (the window stays usable while the operator records).
void InstallRecorderCommand(MainWindow &window, KeyboardTrackerFactory trackers);
