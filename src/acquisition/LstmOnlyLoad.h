#pragma once

// Loading a Tesseract engine builds the legacy engine's universal table of character
// ambiguities (about 80 % of a load: some 80 ms of CPU per language set). Only the legacy
// engine looks at that table; an engine that recognises with the LSTM model alone never
// does. While an LstmOnlyLoad lives on a thread, engines loaded on that thread skip the
// table; loads elsewhere (the orientation detector, other programs' engines) build it.
//
// The table is skipped by taking the library's own builder's place in this program; a
// library that calls it internally without going through its symbol table builds the table
// as before (slower, same readings).
class LstmOnlyLoad {
public:
    LstmOnlyLoad();
    ~LstmOnlyLoad();
    LstmOnlyLoad(const LstmOnlyLoad &) = delete;
    LstmOnlyLoad &operator=(const LstmOnlyLoad &) = delete;

    // How many tables were skipped in this process so far.
    static int skippedTables();
};
