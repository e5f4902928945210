#pragma once
#include <QImage>
#include <QList>
#include <functional>

// Where pages come from when no file is given.
class PageSource {
public:
    virtual ~PageSource() = default;
    // Scans into `pages`; false when nothing was acquired (the scanner says why itself).
    // `keepAlive`, when set, keeps the caller's window alive while the scanner works.
    virtual bool scanPages(const std::function<void()> &keepAlive, QList<QImage> &pages) = 0;
};
