#pragma once
#include "transfer/ControlTree.h"

#include <QString>
#include <QVector>
#include <memory>

// A control path "2;1;4": the n-th child at each step, counted from 1. A number below 1 and
// text that is no number select the first child; an empty path is one step with empty text.
// The result holds child indexes counted from 0.
QVector<int> ParseControlPath(const QString &path);

// The path part of a mapping value: the text after the first blank ("Edit 2;1;4"), or the
// whole value when it has no blank.
QString PathOfMappingValue(const QString &value);

// Walks the path from the window; nullptr when a step finds no control.
std::unique_ptr<Control> FindControlByPath(ControlTree &tree, const TopWindow &window, const QString &path);
