#pragma once
// The bone-capture match: two dogs on one field, each half of the screen following its
// own dog through a camera of its own. The carrier of the bone earns a point a second;
// the first side to the target score wins, once. The game's own events tie the dogs, the
// bone, the hazards and the bot's flee target together.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "framework/game_config.h"

namespace games {

// The newest manager takes the instance (a scene has one).
class BoneCapture_GameManager : public engine::LatestSingleton<BoneCapture_GameManager> {
  public:
    // The halves' cameras: hidden in the scene until the match starts.
    engine::GameObject* CameraRed = nullptr;
    engine::GameObject* CameraBlue = nullptr;
    int InitScore = 10;  // the score that wins; at least 1
    int RedScore = 0, BlueScore = 0;
    bool IsGameOver = false;  // a side has reached InitScore

    engine::Event<> OnJoyStick;  // the joysticks may steer
    // The match runs (true at its start, false at its end): the game's own namesake of
    // the hub's OnNewGame.
    engine::Event<bool> OnNewGame;
    engine::Event<engine::Transform*> OnCatchBone;  // the bone goes to that dog
    engine::Event<bool> OnIsRedHaveBone, OnIsBlueHaveBone;
    engine::Event<bool> OnIsCheckBoneRed, OnIsCheckBoneBlue;  // stop looking for the loose bone
    engine::Event<bool> OnIsHaveBoneFist;                     // the bone was picked up once
    engine::Event<bool> OnIsRedStunned, OnIsBlueStunned;
    engine::Event<bool> OnIsRedSlowed, OnIsBlueSlowed;
    engine::Event<bool> OnIsRedRobBoneSound, OnIsBlueRobBoneSound;  // that dog was robbed

    // The hub's OnNewGame: the cameras, the joysticks, then the game's own start.
    void OnStartGame();
    // A second of carrying by `side`: its point, the score line, the end test.
    void OnInitScore(framework::SideEnum side);
    // The first side at InitScore wins: the score held at InitScore, the game's own
    // OnNewGame(false) to stop everything, then the hub's result. Once.
    void CheckGameOver();

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
