// The shipped designs and the reader of their files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "games/solo/popit/designs.h"
#include "games/solo/popit/test_util.h"

namespace games {
namespace {

// Compares each design as the reader returns it with what the running toy built from it: the
// design object, its bubbles and its picker button.
TEST(PopItDesigns, EveryShippedDesignLoadsAndIsBuiltWithAllItsBubbles) {
    testing::PopItApp app;
    // A set's insert reports false for a value it already holds, which is how a repeated id shows
    // up. Ids must differ because the picker's events and its saved unlock key go by id, not by
    // file number.
    std::set<int> ids;
    int free = 0, locked = 0;
    for (int n = 0; n < kPopItDesignCount; ++n) {
        SCOPED_TRACE(PopIt_DesignPath(n));
        std::optional<PopIt_DesignData> d = PopIt_LoadDesign(n);
        // ASSERT leaves the test at once, so the lines below can dereference the design.
        ASSERT_TRUE(d.has_value());
        EXPECT_TRUE(ids.insert(d->IdPop).second) << "id " << d->IdPop << " twice";
        (d->IsPopAds ? locked : free) += 1;
        PopIt_Pop* pop = app.Design(n);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->IdPop, d->IdPop);
        EXPECT_EQ(pop->NumberPopButton, static_cast<int>(d->Bubbles.size()));
        EXPECT_EQ(static_cast<int>(app.Bubbles(n).size()), pop->NumberPopButton);
        auto* picker = app.Find<PopIt_ButtonSelectPop>(testing::PopItApp::PickerPath(n));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->IdButton, d->IdPop);
        EXPECT_EQ(picker->IsPopAds, d->IsPopAds);
    }
    // At least one design must open freely and at least one must need a video; the picker test in
    // popit_test.cpp fails if it finds no locked one.
    EXPECT_GT(free, 0);
    EXPECT_GT(locked, 0);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

// Covers the optional flag, an unknown member that must be ignored, and rows of unequal length,
// where the width of 4 has to come from the second row.
TEST(PopItDesigns, AFileReadsAsItsLayout) {
    std::string why;
    auto d = PopIt_ParseDesign(
        R"({"IdPop": 7, "Name": "Bar", "Colour": "#102030", "IsPopAds": true, "Extra": 1,
            "Rows": ["o.o", "ooo."]})",
        &why);
    ASSERT_TRUE(d.has_value()) << why;
    EXPECT_EQ(d->IdPop, 7);
    EXPECT_EQ(d->Name, "Bar");
    EXPECT_TRUE(d->IsPopAds);
    EXPECT_EQ(d->Columns, 4);
    EXPECT_EQ(d->Rows, 2);
    // The order matters in this comparison: bubbles are listed row by row from the top, left to
    // right within a row.
    const std::vector<engine::Vector2Int> cells = {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(d->Bubbles, cells);
    // Centred on the layout's middle, y up: the top left cell of four by two.
    EXPECT_EQ(d->CellCentre({0, 0}), engine::Vector2(-1.5f, 0.5f));
    // With IsPopAds left out the flag reads false, and a layout of a single cell is accepted.
    EXPECT_FALSE(PopIt_ParseDesign(R"({"IdPop": 1, "Name": "A", "Colour": "#000000", "Rows": ["o"]})")
                     ->IsPopAds);
}

// From the missing id onwards, each text breaks one rule and keeps the others, so a case that
// parses points to the check that no longer works. The size cases sit just past the limits: nine
// cells against 8, ten rows against 9.
TEST(PopItDesigns, UnusableFilesAreRefusedWithAReason) {
    // Holds valid members without braces, so the cases can splice it into an object of their own.
    const std::string ok = R"("Name": "A", "Colour": "#112233")";
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "{\"IdPop\": 0,"},
        {"not an object", "[1, 2]"},
        {"no id", "{" + ok + R"(, "Rows": ["o"]})"},
        {"a negative id", R"({"IdPop": -1, )" + ok + R"(, "Rows": ["o"]})"},
        {"a fractional id", R"({"IdPop": 1.5, )" + ok + R"(, "Rows": ["o"]})"},
        {"no name", R"({"IdPop": 0, "Colour": "#112233", "Rows": ["o"]})"},
        {"a name too long", R"({"IdPop": 0, "Name": "A very long name", "Colour": "#112233", "Rows": ["o"]})"},
        {"a colour without #", R"({"IdPop": 0, "Name": "A", "Colour": "112233", "Rows": ["o"]})"},
        {"a colour not hex", R"({"IdPop": 0, "Name": "A", "Colour": "#11223G", "Rows": ["o"]})"},
        {"a video flag that is a number", R"({"IdPop": 0, )" + ok + R"(, "IsPopAds": 1, "Rows": ["o"]})"},
        {"no rows", R"({"IdPop": 0, )" + ok + "}"},
        {"a row that is a number", R"({"IdPop": 0, )" + ok + R"(, "Rows": ["o", 5]})"},
        {"an unknown cell", R"({"IdPop": 0, )" + ok + R"(, "Rows": ["oxo"]})"},
        {"a row too long", R"({"IdPop": 0, )" + ok + R"(, "Rows": ["ooooooooo"]})"},
        {"too many rows", R"({"IdPop": 0, )" + ok + R"(, "Rows": ["o","o","o","o","o","o","o","o","o","o"]})"},
        {"no bubble", R"({"IdPop": 0, )" + ok + R"(, "Rows": ["...", ""]})"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(PopIt_ParseDesign(c.Text, &why).has_value()) << c.Name;
        // Only the presence of a reason is tested, so the messages can be reworded freely.
        EXPECT_FALSE(why.empty()) << c.Name;
    }
}

TEST(PopItDesigns, AMissingDesignIsLoggedAndLeftOut) {
    testing::PopItApp app;
    // Clearing first means the line found below was logged by this load and not while the app
    // started.
    app.ClearLogs();
    // Six designs ship, so this asks for number 46, well past the last one.
    EXPECT_FALSE(PopIt_LoadDesign(kPopItDesignCount + 40).has_value());
    EXPECT_TRUE(app.HasLog("PopIt: no design in PopItDesigns/Design_46")) << app.LogText();
}

}  // namespace
}  // namespace games
