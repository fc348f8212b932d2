/*
 * Turns a design's JSON text into a checked PopIt_DesignData, and fetches that text from the
 * game's resources by design number. The parser goes through the members in a fixed order and
 * stops at the first fault, so a caller gets either a whole design or nullopt with a single
 * reason. Loading builds the path, reads the text, passes it to the parser and logs whichever step
 * failed.
 */
#include "games/solo/popit/designs.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "framework/save_and_load_data.h"

namespace games {

namespace {

using engine::Json;
using engine::JsonUtil;

// Returning nullopt_t lets a check in the parser set the reason and leave in one statement. A null
// error pointer just drops the reason.
std::nullopt_t Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// Digits and letters of either case pass. "112233" fails on its length, "#11223G" on its last
// character.
bool IsHexColour(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

}  // namespace

// The centres span Columns - 1 by Rows - 1 units, and half of that is taken off. Four columns give
// x from -1.5 to 1.5; two rows give y from 0.5 down to -0.5. The cast before the division keeps
// the half for even sizes.
engine::Vector2 PopIt_DesignData::CellCentre(engine::Vector2Int cell) const {
    return {static_cast<float>(cell.x) - static_cast<float>(Columns - 1) / 2,
            static_cast<float>(Rows - 1) / 2 - static_cast<float>(cell.y)};
}

std::string PopIt_DesignPath(int n) {
    return engine::Format("PopItDesigns/Design_{0}", n);
}

std::optional<PopIt_DesignData> PopIt_ParseDesign(std::string_view text, std::string* error) {
    engine::JsonLimits limits;
    limits.MaxBytes = 64u << 10;  // a design is a few hundred bytes
    limits.MaxDepth = 4;
    std::string why;
    std::optional<Json> parsed = JsonUtil::TryParse(text, &why, limits);
    if (!parsed) return Fail(error, "not JSON: " + why);
    const Json& j = *parsed;
    if (!j.is_object()) return Fail(error, "not a JSON object");

    PopIt_DesignData d;
    auto id = j.find("IdPop");
    // Stays empty both when the member is missing and when its value does not convert, as with
    // 1.5, so one test below refuses both along with negative ids.
    std::optional<int> idValue;
    if (id != j.end()) idValue = JsonUtil::Convert<int>(*id);
    if (!idValue || *idValue < 0) return Fail(error, "no \"IdPop\" of at least 0");
    d.IdPop = *idValue;

    auto name = j.find("Name");
    if (name == j.end() || !name->is_string()) return Fail(error, "no \"Name\" text");
    d.Name = name->get<std::string>();
    if (d.Name.empty() || d.Name.size() > 12) return Fail(error, "\"Name\" is not 1 to 12 characters");

    auto colour = j.find("Colour");
    if (colour == j.end() || !colour->is_string() || !IsHexColour(colour->get<std::string>()))
        return Fail(error, "no \"Colour\" of the form #RRGGBB");
    d.Colour = engine::Color::Hex(colour->get<std::string>());

    // Leaving the member out keeps the default of false, but one that is present must be a real
    // boolean: 1 is refused.
    if (auto ads = j.find("IsPopAds"); ads != j.end()) {
        if (!ads->is_boolean()) return Fail(error, "\"IsPopAds\" is not true or false");
        d.IsPopAds = ads->get<bool>();
    }

    auto rows = j.find("Rows");
    if (rows == j.end() || !rows->is_array() || rows->empty())
        return Fail(error, "no \"Rows\" list");
    if (rows->size() > static_cast<size_t>(PopIt_DesignData::kMaxRows))
        return Fail(error, engine::Format("more than {0} rows", PopIt_DesignData::kMaxRows));
    d.Rows = static_cast<int>(rows->size());
    for (size_t y = 0; y < rows->size(); ++y) {
        const Json& row = (*rows)[y];
        if (!row.is_string()) return Fail(error, engine::Format("row {0} is not text", y));
        const std::string& cells = row.get_ref<const std::string&>();
        if (cells.size() > static_cast<size_t>(PopIt_DesignData::kMaxColumns))
            return Fail(error, engine::Format("row {0} is longer than {1}", y,
                                              PopIt_DesignData::kMaxColumns));
        // Rows may differ in length and the longest sets the width: "o.o" over "ooo." gives 4
        // columns, and the short row's missing cell counts as a gap.
        d.Columns = std::max(d.Columns, static_cast<int>(cells.size()));
        for (size_t x = 0; x < cells.size(); ++x) {
            if (cells[x] == 'o')
                d.Bubbles.push_back({static_cast<int>(x), static_cast<int>(y)});
            else if (cells[x] != '.')
                return Fail(error, engine::Format("row {0} holds something other than o and .", y));
        }
    }
    // Rows of dots or empty strings get this far. Past this test Columns and Rows are both at
    // least 1.
    if (d.Bubbles.empty()) return Fail(error, "no bubble");
    return d;
}

std::optional<PopIt_DesignData> PopIt_LoadDesign(int n) {
    const std::string path = PopIt_DesignPath(n);
    // A missing asset is logged by the loader itself.
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    if (text.empty()) {
        engine::Debug::LogError("PopIt: no design in " + path);
        return std::nullopt;
    }
    std::string why;
    std::optional<PopIt_DesignData> d = PopIt_ParseDesign(text, &why);
    if (!d) engine::Debug::LogError("PopIt: design " + path + " is unusable: " + why);
    return d;
}

}  // namespace games
