#pragma once
#include "config/Settings.h"

#include <QList>
#include <QString>
#include <functional>

// Loading Kovalix.Ini into CurrentSettings(). Every key is read with default and write-back,
// so after a load the file lists every key with its default. Sections appear in the file in
// the order their first key is read: the start sequence reads "Common"/"Tarih Ayiraci" and
// "Yedekleme" first, then LoadSettings, the built-in definitions and LoadWindowSettings.

// Creates temp/ and Config/, copies Config/PostInfo2.cfg to Config/KimlikAktar1.cfg when
// only the former exists, then reads the settings. A "strict number" key holding text that
// is not a whole number is shown as an error (showError) and ends the load there: the keys
// after it keep their previous values. Returns false in that case.
bool LoadSettings();

// The shipped list query of the hotel database ("Otel Res SQL" with state "R", "Otel CheckIn
// SQL" with "I").
QString DefaultHotelListSql(const char *state);

// The main-window keys: "Common" toggles, "Gorunum", "Nufus Cuzdani", "Sistem"/"Acilista
// Sifre Sor".
void LoadWindowSettings();

// The configuration part of program start, in the data module's order: date separator,
// backup switch, [beforeSettings: seed database copy and backup], LoadSettings,
// [afterSettings: schema updates], built-in definitions, LoadWindowSettings.
struct StartupHooks {
    std::function<void(bool backupAtStart)> beforeSettings;
    std::function<void()> afterSettings;
};
void LoadStartupConfiguration(const StartupHooks &hooks = {});

// Every key the last LoadStartupConfiguration read, with the default it was
// read with (kovalix-cli answers "config get" with these defaults).
struct LoadedKey {
    QString section, key, def;
};
const QList<LoadedKey> &LoadedKeys();

// Tesseract data folders tried for "Sistem"/"FREngine.DLL Path", in order: the Debian
// folders, then <app>tessdata/. The first existing one, or empty.
QStringList OcrDataCandidates();
QString FirstOcrDataFolder();
