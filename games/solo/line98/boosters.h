#pragma once
// The two rewarded boosters beside the board: Undo (back one move or bomb) and Bomb
// (break every ball of one colour). Each shows whether a video is ready and asks for one
// per use; only a video that pays out uses the booster.
#include <string>

#include "engine/event.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace games {

class Line98_GameManager;

// What the two buttons share; each names its placement, when it may be used and what it
// raises.
class Line98_BoosterButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    engine::Image* AdsIconImage = nullptr;
    engine::SpritePtr AdsAvailSprite, AdsNotAvailSprite;
    bool IsRewardAdsReady = true;

    void Start() override;
    void Click();
    // The ads facade reports a video ready.
    void OnRewardAdsAvailable();

  protected:
    virtual std::string Placement() const = 0;
    virtual bool Usable(const Line98_GameManager& gm) const = 0;
    virtual void Raise(Line98_GameManager& gm) const = 0;

  private:
    void Refresh();
    void ShowIcon();
    engine::Subscriptions subs_;
};

class Line98_UndoButton : public Line98_BoosterButton {
  protected:
    std::string Placement() const override { return "Line98_Undo"; }
    bool Usable(const Line98_GameManager& gm) const override;
    void Raise(Line98_GameManager& gm) const override;
};

class Line98_BombButton : public Line98_BoosterButton {
  protected:
    std::string Placement() const override { return "Line98_Bomb"; }
    bool Usable(const Line98_GameManager& gm) const override;
    void Raise(Line98_GameManager& gm) const override;
};

}  // namespace games
