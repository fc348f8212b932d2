#pragma once
// The bag game's fixed data: its enumerations, the constants and reward tables, the
// scripted first bags of a new player, the stored keys, the style catalogue of a scene
// and the stored collection record. The catalogue's content (the look of every style in
// every theme) is a data file shipped with the app.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/singleton.h"

namespace games {

enum class BlindBag_Theme { Zodiac = 0, Toy = 1 };
enum class BlindBag_ToyStyle {
    None = -1,
    Rat = 0,
    Ox = 1,
    Tiger = 2,
    Rabbit = 3,
    Dragon = 4,
    Snake = 5,
    Horse = 6,
    Goat = 7,
    Monkey = 8,
    Rooster = 9,
    Dog = 10,
    Pig = 11
};
enum class BlindBag_RewardType {
    Favorite = 0,
    OnePair = 1,
    ThreeLiner = 2,
    FourLiner = 3,
    TenUnique = 4,
    FivePair = 5,
    FullClear = 6,
    FullNotClear = 7
};

inline constexpr int kBlindBagStyleCount = 12;
// The style's name ("Rat" ... "Pig", "None"), the theme's name ("Zodiac", "Toy").
const char* StyleName(BlindBag_ToyStyle style);
std::optional<BlindBag_ToyStyle> StyleFromName(std::string_view name);
const char* ThemeName(BlindBag_Theme theme);
std::optional<BlindBag_Theme> ThemeFromName(std::string_view name);

class BlindBag_GameConfig {
  public:
    static constexpr int INIT_BLIND_BAGS = 30;
    static constexpr int INIT_BLIND_BAGS_ADS = 60;
    static constexpr int GET_MORE_BAG_COUNT = 20;
    static constexpr float COLLECTION_ROLLING_RATE = 0.01f;
    static constexpr int COLLECTION_COST = 386;
    static constexpr int BAG_REWARD_FAVORITE = 1;
    static constexpr int BAG_REWARD_ONE_PAIR = 1;
    static constexpr int BAG_REWARD_THREE_LINER = 6;
    static constexpr int BAG_REWARD_FOUR_LINER = 10;
    static constexpr int BAG_REWARD_TEN_UNIQUE = 12;
    static constexpr int BAG_REWARD_FIVE_PAIR = 30;
    static constexpr int BAG_REWARD_FULL_CLEAR = 30;
    static constexpr int BAG_REWARD_FULL_NOT_CLEAR = 0;

    // Stored keys; the theme's name follows each with no separator.
    static inline const std::string KEY_MONEY = "BlindBox_Money";
    static inline const std::string KEY_COLLECTION = "BlindBox_Collection_";
    static inline const std::string KEY_COLLECTION_NEW = "BlindBox_Collection_New";
    static inline const std::string KEY_NEW_USER = "BlindBox_Is_New_User";
    static inline const std::string KEY_NEW_USER_GET_COLLECTION =
        "BlindBox_Is_New_User_Get_Collection";

    static int GetReward(BlindBag_RewardType type);
    static std::string GetRewardNoti(BlindBag_Theme theme, BlindBag_RewardType type);
    static const std::vector<BlindBag_ToyStyle>& ScriptWhenNewUser();
};

// "x" and a count, shortened from 10000 on ("x10k"); a count below 0 reads "x0".
std::string BagCountText(int count);
// A count shown in full up to 9999 and in thousands ("12k") above.
std::string ShortCount(int count);

struct BlindBag_ToyImageInfo {
    BlindBag_ToyStyle Style = BlindBag_ToyStyle::None;
    engine::SpritePtr NormalSprite, SpecialSprite, GlowSprite, GlowShinningSprite;
};

// The stored collection: collected pieces per style.
struct BlindBag_CollectionData {
    std::map<BlindBag_ToyStyle, int> Collections;
};
// The record from its stored text: empty text is an empty record; text that is no such
// record gives nullopt (the caller decides what a damaged store means).
std::optional<BlindBag_CollectionData> ParseCollectionData(std::string_view text);
std::string WriteCollectionData(const BlindBag_CollectionData& data);
// The new-collection list from its stored text (an array of style numbers).
std::optional<std::vector<BlindBag_ToyStyle>> ParseStyleList(std::string_view text);
std::string WriteStyleList(const std::vector<BlindBag_ToyStyle>& list);

// One theme's entries of the catalogue file: for each style the name shown under it and
// the colour its placeholder pictures are drawn in.
struct BlindBag_CatalogueEntry {
    BlindBag_ToyStyle Style = BlindBag_ToyStyle::None;
    std::string Label;
    std::string Colour;  // "#RRGGBB"
};
struct BlindBag_ThemeCatalogue {
    BlindBag_Theme Theme = BlindBag_Theme::Zodiac;
    std::vector<BlindBag_CatalogueEntry> Entries;
};
// The catalogue file's text: {"Themes":[{"Theme":"Zodiac","ToyStyles":[{"Style":"Rat",
// "Label":"Rat","Colour":"#C9A27E"}, ...]}, ...]}. nullopt with `error` set when the text
// is no such file, a theme or style is unknown, a style repeats within a theme, or a
// colour is malformed.
std::optional<std::vector<BlindBag_ThemeCatalogue>> ParseCatalogue(std::string_view text,
                                                                   std::string* error);
inline constexpr const char* kBlindBagCatalogueAsset = "BlindBag/Catalogue";

// The scene's style catalogue: the first one made is the instance, a destroyed one counts
// as absent.
class BlindBag_StyleCollections : public engine::FirstSingleton<BlindBag_StyleCollections> {
  public:
    BlindBag_Theme Theme = BlindBag_Theme::Zodiac;
    std::vector<BlindBag_ToyImageInfo> ToyStyles;

    engine::SpritePtr GetNormalSprite(BlindBag_ToyStyle style);
    engine::SpritePtr GetSpecialSprite(BlindBag_ToyStyle style);
    engine::SpritePtr GetGlowSprite(BlindBag_ToyStyle style);
    engine::SpritePtr GetGlowShinningSprite(BlindBag_ToyStyle style);
    const BlindBag_ToyImageInfo& GetRandomToyInfo();
    const std::vector<BlindBag_ToyImageInfo>& GetToyStyles() const { return ToyStyles; }

  private:
    const BlindBag_ToyImageInfo* Entry(BlindBag_ToyStyle style);
    bool warned_[kBlindBagStyleCount + 1] = {};
};

}  // namespace games
