#pragma once
#include <memory>

class IdentityForm;
class ReadSession;
class OcrEngine;
class ExtraCards;
class ScanService;
struct StoreContext;

// The desk's services wired together: settings loaded, the OCR engine (started on first read),
// the identity record, the read session with its readers, archive and record store. Both front
// ends build one at start.
class Workstation {
public:
    Workstation();
    ~Workstation();
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    IdentityForm &form();
    ReadSession &session();
    OcrEngine &ocr();
    StoreContext &store();
    // The scanner (SANE) and the desk's scanning commands; the read session's page source.
    ScanService &scanning();
    // The extra cards of the listed record.
    ExtraCards &extraCards();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
