#pragma once
// The buttons around the board: Clear and Undo, each with free uses kept for the life of
// the app (then a rewarded video per use), and Restart.
#include <string>

#include "engine/ui.h"

namespace games {

class FruitMerge_GameManager;

// The design both boosters share; each names its stored key (also its video's placement),
// when it may be used and what it raises.
class FruitMerge_Booster : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    int RemaninCount = 0;              // free uses left
    engine::Image* AdsIcon = nullptr;  // shown when no free use is left
    engine::Text* QtyUse = nullptr;    // the free uses, while there are any

    static constexpr int kFreeUses = 3;

    void Start() override;
    // Read at every countdown: the stored free uses and the look that follows them.
    void ReadCount();
    void Click();
    void Refresh();

  protected:
    virtual std::string Key() const = 0;
    virtual bool Usable(const FruitMerge_GameManager& gm) const = 0;
    virtual void Raise(FruitMerge_GameManager& gm) const = 0;

  private:
    engine::Subscriptions subs_;
};

class FruitMerge_Clear : public FruitMerge_Booster {
  protected:
    std::string Key() const override { return "FruitMerge_Clear"; }
    bool Usable(const FruitMerge_GameManager& gm) const override;
    void Raise(FruitMerge_GameManager& gm) const override;
};

class FruitMerge_Undo : public FruitMerge_Booster {
  protected:
    std::string Key() const override { return "FruitMerge_Undo"; }
    bool Usable(const FruitMerge_GameManager& gm) const override;
    void Raise(FruitMerge_GameManager& gm) const override;
};

class FruitMerge_Restart : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    void Start() override;
    void Click();

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
