#pragma once
#include "transfer/WindowSystem.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <memory>

// A control inside another program's window.
class Control {
public:
    virtual ~Control() = default;
    // The control's class: its accessible role name ("text", "combo box").
    virtual QString roleName() = 0;
    // The accessible name (a label or caption), empty when none.
    virtual QString name() = 0;
    virtual bool hasEditableText() = 0;
    // The control's text (empty when it has none).
    virtual QString text() = 0;
    // Replaces the whole text.
    virtual bool setText(const QString &text) = 0;
    virtual bool focus() = 0;
    // Deletes the character after the caret.
    virtual bool deleteAfterCaret() = 0;
    // Inserts at the caret and moves the caret behind the text.
    virtual bool insertAtCaret(const QString &text) = 0;
    virtual QRect extents() = 0;  // screen rectangle
};

// The controls of other programs' windows (AT-SPI on Linux).
class ControlTree {
public:
    virtual ~ControlTree() = default;
    // Child positions from the window, each counted from 0; nullptr when a step finds nothing.
    virtual std::unique_ptr<Control> find(const TopWindow &window, const QVector<int> &childIndexes) = 0;
    // The deepest control at a screen point in that window, and its control path (from 1).
    virtual std::unique_ptr<Control> atPoint(const TopWindow &window, const QPoint &global, QString *path) = 0;
};
