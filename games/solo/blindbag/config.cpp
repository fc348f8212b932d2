/*
 * Maps the bag game's styles, themes and rewards to text and numbers, and turns its JSON texts
 * into typed values and back. The collection record and the catalogue identify a style by name,
 * the new-collection list by enum number, so both the names and the numbering are part of a text
 * format. A style the parsers do not know rejects the whole text instead of being skipped. The
 * scene's sprite getters share one search, which also does the warning.
 */
#include "games/solo/blindbag/config.h"

#include <cctype>
#include <set>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"

namespace games {

namespace {
using Style = BlindBag_ToyStyle;
using Reward = BlindBag_RewardType;

// Indexed by the enum's number, so the order must follow BlindBag_ToyStyle from Rat (0) to Pig
// (11). The strings are also the keys of the stored collection record: after renaming one, a
// record holding the old name no longer parses.
constexpr const char* kStyleNames[kBlindBagStyleCount] = {
    "Rat", "Ox", "Tiger", "Rabbit", "Dragon", "Snake", "Horse", "Goat", "Monkey", "Rooster", "Dog",
    "Pig"};

// True for 0 to 11. None (-1) fails, and so does a stored number cast to the enum without having a
// name there, which keeps the index into kStyleNames in range.
bool ValidStyle(Style s) {
    return static_cast<int>(s) >= 0 && static_cast<int>(s) < kBlindBagStyleCount;
}

bool HexColour(const std::string& s) {
    // The short form "#FFF" has 4 characters and fails here; only the full 7-character form goes
    // on.
    if (s.size() != 7 || s[0] != '#') return false;
    // The cast matters because std::isxdigit is undefined for negative values, which a non-ASCII
    // byte gives where char is signed.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
}  // namespace

// Never returns null: a value outside the table reads "None", so callers can append the result to
// a string unchecked.
const char* StyleName(BlindBag_ToyStyle style) {
    return ValidStyle(style) ? kStyleNames[static_cast<int>(style)] : "None";
}

// The match is exact, so "rat" gives nullopt. "None" gives a filled optional holding Style::None,
// which is why both parsers that call this also ask ValidStyle before they accept the result.
std::optional<BlindBag_ToyStyle> StyleFromName(std::string_view name) {
    for (int i = 0; i < kBlindBagStyleCount; ++i)
        if (name == kStyleNames[i]) return static_cast<Style>(i);
    if (name == "None") return Style::None;
    return std::nullopt;
}

const char* ThemeName(BlindBag_Theme theme) {
    return theme == BlindBag_Theme::Toy ? "Toy" : "Zodiac";
}

// Unlike ThemeName, which reads every value but Toy as "Zodiac", this has no fallback; the
// catalogue parser needs to tell an unknown theme apart.
std::optional<BlindBag_Theme> ThemeFromName(std::string_view name) {
    if (name == "Zodiac") return BlindBag_Theme::Zodiac;
    if (name == "Toy") return BlindBag_Theme::Toy;
    return std::nullopt;
}

int BlindBag_GameConfig::GetReward(BlindBag_RewardType type) {
    switch (type) {
        case Reward::Favorite: return BAG_REWARD_FAVORITE;
        case Reward::OnePair: return BAG_REWARD_ONE_PAIR;
        case Reward::ThreeLiner: return BAG_REWARD_THREE_LINER;
        case Reward::FourLiner: return BAG_REWARD_FOUR_LINER;
        case Reward::TenUnique: return BAG_REWARD_TEN_UNIQUE;
        case Reward::FivePair: return BAG_REWARD_FIVE_PAIR;
        case Reward::FullClear: return BAG_REWARD_FULL_CLEAR;
        // FullNotClear has no case of its own and ends here; the 0 equals
        // BAG_REWARD_FULL_NOT_CLEAR.
        default: return 0;
    }
}

std::string BlindBag_GameConfig::GetRewardNoti(BlindBag_Theme theme, BlindBag_RewardType type) {
    const bool zodiac = theme == BlindBag_Theme::Zodiac;
    if (!zodiac && theme != BlindBag_Theme::Toy) return "";
    switch (type) {
        case Reward::Favorite: return zodiac ? "Favourite Zodiac appeared!" : "Favourite Toy appeared!";
        case Reward::OnePair: return zodiac ? "Zodiac Match!" : "Toy Match!";
        case Reward::ThreeLiner: return "3-Liner";
        case Reward::FourLiner: return "4-Liner";
        case Reward::TenUnique: return zodiac ? "10 Unique Zodiacs!" : "10 Unique toys!";
        case Reward::FivePair: return "5-Pair Clear";
        case Reward::FullClear: return "Full Clear";
        // Worth no bags in GetReward, yet it has a text of its own.
        case Reward::FullNotClear:
            return zodiac ? "Recycle leftover zodiacs!" : "Recycle leftover toys!";
        default: return "";
    }
}

const std::vector<BlindBag_ToyStyle>& BlindBag_GameConfig::ScriptWhenNewUser() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds 37 styles; GetNextScriptStyle answers None once they are used up.
    static const std::vector<Style> script = {
        Style::Ox,     Style::Rat,    Style::Tiger,   Style::Snake,   Style::Ox,
        Style::Rabbit, Style::Tiger,  Style::Horse,   Style::Ox,      Style::Goat,
        Style::Rat,    Style::Snake,  Style::Monkey,  Style::Monkey,  Style::Rabbit,
        Style::Horse,  Style::Goat,   Style::Rooster, Style::Dog,     Style::Rooster,
        Style::Dog,    Style::Pig,    Style::Horse,   Style::Pig,     Style::Rat,
        Style::Ox,     Style::Dog,    Style::Tiger,   Style::Dragon,  Style::Rooster,
        Style::Monkey, Style::Goat,   Style::Snake,   Style::Goat,    Style::Goat,
        Style::Rat,    Style::Rat};
    return script;
}

std::string ShortCount(int count) {
    if (count <= 9999) return std::to_string(count);
    // Integer division drops the rest: 10000 gives "10k" and 12999 gives "12k".
    return std::to_string(count / 1000) + "k";
}

std::string BagCountText(int count) {
    return "x" + (count < 0 ? std::string("0") : ShortCount(count));
}

// ---- stored records ---------------------------------------------------------------------

std::optional<BlindBag_CollectionData> ParseCollectionData(std::string_view text) {
    BlindBag_CollectionData data;
    // Must come before the JSON step, because empty text is not valid JSON. The controller passes
    // "" as the default for a key that was never written, so a new player gets an empty record,
    // not a damaged one.
    if (text.empty()) return data;
    auto json = engine::JsonUtil::TryParse(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find("Collections");
    // An object without "Collections" still counts as an empty record; a "Collections" that is
    // there but is no object counts as damaged.
    if (it == json->end()) return data;
    if (!it->is_object()) return std::nullopt;
    for (const auto& [name, value] : it->items()) {
        auto style = StyleFromName(name);
        auto count = engine::JsonUtil::ToNumber<int>(value);
        // One bad pair drops everything: {"Collections":{"Rat":2,"Cat":1}} gives nullopt, and
        // Rat's 2 is not kept. The key "None" passes StyleFromName but is stopped by ValidStyle.
        if (!style || !ValidStyle(*style) || !count) return std::nullopt;
        data.Collections[*style] = *count;
    }
    return data;
}

std::string WriteCollectionData(const BlindBag_CollectionData& data) {
    engine::Json collections = engine::Json::object();
    // The map must hold real styles only. An entry for None would be written under "None", and
    // ParseCollectionData would then refuse the whole record.
    for (const auto& [style, count] : data.Collections) collections[StyleName(style)] = count;
    engine::Json root = engine::Json::object();
    root["Collections"] = std::move(collections);
    return root.dump();
}

std::optional<std::vector<BlindBag_ToyStyle>> ParseStyleList(std::string_view text) {
    std::vector<Style> list;
    if (text.empty()) return list;
    auto json = engine::JsonUtil::TryParse(text);
    if (!json || !json->is_array()) return std::nullopt;
    for (const auto& v : *json) {
        auto n = engine::JsonUtil::ToNumber<int>(v);
        // The numbers are enum values: [0,11] reads as Rat and Pig, while [0,12] gives nullopt
        // because 12 is past the last style. Renumbering the enum would change what stored lists
        // mean.
        if (!n || !ValidStyle(static_cast<Style>(*n))) return std::nullopt;
        list.push_back(static_cast<Style>(*n));
    }
    return list;
}

// Order and repeats are kept as they stand, since the controller uses the list as a queue and
// takes styles from its front.
std::string WriteStyleList(const std::vector<BlindBag_ToyStyle>& list) {
    engine::Json arr = engine::Json::array();
    for (Style s : list) arr.push_back(static_cast<int>(s));
    return arr.dump();
}

// ---- the catalogue file -----------------------------------------------------------------

std::optional<std::vector<BlindBag_ThemeCatalogue>> ParseCatalogue(std::string_view text,
                                                                   std::string* error) {
    // Lets each check below leave in one return. A caller that wants no reason may pass a null
    // error pointer.
    auto fail = [&](const std::string& why) -> std::optional<std::vector<BlindBag_ThemeCatalogue>> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string parseError;
    auto json = engine::JsonUtil::TryParse(text, &parseError);
    if (!json) return fail("not JSON: " + parseError);
    // The tests run left to right, so "Themes" is looked up only in an object and read only once
    // it is known to exist. The checks on themes and entries below follow the same pattern.
    if (!json->is_object() || !json->contains("Themes") || !(*json)["Themes"].is_array())
        return fail("no list \"Themes\"");
    std::vector<BlindBag_ThemeCatalogue> out;
    std::set<int> themes;
    for (const auto& t : (*json)["Themes"]) {
        if (!t.is_object() || !t.contains("Theme") || !t["Theme"].is_string())
            return fail("a theme without a name");
        auto theme = ThemeFromName(t["Theme"].get<std::string>());
        if (!theme) return fail("unknown theme \"" + t["Theme"].get<std::string>() + "\"");
        // insert reports false in .second when the value was already in the set, so one step both
        // records the theme and finds a repeat.
        if (!themes.insert(static_cast<int>(*theme)).second)
            return fail(std::string("theme ") + ThemeName(*theme) + " given twice");
        if (!t.contains("ToyStyles") || !t["ToyStyles"].is_array())
            return fail(std::string("theme ") + ThemeName(*theme) + " has no list \"ToyStyles\"");
        BlindBag_ThemeCatalogue cat;
        cat.Theme = *theme;
        // Made anew for each theme: the same style may appear in both themes, but only once within
        // one.
        std::set<int> seen;
        for (const auto& e : t["ToyStyles"]) {
            if (!e.is_object() || !e.contains("Style") || !e["Style"].is_string())
                return fail("an entry without a style");
            auto style = StyleFromName(e["Style"].get<std::string>());
            if (!style || !ValidStyle(*style))
                return fail("unknown style \"" + e["Style"].get<std::string>() + "\"");
            if (!seen.insert(static_cast<int>(*style)).second)
                return fail(std::string("style ") + StyleName(*style) + " given twice");
            BlindBag_CatalogueEntry entry;
            entry.Style = *style;
            // The label is optional. One that is missing or is no string falls back to the style's
            // name without an error.
            entry.Label = e.contains("Label") && e["Label"].is_string()
                              ? e["Label"].get<std::string>()
                              : StyleName(*style);
            // A missing or non-string colour becomes white, but a string of the wrong shape is an
            // error in the next check: 5 gives "#FFFFFF", while "red" rejects the file.
            entry.Colour = e.contains("Colour") && e["Colour"].is_string()
                               ? e["Colour"].get<std::string>()
                               : "#FFFFFF";
            if (!HexColour(entry.Colour))
                return fail("style " + std::string(StyleName(*style)) + ": colour \"" +
                            entry.Colour + "\" is not #RRGGBB");
            cat.Entries.push_back(std::move(entry));
        }
        out.push_back(std::move(cat));
    }
    // Completeness is not checked: a theme may leave styles out, and an empty "Themes" list gives
    // an empty result, not nullopt.
    return out;
}

// ---- the scene's catalogue --------------------------------------------------------------

const BlindBag_ToyImageInfo* BlindBag_StyleCollections::Entry(BlindBag_ToyStyle style) {
    // The first match wins. The pointer returned leads into ToyStyles, so it must not be kept
    // across a change to that vector.
    for (const auto& info : ToyStyles)
        if (info.Style == style) return &info;
    // A style the scene has no picture for shows nothing; one line per style is enough.
    const int slot = ValidStyle(style) ? static_cast<int>(style) : kBlindBagStyleCount;
    // None and numbers outside the enum share slot 12, the extra last element of warned_, so the
    // index stays within the array whatever style is asked for.
    if (!warned_[slot]) {
        warned_[slot] = true;
        engine::Debug::LogWarning(std::string("BlindBag: the catalogue has no pictures for style ") +
                                  StyleName(style));
    }
    return nullptr;
}

// Like the three getters after it, returns a null sprite when the catalogue lacks the style, after
// Entry has had its chance to warn.
engine::SpritePtr BlindBag_StyleCollections::GetNormalSprite(BlindBag_ToyStyle style) {
    const auto* e = Entry(style);
    return e ? e->NormalSprite : nullptr;
}
engine::SpritePtr BlindBag_StyleCollections::GetSpecialSprite(BlindBag_ToyStyle style) {
    const auto* e = Entry(style);
    return e ? e->SpecialSprite : nullptr;
}
engine::SpritePtr BlindBag_StyleCollections::GetGlowSprite(BlindBag_ToyStyle style) {
    const auto* e = Entry(style);
    return e ? e->GlowSprite : nullptr;
}
engine::SpritePtr BlindBag_StyleCollections::GetGlowShinningSprite(BlindBag_ToyStyle style) {
    const auto* e = Entry(style);
    return e ? e->GlowShinningSprite : nullptr;
}

const BlindBag_ToyImageInfo& BlindBag_StyleCollections::GetRandomToyInfo() {
    static const BlindBag_ToyImageInfo none;
    // With no entries the caller gets a blank info whose Style is None; being static, it outlives
    // the call like a real entry of the list would.
    if (ToyStyles.empty()) return none;
    // The index stays in range only as long as Range leaves out its upper bound, since size() is
    // one past the last entry.
    return ToyStyles[engine::Random::Range(0, static_cast<int>(ToyStyles.size()))];
}

}  // namespace games
