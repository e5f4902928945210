#pragma once
#include "transfer/recorder/KeySequenceRecorder.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "Tuş Dizini Oluştur": builds a key sequence from the keys pressed in the hotel program while
// the operator walks through its form; "Ekle" inserts the chosen column's placeholder. The
// dialog stores nothing: the operator copies the text into a sequence setting.
class TFTusDizini : public QDialog {
    Q_OBJECT
public:
    TFTusDizini(KeyboardTrackerFactory trackers, QWidget *parent = nullptr);
    ~TFTusDizini() override;

    QPlainTextEdit *memo2() const { return m_memo2; }
    QComboBox *columns() const { return m_columns; }
    const KeySequenceRecorder &recorder() const { return m_recorder; }

    void startTracking();  // "Başlat"

private:
    void onKey(int code);

    KeyboardTrackerFactory m_trackers;
    std::unique_ptr<KeyboardTracker> m_tracker;
    KeySequenceRecorder m_recorder;
    QPlainTextEdit *m_memo2 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QComboBox *m_columns = nullptr;
};
