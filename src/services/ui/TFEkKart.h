#pragma once
#include "services/ExtraCards.h"

#include <QDialog>
#include <array>
#include <functional>

class QTabWidget;
class FitImageView;
class ScanService;

// The extra-card window ("Kart Bilgisi"): five scanned cards of the current record.
class TFEkKart : public QDialog {
    Q_OBJECT
public:
    // Loads the record's stored cards (EException when a stored file cannot be read).
    TFEkKart(ExtraCards &cards, ScanService &scans, QWidget *parent = nullptr);

    // Opens the window modally for the current record; errors go to the operator.
    static void Execute(ExtraCards &cards, ScanService &scans, QWidget *parent = nullptr);

    FitImageView *view(int card) const { return m_views[card]; }  // 0..4: IV1..IV5
    QTabWidget *pages() const { return m_pages; }

public Q_SLOTS:
    void scan();          // "Tara"
    void fromFile();      // "Dosyadan Seç": the card from an image file (no scanner needed)
    // Puts the image of `path` on the page showing; EException when it cannot be read.
    void loadCard(const QString &path);
    void clearCard();     // "Sil"
    void rotate();        // "Çevir"
    void saveAndClose();  // "Oku && Kaydet"

private:
    int current() const;
    void guarded(const std::function<void()> &f);

    ExtraCards &m_cards;
    ScanService &m_scans;
    QTabWidget *m_pages = nullptr;
    std::array<FitImageView *, ExtraCards::kCards> m_views{};
};
