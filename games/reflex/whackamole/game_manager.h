#pragma once
// WhackAMole's match: moles come up in the holes of each column, each side swings one
// hammer per column along it and back, and the first hammer to touch a mole while it
// is up scores for its side. The first side to reach `WinScore` wins.
//
// The manager holds the scores, which hole of each column has its mole up and the
// game's own events; it decides the end once, so a mole still up or a hammer still
// swinging when the match is decided scores nothing more.
#include <map>

#include "engine/event.h"
#include "engine/singleton.h"

namespace games {

// The first manager of a scene stays; a later copy destroys its own object.
class WhackAMole_GameManager : public engine::SceneSingleton<WhackAMole_GameManager> {
  public:
    int RedScore = 0;
    int BlueScore = 0;
    int WinScore = 10;  // the scene sets it

    // A swing request for the hammer of that side and column: (isRedHammer, indexColumn).
    engine::Event<bool, int> OnHammerRedDown;
    engine::Event<bool, int> OnHammerBlueDown;
    engine::Event<int> OnSetDeathMole;          // the mole of that column was hit
    engine::Event<int, int> OnSetPositionMole;  // a mole came up: (column, row)
    engine::Event<> OnEndGame;                  // the match has ended; timers stop

    // Players' swings are accepted: from the hub's OnNewGame to the end of the match.
    bool IsNewGame = false;
    // The row whose mole is up in each column; -1 or no entry: none.
    std::map<int, int> MolePosDict;

    void OnNewGame();
    bool CheckMole(int columnIndex) const;
    void ShowMole(int columnIndex, int rowIndex);
    void HideMole(int columnIndex);
    // Adds to a side's score, kept within 0 and WinScore; reaching WinScore decides the
    // match. Once it is decided, nothing more is counted.
    void SetNewScore(int changedScore, bool isRed);
    // The match's one result has gone out.
    bool IsDecided() const { return decided_; }

    void Start() override;

  private:
    engine::Subscriptions subs_;
    bool decided_ = false;
};

}  // namespace games
