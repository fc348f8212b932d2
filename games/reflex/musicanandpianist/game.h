#pragma once
// MusicanAndPianist: a note-catching duel. In a turn one side attacks: each press of
// one of its four direction buttons sends an arrow of that direction across the screen
// to the other side's line, where the defender must press the same direction while the
// arrow passes; a caught arrow plays a note, one that flies past costs the defender a
// point. A turn ends after `DEFAULT_AVAILABLE_ATTACK_LEFT` arrows or the clock's 30 s,
// then the roles swap; after both turns more points win, and equal points start another
// pair of turns from 30/30.
#include <map>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

enum class MusicanAndPianist_ArrowDir : int32_t { left = 0, up = 1, down = 2, right = 3, none = 4 };

class MusicanAndPianist_Arrow;

// Set when created: the newest manager is the instance.
class MusicanAndPianist_GameManager : public engine::LatestSingleton<MusicanAndPianist_GameManager> {
  public:
    static constexpr int DEFAULT_AVAILABLE_ATTACK_LEFT = 30;
    static constexpr int DEFAULT_SCORE = 30;
    static constexpr float TIME_TO_DESTINATION = 2.0f;
    static constexpr float kSwitchSeconds = 3;  // real time

    int BlueScore = 0, RedScore = 0;
    bool isSwitchTurn = false;
    bool isSwitching = false;
    engine::Event<> OnNewTurnSetup, OnNewTurnStart, OnAvailableAttackLeftChange, OnEndTurn;
    engine::Event<MusicanAndPianist_ArrowDir> OnCreateArrow, OnTryCatchingArrow;
    engine::Event<> OnClickOnTime;
    framework::SideEnum CurrentTurn = framework::SideEnum::Red;
    int AvailableAttackLeft = 0;

    void OnNewGame();
    void SetScore(int blue, int red);
    void RandomTurn();
    void DecreaseCurrentAttackLeft();
    void OnOpponentMissArrow();
    void ReverseTurn();
    void OnGameOver();
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Routine SwitchTurn();
    engine::Subscriptions subs_;
    bool decided_ = false;
};

class MusicanAndPianist_ArrowController : public engine::Component {
  public:
    engine::Prefab ArrowPrefab;
    engine::RectTransform *LeftPos = nullptr, *UpPos = nullptr, *DownPos = nullptr,
                          *RightPos = nullptr;
    engine::RectTransform *RedPos = nullptr, *BluePos = nullptr;
    engine::Transform *P1 = nullptr, *P2 = nullptr;
    engine::AudioClip *SoundC = nullptr, *SoundD = nullptr, *SoundE = nullptr, *SoundG = nullptr;
    engine::AudioClip* SoundSpawn = nullptr;
    std::map<MusicanAndPianist_ArrowDir, engine::RectTransform*> ArrowBtnPos;
    std::vector<MusicanAndPianist_Arrow*> ArrowList;
    float rButton = -1;

    static constexpr float kFlightSeconds = 2.4f;  // to 20 % beyond the defender's line
    static constexpr float kOvershoot = 0.2f;

    void CreateArrow(MusicanAndPianist_ArrowDir dir);
    void TryCatchingArrow(MusicanAndPianist_ArrowDir dir);
    void PlaySoundClickOnTime(framework::SideEnum curentSide, MusicanAndPianist_ArrowDir dir);
    void ClickOnTime(MusicanAndPianist_Arrow* arrow);
    // The arrow's flight ended uncaught.
    void OnArrowMissed(MusicanAndPianist_Arrow* arrow);

    void Start() override;

  private:
    // One frame after the start, when the markers are laid out: the catch window.
    engine::Routine MeasureWindow();
    engine::Subscriptions subs_;
};

class MusicanAndPianist_Arrow : public engine::Component {
  public:
    engine::SpritePtr LeftImg, UpImg, DownImg, RightImg;
    engine::SpritePtr LeftImgTrail, UpImgTrail, DownImgTrail, RightImgTrail;
    engine::Image* ArrowRenderer = nullptr;
    engine::Transform* Line = nullptr;
    engine::Image* Trail = nullptr;
    MusicanAndPianist_ArrowDir CurrentDir = MusicanAndPianist_ArrowDir::none;

    void SetDirection(MusicanAndPianist_ArrowDir dir, framework::SideEnum sideCreating);
    void Disapear();
};

class MusicanAndPianist_ArrowButton : public engine::Component {
  public:
    MusicanAndPianist_ArrowDir ArrowDir = MusicanAndPianist_ArrowDir::left;
    framework::SideEnum Side = framework::SideEnum::Red;

    bool WantsPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnClick();
    void OnBotClick();
    void CreateArrow();
    void CatchCommingArrow();
    void RunAnimClick();
    void DisapearButton();
    void DislayButton();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class MusicanAndPianist_Time : public engine::Component {
  public:
    engine::Text *TimeTextRed = nullptr, *TimeTextBlue = nullptr;
    float TimePlayFloat = 30;
    float MAX_TIME = 30;
    bool IsStart = false;

    void OnNewTurnSetup();
    void StartCountDownTime();
    void OnEndTurn();
    void TimeUp();

    void Start() override;
    void Update() override;

  private:
    engine::Text* AttackerLabel() const;
    engine::Subscriptions subs_;
    int shown_ = -1;
};

class MusicanAndPianist_UIManager : public engine::Component {
  public:
    engine::GameObject *RedPanel = nullptr, *BluePanel = nullptr;
    engine::GameObject *RedTurnMsg = nullptr, *BlueTurnMsg = nullptr;
    engine::GameObject *RedAtkCountPanel = nullptr, *BlueAtkCountPanel = nullptr;
    engine::Text *RedAttackLeft = nullptr, *BlueAttackLeft = nullptr;

    static constexpr float kSetupSeconds = 1.5f;

    void OnNewTurnSetup();
    void NewTurnStart();
    void OnAvailableAttackLeftChange();

    void Start() override;

  private:
    engine::Routine StartAfterSetup();
    engine::Subscriptions subs_;
};

class MusicanAndPianist_CentraLine : public engine::Component {
  public:
    engine::Animator* animator = nullptr;
    engine::Image* Look = nullptr;  // brightened while the line plays

    void OnClickOnTime();
    void Start() override;

  private:
    engine::Routine StopPlaying();
    engine::Subscriptions subs_;
};

class MusicanAndPianist_TrailTutorial : public engine::Component {
  public:
    engine::TrailRenderer* trail = nullptr;

    void Awake() override;
    void OnStartTutorialStep(int);
    void OnSetTutorialStepState(int);

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
