/*
 * Plays one round in which a target flies about at random and has to be tapped before the clock
 * runs out. OnNewGame starts three coroutines side by side, for the wings, the flight and the
 * countdown, and opens the round to taps. A tap close enough halts all three and wins after a
 * short pause; an expired clock closes the round and loses. Both outcomes leave through End. The
 * template at the bottom builds the scene and fills in the fields these methods read.
 */
#include "challenges/ticktock/level_7.h"

#include <cmath>

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/random.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"

namespace challenges {

using Level7 = GameController_TickTockChallenge_Level_7;

void Level7::Start() {
    Time = 30;
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", Time));
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &Level7::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &Level7::OnStartTouching);
}

void Level7::OnNewGame() {
    if (ended_) return;
    // Taps count only while this is set. A hit and the expired clock both clear it, so a tap after
    // either is ignored.
    IsNewGame = true;
    StartCoroutine(WingBeat());
    StartCoroutine(Fly());
    StartCoroutine(SecondsClock(
        Time, TimeText, true, [this] { return ended_; },
        [this] {
            IsNewGame = false;
            End(false);
        }));
}

engine::Routine Level7::WingBeat() {
    // An empty list would make the modulo below divide by zero.
    if (!MosquitoImage || AnimSpriteList.empty()) co_return;
    frame_ = 0;
    while (true) {
        MosquitoImage->SetSprite(AnimSpriteList[static_cast<size_t>(frame_)]);
        co_await engine::Wait(0.01f);
        // With three sprites the index runs 0, 1, 2 and back to 0.
        frame_ = (frame_ + 1) % static_cast<int>(AnimSpriteList.size());
    }
}

engine::Routine Level7::Fly() {
    if (!MosquitoImage || WayPintList.empty()) co_return;
    engine::Transform* mosquito = MosquitoImage->transform();
    while (true) {
        // The same point may come up twice running; the mosquito then hovers there for that
        // flight's time.
        engine::Transform* to = WayPintList[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(WayPintList.size())))];
        // One duration serves both the flight and the wait, so the next flight starts as this one
        // ends. A null waypoint starts no flight but still waits, which keeps the loop from
        // spinning.
        const float seconds = engine::Random::Range(0.2f, 0.8f);
        if (to)
            CurrentTeween = engine::Tween::Move(mosquito, to->Position(), seconds)
                                .SetEase(engine::Ease::Linear);
        co_await engine::Wait(seconds);
    }
}

void Level7::OnStartTouching(engine::Vector2 p) {
    if (!IsNewGame || !TapMosquito) return;
    const engine::Vector3 c = TapMosquito->Position();
    const float dx = c.x - p.x, dy = c.y - p.y;
    // A round reach, edge included: a tap off by 0.33 in both x and y is about 0.467 away and
    // misses.
    if (std::sqrt(dx * dx + dy * dy) > kHitReach) return;
    IsNewGame = false;
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(TapSound, 1, 1, -1, "");
    // This has to come before WinSoon is started, or it would stop that too. It ends the
    // countdown, so no loss can fall in the pause before the win, and the wing beat, which would
    // replace the dead picture.
    StopAllCoroutines();
    // The flight is a tween, not a coroutine, so it is killed separately; otherwise it would carry
    // the dead mosquito on to its waypoint.
    CurrentTeween.Kill();
    if (MosquitoImage) MosquitoImage->SetSprite(DeadSprite);
    StartCoroutine(WinSoon());
}

engine::Routine Level7::WinSoon() {
    co_await engine::Wait(0.5f);
    End(true);
}

void Level7::End(bool win) {
    RaiseLevelResultOnce(this, ended_, WinOrLose(win));
}

// ---- the template ----------------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

constexpr engine::Vector2 kMosquitoSize{170, 130};

engine::SpritePtr MosquitoFrame(const std::string& name, const std::string& label) {
    return Sprite::Named(name, kMosquitoSize, SpriteShape::Circle, Color::white(), label);
}
}  // namespace

engine::Prefab TickTockChallengeLevel7Template() {
    engine::AudioClip* slap = engine::AudioClip::Load("TickTockChallenge_Slap", 0.2f);
    return engine::Prefab{
        "TickTockChallenge_Level_7", [slap](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_7");
            s.Panel(root, "Room", Color::Hex("#EAF1E2")).Raycast(false);
            Ui time = s.Text(root, "TimeText", "", 120, framework::kInk);
            time.Anchor({0.5f, 1}).Pos(0, -120).Size(700, 160);
            s.Text(root, "Hint", "Tap the mosquito!", 56, framework::kInk)
                .Anchor({0.5f, 0})
                .Pos(0, 110)
                .Size(960, 100)
                .Raycast(false);
            auto* level = root.Add<GameController_TickTockChallenge_Level_7>();
            // Points it darts between, over the room and clear of the clock.
            const engine::Vector2 points[] = {{-330, 420},  {0, 300},    {330, 460},
                                              {-380, 60},   {120, 0},    {380, -120},
                                              {-200, -330}, {260, -480}, {-20, -560}};
            int i = 0;
            for (engine::Vector2 p : points) {
                // Waypoints hang from the root, not from the mosquito, so they stay put while it
                // flies.
                Ui w = s.Empty(root, "WayPoint" + std::to_string(i++)).Size(10, 10);
                w.Pos(p.x, p.y);
                level->WayPintList.push_back(w);
            }
            level->AnimSpriteList = {MosquitoFrame("TickTockChallenge_Mosquito_0", "\\o/"),
                                     MosquitoFrame("TickTockChallenge_Mosquito_1", "-o-"),
                                     MosquitoFrame("TickTockChallenge_Mosquito_2", "/o\\")};
            level->DeadSprite = MosquitoFrame("TickTockChallenge_MosquitoDead", "x_x");
            // Drawn in its own colours: untinted.
            Ui mosquito = s.Image(root, "Mosquito", level->AnimSpriteList[0], kMosquitoSize);
            mosquito.Pos(0, 300).Raycast(false);
            // As a child of the mosquito the zone rides along, so the tap test reads its current
            // place.
            Ui zone = s.Empty(mosquito, "TapMosquito").Size(10, 10);
            level->MosquitoImage = mosquito.Get<engine::Image>();
            level->TapMosquito = zone;
            level->TimeText = time.Get<engine::Text>();
            level->TapSound = slap;
            return root.Go();
        }};
}

}  // namespace challenges
