#pragma once
// The carrom table: the loose pieces with their rest watch and pocketing, the pockets,
// the piece controller that scores pockets and waits for the board to settle, the turn
// cycle, the turn display, the blue slide track and the camera fit to the board.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "framework/game_config.h"

namespace games {

class Carrom_Red;
class Carrom_Blue;

// Every rest test of the game: two positions within a distance of 0.00001 are one.
inline bool Carrom_SamePlace(engine::Vector3 a, engine::Vector3 b) {
    return a == b;
}

// Pockets are the triggers (and anything else) whose object name holds "Hole".
bool Carrom_IsPocket(const engine::Collider2D* c);

// One loose piece. It samples its place every 0.1 s to know whether it moves, and drops
// out of play when it enters a pocket (any trigger whose name holds "Hole").
class Carrom_ExtraBall : public engine::Component {
  public:
    int AddScore = 1;             // scene data: the piece's points
    engine::Vector3 FirstPos;     // where it last came to rest
    engine::Vector3 PreviousPos;  // its place at the previous sample
    bool IsMove = false;
    engine::Tween EatBallTween;  // the running pocketing move

    static constexpr float kSampleSeconds = 0.1f;
    static constexpr float kPocketSeconds = 0.1f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    engine::Routine RestWatch();
    engine::Routine Pocketed();
    void OnExitGame();
    bool pocketed_ = false;  // a piece is pocketed once, whatever triggers it meets after
    engine::Subscriptions subs_;
};

// A pocket: a trigger named with "Hole"; it tells the bot where it is.
class Carrom_Hole : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Routine Announce();
};

// Scores the pockets of the side on turn and, once the striker is done, waits for the
// whole board to rest before the turn is decided.
class Carrom_BallController : public engine::Component {
  public:
    std::vector<Carrom_ExtraBall*> BallList;  // scene data: every loose piece, in order
    bool IsAddScore = false;                  // a piece was pocketed since the turn began
    framework::SideEnum Side = framework::SideEnum::None;
    bool IsGameOver = false;
    engine::AudioClip* ScoreSound = nullptr;

    static constexpr float kPublishDelay = 0.1f;
    static constexpr float kPollSeconds = 0.1f;

    bool IsBallMove() const;

    void Start() override;

  private:
    void OnSetNewTurn(framework::SideEnum side);
    void OnRemoveBall(Carrom_ExtraBall* ball, int points);
    void OnCheckBall();
    void OnGameOver(bool over);
    engine::Routine PublishPositions();
    engine::Routine WaitForRest();
    // One settle per shot: a striker pushed into a pocket after it came to rest reports
    // again, and would decide the turn (and a winning shot's result) a second time.
    bool settling_ = false;
    engine::Subscriptions subs_;
};

// The turn cycle: who starts, who shoots next.
class Carrom_PlayerController : public engine::Component {
  public:
    Carrom_Red* Red = nullptr;
    Carrom_Blue* Blue = nullptr;
    framework::SideEnum Side = framework::SideEnum::None;

    // Shows the striker of the side to play, hides the other and starts that side's turn.
    void SetBall(bool isRed, framework::SideEnum side);
    // Whether the striker on turn dropped into a pocket during this turn.
    bool IsCheckCollisionHole() const;

    void Start() override;

  private:
    void OnStartCountdown();
    void OnSetSide(bool scored);
    engine::Subscriptions subs_;
};

// The turn display: a banner per side, shown 0.2 s after each turn start.
class Carrom_UIManager : public engine::Component {
  public:
    engine::GameObject* RedPanel = nullptr;
    engine::GameObject* BluePanel = nullptr;
    engine::GameObject* BlueBoxTurn = nullptr;  // blue's own turn box, hidden against the bot

    static constexpr float kShowDelay = 0.2f;

    void Start() override;

  private:
    void OnSetNewTurn(framework::SideEnum side);
    engine::Routine ShowTurn(framework::SideEnum side);
    engine::Subscriptions subs_;
};

// The blue slide track is of no use against the bot: hidden at the countdown.
class Carrom_BlueSlide : public engine::Component {
  public:
    engine::GameObject* Slide = nullptr;
    void Start() override;

  private:
    void OnStartCountdown();
    engine::Subscriptions subs_;
};

// Keeps the whole board width in view on any screen shape.
class Carrom_FitBoard : public engine::Component {
  public:
    engine::SpriteRenderer* SelfSprite = nullptr;  // the board's picture
    float WidthSprite = 0;                         // its drawn width

    // The camera's half-height for a board this wide on a screen of these pixels.
    static float HalfHeightFor(float widthSprite, float screenWidth, float screenHeight);
    void Start() override;
};

}  // namespace games
