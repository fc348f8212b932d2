#pragma once
// The TickTock series' copy of the frame: twelve level templates played in random order,
// the recently played ones left out; the number shown counts the levels loaded since the
// series was started (or a level was picked from the list).
#include <string>
#include <vector>

#include "challenges/frame/frame.h"
#include "engine/singleton.h"

namespace challenges {

class GameManager_TickTockChallenge : public engine::SceneSingleton<GameManager_TickTockChallenge> {
  public:
    engine::Event<> OnStartTikTokChallenge;
    engine::Event<int> OnSelectMiniGameFromScroll;  // the template number picked
    engine::Event<> OnShowMiniGameList;
    engine::Event<> OnSelectRandomMiniGame;
    engine::Event<int> OnDisplayLevelNo;
};

class TickTockChallenge_LevelLoader : public engine::Component {
  public:
    int TotalLevel = 12;          // templates 1 to TotalLevel
    int ExclusiveListCount = 10;  // the length at which the recent list is trimmed
    engine::Ref<engine::RectTransform> CurrentMiniLevel;
    int CurrentLevelNo = 0;            // levels loaded since the start: the number shown
    std::vector<int> RecentLevelList;  // template numbers of the recent loads, oldest first

    void Start() override;
    void LoadMiniLevel(int miniLevelNo);
    void OnStartTikTokChallenge();
    void OnStartTikTokChallenge(int miniLevelNo);
    void LoadRandomMiniLevel();
    void OnRevive();
    void DestroyCurrentGame();

  private:
    // Templates found missing while the scene lives: left out of the random choice, so
    // the series goes on with the levels that are there.
    bool IsMissing(int n) const;
    std::vector<int> missing_;
    std::vector<int> candidates_;
    engine::Subscriptions subs_;
};

class TickTockChallenge_LevelDisplayText : public ChallengeLevelDisplayText {
  public:
    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class TickTockChallenge_PlayButton : public ChallengePlayButton {
  protected:
    void Play() override;
};

class TickTockChallenge_EndGame : public ChallengeEndGame {
  protected:
    bool ChecksConnectivityForNextLevel() const override { return true; }
    void RaiseNextLevel() override;
};

class TickTockChallenge_SkipLevel : public ChallengeSkipLevel {
  protected:
    std::string Placement() const override { return "TikTockChallenge_SkipLevel"; }
    void RaiseNextLevel() override;
};

class TickTockChallenge_TapController
    : public SeriesTapController<TickTockChallenge_TapController> {};

}  // namespace challenges
