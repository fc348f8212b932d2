#pragma once
// Test support for DuetFrogs: the scene opened as from the home list, Play pressed as a
// player would, levels of a test's own, flies put where a test needs them, fingers on the
// frogs' quarters, and the line, the score and the revive read back.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/time.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/scratch_assets.h"
#include "games/solo/duetfrogs/flies.h"
#include "games/solo/duetfrogs/frogs.h"
#include "games/solo/duetfrogs/game_manager.h"
#include "games/solo/duetfrogs/level.h"
#include "games/solo/duetfrogs/scene.h"
#include "games/solo/duetfrogs/scenery.h"

namespace games::testing {

// A level file's text from its flies.
inline std::string LevelText(const std::vector<float>& times, const std::vector<bool>& left,
                             const std::vector<float>& notes) {
    auto list = [](const auto& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ",";
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<bool>>)
                s += v[i] ? "true" : "false";
            else
                s += std::to_string(v[i]);
        }
        return s + "]";
    };
    return "{\"SpawnTimeData\":" + list(times) + ",\"SideData\":" + list(left) +
           ",\"MusicalNoteData\":" + list(notes) + "}";
}

class DuetFrogsApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kRevivePopup = "GameShell/RevivePanel/SelfPopup";

    explicit DuetFrogsApp(uint64_t seed = 1) : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        RegisterDuetFrogsScene();
        OpenGame(kDuetFrogsScene, framework::GameType::SinglePlayer);
    }

    // Every one of the seven level files reads `text` while the returned folder lives
    // (whichever level a turn draws); `writeAll` false leaves them missing.
    std::unique_ptr<framework::testing::ScratchAssets> UseLevel(const std::string& text,
                                                                 bool write = true) {
        auto assets = std::make_unique<framework::testing::ScratchAssets>(DataDir());
        if (write)
            for (int n = 1; n <= kDuetFrogsLevels; ++n)
                assets->Write(DuetFrogsLevelPath(n) + ".json", text);
        return assets;
    }

    DuetFrogs_GameManager* Gm() const { return DuetFrogs_GameManager::Instance(); }
    DuetFrogs_SpawnFly* Spawner() const { return Find<DuetFrogs_SpawnFly>("DuetFrogs_SpawnFly"); }
    DuetFrogs_LeftFrog* Left() const { return Find<DuetFrogs_LeftFrog>("LeftFrog"); }
    DuetFrogs_RightFrog* Right() const { return Find<DuetFrogs_RightFrog>("RightFrog"); }
    DuetFrogs_ScoreLine* Line() const { return Find<DuetFrogs_ScoreLine>("ScoreLine"); }
    DuetFrogs_RevivePopup* Revive() const {
        return Find<DuetFrogs_RevivePopup>("DuetFrogs_RevivePopup");
    }
    std::string Score() const { return ReadPlainText("DuetFrogsCanvas/ScoreText"); }
    bool ReviveShown() const {
        engine::GameObject* p = Find(kRevivePopup);
        return p && p->ActiveInHierarchy();
    }
    int Results() { return Hub().Count("OnGameOver_SinglePlayer"); }
    std::string Result() {
        const auto* e = Hub().Last("OnGameOver_SinglePlayer");
        return e ? e->Args : "";
    }

    // Play on the menu, then the countdown until the turn starts.
    bool Play() {
        Lift(true);
        Lift(false);
        const int games = Hub().Count("OnNewGame");
        if (!ClickButton("GameShell/MainMenu/PVPButton")) return false;
        return StepUntil([&] { return Hub().Count("OnNewGame") > games; }, 6);
    }

    // A fly of a side at a world point, standing still (the spawner's speed is 0).
    DuetFrogs_LeftFly* Put(bool left, engine::Vector2 at) {
        DuetFrogs_SpawnFly* s = Spawner();
        const float speed = s->FlySpeed;
        s->FlySpeed = 0;
        s->SpawnFly(left, 0);
        s->FlySpeed = speed;
        DuetFrogs_LeftFly* fly = Newest(left);
        fly->transform()->SetPosition({at.x, at.y, 0});
        return fly;
    }
    // The fly the spawner made last on a side (the end of the frog's list).
    DuetFrogs_LeftFly* Newest(bool left) const {
        if (left) return Left()->LeftFlyList.empty() ? nullptr : Left()->LeftFlyList.back();
        return Right()->RightFlyList.empty() ? nullptr : Right()->RightFlyList.back();
    }

    // Fingers held in the frogs' quarters (1 left, 2 right), moved to world x.
    void Steer(bool left, float x) {
        const int finger = left ? 1 : 2;
        if (!down_[finger])
            Touch(finger).DownWorld({x, -3.5f});
        else
            Touch(finger).MoveToWorld({x, -3.5f});
        down_[finger] = true;
    }
    void Lift(bool left) {
        const int finger = left ? 1 : 2;
        if (down_[finger]) Touch(finger).Up();
        down_[finger] = false;
    }

    // Each frog under its side's lowest fly still to come, every frame, until the
    // result or `seconds`; `skip(fly)` true leaves that fly alone (it will be missed).
    template <class Skip>
    void PlayAlong(double seconds, Skip skip) {
        const double end = engine::Time::RealtimePrecise() + seconds;
        const int results = Results();
        while (Results() == results && engine::Time::RealtimePrecise() < end) {
            if (ReviveShown()) {
                // The panel takes the player's fingers; they come down anew after it.
                Lift(true);
                Lift(false);
            } else {
                Aim(true, skip);
                Aim(false, skip);
            }
            Step();
        }
    }
    void PlayAlong(double seconds) {
        PlayAlong(seconds, [](DuetFrogs_LeftFly*) { return false; });
    }

  private:
    template <class Skip>
    void Aim(bool left, Skip skip) {
        // The lowest fly to catch, and the lowest one to let through.
        DuetFrogs_LeftFly *target = nullptr, *avoid = nullptr;
        auto consider = [&](DuetFrogs_LeftFly* f) {
            const float y = f->transform()->Position().y;
            if (!f->gameObject()->ActiveInHierarchy() || f->IsPauseGame || y < DuetFrogs_LeftFly::kMissY)
                return;
            DuetFrogs_LeftFly*& slot = skip(f) ? avoid : target;
            if (!slot || y < slot->transform()->Position().y) slot = f;
        };
        if (left)
            for (auto* f : Left()->LeftFlyList) consider(f);
        else
            for (auto* f : Right()->RightFlyList) consider(f);
        const float side = left ? -1.0f : 1.0f, r = engine::Screen::Aspect();
        float x;
        if (avoid && (!target || avoid->transform()->Position().y < target->transform()->Position().y)) {
            // Away to the column farthest from the fly let through.
            const float fx = avoid->transform()->Position().x;
            x = std::fabs(fx) > 2.5f * r ? side * 1.25f * r : side * 3.75f * r;
        } else if (target) {
            x = target->transform()->Position().x;
        } else {
            return;
        }
        const float at = (left ? static_cast<engine::Component*>(Left())
                               : static_cast<engine::Component*>(Right()))
                             ->transform()
                             ->Position()
                             .x;
        if (x != at || !down_[left ? 1 : 2]) Steer(left, x);
    }
    bool down_[3] = {false, false, false};
};

}  // namespace games::testing
