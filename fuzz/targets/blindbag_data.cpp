// The bag game's outside data: the shipped catalogue and the two stored records.
#include <string_view>

#include "fuzz/fuzz_one.h"
#include "games/solo/blindbag/config.h"

void FuzzOne(std::string_view text) {
    std::string error;
    (void)games::ParseCatalogue(text, &error);
    (void)games::ParseCollectionData(text);
    (void)games::ParseStyleList(text);
}
