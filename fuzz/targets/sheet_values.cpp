// The level-sheet import tool's download: the values endpoint's reply read as a sheet,
// and the sheet cut into level designs and written out as level files' text.
#include <string>

#include "fuzz/fuzz_one.h"
#include "games/solo/pikachu/fetch_data.h"

void FuzzOne(std::string_view text) {
    games::GoogleSheetData sheet;
    std::string error;
    if (!games::GoogleSheetData::FromText(text, sheet, &error)) return;
    for (const games::LevelData& level : games::FetchData_LevelsFromSheet(sheet))
        (void)games::PikachuLevel_Parse(games::PikachuLevel_ToJson(level));
}
