#pragma once
#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;

// TFKimlikSec: the operator names the kind of the document on the scanner (or the kind being
// taught). The pipeline's picker allows only the listed kinds; the teaching picker also takes
// a typed name and shows no preview.
class KindPicker : public QDialog {
    Q_OBJECT
public:
    enum Mode { ReadMode, TeachMode };
    KindPicker(const QStringList &kinds, Mode mode, const QImage &preview, QWidget *parent = nullptr);

    QString chosenKind() const;
    QComboBox *combo() const { return m_combo; }

    // The kinds the pickers offer: the four built-in names, then every definition of
    // Config/KimlikTanim.cfg.
    static QStringList standardKinds();

private:
    QComboBox *m_combo;
    QLabel *m_preview;
};
