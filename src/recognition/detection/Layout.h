#pragma once
#include "acquisition/Word.h"
#include "recognition/detection/Pattern.h"

#include <QString>
#include <QVector>
#include <cstdint>

class IdentityForm;
struct Settings;

// One expected field of a layout: the centre offset from the layout origin (1/150 inch),
// the identity-record edit that receives its text, and what its text looks like.
struct SScanInfo {
    int32_t x = 0;
    int32_t y = 0;
    QString target;  // edit name, e.g. "EDIT_TCNO"; "EDIT_NULL" reads and throws away
    const Pattern *ptrn = nullptr;
};
using SScanInfos = QVector<SScanInfo>;

// Turkish identity card layouts. The front one takes the birth place/date offsets from the
// "Nufus Cuzdani" settings.
SScanInfos frontLayout(const Settings &settings);
SScanInfos backLayout();

// Half-size of the box test around an expected field centre.
inline constexpr int32_t PlacementTolerance = 10;

struct Placement {
    double score = 0;    // best sum / number of layout entries
    int wordIndex = 0;   // anchor word
    int entryIndex = 0;  // anchor layout entry
};

// Tries every anchor that puts one layout entry's centre on one word's centre and sums the
// pattern scores of every word that falls on every expected field. The first anchor (word
// order, then entry order) with the highest sum wins. No words: score 0, indices 0.
Placement FindBestPlacement(const SScanInfos &layout, const SWords &words);

// Writes every word that falls on an entry's field into that entry's edit (the last such
// word in list order stays). Indices out of range write nothing.
void FillLayout(const SScanInfos &layout, const SWords &words, int wordIndex, int entryIndex,
                IdentityForm &form);

// FindBestPlacement, then FillLayout with its anchor, both on the words that are no card
// captions (IsCardLabel).
Placement ReadLayout(const SScanInfos &layout, const SWords &words, IdentityForm &form);
