#pragma once

class QApplication;

// Qt's own dialogs in Turkish (file dialog, Evet/Hayır/İptal, Tamam/İptal, input boxes): loads
// Qt's Turkish translations and the Turkish locale, and widens the file dialog's columns so
// sizes and dates are not cut off. Safe to call more than once; false when the translations
// are not installed (the dialogs then stay English).
bool InstallQtTurkish(QApplication &app);
