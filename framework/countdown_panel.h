#pragma once
// The countdown that starts play: it uncovers the scene, dims it, shows three pictures
// one second apart with a tick, then raises OnNewGame (the only place that does) and
// plays the start whistle. And the two-player score line.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace framework {

class CountdownPanel : public engine::Component {
  public:
    engine::Image* LoadingPanel = nullptr;
    engine::Image* LoadingIcon = nullptr;
    engine::Image* GreyPanel = nullptr;
    engine::Image* CountdownNumber = nullptr;
    std::vector<engine::SpritePtr> NumberSpriteList;  // in the order shown: 3, 2, 1
    engine::AudioClip* CountdownSound = nullptr;

    void Start() override;
    void OnStartCountdown();

  private:
    engine::Routine Count();
    void ShowNumber(size_t i);
    engine::Subscriptions subs_;
};

class ScoreText : public engine::Component {
  public:
    engine::Text* ScoreDisplayText = nullptr;
    void Start() override;
    void OnSetScore(engine::Vector2Int score);

  private:
    engine::Subscriptions subs_;
    // The pair on show: games that report the score on every physics step repeat it
    // unchanged, which then costs no new text.
    bool shown_ = false;
    engine::Vector2Int shownScore_;
};

}  // namespace framework
