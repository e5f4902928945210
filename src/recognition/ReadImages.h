#pragma once
#include <QImage>
#include <QList>
#include <QObject>

// The images of a read, as the views show them.
class ReadImages : public QObject {
    Q_OBJECT
public:
    enum Page { FrontPage = 0, BackPage = 1 };

    QList<QImage> pages;  // MITEMP: one entry per scanned page or file frame
    QImage temp;          // IMAGE_TEMP: the page being read
    QImage original;      // IMAGE_ORJINAL: as scanned, before alignment; archived from here
    QImage front;         // IMAGE_ON
    QImage back;          // IMAGE_ARKA
    // What the views show: front/back with the copy label drawn over them.
    QImage displayFront;
    QImage displayBack;

    Page activePage() const { return m_page; }
    void setActivePage(Page p)
    {
        if (m_page != p) {
            m_page = p;
            Q_EMIT activePageChanged(p);
        }
    }
    void setFront(const QImage &img) { front = displayFront = img; Q_EMIT viewsChanged(); }
    void setBack(const QImage &img) { back = displayBack = img; Q_EMIT viewsChanged(); }
    void clearViews()
    {
        front = back = displayFront = displayBack = QImage();
        Q_EMIT viewsChanged();
    }

Q_SIGNALS:
    void viewsChanged();
    void activePageChanged(int page);

private:
    Page m_page = FrontPage;
};
