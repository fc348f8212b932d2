// The map editor under a developer's mouse and keys: cells edited with the toggles and
// the arrow keys, the goal and starts placed, a route recorded and saved, maps loaded,
// names that are not a map number refused, editing before there is a map, and saves
// reported once they are on disk.
#include <gtest/gtest.h>

#include <string>

#include "engine/files.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"
#include "games/chase/mazerunner/editor.h"
#include "games/chase/mazerunner/looks.h"
#include "games/chase/mazerunner/scene.h"
#include "games/chase/mazerunner/test_maze.h"

namespace games {
namespace {

using engine::Vector2Int;

class Editor {
  public:
    explicit Editor(const std::string& scene = kMazeRunnerEditorScene) : Assets(App.DataDir()) {
        RegisterMazeRunnerScene();
        engine::SceneManager::Register("MazeRunnerEditorDefaults", [] {
            BuildMazeRunnerEditorScene();
            // The editor's own grid size, before it starts.
            engine::FindObjectOfType<MazeRunner_GenerateMap>()->BoardHeight = 12;
        });
        App.OpenGame(scene);
        App.Step();
        E = engine::FindObjectOfType<MazeRunner_GenerateMap>();
    }
    bool Press(const std::string& name) { return App.ClickButton("EditorCanvas/" + name); }
    bool ClickCell(Vector2Int c) {
        return App.ClickButton("EditorCanvas/BoardContainer/" + E->LayoutImageList[c.x][c.y]->gameObject()->name());
    }
    void Key(engine::KeyCode k) {
        engine::Input::FeedKey(k, true);
        App.Step();
        engine::Input::FeedKey(k, false);
        App.Step();
    }
    void Type(const std::string& text) {
        E->MapNoInput->SetText("");
        ASSERT_TRUE(Press("MapNoInput"));
        engine::InputField::FeedTextInput(text);
        App.Step();
    }
    void PickRoute(int option) {
        ASSERT_TRUE(Press("PathTypeDropDown"));
        ASSERT_TRUE(App.ClickButton("EditorCanvas/Dropdown List/Options/Item " + std::to_string(option) + ": " +
                                    E->PathTypeDropDown->Options[option]));
    }
    // The writes land, and what they report arrives on the main thread.
    void Flush() {
        engine::Files::FlushWrites();
        App.Step();
    }
    std::string SavedPath(int n) const { return Assets.Dir() + "/42. MapData/Map_" + std::to_string(n) + ".txt"; }
    int Block(int x, int y) const { return E->MapData.LayoutData[x][y]; }

    framework::testing::GameTestApp App;
    framework::testing::ScratchAssets Assets;
    MazeRunner_GenerateMap* E = nullptr;
};

// A click gives the cell the toggles' openings and its neighbours the matching side, and
// switches the toggles off; a border cell leaves what is beyond the board alone; an
// inner cell clicked with every toggle off closes itself and its neighbours towards it.
TEST(MazeRunnerEditor, ACellTakesTheTogglesAndItsNeighboursFollow) {
    Editor ed;
    ASSERT_TRUE(ed.Press("InitDefaultMapButton"));
    ASSERT_TRUE(ed.Press("Toggle_Up"));
    ASSERT_TRUE(ed.Press("Toggle_Right"));
    ASSERT_TRUE(ed.ClickCell({0, 0}));
    EXPECT_EQ(ed.Block(0, 0), 9) << "up and right";
    EXPECT_EQ(ed.Block(0, 1), 0) << "the cell above opens down";
    EXPECT_EQ(ed.Block(1, 0), 3) << "the cell to the right opens left";
    for (engine::Toggle* t : {ed.E->Toggle_Up, ed.E->Toggle_Down, ed.E->Toggle_Left, ed.E->Toggle_Right})
        EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(ed.E->LayoutImageList[0][0]->GetSprite(), MazeRunner_BlockSprites()[9]);
    EXPECT_TRUE(ed.E->LayoutImageList[0][0]->transform()->Find("Mark")->gameObject()->ActiveSelf());
    EXPECT_FALSE(ed.E->LayoutImageList[3][3]->transform()->Find("Mark")->gameObject()->ActiveSelf());

    for (const char* t : {"Toggle_Up", "Toggle_Down", "Toggle_Left", "Toggle_Right"}) ASSERT_TRUE(ed.Press(t));
    ASSERT_TRUE(ed.ClickCell({5, 5}));
    EXPECT_EQ(ed.Block(5, 5), 15);
    EXPECT_EQ(ed.Block(5, 6), 0);
    EXPECT_EQ(ed.Block(5, 4), 2);
    EXPECT_EQ(ed.Block(4, 5), 1);
    EXPECT_EQ(ed.Block(6, 5), 3);
    ASSERT_TRUE(ed.ClickCell({5, 5}));
    for (Vector2Int c : {Vector2Int(5, 5), Vector2Int(5, 6), Vector2Int(5, 4), Vector2Int(4, 5), Vector2Int(6, 5)})
        EXPECT_EQ(ed.Block(c.x, c.y), 14) << c.x << "," << c.y;
}

// Each arrow key flips its toggle: twice leaves it as it was, and keys and clicks add up.
TEST(MazeRunnerEditor, ArrowKeysFlipTheToggles) {
    Editor ed;
    ed.Key(engine::KeyCode::UpArrow);
    EXPECT_TRUE(ed.E->Toggle_Up->IsOn());
    ed.Key(engine::KeyCode::UpArrow);
    EXPECT_FALSE(ed.E->Toggle_Up->IsOn());
    ASSERT_TRUE(ed.Press("Toggle_Left"));
    ed.Key(engine::KeyCode::LeftArrow);
    EXPECT_FALSE(ed.E->Toggle_Left->IsOn());
    ed.Key(engine::KeyCode::DownArrow);
    ed.Key(engine::KeyCode::RightArrow);
    EXPECT_TRUE(ed.E->Toggle_Down->IsOn());
    EXPECT_TRUE(ed.E->Toggle_Right->IsOn());
}

// The goal and each start take one click and the mode falls back; a recorded route is
// stored by the drop-down's option and saved at once; a new recording leaves it alone.
TEST(MazeRunnerEditor, PlacingAndRecordingARoute) {
    Editor ed;
    ASSERT_TRUE(ed.Press("InitDefaultMapButton"));
    EXPECT_EQ(ed.E->MapData.GoalPos, Vector2Int(5, 7)) << "the middle of a 12 by 16 grid";
    struct Place {
        const char* Button;
        const char* Mode;
        Vector2Int Cell;
        const char* Marker;
    };
    for (const Place& p : {Place{"SetGoalButton", "SetGoal", {4, 9}, "Goal"},
                           Place{"SetRedButton", "SetPlayer_Red", {1, 0}, "RedPlayer"},
                           Place{"SetBlueButton", "SetPlayer_Blue", {10, 15}, "BluePlayer"}}) {
        ASSERT_TRUE(ed.Press(p.Button));
        EXPECT_EQ(ed.App.ReadText("EditorCanvas/StateText"), p.Mode);
        ASSERT_TRUE(ed.ClickCell(p.Cell));
        EXPECT_EQ(ed.App.ReadText("EditorCanvas/StateText"), "ModifyBlock");
        EXPECT_EQ(ed.App.Find("EditorCanvas/Markers/" + std::string(p.Marker))->transform()->LocalPosition(),
                  ed.E->LayoutImageList[p.Cell.x][p.Cell.y]->transform()->LocalPosition());
    }
    EXPECT_EQ(ed.E->MapData.GoalPos, Vector2Int(4, 9));
    EXPECT_EQ(ed.E->MapData.StartPos_Red, Vector2Int(1, 0));
    EXPECT_EQ(ed.E->MapData.StartPos_Blue, Vector2Int(10, 15));
    EXPECT_EQ(ed.Block(4, 9), 14) << "placing edits nothing";

    ed.Type("7");
    ASSERT_TRUE(ed.Press("EnablePathModeButton"));
    EXPECT_EQ(ed.App.ReadText("EditorCanvas/StateText"), "SetPath");
    const MazeRunner_Route route{{10, 15}, {10, 14}, {9, 14}};
    for (Vector2Int c : route) ASSERT_TRUE(ed.ClickCell(c));
    ed.PickRoute(8);
    ASSERT_TRUE(ed.Press("SetPathButton"));
    EXPECT_EQ(ed.E->MapData.Solution_Hard, route);
    EXPECT_TRUE(ed.App.HasLog("Solution_Hard"));
    EXPECT_FALSE(ed.App.HasLog("SAVE MAP")) << "not before the file is on disk";
    ed.Flush();
    EXPECT_EQ(ed.App.CountLog("SAVE MAP 7, STOP => REFRESH => PLAY AGAIN"), 1);
    std::string saved;
    ASSERT_TRUE(engine::Files::Read(ed.SavedPath(7), saved));
    EXPECT_EQ(saved, MazeRunner_MapToJson(ed.E->MapData));

    ASSERT_TRUE(ed.Press("EnablePathModeButton"));
    ASSERT_TRUE(ed.Press("EnablePathModeButton"));
    EXPECT_EQ(ed.App.ReadText("EditorCanvas/StateText"), "SetPath");
    EXPECT_TRUE(ed.E->PathList.empty());
    ASSERT_TRUE(ed.ClickCell({3, 3}));
    EXPECT_EQ(ed.E->MapData.Solution_Hard, route) << "the stored route keeps its own cells";
}

// The editor's own 12 by 12 grid puts the default goal at (5, 5) and blue at (11, 11).
TEST(MazeRunnerEditor, TheDefaultMapOfTheEditorsOwnGrid) {
    Editor ed("MazeRunnerEditorDefaults");
    ASSERT_TRUE(ed.Press("InitDefaultMapButton"));
    EXPECT_EQ(ed.E->MapData.Width(), 12);
    EXPECT_EQ(ed.E->MapData.Height(), 12);
    EXPECT_EQ(ed.E->MapData.GoalPos, Vector2Int(5, 5));
    EXPECT_EQ(ed.E->MapData.StartPos_Red, Vector2Int(0, 0));
    EXPECT_EQ(ed.E->MapData.StartPos_Blue, Vector2Int(11, 11));
    EXPECT_EQ(ed.E->MapData.Solution_Easy_3.size(), 0u);
}

// Before there is a map nothing is edited or saved (each refusal logged); only a whole
// number names a map to save or load; a missing or mis-sized file leaves the map being
// edited as it is.
TEST(MazeRunnerEditor, RefusalsAndLoads) {
    Editor ed;
    ed.Type("4");
    ASSERT_TRUE(ed.ClickCell({2, 2}));
    ASSERT_TRUE(ed.Press("SaveMapButton"));
    ASSERT_TRUE(ed.Press("SetPathButton"));
    EXPECT_EQ(ed.App.CountLog("No map to"), 3);
    ed.Flush();
    EXPECT_FALSE(engine::Files::Exists(ed.SavedPath(4)));

    ASSERT_TRUE(ed.Press("InitDefaultMapButton"));
    for (const char* name : {"", "-1", "../4", "4/../5", "4a", " 4", "1e3"}) {
        ed.Type(name);
        ed.App.ClearLogs();
        ASSERT_TRUE(ed.Press("SaveMapButton"));
        ASSERT_TRUE(ed.Press("LoadMapButton"));
        EXPECT_TRUE(ed.App.HasLog("SAVE MAP refused")) << "'" << name << "'";
        EXPECT_TRUE(ed.App.HasLog("LOAD MAP refused")) << "'" << name << "'";
    }
    ed.Flush();
    EXPECT_FALSE(engine::Files::Exists(ed.Assets.Dir() + "/42. MapData")) << "nothing was written";

    const MazeRunner_MapData corridor = testing::CorridorMap();
    ed.Assets.Write("42. MapData/Map_3.txt", MazeRunner_MapToJson(corridor));
    MazeRunner_MapData square = corridor;
    for (auto& column : square.LayoutData) column.resize(12);
    square.StartPos_Blue = {2, 11};
    ed.Assets.Write("42. MapData/Map_5.txt", MazeRunner_MapToJson(square));
    ed.Type("3");
    ASSERT_TRUE(ed.Press("LoadMapButton"));
    EXPECT_EQ(ed.E->MapData.LayoutData, corridor.LayoutData);
    EXPECT_EQ(ed.E->LayoutImageList[2][5]->GetSprite(), MazeRunner_BlockSprites()[4]);
    for (const char* other : {"5", "6"}) {
        ed.Type(other);
        ASSERT_TRUE(ed.Press("LoadMapButton"));
        EXPECT_EQ(ed.E->MapData.LayoutData, corridor.LayoutData) << other;
    }
    EXPECT_TRUE(ed.App.HasLog("Map_5 is unusable"));
    EXPECT_TRUE(ed.App.HasLog("Map_6 NOT EXIST"));
}

// A save that cannot land says so, with the reason, once the writer has tried.
TEST(MazeRunnerEditor, AFailedSaveIsReportedWithItsReason) {
    Editor ed;
    ed.Assets.Write("42. MapData", "a file where the maps' folder should be");
    ASSERT_TRUE(ed.Press("InitDefaultMapButton"));
    ed.Type("2");
    ASSERT_TRUE(ed.Press("SaveMapButton"));
    ed.Flush();
    EXPECT_TRUE(ed.App.HasLog("SAVE MAP 2 FAILED: Could not make the folder"));
    EXPECT_FALSE(ed.App.HasLog("STOP => REFRESH"));
}

}  // namespace
}  // namespace games
