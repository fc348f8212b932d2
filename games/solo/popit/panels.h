#pragma once
// What the player presses and reads around the design: the picker buttons (some open only
// after a rewarded video, and stay open), the Continue panel and the bubbles-left counter.
#include <string>

#include "engine/event.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace games {

class PopIt_ButtonSelectPop : public engine::Component {
  public:
    engine::Button* Button = nullptr;
    int IdButton = 0;       // the design it shows
    bool IsPopAds = false;  // the design needs a rewarded video
    engine::GameObject* AdIcon = nullptr;  // shown while locked
    bool IsLocked = false;

    // "PopIt_{0}" with the button's id: 1 once a video has opened it.
    static std::string UnlockKey(int idButton);

    void Start() override;
    void Click();

  private:
    void Choose();
    void Unlock();
    engine::Subscriptions subs_;
};

class PopIt_Continue : public engine::Component {
  public:
    engine::GameObject* ContinueButton = nullptr;
    engine::GameObject* Panel = nullptr;

    void Start() override;
    void Continue();

  private:
    void SetShown(bool on);
    engine::Subscriptions subs_;
};

class PopIt_ScoreText : public engine::Component {
  public:
    engine::Text* ScoreDisplayText = nullptr;

    void Start() override;
    void OnSetScore(int left);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
