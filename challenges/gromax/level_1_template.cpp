// Gromax level 1's template: the track with its lane marks, start and finish lines and the
// bots' places, the main runner's place, the runner and light templates, and the texts.
// Canvas units of the play area (1080 wide); the main runner starts near the bottom.
#include <string>
#include <vector>

#include "challenges/gromax/level_1.h"
#include "challenges/gromax/runner_look.h"
#include "engine/scene_builder.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"

namespace challenges {

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Ui;
using games::Look;
using games::Picture;

constexpr float kStartY = -600;             // the main runner's place
constexpr float kFinishY = kStartY + 2520;  // the finish line on the track
const std::vector<engine::Vector2>& BotPlaces() {
    // Four rows on and ahead of the start line, the main runner's place left free.
    static const std::vector<engine::Vector2> places = [] {
        std::vector<engine::Vector2> p;
        for (float x : {-420.0f, -280.0f, 280.0f, 420.0f}) p.push_back({x, kStartY});
        for (float y : {kStartY + 170, kStartY + 340, kStartY + 510})
            for (float x : {-420.0f, -210.0f, 0.0f, 210.0f, 420.0f}) p.push_back({x, y});
        return p;
    }();
    return places;
}
// Bot i's colour, then the main runner's (the last entry).
std::vector<Color> RunnerColours() {
    std::vector<Color> c;
    const char* hex[] = {"#3F8EFC", "#2EC4B6", "#9B5DE5", "#00A6A6", "#F15BB5",
                         "#FEE440", "#00BBF9", "#8AC926", "#6A4C93", "#1982C4",
                         "#FF924C", "#52B788", "#B5179E", "#4361EE", "#90BE6D",
                         "#F9C74F", "#577590", "#43AA8B", "#C77DFF"};
    for (const char* h : hex) c.push_back(Color::Hex(h));
    c.push_back(framework::kRedSide);
    return c;
}

engine::Prefab LightTemplate() {
    const engine::SpritePtr off =
        Look("GromaxLight_Off", {56, 96}, SpriteShape::Rounded, "#3A3F55");
    return engine::Prefab{"Light", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              return Picture(s, parent, "Light", off, {56, 96}).Go();
                          }};
}

template <class Manager, class Controller, class Lights, class Runner>
engine::Prefab LevelTemplate() {
    engine::AudioClip* switchLight = engine::AudioClip::Load("GromaxChallenge_SwitchLight", 0.3f);
    engine::AudioClip* arrived = engine::AudioClip::Load("GromaxChallenge_PlayerInWinzone", 0.4f);
    engine::AudioClip* out = engine::AudioClip::Load("GromaxChallenge_PlayerDead", 0.5f);
    return engine::Prefab{
        "GromaxChallenge_Level_1", [=](engine::Transform* parent) {
            // The pictures are drawn as the level is built (not when the game registers),
            // the spawned hazards' ones too, so none is drawn for the first time in play.
            const engine::Prefab runner = RunnerTemplate<Runner>();
            const engine::Prefab light = LightTemplate();
            const std::vector<engine::SpritePtr> lamps = {
                Look("GromaxLight_Green", {56, 96}, SpriteShape::Rounded, "#3DDC84"),
                Look("GromaxLight_Yellow", {56, 96}, SpriteShape::Rounded, "#FFD23F"),
                Look("GromaxLight_Red", {56, 96}, SpriteShape::Rounded, "#FF3B30")};
            const TrackLooks lines = MakeTrackLooks();
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_1");
            // The revised version's speed: a track the main runner crosses in about ten
            // seconds of holding, staying on screen all the way.
            root.Add<Manager>()->Speed = 120;
            s.Panel(root, "Ground", Color::Hex("#E8D9B5")).Raycast(false);

            Ui game = s.Empty(root, "GameController").Stretch();
            Ui track = s.Empty(game, "Track").Stretch();
            Ui dead = s.Empty(track, "DeadRunners").Stretch();
            for (int k = -1; k < 9; ++k)
                Picture(s, track, "Mark" + std::to_string(k + 1), lines.Mark, {1080, 6})
                    .Pos(0, kStartY - 80 + 300.0f * k);
            Picture(s, track, "StartLine", lines.Start, {1080, 14}).Pos(0, kStartY - 70);
            Ui winZone = Picture(s, track, "WinZone", lines.Finish, {1080, 70});
            winZone.Pos(0, kFinishY);
            Ui lights = s.Empty(track, "Lights").Stretch();
            std::vector<engine::Transform*> spawns;
            for (size_t i = 0; i < BotPlaces().size(); ++i) {
                Ui at = s.Empty(track, "BotSpawn" + std::to_string(i)).Size(10, 10);
                at.Pos(BotPlaces()[i].x, BotPlaces()[i].y);
                spawns.push_back(at.Go()->transform());
            }
            Ui playerSpawn = s.Empty(game, "PlayerSpawn").Size(10, 10);
            playerSpawn.Pos(0, kStartY);

            const Color ink = framework::kInk;
            Ui clock =
                s.Text(root, "CoolDownText", "Time 00:30", 60, ink, engine::TextAnchor::MiddleLeft);
            clock.Anchor({0, 1}).Pivot({0, 0.5f}).Pos(36, -60).Size(520, 90);
            clock.Active(false);
            Ui target =
                s.Text(root, "TargetText", "0/15", 60, ink, engine::TextAnchor::MiddleRight);
            target.Anchor({1, 1}).Pivot({1, 0.5f}).Pos(-36, -60).Size(300, 90);
            Ui law =
                s.Text(root, "LawText",
                       "Hold anywhere to run.\nFreeze when the lights turn red!\n\nTouch to start",
                       58, ink);
            law.Pos(0, 360).Size(1000, 420);

            // Runners pass under the texts: a light rim keeps them legible.
            for (Ui text : {clock, target, law}) {
                auto* rim = text.Add<engine::Outline>();
                rim->EffectColor = Color::Hex("#F7EEDC");
                rim->EffectDistance = {3, -3};
            }

            auto* controller = game.Add<Controller>();
            controller->PlayerPrefabs = runner;
            controller->ObstaclesTransform = track.Rect();
            controller->WinZone = winZone.Go()->transform();
            controller->LawText = law.Get<engine::Text>();
            controller->CoolDownText = clock.Get<engine::Text>();
            controller->SpawnPlayerTransform = playerSpawn.Go()->transform();
            controller->SpawnBotTransformList = spawns;
            controller->TargetText = target.Get<engine::Text>();
            controller->ParentPlayerDead = dead.Go()->transform();
            controller->ColorList = RunnerColours();
            controller->PlayerInWinzoneSound = arrived;
            controller->PlayerDeadSound = out;

            auto* l = s.Empty(root, "LightController").Add<Lights>();
            l->LightPrefabs = light;
            l->ObstaclesParent = lights.Go()->transform();
            l->LightSpriteList = lamps;
            l->SwitchLightSound = switchLight;
            return root.Go();
        }};
}
}  // namespace

engine::Prefab GromaxChallengeLevel1Template(bool revised) {
    if (revised)
        return LevelTemplate<
            GameManager_New_GromaxChallenge_Level_1, GameController_New_GromaxChallenge_Level_1,
            LightController_New_GromaxChallenge_Level_1, Player_New_GromaxChallenge_Level_1>();
    return LevelTemplate<GameManager_GromaxChallenge_Level_1,
                         GameController_GromaxChallenge_Level_1,
                         LightController_GromaxChallenge_Level_1, Player_GromaxChallenge_Level_1>();
}

}  // namespace challenges
