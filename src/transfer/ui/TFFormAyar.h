#pragma once
#include "transfer/ControlTree.h"
#include "transfer/ControlUnderPointer.h"
#include "transfer/setup/TargetFormSetup.h"

#include <QDialog>
#include <QLabel>
#include <QRect>

class QButtonGroup;
class QCheckBox;
class QTableWidget;

// The target icon: pressed, dragged over the hotel program (the control under the pointer
// gets an inverted frame) and released on the control that receives the selected field.
class TargetIcon : public QLabel {
    Q_OBJECT
public:
    TargetIcon(WindowSystem *windows, ControlTree *controls, QWidget *parent);

    // The same steps as the mouse: the tests drive them with screen positions.
    void beginDrag();
    void dragTo(const QPoint &global);
    void dropAt(const QPoint &global);

Q_SIGNALS:
    void picked(const TopWindow &root, const QString &controlClass, const QString &path);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    ControlUnderPointer m_pointer;
    bool m_dragging = false;
};

// "Form Ayarla": teaches where the hotel program's fields are.
class TFFormAyar : public QDialog {
    Q_OBJECT
public:
    TFFormAyar(const IdentityForm &form, WindowSystem *windows, ControlTree *controls, QWidget *parent = nullptr);

    TargetFormSetup &setup() { return m_setup; }
    TargetIcon *icon() const { return m_icon; }
    QTableWidget *list() const { return m_vle; }

private:
    void showSetup();
    void onPicked(const TopWindow &root, const QString &controlClass, const QString &path);

    TargetFormSetup m_setup;
    QLabel *m_caption = nullptr;
    QLabel *m_class = nullptr;
    QLabel *m_classNameLabel = nullptr;
    QLabel *m_pathLabel = nullptr;
    QLabel *m_message = nullptr;
    QCheckBox *m_web = nullptr;
    QButtonGroup *m_formNo = nullptr;
    QTableWidget *m_vle = nullptr;
    TargetIcon *m_icon = nullptr;
};
