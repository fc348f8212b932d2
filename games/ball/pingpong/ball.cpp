/*
 * Moves the ball by hand, without physics, and turns each flight into a hit, a bounce and finally
 * a point. Each frame tests the pad whose turn it is, moves the ball along its direction, then
 * checks whether it has left the table. A hit sets speed and direction and starts the height
 * animation, whose midpoint callback marks the bounce that permits the next hit. Once the ball is
 * out, the turn and bounce flags decide the winner, and the ball is put back for the next serve
 * when it is far enough away. The trail reads the ball's direction and its active flag.
 */
#include "games/ball/pingpong/ball.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/ball/pingpong/game_manager.h"
#include "games/ball/pingpong/pads.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::BotLevel;
using framework::GameConfig;

namespace {
const Vector3 kNormalScale{1, 1, 0};

void PlayEffect(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1, -1, "");
}
}  // namespace

float PingPong_BallScripts::LevelFactorOf(int botLevel) {
    switch (static_cast<BotLevel>(botLevel)) {
        case BotLevel::Easy:
            return 1.0f;
        case BotLevel::Normal:
            return 1.25f;
        case BotLevel::Hard:
            return 1.5f;
    }
    // A value outside the three levels matches no case and plays like Normal.
    return 1.25f;
}

// ---- set-up --------------------------------------------------------------------------------

void PingPong_BallScripts::Start() {
    StartCoroutine(SetUp());
}

engine::Routine PingPong_BallScripts::SetUp() {
    auto* gm = PingPong_GameManager::Instance();
    if (gm) {
        subs_.Add(gm->OnStartGame, this, &PingPong_BallScripts::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &PingPong_BallScripts::OnGameOver);
    }
    CalulateScreen();
    if (gm) {
        subs_.Add(gm->OnSetPlayer, this, &PingPong_BallScripts::OnSetPlayer);
        subs_.Add(gm->OnSetBot, this, &PingPong_BallScripts::OnSetBot);
    }
    // The side must be drawn before the positions are set, because SetPositionForEachSide places
    // the ball by IsBallInRedSide.
    CalculateSquareValue();
    RandomSide();
    SetPositionForEachSide();
    // The pads and the trail subscribe in their own first frame.
    co_await engine::NextFrame();
    // The manager is looked up again because it may have gone during the awaited frame.
    if (auto* m = PingPong_GameManager::Instance()) m->OnSetBall.Raise(this);
}

void PingPong_BallScripts::CalulateScreen() {
    if (Canvas)
        if (auto* rt = Canvas->gameObject()->rectTransform()) {
            Vector2 size = rt->Size();
            HeightScreen = size.y;
            WidthScreen = size.x;
        }
    // On a canvas 1080 wide the table is 799.2 wide, so its edges lie at x = ±399.6.
    WidthTable = 0.74f * WidthScreen;
    Ratio =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A 1080 by 1920 screen has ratio 0.5625 and takes SpeedFactor_1; a ratio of exactly 0.75
    // takes SpeedFactor_2.
    SpeedFactor = Ratio < 0.75f ? SpeedFactor_1 : SpeedFactor_2;
}

void PingPong_BallScripts::CalculateSquareValue() {
    // This is 14161, compared with squared distances in OnCollider so that no root is needed.
    squareRoot_119 = 119.0f * 119.0f;
}

void PingPong_BallScripts::RandomSide() {
    // One draw sets both flags, so the serving side is also the side allowed to hit first.
    bool red = engine::Random::Range(1, 3) == 1;
    IsRedTurn = red;
    IsBallInRedSide = red;
}

void PingPong_BallScripts::SetPositionForEachSide() {
    Vector3 p = transform()->LocalPosition();
    // The ball's position in the scene is red's serving spot; blue's is its mirror image across y
    // = 0.
    FirstPosInRedSide = p;
    FirstPosInBlueSide = {p.x, -p.y, 0};
    SetPositionAtStartingRound();
}

void PingPong_BallScripts::SetPositionAtStartingRound() {
    transform()->SetLocalPosition(IsBallInRedSide ? FirstPosInRedSide : FirstPosInBlueSide);
}

void PingPong_BallScripts::OnStartGame(bool start) {
    IsStartGame = start;
    // Until this event LevelFactor is 0, which would give a hit no speed and no height animation.
    LevelFactor = LevelFactorOf(static_cast<int>(GameConfig::BotLevel()));
}

void PingPong_BallScripts::OnGameOver(bool over) {
    IsGameOver = over;
}

void PingPong_BallScripts::OnSetPlayer(PingPong_PlayerScripts* player) {
    PlayerScripts = player;
}

void PingPong_BallScripts::OnSetBot(PingPong_BotScripts* bot) {
    BotScripts = bot;
}

// ---- every frame ---------------------------------------------------------------------------

void PingPong_BallScripts::Update() {
    // Hits are tested before the move, so a new direction already applies this frame; the table
    // check comes last and sees the moved position.
    OnCollider(PlayerScripts, BotScripts);
    if (IsBallMove)
        transform()->SetLocalPosition(transform()->LocalPosition() +
                                      BallDirection * SpeedBall * engine::Time::DeltaTime());
    BotHitBallFirst();
    CheckBallInTable();
}

void PingPong_BallScripts::BotHitBallFirst() {
    // Repeated each frame so that the bot also goes to the ball for an opening serve, which never
    // passes through SetBlueTurn.
    if (IsStartGame && !IsBallInRedSide) IsMoveFollowBall = true;
}

bool PingPong_BallScripts::IsOnTable(Vector3 p) const {
    return -WidthTable / 2 < p.x && p.x < WidthTable / 2 && -HeightScreen / 2 < p.y &&
           p.y < HeightScreen / 2;
}

// ---- hits ----------------------------------------------------------------------------------

void PingPong_BallScripts::OnCollider(PingPong_PlayerScripts* player, PingPong_BotScripts* bot) {
    if (!player || !bot) return;
    Vector3 b = transform()->LocalPosition();
    if (!(-WidthTable / 2 < b.x && b.x < WidthTable / 2)) return;
    // A pad may hit only after a bounce or on a pending serve, so a ball still in its first rise
    // and fall cannot be returned.
    if (!(IsTouchTable || IsStartGame) || IsGameOver) return;

    // Only the side in turn is tested, so a pad still overlapping the ball after its hit cannot
    // strike it twice.
    PingPong_Pad* pad = IsRedTurn ? static_cast<PingPong_Pad*>(player) : bot;
    Vector3 p = pad->transform()->LocalPosition();
    float d2 = (b.x - p.x) * (b.x - p.x) + (b.y - p.y) * (b.y - p.y);
    (IsRedTurn ? CheckDistancePlayer : CheckDistanceBot) = d2;
    if (d2 > squareRoot_119) return;

    BallMove();
    SpeedBall = CheckVelocity(pad->Velocity);
    if (IsRedTurn) TargetDirection = player->PadDirection.Normalized();
    AddDirection(pad->transform());
    ScaleBall();
    PlayEffect(CollisionWithPadSound);
    // The turn changes only after TargetDirection and AddDirection have used it to tell who is
    // hitting.
    IsRedTurn = !IsRedTurn;
    IsStartGame = false;
    IsTouchTable = false;
    IsActiveTail = true;
}

void PingPong_BallScripts::BallMove() {
    IsBallMove = true;
    IsMoveFollowBall = true;
}

float PingPong_BallScripts::CheckVelocity(float padVelocity) const {
    // At level factor 1.25, height 1920 and speed factor 0.5 this is 1200 units per second; a fast
    // pad raises it to 1380.
    float speed = LevelFactor * HeightScreen * SpeedFactor;
    if (padVelocity >= kFastPadVelocity) speed *= kFastHitFactor;
    return speed;
}

void PingPong_BallScripts::AddDirection(engine::Transform* pad) {
    Vector3 b = transform()->Position(), p = pad->Position();
    VectorToBall = {b.x - p.x, b.y - p.y};
    // Lengthwise the ball leaves on the side of the pad where it was met; sideways it
    // crosses over, bent against red's sideways movement at red's last hit.
    Vector2 v = Vector2(-VectorToBall.x, VectorToBall.y).Normalized();
    // Met dead centre, the ball has no side of the pad to leave by: it goes straight
    // ahead, so a hit never leaves it lying still for good.
    if (v == Vector2(0, 0)) v = {0, IsRedTurn ? 1.0f : -1.0f};
    // A ball met at offset (3, 4) gives (-0.6, 0.8); with TargetDirection.x = 1 this becomes
    // (-1.1, 0.8), and normalizing again gives about (-0.81, 0.59). Without that second step the
    // ball would fly about 1.36 times too fast.
    v.x += -0.5f * TargetDirection.x;
    v = v.Normalized();
    BallDirection = {v.x, v.y, 0};
}

// ---- height --------------------------------------------------------------------------------

void PingPong_BallScripts::ScaleBall() {
    // The old sequences must stop first, or the previous flight's Land could mark a bounce during
    // this one.
    BallTween.Kill();
    ShadowTween.Kill();
    if (!BallTransform || !ShadowTransform || LevelFactor <= 0) return;
    // The bounce comes after two steps: at factor 1.25, 2 × 0.352 = 0.704 seconds. Speed grows by
    // the same factor, so the distance to the bounce does not depend on the level.
    float t = TimeToScale / LevelFactor;
    auto step = [t](engine::Transform* tr, Vector3 to) {
        return engine::Tween::Scale(tr, to, t).SetEase(engine::Ease::Linear);
    };
    engine::Sequence ball = engine::Sequence::Create();
    ball.Append(step(BallTransform, ScaleUp))
        .Append(step(BallTransform, kNormalScale))
        .AppendCallback([this] { Land(); })
        .Append(step(BallTransform, ScaleUp))
        .Append(step(BallTransform, kNormalScale));
    ball.SetTarget(this);
    BallTween = ball;
    engine::Sequence shadow = engine::Sequence::Create();
    shadow.Append(step(ShadowTransform, ScaleDown))
        .Append(step(ShadowTransform, kNormalScale))
        .Append(step(ShadowTransform, ScaleDown));
    shadow.SetTarget(this);
    ShadowTween = shadow;
}

void PingPong_BallScripts::Land() {
    PlayEffect(CollisionWithTableSound);
    // Once the ball is out, IsTouchTable must stay as it was, since EndRound reads it again each
    // frame to pick the winner.
    if (IsBallGoOut) return;
    IsTouchTable = true;
    for (engine::GameObject* effect : EffectList)
        if (effect) StartCoroutine(SpawnEffect(effect));
}

engine::Routine PingPong_BallScripts::SpawnEffect(engine::GameObject* effect) {
    effect->SetActive(true);
    float s = engine::Random::Range(0.5f, 1.0f);
    effect->transform()->SetLocalScale({s, s, 0});
    co_await engine::Wait(0.1f);
    effect->SetActive(false);
}

// ---- the table and the points --------------------------------------------------------------

void PingPong_BallScripts::CheckBallInTable() {
    if (IsOnTable(transform()->LocalPosition())) {
        EndRound();
        return;
    }
    // This branch runs every frame until PlayAgain returns the ball, so OnNextTurn can be raised
    // many times for one point.
    IsBallGoOut = true;
    BallTween.Kill();
    ShadowTween.Kill();
    if (auto* gm = PingPong_GameManager::Instance()) gm->OnNextTurn.Raise();
    EndRound();
}

void PingPong_BallScripts::EndRound() {
    // If red hit last, IsRedTurn is false: after a bounce red wins the point, without one blue
    // does.
    if (!IsBallGoOut) return;
    // IsRedTurn names the side due to hit next, so its negation is the last hitter.
    IsRedWin = IsTouchTable ? !IsRedTurn : IsRedTurn;
    PlayAgain();
}

void PingPong_BallScripts::PlayAgain() {
    Vector3 b = transform()->LocalPosition();
    // The point counts once the ball has flown well clear of the screen.
    if (!(b.x >= 0.8f * WidthScreen || b.x <= -0.8f * WidthScreen || b.y <= -0.8f * HeightScreen ||
          b.y >= 0.8f * HeightScreen))
        return;
    // The score is set before the flags are cleared; clearing IsBallGoOut then keeps the same
    // point from counting again.
    if (auto* gm = PingPong_GameManager::Instance()) gm->SetScore(IsRedWin);
    IsBallMove = false;
    IsBallGoOut = false;
    if (BallTransform) BallTransform->SetLocalScale(kNormalScale);
    if (ShadowTransform) ShadowTransform->SetLocalScale(kNormalScale);
    IsStartGame = true;
    CountRound += 1;
    // Each server serves two points in a row.
    if (CountRound % 2 == 0) IsBallInRedSide = !IsBallInRedSide;
    if (IsBallInRedSide)
        SetRedTurn();
    else
        SetBlueTurn();
    IsActiveTail = false;
    // Placed last because the serving side may just have changed; this also brings the ball back
    // over the table.
    SetPositionAtStartingRound();
}

void PingPong_BallScripts::SetRedTurn() {
    // The bot stays off the ball while red serves; BallMove sets it chasing again at the hit.
    IsMoveFollowBall = false;
    IsRedTurn = true;
}

void PingPong_BallScripts::SetBlueTurn() {
    IsMoveFollowBall = true;
    IsRedTurn = false;
}

// ---- trail ---------------------------------------------------------------------------------

void PingPong_BallTailScripts::Start() {
    if (auto* gm = PingPong_GameManager::Instance())
        subs_.Add(gm->OnSetBall, this, &PingPong_BallTailScripts::OnSetBall);
    if (!Lr) Lr = GetComponent<engine::LineRenderer>();
    // Update writes indices 0 to 2, so the line needs exactly these three points.
    if (Lr) Lr->SetPositionCount(3);
}

void PingPong_BallTailScripts::OnSetBall(PingPong_BallScripts* ball) {
    BallScripts = ball;
}

void PingPong_BallTailScripts::Update() {
    if (!BallScripts || !Lr || !BallTransform) return;
    Vector3 head = BallTransform->Position();
    if (BallScripts->IsActiveTail) {
        // The head goes first because each later point is taken from the one before: head (5, 5)
        // with direction (0, 1) gives (5, 4) and (5, 3).
        Lr->SetPosition(0, head);
        for (int i = 1; i < 3; ++i)
            Lr->SetPosition(i, Lr->GetPosition(i - 1) - BallScripts->BallDirection);
    } else {
        // With all points on the ball the line has no length, and the next flight starts without a
        // stale trail.
        for (int i = 0; i < 3; ++i) Lr->SetPosition(i, head);
    }
}

}  // namespace games
