#include "acquisition/LstmOnlyLoad.h"

#include <atomic>
#include <dlfcn.h>

namespace {

thread_local int t_lstmOnlyLoads = 0;
std::atomic<int> g_skipped{0};

// tesseract::UnicharAmbigs::LoadUniversal(const UNICHARSET &, UNICHARSET *): the member's
// `this` comes first, as for a free function.
using LoadUniversalFn = void (*)(void *, const void *, void *);
constexpr const char *kLoadUniversal = "_ZN9tesseract13UnicharAmbigs13LoadUniversalERKNS_10UNICHARSETEPS1_";

}  // namespace

LstmOnlyLoad::LstmOnlyLoad() { ++t_lstmOnlyLoads; }

LstmOnlyLoad::~LstmOnlyLoad() { --t_lstmOnlyLoads; }

int LstmOnlyLoad::skippedTables() { return g_skipped.load(); }

// Takes the library's place (the library reaches its own function through its symbol
// table); any other load gets the library's table.
extern "C" void _ZN9tesseract13UnicharAmbigs13LoadUniversalERKNS_10UNICHARSETEPS1_(void *self, const void *encoder,
                                                                                    void *unicharset)
{
    if (t_lstmOnlyLoads > 0) {
        ++g_skipped;
        return;
    }
    static const auto library = reinterpret_cast<LoadUniversalFn>(dlsym(RTLD_NEXT, kLoadUniversal));
    if (library)
        library(self, encoder, unicharset);
}
