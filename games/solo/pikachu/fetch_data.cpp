/*
 * Imports levels from an online spreadsheet into the game's level files. A button starts
 * GetLevelData, which checks the settings, downloads the sheet, parses the reply into rows of
 * text, cuts these into boards and writes each board with an even card count. Writes finish
 * through callbacks, so busy_ and the disabled button last until the final one lands. A second
 * button reads one level file back and logs the result.
 */
#include "games/solo/pikachu/fetch_data.h"

#include <cstdlib>

#include "engine/http.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/url.h"
#include "framework/save_and_load_data.h"

namespace games {

namespace {
// What a download that did not succeed logs.
const char* FailureText(engine::HttpResult result) {
    switch (result) {
        case engine::HttpResult::InProgress:
            return "In Progress";
        case engine::HttpResult::ConnectionError:
            return "Connection Error";
        case engine::HttpResult::ProtocolError:
            return "Protocol Error";
        default:
            return "Data Processing Error";
    }
}
}  // namespace

bool GoogleSheetData::FromText(std::string_view text, GoogleSheetData& out, std::string* error) {
    // Cleared first, so a failed parse leaves no rows from an earlier download.
    out.values.clear();
    std::string why;
    std::optional<engine::Json> j = engine::JsonUtil::TryParse(text, &why);
    if (!j || !j->is_object()) {
        if (error) *error = j ? "the reply is not a JSON object" : why;
        return false;
    }
    auto it = j->find("values");
    // A reply without a list of values counts as an empty sheet, not an error, and leads to no
    // levels.
    if (it == j->end() || !it->is_array()) return true;
    for (const engine::Json& row : *it) {
        // The row is added before its type is checked: levels are found by counting rows, so a
        // dropped row would shift the ones after it. Cells that are not text become empty strings
        // for the same reason.
        std::vector<std::string>& cells = out.values.emplace_back();
        if (!row.is_array()) continue;
        for (const engine::Json& cell : row) cells.push_back(cell.is_string() ? cell.get<std::string>() : "");
    }
    return true;
}

std::vector<LevelData> FetchData_LevelsFromSheet(const GoogleSheetData& sheet) {
    constexpr int kBlock = 13, kRow = 8, kColumn = 12;
    std::vector<LevelData> levels;
    int r = 0;
    for (const auto& row : sheet.values) {
        // Each block is one heading row and twelve board rows, so rows 0, 13 and 26 open levels 0,
        // 1 and 2. Row 14 has r = 1 and fills the first line of level 1.
        if (r == 0) {
            levels.push_back(LevelData::Empty(kRow, kColumn));
        } else {
            auto& board = levels.back().BoardData[static_cast<size_t>(r - 1)];
            // Only an exact lower-case "x" places a card. Short rows leave their remaining cells
            // as Empty made them, and cells past the eighth are ignored.
            for (size_t k = 0; k < row.size() && k < static_cast<size_t>(kRow); ++k) board[k] = row[k] == "x";
        }
        r = (r + 1) % kBlock;
    }
    return levels;
}

void FetchData::ReadSettingsFromEnvironment() {
    auto env = [](const char* name) {
        // getenv returns null for an unset name, which must not reach std::string; the empty text
        // is reported later by GetLevelData.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    ServiceAddress = env("DUOPLAY_SHEETS_ADDRESS");
    GoogleSheetID = env("DUOPLAY_SHEETS_ID");
    APIKey = env("DUOPLAY_SHEETS_KEY");
}

void FetchData::Start() {
    if (FetchLevelDataButton) subs_.Add(FetchLevelDataButton->OnClick, this, &FetchData::FetchLevelData);
    if (LoadDataButton) subs_.Add(LoadDataButton->OnClick, this, &FetchData::LoadData);
}

std::string FetchData::RequestUrl() const {
    std::string base = ServiceAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The parts are encoded so that spaces or slashes in a sheet name cannot change the path.
    return base + "/v4/spreadsheets/" + engine::Url::Encode(GoogleSheetID) + "/values/" +
           engine::Url::Encode(SkillSheetName) + "?key=" + engine::Url::Encode(APIKey);
}

void FetchData::FetchLevelData() {
    // One import at a time: a second would share LevelWaveData and the count of pending writes.
    if (busy_) return;
    busy_ = true;
    if (FetchLevelDataButton) FetchLevelDataButton->Interactable = false;
    StartCoroutine(GetLevelData());
}

engine::Routine FetchData::GetLevelData() {
    if (SkillSheetName.empty()) {
        // No sheet, no request.
        engine::Debug::LogError("sheetName empty");
        Finish();
        co_return;
    }
    // Collects the names of the missing settings, so one log line lists them together.
    std::string missing;
    if (ServiceAddress.empty()) missing += " DUOPLAY_SHEETS_ADDRESS";
    if (GoogleSheetID.empty()) missing += " DUOPLAY_SHEETS_ID";
    if (APIKey.empty()) missing += " DUOPLAY_SHEETS_KEY";
    if (!missing.empty()) {
        engine::Debug::LogError("The sheet import needs the settings" + missing);
        Finish();
        co_return;
    }
    engine::HttpOptions options;
    options.TimeoutSeconds = TimeoutSeconds;
    // 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB.
    options.MaxBodyBytes = 4u << 20;
    engine::HttpHandle request = engine::Http::Get(RequestUrl(), options);
    co_await request;
    if (const engine::HttpResult result = request->Response.Result; result != engine::HttpResult::Success) {
        engine::Debug::LogError(FailureText(result));
        // Each early exit has to call Finish, or the button would stay disabled and further
        // imports would be refused.
        Finish();
        co_return;
    }
    std::string why;
    if (!GoogleSheetData::FromText(request->Response.Body, LevelWaveData, &why)) {
        engine::Debug::LogError("Data Processing Error: the sheet's reply cannot be read (" + why + ")");
        Finish();
        co_return;
    }
    const std::vector<LevelData> levels = FetchData_LevelsFromSheet(LevelWaveData);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The number is the level's place in the sheet, so a skipped level does not renumber the
        // others: if level 1 is skipped, level 2 still goes to file 2.
        const std::string path = SavePathPrefix + std::to_string(i);
        // Cards leave in pairs, so an odd count, say 17, would always leave one over.
        if (const int cards = levels[i].CardCount(); cards % 2 != 0) {
            engine::Debug::LogError("Level_" + std::to_string(i) + " has an odd number of cards (" +
                                    std::to_string(cards) + "): not written, its file is left as it was");
            continue;
        }
        // Counted before the write is requested, so its callback never lowers a count that does
        // not include it.
        ++pendingWrites_;
        engine::Ref<FetchData> self(this);
        framework::SaveAndLoadData::SaveDataToResource(
            path, PikachuLevel_ToJson(levels[i]), [self, path](bool ok, const std::string& error) {
                if (self) self->WriteLanded(ok, path, error);
            });
    }
    // Covers an import that has nothing left to wait for, such as an empty sheet; otherwise the
    // last WriteLanded finishes it.
    if (pendingWrites_ == 0) Finish();
}

void FetchData::WriteLanded(bool ok, const std::string& path, const std::string& error) {
    if (!ok) engine::Debug::LogError("Writing " + path + " failed: " + error);
    // A failed write counts as landed too, or the import would never end.
    if (--pendingWrites_ <= 0) {
        pendingWrites_ = 0;
        Finish();
    }
}

void FetchData::Finish() {
    busy_ = false;
    if (FetchLevelDataButton) FetchLevelDataButton->Interactable = true;
}

void FetchData::LoadData() {
    // A read-back check that only logs; it changes neither the board nor the imported data.
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource("PikachuLevel/Level_1");
    PikachuLevelRead read = PikachuLevel_Parse(text);
    if (read.Level)
        engine::Debug::Log("PikachuLevel/Level_1 reads back: " + std::to_string(read.Level->CardCount()) + " cards");
    else
        engine::Debug::LogError("PikachuLevel/Level_1 does not read back: " + read.Error);
}

}  // namespace games
