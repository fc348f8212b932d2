/*
 * Runs a puzzle of blocks that travel fixed routes and must not touch. The level keeps the
 * countdown and the tally; each block listens for taps itself, moves by chained tweens and reports
 * back with SetDone, or with StopMoveBlock and Lose when it hits something. They share IsEndGame:
 * the last arrival, a crash or the clock sets it, whichever comes first, and later events are
 * dropped. Blocks with unusable routes leave the list in Start, before play, because the win
 * compares the tally with the list's length.
 */
#include "challenges/ticktock/level_8.h"

#include <algorithm>
#include <cmath>

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"

namespace challenges {

using Level8 = TiktokChallenge_Level_8;
using Block8 = TiktokChallenge_Level_8_Block;

namespace {
// A missing clip or sound manager means silence, so callers need no checks of their own.
void Play(engine::AudioClip* clip) {
    if (!clip) return;
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}
}  // namespace

// ---- the level ----------------------------------------------------------------------------

void Level8::Start() {
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &Level8::OnNewGame);
}

void Level8::OnNewGame() {
    if (IsEndGame) return;
    StartCoroutine(SecondsClock(
        TimeRemaing, TimeText, false, [this] { return IsEndGame; },
        [this] {
            // Stopping comes first, so IsEndGame is already set when the loss is announced.
            StopMoveBlock();
            Lose();
        }));
}

void Level8::SetDone() {
    if (IsEndGame) return;
    // A block arrives at most once, since sent_ is never cleared, so a plain count is enough. The
    // target is the list's current length: with one of three blocks refused, the second arrival
    // wins.
    ++DoneCount;
    if (DoneCount == static_cast<int>(BlockList.size())) {
        // Set before the result goes out, so the clock's check and a late collision find the game
        // finished.
        IsEndGame = true;
        RaiseLevelResultOnce(this, ended_, framework::SinglePlayerWinEnum::Win);
    }
}

// Ends the game for taps and scoring but leaves running tweens alone: a block in mid-route keeps
// moving, and SetDone discards its arrival.
void Level8::StopMoveBlock() {
    for (Block8* b : BlockList)
        if (b) b->CanTouch = false;
    IsEndGame = true;
}

// Leaves IsEndGame to its callers, the clock and a crash, which both run StopMoveBlock first.
void Level8::Lose() {
    RaiseLevelResultOnce(this, ended_, framework::SinglePlayerWinEnum::Lose);
}

// Shortens the list that SetDone measures against, so the remaining blocks can still win. A block
// not in the list changes nothing.
void Level8::Refuse(Block8* block) {
    BlockList.erase(std::remove(BlockList.begin(), BlockList.end(), block), BlockList.end());
}

// ---- a block ------------------------------------------------------------------------------

float Block8::LegTime(int points) {
    // The time depends on the number of points, not on a leg's length. A route has one leg fewer
    // than points, so whole routes of two, three and four points take 0.4, 0.5 and 0.6 seconds.
    switch (points) {
        case 2:
            return 0.4f;
        case 3:
            return 0.25f;
        case 4:
            return 0.2f;
        default:
            return 0;
    }
}

void Block8::Start() {
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &Block8::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &Block8::OnStartTouching);
    const size_t n = TargetMoveList.size();
    const bool complete = std::all_of(TargetMoveList.begin(), TargetMoveList.end(),
                                      [](const engine::RectTransform* r) { return r != nullptr; });
    // MoveTo indexes and dereferences the points unchecked and relies on this test. An empty route
    // passes all_of, so the size test is what catches it.
    if (n < 2 || !complete || !LastPosLine) {
        // It could not go anywhere: it stays put and the level is played without it.
        engine::Debug::LogError(engine::Format(
            "Path blocks: the block '{0}' needs a route of at least two points and an end "
            "for its line; it takes no part",
            gameObject()->name()));
        // The subscriptions above stay in place; this flag keeps OnNewGame from setting CanTouch,
        // which in turn shuts out taps.
        refused_ = true;
        if (Level) Level->Refuse(this);
        if (Line) Line->SetPositionCount(0);
        return;
    }
    if (Line) {
        Line->SetPositionCount(static_cast<int>(n));
        // The last point is left out and LastPosLine drawn in its stead: blue's line ends at y
        // -300 while its route goes on to -350.
        for (size_t i = 0; i + 1 < n; ++i)
            Line->SetPosition(static_cast<int>(i), TargetMoveList[i]->Position());
        Line->SetPosition(static_cast<int>(n - 1), LastPosLine->Position());
    }
}

void Block8::OnNewGame() {
    if (refused_ || (Level && Level->IsEndGame)) return;
    CanTouch = true;
}

void Block8::OnStartTouching(engine::Vector2 p) {
    // A block already on its way (or done) keeps to its one move.
    if (!CanTouch || sent_ || !SelfRectTransform) return;
    const engine::Vector3 at = transform()->Position();
    // A square reach with its edge left out: a tap off by 0.38 in both x and y counts, though it
    // is about 0.54 away.
    if (std::abs(at.x - p.x) >= 0.4f || std::abs(at.y - p.y) >= 0.4f) return;
    Play(MovingSound);
    // From here further taps are refused and the block can crack. CanTouch cannot serve for this,
    // as it stays true until the block arrives.
    sent_ = true;
    // Point 0 is where the block already stands.
    MoveTo(1);
}

// Sends the block to point k and, on arrival, calls itself for the next. Block and points need the
// same parent and anchors, since their anchored positions are used together.
void Block8::MoveTo(int k) {
    const int n = static_cast<int>(TargetMoveList.size());
    engine::RectTransform* target = TargetMoveList[static_cast<size_t>(k)];
    const engine::Vector2 from = SelfRectTransform->AnchoredPosition();
    const engine::Vector2 to = target->AnchoredPosition();
    const float dx = to.x - from.x, dy = to.y - from.y;
    // With dx first, atan2 measures clockwise from straight up, and the minus makes that a
    // counter-clockwise z angle. Blue's first leg goes left (dx -650, dy 0): atan2 gives -90
    // degrees, so the rotation is 90. A leg of no length keeps the old heading.
    if (dx != 0 || dy != 0)
        transform()->SetLocalEulerAngles({0, 0, -std::atan2(dx, dy) * engine::Mathf::Rad2Deg});
    // Each leg overwrites MoveTween, so a crash kills the leg now running.
    MoveTween = engine::Tween::AnchorPos(SelfRectTransform, to, LegTime(n))
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(gameObject())
                    .OnComplete([this, k, n] {
                        // On a three-point route, k = 1 leads on to point 2, and k = 2 finishes.
                        if (k + 1 < n) {
                            MoveTo(k + 1);
                            return;
                        }
                        CanTouch = false;
                        if (Level) Level->SetDone();
                    });
}

void Block8::OnTriggerEnter2D(engine::Collider2D*) {
    // Only a block that has been sent cracks, moving or done; after the end nothing does.
    if (!sent_ || !Level || Level->IsEndGame) return;
    Play(CrackSound);
    MoveTween.Kill();
    // When two sent blocks meet and both get this call, the first sets IsEndGame here and the
    // other returns at the guard above, leaving one crack sound and one loss.
    Level->StopMoveBlock();
    Level->Lose();
}

// ---- the template ----------------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

constexpr float kBlockSize = 150;

struct RouteArt {
    const char* Name;
    const char* Colour;
    std::vector<engine::Vector2> Points;  // point 0: the block's place
    engine::Vector2 LineEnd;
};
}  // namespace

engine::Prefab TickTockChallengeLevel8Template() {
    engine::AudioClip* move = engine::AudioClip::Load("TickTockChallenge_BlockMove", 0.3f);
    engine::AudioClip* crack = engine::AudioClip::Load("TickTockChallenge_BlockCrack", 0.3f);
    return engine::Prefab{
        "TickTockChallenge_Level_8", [move, crack](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_8");
            s.Panel(root, "Floor", Color::Hex("#E4E8EE")).Raycast(false);
            // Start writes nothing to this text, so it has to match the TimeRemaing set below.
            Ui time = s.Text(root, "TimeText", "00:20", 120, framework::kInk);
            time.Anchor({0.5f, 1}).Pos(0, -120).Size(700, 160);
            s.Text(root, "Hint", "Send every block home, in the right order!", 50, framework::kInk)
                .Anchor({0.5f, 0})
                .Pos(0, 110)
                .Size(1000, 100)
                .Raycast(false);
            Ui board = s.Empty(root, "Board").Size(1000, 1000);
            board.Pos(0, 30);
            // Routes cross: the red block must go before the blue one, the blue before the
            // green one, or a block runs into another.
            const std::vector<RouteArt> routes = {
                {"Red", "#E8704F", {{-300, -350}, {-300, 350}}, {-300, 300}},
                {"Blue", "#4F9AD9", {{350, 0}, {-300, 0}, {-300, -350}}, {-300, -300}},
                {"Green", "#5BB37A", {{0, -550}, {350, -550}, {350, 0}}, {350, -50}},
            };
            auto* level = root.Add<TiktokChallenge_Level_8>();
            // Lines under every block.
            std::vector<engine::LineRenderer*> lines;
            // Lines are made in route order, so lines[i] belongs to routes[i] in the next loop.
            for (const RouteArt& r : routes) {
                Ui line = s.Empty(board, std::string(r.Name) + "Line").Size(0, 0);
                auto* lr = line.Add<engine::LineRenderer>();
                lr->SetWidth(0.12f, 0.12f);
                lr->SetColors(Color::Hex(r.Colour).WithAlpha(0.6f),
                              Color::Hex(r.Colour).WithAlpha(0.6f));
                lines.push_back(lr);
            }
            for (size_t i = 0; i < routes.size(); ++i) {
                const RouteArt& r = routes[i];
                std::vector<engine::RectTransform*> points;
                for (size_t k = 0; k < r.Points.size(); ++k) {
                    // Points are children of the board, not of the block, or they would move along
                    // with it.
                    Ui p = s.Empty(board, std::string(r.Name) + "Point" + std::to_string(k))
                               .Size(10, 10);
                    p.Pos(r.Points[k].x, r.Points[k].y);
                    points.push_back(p.Rect());
                }
                Ui home = s.Image(board, std::string(r.Name) + "Home",
                                  Sprite::Named("TickTockChallenge_BlockHome",
                                                {kBlockSize, kBlockSize}, SpriteShape::Rounded),
                                  {kBlockSize, kBlockSize}, Color::Hex(r.Colour).WithAlpha(0.25f));
                // Blue's home is the spot red starts from, (-300, -350), and green's is blue's
                // start, (350, 0), so a block sent too early runs into one still resting there.
                home.Pos(r.Points.back().x, r.Points.back().y).Raycast(false);
                Ui lineEnd = s.Empty(board, std::string(r.Name) + "LastPosLine").Size(10, 10);
                lineEnd.Pos(r.LineEnd.x, r.LineEnd.y);
                Ui block =
                    s.Image(board, std::string(r.Name) + "Block",
                            Sprite::Named("TickTockChallenge_PathBlock", {kBlockSize, kBlockSize},
                                          SpriteShape::Rounded, Color::white(), "\xE2\x96\xB2"),
                            {kBlockSize, kBlockSize}, Color::Hex(r.Colour));
                block.Pos(r.Points[0].x, r.Points[0].y).Raycast(false);
                auto* body = block.Add<engine::Rigidbody2D>();
                // Kinematic, so the tween alone moves the block; the trigger box reports contact
                // without pushing blocks apart.
                body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                auto* box = block.Add<engine::BoxCollider2D>();
                // The box is 136 wide, 7 less than the picture on each side, so two pictures can
                // overlap slightly before a crash.
                box->SetSize({kBlockSize - 14, kBlockSize - 14});
                box->SetIsTrigger(true);
                auto* b = block.Add<TiktokChallenge_Level_8_Block>();
                b->Level = level;
                b->TargetMoveList = points;
                b->LastPosLine = lineEnd.Rect();
                b->Line = lines[i];
                b->SelfRectTransform = block.Rect();
                b->MovingSound = move;
                b->CrackSound = crack;
                level->BlockList.push_back(b);
            }
            level->TimeRemaing = 20;
            level->TimeText = time.Get<engine::Text>();
            return root.Go();
        }};
}

}  // namespace challenges
