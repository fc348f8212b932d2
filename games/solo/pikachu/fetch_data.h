#pragma once
// The authors' level-sheet import tool (a scene of its own, never shown to players): it
// downloads one sheet of the online spreadsheet holding the tile-pair level designs and
// writes one level file per design into the assets folder, where the game reads them.
//
// The sheet: blocks of 13 rows, a title row (not read) and then the board's 12 rows from
// the top; in a row the first 8 cells are read, and a cell whose text is exactly "x"
// holds a card. The service's address, the spreadsheet's id and the key are supplied by
// whoever runs the tool (environment variables read by the tool's scene), never kept in
// the code or the repo; each piece of the address is percent-encoded. A design with an
// odd number of cards is not written (logged). The fetch button comes back only when
// the download has failed or every file of it is on disk.
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "engine/ui.h"
#include "games/solo/pikachu/level.h"

namespace games {

// The reply of the spreadsheet service's values endpoint: the sheet's rows of cell texts
// (other members ignored; no "values": an empty sheet).
struct GoogleSheetData {
    std::vector<std::vector<std::string>> values;
    // Cells that are not text count as empty. A reply that is not a JSON object gives
    // nothing and the reason.
    static bool FromText(std::string_view text, GoogleSheetData& out, std::string* error = nullptr);
};

// One level as the tool writes it: the board file's own shape.
using LevelData = PikachuLevel;

// The levels a sheet holds, in sheet order (a last block with fewer rows keeps false in
// the rows it does not give).
std::vector<LevelData> FetchData_LevelsFromSheet(const GoogleSheetData& sheet);

class FetchData : public engine::Component {
  public:
    engine::Button* FetchLevelDataButton = nullptr;  // optional
    engine::Button* LoadDataButton = nullptr;
    // Settings supplied by whoever runs the tool.
    std::string ServiceAddress;  // e.g. https://sheets.example.com
    std::string APIKey;
    std::string GoogleSheetID;
    std::string SkillSheetName = "Level";
    // Where level i goes (the data layer adds ".txt"): the game's resource
    // "PikachuLevel/Level_" followed by i.
    std::string SavePathPrefix = "/PikachuLevel/Level_";
    double TimeoutSeconds = 30;
    GoogleSheetData LevelWaveData;

    // The three settings from DUOPLAY_SHEETS_ADDRESS, DUOPLAY_SHEETS_ID and
    // DUOPLAY_SHEETS_KEY (an unset one stays empty).
    void ReadSettingsFromEnvironment();

    void Start() override;
    void FetchLevelData();
    void LoadData();
    // The values endpoint's address for the current settings.
    std::string RequestUrl() const;
    // A fetch is under way (downloading, or its files still being written).
    bool Busy() const { return busy_; }

  private:
    engine::Routine GetLevelData();
    void Finish();
    void WriteLanded(bool ok, const std::string& path, const std::string& error);
    bool busy_ = false;
    int pendingWrites_ = 0;
    engine::Subscriptions subs_;
};

}  // namespace games
