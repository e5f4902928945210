#pragma once
#include <QDialog>
#include <array>
#include <optional>

class QButtonGroup;
class QGroupBox;

// TFKisiSec: which person's key sequence a transfer types. Choosing an item, or "Devam"
// with an item chosen, closes it.
class TFKisiSec : public QDialog {
    Q_OBJECT
public:
    TFKisiSec(const QString &caption, const std::array<QString, 5> &labels, QWidget *parent = nullptr);
    // Position 0..4 preselected (-1: none).
    void preselect(int position);
    // The chosen position; nullopt when closed without a choice.
    std::optional<int> chosen() const { return m_chosen; }

    // Shows the dialog modally with the settings' captions.
    static std::optional<int> Ask(int preselected, QWidget *parent);

private:
    QButtonGroup *m_group = nullptr;
    std::optional<int> m_chosen;
};
