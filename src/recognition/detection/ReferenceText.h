#pragma once
#include "config/Definitions.h"

#include <QList>
#include <QPair>
#include <QString>

struct ReadState;

// Recognises a document definition by its reference text anywhere in the OCR text.
//
// The first line of "Kimlik Ref Alanlari" (file order) whose reference text occurs in
// `state.ocrText` wins: sets kindName and refText, and refX/refY to the left/top of the last
// word containing the reference text (-1 when no single word does, e.g. split across
// phrases). An empty reference text never occurs. With `debugVisible` the match is reported
// to the operator. False when no line matches; the state is then left alone.
bool FindReferenceText(const QList<Definitions::ReferenceText> &lines, ReadState &state,
                       bool debugVisible);

// The same with (name, reference text) pairs.
using ReferenceLine = QPair<QString, QString>;
bool FindReferenceText(const QList<ReferenceLine> &lines, ReadState &state, bool debugVisible);

// The same on the lines of the zone definitions file or of Kovalix.Ini, read now.
bool FindReferenceText(Definitions::RefSource source, ReadState &state, bool debugVisible);
