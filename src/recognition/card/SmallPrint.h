#pragma once
#include "acquisition/Word.h"

class ReadSession;
struct ReadState;

// A card scanned at a low resolution (150 dpi, a small picture) prints its captions a few
// pixels high: a whole-page read then loses them, merges them with their values or drops
// whole blocks. Such a page is read once more at a larger size.

// How much larger the page must be read for its print (phrase heights in page pixels, at
// `resolution` dpi for the page's units) to be read well; 1 when it reads well as it is.
double SmallPrintEnlargement(const SWords &words, double resolution);

// The chip card's Turkish header ("KİMLİK KARTI") on a page whose whole-page read found too
// little else to tell the card: the page is read again word by word (enlarged when its print
// is small) and that reading replaces the page's words and text when it tells the card.
// Returns whether it did.
bool ReadChipFrontPageAgain(ReadSession &session);

// The session's page read once more word by word, enlarged as its print needs (not at all
// when it reads well as it is): words and text into `read` (page units), the word listing
// into `listing`. False when the engine failed.
bool ReadPageEnlarged(ReadSession &session, ReadState &read, QString *listing = nullptr);
