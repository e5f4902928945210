#include "services/Workstation.h"

#include "acquisition/TessDataFolder.h"
#include "acquisition/TesseractEngine.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"

struct Workstation::Impl {
    IdentityForm form;
    TesseractEngine engine;
    RecognitionReaders readers;
    std::unique_ptr<ReadSession> session;
};

Workstation::Workstation() : d(std::make_unique<Impl>())
{
    LoadStartupConfiguration();
    // The engine's data folder is read at use: a folder fixed by hand counts at the next start.
    d->engine.setDataFolder(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Sistem"),
                                        QStringLiteral("FREngine.DLL Path"), TessDataFolder::find()));
    d->engine.setStartLanguages(CurrentSettings().ocrLanguages);
    d->session = std::make_unique<ReadSession>(d->form, d->engine);
    d->session->setReaders(&d->readers);
}

Workstation::~Workstation() = default;

IdentityForm &Workstation::form() { return d->form; }

ReadSession &Workstation::session() { return *d->session; }

OcrEngine &Workstation::ocr() { return d->engine; }
