#pragma once
// The first scene's screens: the maker's logo, the loading line that stays at least
// LoadingTime seconds and until the forced-update check has finished, and the
// forced-update popup shown when the store offers a newer version than this one.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace shell {

class LogoDisplayer : public engine::Component {
  public:
    engine::GameObject* VelkorLogo = nullptr;
    engine::GameObject* GameLogo = nullptr;
    void Start() override;
};

class LoadingText : public engine::Component {
  public:
    engine::Text* SelfText = nullptr;
    int CurrentIndex = 0;
    std::vector<std::string> LoadingStringList{"Loading .", "Loading ..", "Loading ..."};
    float LoadingTime = 6;
    float Timer = 0;
    bool HasCheckVersion = false;

    void Start() override;

  private:
    void OnFinishCheckingForceUpdate() { HasCheckVersion = true; }
    engine::Routine Loading();
    engine::Subscriptions subs_;
};

class ForceUpdate : public engine::Component {
  public:
    engine::GameObject* SelfPopup = nullptr;
    engine::Button* DirectButton = nullptr;  // to the store
    engine::Button* SkipButton = nullptr;    // shown only when the update is not compulsory

    void Start() override;
    void CheckForceUpdate();
    void OpenStore();
    void SkipUpdate();

  private:
    engine::Subscriptions subs_;
};

}  // namespace shell
