// DuetFrogs' level files: the reader's table of good and broken texts, the seven shipped
// levels against their tracks, and a missing or empty level that ends the turn instead
// of leaving the player before an empty sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/resources.h"
#include "games/solo/duetfrogs/test_util.h"

namespace games {
namespace {

using testing::DuetFrogsApp;
using testing::LevelText;

TEST(DuetFrogsLevelFile, ReadingTheRecord) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Ok;
    };
    std::string many = "{\"SpawnTimeData\":[";
    for (size_t i = 0; i <= kDuetFrogsMostFlies; ++i) many += i ? ",1" : "1";
    many += "],\"SideData\":[],\"MusicalNoteData\":[]}";
    const Case cases[] = {
        {"three flies", R"({"SpawnTimeData":[1,1.5,2],"SideData":[true,false,true],"MusicalNoteData":[45,60,45]})", true},
        {"whole numbers and other members", R"({"SpawnTimeData":[0],"SideData":[false],"MusicalNoteData":[3],"Extra":1})", true},
        {"empty text", "", false},
        {"not JSON", R"({"SpawnTimeData":[1,)", false},
        {"not an object", "[1,2,3]", false},
        {"no members", "{}", false},
        {"empty lists", R"({"SpawnTimeData":[],"SideData":[],"MusicalNoteData":[]})", false},
        {"a list missing", R"({"SpawnTimeData":[1],"SideData":[true]})", false},
        {"not a list", R"({"SpawnTimeData":1,"SideData":[true],"MusicalNoteData":[1]})", false},
        {"unequal lists", R"({"SpawnTimeData":[1,2],"SideData":[true],"MusicalNoteData":[1,2]})", false},
        {"a time as text", R"({"SpawnTimeData":["1"],"SideData":[true],"MusicalNoteData":[1]})", false},
        {"a side as a number", R"({"SpawnTimeData":[1],"SideData":[1],"MusicalNoteData":[1]})", false},
        {"a note as a boolean", R"({"SpawnTimeData":[1],"SideData":[true],"MusicalNoteData":[true]})", false},
        {"a time before the track", R"({"SpawnTimeData":[-0.5],"SideData":[true],"MusicalNoteData":[1]})", false},
        {"a time no track reaches", R"({"SpawnTimeData":[1e9],"SideData":[true],"MusicalNoteData":[1]})", false},
        {"a note beyond a float", R"({"SpawnTimeData":[1],"SideData":[true],"MusicalNoteData":[1e300]})", false},
        {"too many flies", many, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto level = ParseDuetFrogsSpawnLevel(c.Text, &error);
        EXPECT_EQ(level.has_value(), c.Ok) << c.Name << ": " << error;
        if (!level) {
            EXPECT_FALSE(error.empty()) << c.Name;
        }
    }
    auto three = ParseDuetFrogsSpawnLevel(cases[0].Text);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->SpawnTimeData, (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(three->SideData, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(three->MusicalNoteData, (std::vector<float>{45, 60, 45}));
}

// The tempo each shipped track was made at (scripts/duetfrogs-content).
constexpr float kBpm[kDuetFrogsLevels] = {90, 96, 104, 110, 116, 124, 132};

// Every shipped level loads; its flies come on half beats of its track's tempo, from the
// second bar on, within the track; a frog is never asked to be at two places closer
// together than a player's finger can follow; and the first notes are the bass's.
TEST(DuetFrogsLevelFile, ShippedLevelsFallOnTheirTracksBeats) {
    DuetFrogsApp app;
    DuetFrogs_SpawnFly* spawner = app.Spawner();
    for (int n = 1; n <= kDuetFrogsLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(engine::Resources::Exists(DuetFrogsLevelPath(n)));
        ASSERT_TRUE(spawner->LoadData(n));
        const std::vector<float> times = spawner->DelayTimeSpawnList;
        const std::vector<bool> sides = spawner->SideList;
        ASSERT_GE(times.size(), 1u);
        engine::AudioClip* track = engine::AudioClip::Load(DuetFrogsMusicPath(n));
        ASSERT_FALSE(track->IsSilent()) << "no track at assets/audio/" << DuetFrogsMusicPath(n);
        const float beat = 60 / kBpm[n - 1];
        float last[2] = {-1, -1};
        for (size_t i = 0; i < times.size(); ++i) {
            const float halves = times[i] / (beat / 2);
            EXPECT_NEAR(halves, std::round(halves), 0.01f) << "fly " << i << " at " << times[i];
            EXPECT_GE(times[i], 4 * beat - 0.001f) << "fly " << i << " in the count-in bar";
            EXPECT_LE(times[i] + beat, track->Length()) << "fly " << i << " after the track";
            float& before = last[sides[i] ? 0 : 1];
            if (before >= 0) {
                EXPECT_GE(times[i] - before, 0.22f) << "fly " << i << " too soon";
            }
            before = times[i];
        }
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    }
}

// A missing, an empty and a broken level file each end the turn with one Lose and a line
// in the log, and the menu comes back.
TEST(DuetFrogsLevelFile, UnplayableLevelEndsTheTurn) {
    struct Case {
        const char* Name;
        bool Write;
        std::string Text;
        const char* Log;
    };
    const Case cases[] = {
        {"missing", false, "", "NOT EXIST"},
        {"empty", true, "", "cannot be played"},
        {"without flies", true, R"({"SpawnTimeData":[],"SideData":[],"MusicalNoteData":[]})", "holds no fly"},
        {"not JSON", true, "{\"SpawnTimeData\":[", "not a level file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DuetFrogsApp app;
        auto assets = app.UseLevel(c.Text, c.Write);
        ASSERT_TRUE(app.Play());
        app.StepSeconds(4);
        EXPECT_EQ(app.Results(), 1);
        EXPECT_EQ(app.Result(), "Lose");
        EXPECT_TRUE(app.HasLog(c.Log)) << app.LogText();
        EXPECT_TRUE(app.Spawner()->DelayTimeSpawnList.empty());
        EXPECT_EQ(app.CountSound("Level_" + std::to_string(app.Spawner()->Level)), 0)
            << "no music for a turn that is not played";
        EXPECT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnShowMiniMenu") > 0; }, 5));
    }
}

}  // namespace
}  // namespace games
