#pragma once
// Chameleon's match: a disc in the middle turns faster and faster carrying beetles;
// each side's chameleon shoots its tongue along the screen's middle line, and a beetle
// it touches is eaten for its points (a toxic one takes a point away). Eaten beetles
// come back in waves, and after every third refill a luxury beetle worth more joins.
// The first side to reach `WinScore` wins.
//
// The manager holds the scores and the game's own events and decides the end once:
// a tongue still out when the match is decided eats nothing more.
#include <string>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/singleton.h"

namespace games {

// There is no member 2.
enum class OniKabutoEnum { Toxic = 0, Normal = 1, Luxury = 3 };

// The first manager of a scene stays; a later copy destroys its own object.
class Chameleon_GameManager : public engine::SceneSingleton<Chameleon_GameManager> {
  public:
    int ScoreRed = 0;
    int ScoreBlue = 0;
    int WinScore = 10;  // the scene sets it

    engine::Event<OniKabutoEnum> OnChangeNumberOniKabuto;  // a beetle of that kind was eaten
    engine::Event<> OnEndGame;
    // A floating score text: where (the eaten beetle), what (rich text) and for whom
    // (true: red ate it).
    engine::Event<engine::Transform*, const std::string&, bool> OnShowScore;
    engine::AudioClip* EatGood = nullptr;
    engine::AudioClip* EatBad = nullptr;

    // Adds to a side's score, kept within 0 and WinScore; reaching WinScore decides the
    // match. Against the bot only red's changes are heard.
    void SetNewScore(int changedScore, bool isRedGetScore);
    // The match's one result has gone out: nothing more is eaten.
    bool IsDecided() const { return decided_; }

  private:
    bool decided_ = false;
};

}  // namespace games
