#pragma once
#include <QString>
#include <cstdint>

// Fits a short OCR text onto a mask of character classes (global alignment, free leading
// gaps), e.g. the card series onto "DBB". Mask characters carry their class in the low bits
// of their code: 4 admits "A".."Z", 2 admits "0".."9", 1 admits "<".

bool MaskCharMatch(QChar mask, QChar c);

// One alignment: mask side and text side with "_" for gaps, and its score (match +2,
// mismatch 0, gap -1).
struct MyData {
    QString a;
    QString b;
    int32_t weight = 0;
};

// The best alignment of the whole mask against the whole text. Ties: the diagonal move wins,
// then the gap in the text.
MyData AlignMaskAndText(const QString &mask, const QString &text);

// For each mask position, the text character aligned to it ("_" where none): exactly
// mask.size() characters.
QString AlignToMask(const QString &mask, const QString &text);
