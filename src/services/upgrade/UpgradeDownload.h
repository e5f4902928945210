#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Downloads over HTTP(S) (or reads a file: address) with libcurl.
struct DownloadLimits {
    long connectSeconds = 20;  // to reach the server
    long stallSeconds = 30;    // no byte for this long ends the download
    qint64 maxBytes = qint64(1) << 30;
};

// Progress: percent 0..100 (-1 while the size is unknown). Returning false cancels.
using DownloadProgress = std::function<bool(int percent)>;

// Fetches a small file into memory; more than `maxBytes` is refused.
// Throws EException with a Turkish text on any failure.
QByteArray DownloadToMemory(const QString &url, const DownloadLimits &limits, const DownloadProgress &progress = {});
// Fetches into `file` (created or truncated). `expectedSize` >= 0: any other size is a failure.
// Throws EException with a Turkish text on any failure; `file` may then hold a partial download.
void DownloadToFile(const QString &url, const QString &file, qint64 expectedSize, const DownloadLimits &limits,
                    const DownloadProgress &progress);
