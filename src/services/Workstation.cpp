#include "services/Workstation.h"

#include "acquisition/TessDataFolder.h"
#include "acquisition/TesseractEngine.h"
#include "acquisition/scan/SaneScanner.h"
#include "acquisition/scan/ScanService.h"
#include "config/SettingsFile.h"
#include "config/SettingsLoad.h"
#include "recognition/IdentityForm.h"
#include "recognition/ReadSession.h"
#include "recognition/Readers.h"
#include "recognition/card/BackFieldChecks.h"
#include "recognition/zone/ZoneErrors.h"
#include "services/ExtraCards.h"
#include "services/Login.h"
#include "store/StoreContext.h"
#include "store/StoreSetup.h"

struct Workstation::Impl {
    IdentityForm form;
    TesseractEngine engine;
    RecognitionReaders readers;
    SaneScanner scanner;
    ScanService scanning{scanner};
    std::unique_ptr<StoreContext> store;
    std::unique_ptr<ReadSession> session;
    std::unique_ptr<ExtraCards> extraCards;
};

Workstation::Workstation() : d(std::make_unique<Impl>())
{
    // The data module's start: seed copy and backup, settings, schema updates, definitions.
    StartupHooks hooks;
    hooks.beforeSettings = [](bool backupAtStart) { StoreStartup(backupAtStart); };
    hooks.afterSettings = [this] {
        d->store = std::make_unique<StoreContext>();
        RunSchemaUpdates(d->store->db);
    };
    LoadStartupConfiguration(hooks);

    // The engine's data folder is read at use: a folder fixed by hand counts at the next start.
    d->engine.setDataFolder(ReadSetting(QStringLiteral("Kovalix"), QStringLiteral("Sistem"),
                                        QStringLiteral("FREngine.DLL Path"), TessDataFolder::find()));
    d->engine.setStartLanguages(CurrentSettings().ocrLanguages);

    d->session = std::make_unique<ReadSession>(d->form, d->engine);
    d->session->setReaders(&d->readers);
    d->session->setArchive(&d->store->archive);
    d->session->setRecordSink(&d->store->store);
    // The error count of a save also keeps the zone fields whose check digits failed.
    d->store->store.markFieldErrors = [this](IdentityForm &form) {
        const int errors = MarkFieldErrorsWithZone(form, d->session->state(), CurrentSettings().dateSeparator);
        return errors + MarkBackFieldErrors(form, d->session->state());
    };
    d->session->setPageSource(&d->scanning);
    d->store->store.userName = [] { return Login::userName(); };
    d->extraCards = std::make_unique<ExtraCards>(d->store->db, d->store->listing);
}

Workstation::~Workstation() = default;

IdentityForm &Workstation::form() { return d->form; }

ReadSession &Workstation::session() { return *d->session; }

OcrEngine &Workstation::ocr() { return d->engine; }

StoreContext &Workstation::store() { return *d->store; }

ScanService &Workstation::scanning() { return d->scanning; }

ExtraCards &Workstation::extraCards() { return *d->extraCards; }
