#pragma once
#include <QList>
#include <QPair>
#include <QString>

struct ReadState;

// One line of "Kimlik Ref Alanlari": definition name and its reference text.
using ReferenceLine = QPair<QString, QString>;

// The first line (file order) whose reference text occurs in `state.ocrText` wins: sets
// kindName and refText, and refX/refY to the left/top of the last word containing the
// reference text (-1 when no single word does). An empty reference text never occurs.
// With `debugVisible` the match is reported to the operator. False when no line matches;
// the state is then left alone.
bool FindReferenceText(const QList<ReferenceLine> &lines, ReadState &state, bool debugVisible);
