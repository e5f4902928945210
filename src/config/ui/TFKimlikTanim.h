#pragma once
#include "config/DefinitionEditor.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableWidget;
class QTableWidgetItem;
class FitImageView;

// The definition editor: zone definitions with their reference texts, field ranges,
// defaults and patterns, changed in the file as they are edited.
class TFKimlikTanim : public QDialog {
    Q_OBJECT
public:
    // Opens the zone definitions file (EException when it cannot be read).
    explicit TFKimlikTanim(QWidget *parent = nullptr);
    ~TFKimlikTanim() override;

    // Creates the editor, shows it modally and frees it.
    static void ShowForm(QWidget *parent = nullptr);

    DefinitionEditor &definitions() { return *m_defs; }
    QListWidget *list() const { return m_list; }
    QTableWidget *grid(DefinitionEditor::Grid g) const { return m_grids[g]; }
    QLineEdit *refEdit() const { return m_ref; }
    QMenu *popupMenu() const { return m_popup; }
    QString selectedName() const;
    void selectName(const QString &name);
    // The list position "Kopyala" marked; -1 when nothing is marked.
    int CopyIndex = -1;

public Q_SLOTS:
    void addNew();     // "Yeni Ekle"
    void markCopy();   // "Kopyala"
    void paste();      // "Yapıştır"
    void duplicate();  // "Çoğalt"
    void removeSelected();  // "Sil"
    void openSampleImage(const QString &path);  // after "Kimlik Resmi Aç..."
    // Deletes the current row of a grid from its section (Ctrl+Del in the grid).
    void deleteCurrentRow(DefinitionEditor::Grid g);

private:
    void fillList(const QString &select = QString());
    void showSelected();
    void fillGrid(DefinitionEditor::Grid g);
    void rowEdited(DefinitionEditor::Grid g, QTableWidgetItem *item);
    void updateMenu();
    void guarded(const std::function<void()> &f);

    std::unique_ptr<DefinitionEditor> m_defs;
    QListWidget *m_list = nullptr;
    QLabel *m_title = nullptr;
    QLineEdit *m_ref = nullptr;
    QTableWidget *m_grids[3] = {};
    QMenu *m_popup = nullptr;
    QAction *m_add = nullptr, *m_copy = nullptr, *m_paste = nullptr, *m_duplicate = nullptr, *m_remove = nullptr;
    QWidget *m_picturePanel = nullptr;
    FitImageView *m_picture = nullptr;
    bool m_filling = false;
};
