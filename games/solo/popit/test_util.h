#pragma once
// Test support for the pop toy: the scene opened as from the home list, Play pressed as a
// player would, fingers sliding over bubbles, and the designs, the counter and the panels
// read back.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/time.h"
#include "framework/testing/game_test_app.h"
#include "games/solo/popit/game_manager.h"
#include "games/solo/popit/panels.h"
#include "games/solo/popit/pops.h"
#include "games/solo/popit/scene.h"

namespace games::testing {

class PopItApp : public framework::testing::GameTestApp {
  public:
    static constexpr const char* kCounter = "PopItCanvas/Header/ScoreText";
    static constexpr const char* kContinue = "PopItCanvas/Continue/ContinueButton";
    static constexpr const char* kPanel = "PopItCanvas/Continue/Panel";

    explicit PopItApp(uint64_t seed = 1) : GameTestApp(engine::testing::TestOptions{.Seed = seed}) {
        Open();
    }
    void Open() {
        RegisterPopItScene();
        OpenGame(kPopItScene, framework::GameType::SinglePlayer);
    }

    PopIt_GameManager* Gm() const { return PopIt_GameManager::Instance(); }
    static std::string DesignPath(int n) { return "PopItCanvas/Designs/Design_" + std::to_string(n); }
    static std::string PickerPath(int n) { return "PopItCanvas/Pickers/PickButton_" + std::to_string(n); }
    PopIt_Pop* Design(int n) const { return Find<PopIt_Pop>(DesignPath(n)); }
    std::vector<PopIt_ButtonPop*> Bubbles(int n) const {
        std::vector<PopIt_ButtonPop*> out;
        for (int i = 0;; ++i) {
            auto* b = Find<PopIt_ButtonPop>(DesignPath(n) + "/Bubble_" + std::to_string(i));
            if (!b) return out;
            out.push_back(b);
        }
    }
    int Shown(int n) const {
        int shown = 0;
        for (PopIt_ButtonPop* b : Bubbles(n)) shown += b->gameObject()->ActiveInHierarchy() ? 1 : 0;
        return shown;
    }
    // The number the counter shows (-1 when it shows none).
    int Counter() const {
        const std::string t = ReadPlainText(kCounter);
        return t.empty() ? -1 : std::stoi(t);
    }
    bool PanelUp() const {
        return Find(kPanel)->ActiveInHierarchy() && Find(kContinue)->ActiveInHierarchy();
    }

    // Play on the menu, then the countdown until the toy starts (and a frame more).
    bool Play() { return StartSinglePlayer(); }

    engine::Vector2 ScreenOf(const engine::Component* c) const {
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(c->transform()->Position());
        return {p.x, p.y};
    }
    // One finger lands on the first bubble, slides over the others a frame each, lifts.
    void Slide(const std::vector<PopIt_ButtonPop*>& over) {
        if (over.empty()) return;
        const engine::Vector2 first = ScreenOf(over.front());
        Touch(1).Down(first.x, first.y);
        Step();
        for (size_t i = 1; i < over.size(); ++i) {
            const engine::Vector2 p = ScreenOf(over[i]);
            Touch(1).MoveTo(p.x, p.y);
            Step();
        }
        Touch(1).Up();
        Step();
    }
    // A slide over the first `count` bubbles of design `n` (all of them for -1).
    void Pop(int n, int count = -1) {
        std::vector<PopIt_ButtonPop*> all = Bubbles(n);
        if (count >= 0 && count < static_cast<int>(all.size())) all.resize(static_cast<size_t>(count));
        Slide(all);
    }
    // Every bubble of design `n`, then the wait and the turn.
    void Refill(int n) {
        Pop(n);
        StepSeconds(PopIt_Pop::kRefillDelay + PopIt_Pop::kTurnSeconds + 0.05);
    }
};

}  // namespace games::testing
