// The bag game's fixed data and stored progress: the reward tables, the counters' texts,
// the stored records and what a damaged store reads as, the catalogue file, the two
// themes kept apart, and progress that survives a restart.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "framework/save_and_load_data.h"
#include "games/solo/blindbag/testing/test_util.h"

namespace games {
namespace {

using testing::BlindBagApp;
using R = BlindBag_RewardType;
using S = BlindBag_ToyStyle;
using T = BlindBag_Theme;
using Config = BlindBag_GameConfig;

// The last row casts 99, a value outside the enum, to fix that an unknown reward pays no bags and
// has no notice. FullNotClear pays 0 as well but does have a notice, so a zero reward alone does
// not mean the type is unknown.
TEST(BlindBagData, RewardsAndNoticesByTypeAndTheme) {
    struct Case {
        R Type;
        int Bags;
        const char* Zodiac;
        const char* Toy;
    };
    const Case cases[] = {
        {R::Favorite, 1, "Favourite Zodiac appeared!", "Favourite Toy appeared!"},
        {R::OnePair, 1, "Zodiac Match!", "Toy Match!"},
        {R::ThreeLiner, 6, "3-Liner", "3-Liner"},
        {R::FourLiner, 10, "4-Liner", "4-Liner"},
        {R::TenUnique, 12, "10 Unique Zodiacs!", "10 Unique toys!"},
        {R::FivePair, 30, "5-Pair Clear", "5-Pair Clear"},
        {R::FullClear, 30, "Full Clear", "Full Clear"},
        {R::FullNotClear, 0, "Recycle leftover zodiacs!", "Recycle leftover toys!"},
        {static_cast<R>(99), 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        EXPECT_EQ(Config::GetReward(c.Type), c.Bags);
        EXPECT_EQ(Config::GetRewardNoti(T::Zodiac, c.Type), c.Zodiac);
        EXPECT_EQ(Config::GetRewardNoti(T::Toy, c.Type), c.Toy);
    }
    EXPECT_EQ(Config::GetRewardNoti(static_cast<T>(5), R::OnePair), "");
}

// Counts below 10000 are printed whole. From there the thousands are cut, not rounded, so 12999
// gives 12k and not 13k. BagCountText puts an x before the same text, which lets one table check
// both.
TEST(BlindBagData, CountsShortenFromTenThousand) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {9999, "9999"}, {10000, "10k"}, {12999, "12k"}, {250000, "250k"}};
    for (auto [n, text] : cases) {
        EXPECT_EQ(ShortCount(n), text);
        EXPECT_EQ(BagCountText(n), std::string("x") + text);
    }
    EXPECT_EQ(BagCountText(-3), "x0");  // the bag counter never shows a negative count
}

// The two records name styles differently: the collection uses names as keys, the list uses enum
// numbers, where Rat is 0, Dragon 4 and Pig 11. Renaming a style would make stored collections
// unreadable, and reordering the enum would shift stored lists to other styles.
TEST(BlindBagData, StoredRecordsReadBackAndDamagedOnesAreRefused) {
    auto data = ParseCollectionData(R"({"Collections":{"Dragon":2,"Rat":1}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Collections.at(S::Dragon), 2);
    // Dragon is written before Rat although its number is higher, so the keys do not follow enum
    // order. The whole text is compared, so spacing counts too.
    EXPECT_EQ(WriteCollectionData(*data), R"({"Collections":{"Dragon":2,"Rat":1}})");
    EXPECT_TRUE(ParseCollectionData("")->Collections.empty());
    EXPECT_EQ(*ParseStyleList("[4,0]"), (std::vector<S>{S::Dragon, S::Rat}));
    EXPECT_EQ(WriteStyleList({S::Pig, S::Rat}), "[11,0]");
    EXPECT_TRUE(ParseStyleList("")->empty());
    // In order: cut-off JSON, a wrong outer type, a wrong type for Collections, a style that does
    // not exist, and counts that are text or fractional. One bad entry refuses the whole record.
    for (const char* bad : {"{", "[]", R"({"Collections":[]})", R"({"Collections":{"Cat":1}})",
                            R"({"Collections":{"Rat":"one"}})", R"({"Collections":{"Rat":1.5}})"})
        EXPECT_FALSE(ParseCollectionData(bad)) << bad;
    // Twelve styles take the numbers 0 to 11, so 12 and -1 test both edges. A style name is
    // refused here, although the collection record uses names.
    for (const char* bad : {"[4,", "{}", "[12]", "[-1]", "[\"Rat\"]"})
        EXPECT_FALSE(ParseStyleList(bad)) << bad;
}

TEST(BlindBagData, TheShippedCatalogueHoldsTwelveStylesForEachTheme) {
    engine::testing::TestApp app;  // the shipped assets folder
    std::string error;
    auto cat = ParseCatalogue(framework::SaveAndLoadData::LoadDataFromResource(kBlindBagCatalogueAsset),
                              &error);
    ASSERT_TRUE(cat) << error;
    ASSERT_EQ(cat->size(), 2u);
    for (const auto& theme : *cat) {
        // The loop below indexes Entries up to 11, so a short list has to stop the test here.
        // Comparing entry i with style i fixes the order in the file, not just the number of
        // entries.
        ASSERT_EQ(theme.Entries.size(), static_cast<size_t>(kBlindBagStyleCount)) << ThemeName(theme.Theme);
        for (int i = 0; i < kBlindBagStyleCount; ++i) EXPECT_EQ(theme.Entries[i].Style, static_cast<S>(i));
    }
}

TEST(BlindBagData, MalformedCataloguesAreRefusedWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not JSON"},
        {R"({"Styles":[]})", "no list \"Themes\""},
        {R"({"Themes":[{"Theme":"Cars","ToyStyles":[]}]})", "unknown theme"},
        {R"({"Themes":[{"Theme":"Toy"}]})", "has no list"},
        {R"({"Themes":[{"Theme":"Toy","ToyStyles":[{"Style":"Cat"}]}]})", "unknown style"},
        {R"({"Themes":[{"Theme":"Toy","ToyStyles":[{"Style":"Rat"},{"Style":"Rat"}]}]})", "given twice"},
        {R"({"Themes":[{"Theme":"Toy","ToyStyles":[{"Style":"Rat","Colour":"red"}]}]})", "#RRGGBB"},
    };
    for (auto [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCatalogue(text, &error)) << text;
        // Only a part of the message is looked for, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
}

// One sequence on one controller: each block starts from the counts, list and balance that the
// block before it left. The stored texts are read right after each call, with no step between,
// which shows that these changes are written at once.
TEST(BlindBagProgress, AFreshPlayerAndHowPiecesAndCoinsAreStored) {
    BlindBagApp app;
    BlindBag_GameController* gc = app.Gc();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->GetMoneyCount(), 0);
    EXPECT_EQ(gc->GetCollectionCount(S::Dragon), 0);
    EXPECT_TRUE(gc->NewCollections.empty());
    EXPECT_TRUE(gc->IsNewUser());
    EXPECT_TRUE(gc->IsNewUserotGetCollection());

    gc->OnCollectNewSpecial(S::Dragon);
    EXPECT_EQ(engine::Settings::GetString("BlindBox_Collection_Zodiac"), R"({"Collections":{"Dragon":1}})");
    EXPECT_EQ(engine::Settings::GetString("BlindBox_Collection_NewZodiac"), "[4]");
    // A second Dragon raises the count to 2 but is not listed as new again.
    gc->OnCollectNewSpecial(S::Dragon);
    EXPECT_EQ(gc->GetCollectionCount(S::Dragon), 2);
    EXPECT_EQ(engine::Settings::GetString("BlindBox_Collection_NewZodiac"), "[4]");

    gc->AddNewCollection(S::Rat);
    // The oldest entry comes out first and is removed from the stored list in the same call, so
    // [4,0] becomes [0]. An empty list answers None.
    EXPECT_EQ(gc->GetNewCollectionToShow(), S::Dragon);
    EXPECT_EQ(engine::Settings::GetString("BlindBox_Collection_NewZodiac"), "[0]");
    EXPECT_EQ(gc->GetNewCollectionToShow(), S::Rat);
    EXPECT_EQ(gc->GetNewCollectionToShow(), S::None);

    // 385 is one coin short; the next coin makes 386, which buys and leaves 0, so this pins
    // COLLECTION_COST at 386. A refused purchase must leave the balance as it was.
    gc->AddMoney(385);
    EXPECT_FALSE(gc->OnBuyCollection(Config::COLLECTION_COST));
    EXPECT_EQ(gc->GetMoneyCount(), 385);
    gc->AddMoney(1);
    EXPECT_TRUE(gc->OnBuyCollection(Config::COLLECTION_COST));
    EXPECT_EQ(app.Money(), 0);
    gc->AddMoney(12999);
    EXPECT_EQ(gc->GetMoneyString(), "12k");

    gc->SetToOldUser();
    gc->SetNewUserGotCollection();
    // The stored 1 is the reverse of the getter: IsNewUser is true for a fresh player, and 1 is
    // written once the player no longer is one.
    EXPECT_EQ(engine::Settings::GetInt("BlindBox_Is_New_UserZodiac"), 1);
    EXPECT_EQ(engine::Settings::GetInt("BlindBox_Is_New_User_Get_CollectionZodiac"), 1);
}

TEST(BlindBagProgress, TheScriptEndsAfterThirtySevenBagsAndRestartsEachVisit) {
    BlindBagApp app;
    BlindBag_GameController* gc = app.Gc();
    const auto& script = Config::ScriptWhenNewUser();
    ASSERT_EQ(script.size(), 37u);
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(gc->GetNextScriptStyle(), script[i]);
    // Past the end the call answers None, which SpawnBags takes as the sign to make the player an
    // old user. The index stays at 37 and does not run on.
    EXPECT_EQ(gc->GetNextScriptStyle(), S::None);
    EXPECT_EQ(gc->NewUserScriptIndex, 37);
    EXPECT_TRUE(app.HasLog("Goat"));  // each scripted style is logged by name
}

// Two of the three values are damaged, the collection cut off and the list holding a text among
// its numbers. The money has its own key and must come back as 500.
TEST(BlindBagProgress, DamagedStoredRecordsReadAsEmptyAndKeepTheRest) {
    BlindBagApp app;
    engine::Settings::SetString("BlindBox_Collection_Zodiac", "{\"Collections\":{\"Dragon\":");
    engine::Settings::SetString("BlindBox_Collection_NewZodiac", "[4, \"x\"]");
    engine::Settings::SetInt("BlindBox_MoneyZodiac", 500);
    app.Step();
    app.Restart();
    app.OpenGame(kBlindBagScene, framework::GameType::SinglePlayer);
    app.Step(2);
    // The controller is fetched only after the restart, so what it holds was read from the store.
    BlindBag_GameController* gc = app.Gc();
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(gc->NewCollections.empty());
    EXPECT_EQ(app.CountLog("new collections under BlindBox_Collection_NewZodiac could not be read"), 1);
    EXPECT_EQ(gc->GetCollectionCount(S::Dragon), 0);
    // The count was read just above, so this also checks that reading the damaged record is logged
    // a single time.
    EXPECT_EQ(app.CountLog("collection under BlindBox_Collection_Zodiac could not be read"), 1);
    EXPECT_EQ(gc->GetMoneyCount(), 500);
    // The next piece writes a sound record over the damaged one.
    gc->OnCollectNewSpecial(S::Pig);
    EXPECT_EQ(engine::Settings::GetString("BlindBox_Collection_Zodiac"), R"({"Collections":{"Pig":1}})");
    EXPECT_EQ(gc->NewCollections, std::vector<S>{S::Pig});
}

// The theme's name ends each key, so coins and pieces won in the toy scene must leave the zodiac
// keys untouched.
TEST(BlindBagProgress, ThemesKeepTheirOwnProgress) {
    BlindBagApp toy(1, "", kBlindBagToyScene);
    toy.Gc()->AddMoney(42);
    toy.Gc()->OnCollectNewSpecial(S::Ox);
    EXPECT_EQ(engine::Settings::GetInt("BlindBox_MoneyToy"), 42);
    EXPECT_EQ(engine::Settings::GetInt("BlindBox_MoneyZodiac", 0), 0);
    EXPECT_FALSE(engine::Settings::GetString("BlindBox_Collection_Toy").empty());
    EXPECT_FALSE(engine::Settings::HasKey("BlindBox_Collection_Zodiac"));
}

TEST(BlindBagProgress, ProgressSurvivesARestart) {
    BlindBagApp app;
    app.Gc()->AddMoney(777);
    app.Gc()->OnCollectNewSpecial(S::Tiger);
    app.Gc()->SetToOldUser();
    app.Step();
    app.Restart();
    app.OpenGame(kBlindBagScene, framework::GameType::SinglePlayer);
    app.Step(2);
    BlindBag_GameController* gc = app.Gc();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->GetMoneyCount(), 777);
    EXPECT_EQ(gc->GetCollectionCount(S::Tiger), 1);
    EXPECT_EQ(gc->NewCollections, std::vector<S>{S::Tiger});
    EXPECT_FALSE(gc->IsNewUser());
    // The counter on screen has to show the restored balance without any coin being earned first;
    // 777 is below 10000 and so is shown whole.
    EXPECT_EQ(app.Text("AmountOfMoney"), "777");
}

TEST(BlindBagProgress, AStyleWithoutPicturesShowsNoneAndLogsOnce) {
    BlindBagApp app;
    auto* cat = BlindBag_StyleCollections::Instance();
    ASSERT_EQ(cat->ToyStyles.size(), 12u);
    // The list is in style order, so the last entry is Pig, number 11. Both lookups below then
    // miss, yet the log may hold just one line for the style.
    cat->ToyStyles.pop_back();  // Pig
    EXPECT_EQ(cat->GetNormalSprite(S::Pig), nullptr);
    EXPECT_EQ(cat->GetGlowSprite(S::Pig), nullptr);
    EXPECT_NE(cat->GetNormalSprite(S::Rat), nullptr);
    EXPECT_EQ(app.CountLog("no pictures for style Pig"), 1);
}

}  // namespace
}  // namespace games
