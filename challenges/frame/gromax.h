#pragma once
// The Gromax series' copy of the frame: five levels played in order, then back to the home
// scene; the number shown is the level's own.
#include <string>

#include "challenges/frame/frame.h"
#include "engine/singleton.h"

namespace challenges {

class GromaxChallenge_GameManager : public engine::SceneSingleton<GromaxChallenge_GameManager> {
  public:
    engine::Event<> OnStartChallenge;
    engine::Event<> OnSelectNextMiniGame;
    engine::Event<int> OnDisplayLevelNo;
};

class GromaxChallenge_LevelLoader : public engine::Component {
  public:
    int TotalLevel = 5;
    engine::Ref<engine::RectTransform> CurrentMiniLevel;
    int CurrentLevelNo = 0;  // the level being played
    int FirstLevel = 1;      // where the series starts (the sim starts later levels here)

    void Start() override;
    // False when the template is missing (logged).
    bool LoadMiniLevel(int miniLevelNo);
    void OnStartChallenge();
    void OnStartNextRound();
    void OnRevive();

  private:
    engine::Subscriptions subs_;
};

class GromaxChallenge_LevelDisplayText : public ChallengeLevelDisplayText {
  public:
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class GromaxChallenge_PlayButton : public ChallengePlayButton {
  protected:
    void Play() override;
};

class GromaxChallenge_EndGame : public ChallengeEndGame {
  protected:
    void RaiseNextLevel() override;
};

class GromaxChallenge_SkipLevel : public ChallengeSkipLevel {
  protected:
    std::string Placement() const override { return "GromaxChallenge_SkipLevel"; }
    void RaiseNextLevel() override;
};

class GromaxChallenge_TapController : public SeriesTapController<GromaxChallenge_TapController> {};

}  // namespace challenges
