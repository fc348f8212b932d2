#pragma once
// Test support for HandSlap: the scene opened as from the home list, the four hands
// found by name, taps in each player's quarters and the start of each hand's swings.
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/common/testing/two_player_app.h"
#include "games/reflex/handslap/game_manager.h"
#include "games/reflex/handslap/hands.h"
#include "games/reflex/handslap/scene.h"

namespace games::testing {

enum class HandQuarter { RedLeft, RedRight, BlueLeft, BlueRight };

class HandSlapApp : public TwoPlayerGameApp {
  public:
    explicit HandSlapApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kHandSlapScene, RegisterHandSlapScene, seed, width, height) {}

    HandSlap_GameManager* Gm() const { return HandSlap_GameManager::Instance(); }
    HandSlap_RedHand* Red() const { return Find<HandSlap_RedHand>("RedHands"); }
    HandSlap_BlueHand* Blue() const { return Find<HandSlap_BlueHand>("BlueHands"); }
    static const char* HandName(HandQuarter q) {
        switch (q) {
            case HandQuarter::RedLeft:
                return "RedLeftHand";
            case HandQuarter::RedRight:
                return "RedRightHand";
            case HandQuarter::BlueLeft:
                return "BlueLeftHand";
            case HandQuarter::BlueRight:
                return "BlueRightHand";
        }
        return "";
    }
    float HandY(HandQuarter q) const { return Find(HandName(q))->transform()->Position().y; }

    // A tap in a player's quarter, in screen pixels: blue's left is the top right. The
    // finger stays down for `frames` frames (0: lifted with the next step).
    void Tap(HandQuarter q, int frames = 2) {
        const float w = static_cast<float>(engine::Screen::Width()),
                    h = static_cast<float>(engine::Screen::Height());
        const bool right = q == HandQuarter::RedRight || q == HandQuarter::BlueLeft;
        const bool top = q == HandQuarter::BlueLeft || q == HandQuarter::BlueRight;
        const int finger = 1 + static_cast<int>(q);
        Touch(finger).Down(right ? 0.75f * w : 0.25f * w, top ? 0.8f * h : 0.2f * h);
        StepWatching(frames);
        Touch(finger).Up();
    }

    // When each hand started a swing (game seconds since recording began), seen frame
    // by frame as a hand leaving its rest.
    void Watch() {
        start_ = engine::Time::NowPrecise();
        watching_ = true;
        for (int i = 0; i < 4; ++i) rest_[i] = HandY(static_cast<HandQuarter>(i));
    }
    void StepWatching(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            if (!watching_) {
                Step();
                continue;
            }
            float before[4];
            for (int i = 0; i < 4; ++i) before[i] = HandY(static_cast<HandQuarter>(i));
            Step();
            for (int i = 0; i < 4; ++i)
                if (before[i] == rest_[i] && HandY(static_cast<HandQuarter>(i)) != rest_[i])
                    Swings[i].push_back(engine::Time::NowPrecise() - start_);
        }
    }
    void StepSecondsWatching(double seconds) { StepWatching(static_cast<int>(seconds * 60 + 0.5)); }
    std::vector<double> Swings[4];

  private:
    double start_ = 0;
    bool watching_ = false;
    float rest_[4] = {};
};

}  // namespace games::testing
