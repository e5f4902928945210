#pragma once
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// One scanner as the scanning layer lists it.
struct ScannerDevice {
    QString id;      // the layer's own device name ("pnm:0", "fujitsu:libusb:001:004")
    QString name;    // the name the desk stores: vendor and model ("Noname PNM file reader")
    QString vendor;
    QString model;
    QString type;
};

// What one acquisition asks of the device.
struct ScanRequest {
    int wantedResolution = 300;  // "Default Resolution"
    int zeroResolution = 300;    // used when the choice comes out 0
    bool duplex = false;         // turn duplex on when the device offers it
    int colourMode = -1;         // 0 black and white, 1 grey, 2 colour; else the device's own
    int maxPages = 200;          // a feeder stops after this many pages
    // Extra device options by name, applied first ("source" = "Automatic Document Feeder").
    QList<QPair<QString, QString>> options;
};

// What came back: every page of the pass, in order.
struct ScanResult {
    QList<QImage> pages;
    double resolution = 0;       // the resolution the device took; 0 when it was never opened
    bool opened = false;         // the device answered (it is still there)
    bool cancelled = false;
    QString error;               // Turkish text; pages may hold what came before the failure
    bool deviceBorders = false;  // the device detected the borders itself
    bool deviceDeskew = false;   // the device straightened the pages itself
};

// Runs while a caller waits for the scanner (the window keeps painting).
using WaitPump = std::function<void()>;

// A scanning layer (SANE here; TWAIN or WIA elsewhere). Calls block the caller until done,
// running `pump` meanwhile; the layer does the device work on a thread of its own.
class Scanner {
public:
    virtual ~Scanner() = default;
    // Every device the layer lists now. Throws EException when the layer itself fails.
    virtual QList<ScannerDevice> devices(const WaitPump &pump = {}) = 0;
    // Opens the device and reads its options: whether it answers.
    virtual bool probe(const ScannerDevice &device, const WaitPump &pump = {}) = 0;
    virtual ScanResult acquire(const ScannerDevice &device, const ScanRequest &request,
                               const WaitPump &pump = {}) = 0;
    // Stops a running acquisition; safe from any thread. The request stays until cleared, so
    // that a cancel pressed while the device list is read still stops the scan after it.
    virtual void cancel() = 0;
    virtual void clearCancel() = 0;
    virtual bool cancelRequested() const = 0;
    // An acquisition or probe is running.
    virtual bool busy() const = 0;
};
