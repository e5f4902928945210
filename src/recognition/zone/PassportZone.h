#pragma once

class ReadSession;

// The passport reader: the two-line passport zone by fixed positions. False (and nothing
// changed) when the page shows no passport zone.
bool ReadPassportZone(ReadSession &s);
