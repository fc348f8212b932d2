#pragma once
// Test support: the road-crossing scene opened as from the home list, started through
// its menu, players who press their move buttons with a finger, and a look at the
// traffic.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/crossyroad/buttons.h"
#include "games/chase/crossyroad/crossers.h"
#include "games/chase/crossyroad/game_manager.h"
#include "games/chase/crossyroad/scene.h"
#include "games/chase/crossyroad/traffic.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class CrossyRoadField {
  public:
    TwoPlayerGameApp App;
    CrossyRoad_GameManager* Manager = nullptr;
    CrossyRoad_Red* Red = nullptr;
    CrossyRoad_Blue* Blue = nullptr;

    explicit CrossyRoadField(const std::string& scene = kCrossyRoadScene)
        : App(scene, RegisterCrossyRoadScene) {
        Manager = CrossyRoad_GameManager::Instance();
        Red = App.Find<CrossyRoad_Red>("Crossers/Red");
        Blue = App.Find<CrossyRoad_Blue>("Crossers/Blue");
    }

    // Through the menu, until the first frame of play.
    bool StartTwoPlayers() { return App.StartPvp() && (App.Step(), true); }
    bool StartBot(framework::BotLevel level) { return App.StartBot(level) && (App.Step(), true); }

    // A side's move button (touch kind).
    CrossyRoad_ButtonBaseNew* Button(bool red, bool forward) {
        return App.Find<CrossyRoad_ButtonBaseNew>(std::string(red ? "Red" : "Blue") + "Button" +
                                                  (forward ? "Up" : "Down"));
    }
    // The centre of a side's move button, in world units.
    static engine::Vector2 ButtonAt(bool red, bool forward) {
        const float x = forward == red ? kCrossyRoadButtonX : -kCrossyRoadButtonX;
        return {x, red ? -kCrossyRoadButtonY : kCrossyRoadButtonY};
    }
    static int FingerOf(bool red, bool forward) { return (red ? 1 : 3) + (forward ? 0 : 1); }

    // One press: a finger lands on the button, stays for `frames` frames, lifts.
    void Press(bool red, bool forward, int frames = 2) {
        const int f = FingerOf(red, forward);
        App.Touch(f).DownWorld(ButtonAt(red, forward));
        App.Step(frames);
        App.Touch(f).Up();
        App.Step();
    }
    // A press, then the hop's time and its landing check.
    void Hop(bool red, bool forward) {
        Press(red, forward);
        App.StepSeconds(0.3);
    }

    engine::Vector3 Pos(const CrossyRoad_Red* c) const { return c->transform()->Position(); }

    // Every vehicle or log now on the field.
    std::vector<CrossyRoad_Car*> Traffic() const {
        return engine::FindObjectsOfType<CrossyRoad_Car>();
    }

    // No traffic of its own: the spawners go before play starts (their templates kept), so
    // a test places what it needs with Place.
    void StopTraffic() {
        for (int lane = 1; lane <= 6; ++lane) {
            engine::GameObject* go = App.Find("SpawnLane_" + std::to_string(lane));
            if (!go) continue;
            if (auto* two = go->GetComponent<CrossyRoad_SpawnCarLane_1>()) {
                cars_[lane] = two->CarPrefabs;
                trucks_[lane] = two->TruckPrefabs;
            } else if (auto* one = go->GetComponent<CrossyRoad_SpawnCarLane_3>()) {
                cars_[lane] = one->CarPrefabs;
            }
            engine::Destroy(go);
        }
        App.Step();
    }
    // A vehicle (a log on a river) of the lane's template at world x, `row` above the
    // lane's line (+-0.36 for the rows of a two-row road), under a stand-in spawner at the
    // lane's y so the bot sees it; it moves at `speed` the lane's way.
    CrossyRoad_Car* Place(int lane, float x, float row = 0, float speed = 0, bool truck = false) {
        engine::GameObject*& holder = holders_[lane];
        if (!holder) {
            holder = engine::GameObject::Create("TestLane_" + std::to_string(lane));
            holder->transform()->SetPosition({0, kCrossyRoadLaneY[lane - 1], 0});
        }
        engine::GameObject* go =
            engine::Instantiate(truck ? trucks_[lane] : cars_[lane], holder->transform());
        go->transform()->SetLocalPosition({x, row, 0});
        auto* car = go->GetComponent<CrossyRoad_Car>();
        car->SetSpeed(speed, lane == 1 || lane == 3 || lane == 5 ? 1 : -1);
        return car;
    }
    // Puts a crosser on a row at once (a test's starting place).
    void Put(CrossyRoad_Red* c, float x, float y) { c->transform()->SetPosition({x, y, 0}); }

  private:
    engine::Prefab cars_[7], trucks_[7];
    engine::GameObject* holders_[7] = {};
};

}  // namespace games::testing
