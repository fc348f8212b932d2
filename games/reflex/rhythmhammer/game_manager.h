#pragma once
// RhythmHammer's match: in each of two turns one side places nails that slide across
// the screen and the other hammers them; a nail that slips past the hammerer's edge
// costs the hammerer a point. Both sides start with `Max` points; a turn lasts `Max`
// seconds or `Max` nails; a side at 0 loses at once, else the side with more points
// after both turns wins (equal: a draw).
//
// The manager holds the roles, points, the turn clock and the game's own events, and
// decides the end once: from the first result on, nails still sliding change nothing
// and no turn change or second result follows.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/ui.h"

namespace games {

class RhythmHammer_Bot;
class RhythmHammer_Nail;

class RhythmHammer_GameManager : public engine::SceneSingleton<RhythmHammer_GameManager> {
  public:
    // Nail movement per frame in local (canvas) units along up: +10 up, -10 down. Per
    // frame, not per second: the app runs at a fixed 60 frames a second.
    float SpeedMove = 10;
    // Nails move up: red places at the bottom and blue hammers; false: the reverse.
    bool IsMoveUp = true;
    bool IsNewGame = false;  // the players may act
    engine::GameObject* YourTurnRed = nullptr;
    engine::GameObject* YourTurnBlue = nullptr;
    engine::GameObject* TurnDisplayRed = nullptr;
    engine::GameObject* TurnDisplayBlue = nullptr;
    int ScoreRed = 0, ScoreBlue = 0;
    int Timer = 0;    // whole seconds left in the turn
    int QtyNail = 0;  // nails the placer may still place
    int CountTurn = 0;
    int Max = 30;

    engine::Event<engine::Transform*> OnCheckHammerHit;  // the hammer head
    engine::Event<> OnSpawnNail;
    engine::Event<> OnNewGame;  // roles are set
    engine::Event<int> OnSetCoolTimeText;
    engine::Event<int> OnSetCountNailText;
    engine::Event<> OnEndGame;  // a turn ended
    engine::Event<> OnPlayBackGroundMusic;

    void NewGame();
    void DelayNewGame();
    void NewTurn(float delayTime);
    void CheckQtyNail();
    void SetQtyNail();
    // A missed nail: a point off the hammerer.
    void OnSetScore();
    void EndGame();
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Routine TurnClock();
    engine::Routine HideBanner(engine::GameObject* banner);
    engine::Routine NewTurnRoutine(float delayTime);
    void ShowRoles();
    void Decide(int winner);
    engine::Subscriptions subs_;
    bool decided_ = false;
};

class RhythmHammer_GameController : public engine::Component {
  public:
    engine::Transform* TransformSpawnTop = nullptr;
    engine::Transform* TransformSpawnBottom = nullptr;
    engine::Prefab NailPrefabs;  // builds a RhythmHammer_Nail
    RhythmHammer_Bot* Bot = nullptr;
    engine::AudioClip* NailSound = nullptr;
    engine::AudioClip* HammerSound = nullptr;
    engine::Prefab ScoreText;  // the penalty popup; carries a text label
    engine::Transform* SpawnRed = nullptr;
    engine::Transform* SpawnBlue = nullptr;
    engine::Color BlueColorScoreText = engine::Color::white();
    engine::Color RedColorScoreText = engine::Color::white();
    engine::AudioClip* BackGroundMiniGameSound = nullptr;
    std::vector<RhythmHammer_Nail*> NailList;  // on screen, not hit yet, in placing order

    static constexpr float kHitReach = 0.8f;  // world units
    static constexpr float kPopupRise = 2;
    static constexpr float kPopupSeconds = 0.5f;

    void OnSpawnNail();
    void OnCheckHammerHit(engine::Transform* hammerTransform);
    void OnEndGame();
    void OnPlayBackGroundMusic();
    void SpawnScore();
    void RemoveNailFormList(RhythmHammer_Nail* nail);
    bool CheckDistanceBetweenNailAndHammer(float distanceSet,
                                           engine::Transform* hammerTransform) const;

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

class RhythmHammer_Nail : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    engine::SpritePtr NailSprite, NailHitedSprite;
    bool IsHited = false;
    RhythmHammer_GameController* GameController = nullptr;

    // Leaves the screen beyond this world y either way.
    static constexpr float kEdgeY = 5;

    void SetNail(RhythmHammer_GameController* controller);
    void SetHitNail(bool hit);
    void Update() override;
};

class RhythmHammer_TurnDisplay : public engine::Component {
  public:
    engine::Text* CoolTimeText = nullptr;
    engine::Text* CountNailText = nullptr;

    void OnSetCoolTimeText(int time);
    void OnSetCountNailText(int qty);
    void Start() override;

  private:
    engine::Subscriptions subs_;
    int shownTime_ = -1, shownCount_ = -1;
};

}  // namespace games
