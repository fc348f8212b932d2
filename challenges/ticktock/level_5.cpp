/*
 * Runs the block-stacking level and builds its template. OnNewGame spawns the first block and
 * starts the clock; from then on Update slides CurrentBlock and a tap trims it against LastPosX,
 * LastPosY and LastWidth, which describe the top of the tower. SpawnBlock reads those same fields,
 * so they must be up to date before it runs. From the sixth block on, the Scroll coroutine stands
 * between a drop and the next spawn. Wins and losses both go through GameOver.
 */
#include "challenges/ticktock/level_5.h"

#include <cmath>

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/random.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/palette.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"

namespace challenges {

using Level5 = GameController_TickTockChallenge_Level_5;

void Block_TickTockChallenge_Level_5::Awake() {
    // A reference that is already set is kept; an empty one is looked up on the same object.
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    if (!BlockImage) BlockImage = GetComponent<engine::Image>();
}

void BlockEffect_TickTockChallenge_Level_5::Awake() {
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    if (!BlockImage) BlockImage = GetComponent<engine::Image>();
}

void BlockEffect_TickTockChallenge_Level_5::SetBlockEffect(const engine::SpritePtr& sprite,
                                                           float width, float x, float y) {
    // Does nothing until Awake has found both components.
    if (!SelfRectTransform || !BlockImage) return;
    transform()->SetLocalScale({1, 1, 1});
    BlockImage->SetSprite(sprite);
    // Alpha goes back to 1 before the fade starts, so the piece begins opaque whatever state it
    // was left in.
    BlockImage->SetColor(BlockImage->GetColor().WithAlpha(1));
    SelfRectTransform->SetSizeDelta({width, 100});
    transform()->SetLocalPosition({x, y, 0});
    engine::Tween::LocalMoveY(transform(), y - 20, 0.25f).SetEase(engine::Ease::Linear);
    engine::Tween::Fade(BlockImage, 0, 0.25f).SetEase(engine::Ease::Linear);
}

void Level5::Start() {
    // Overwrites a value set before Start, so a different duration has to be set here.
    TimeCooldown = 50;
    if (TimeText) TimeText->SetText(engine::Format("00:{0}", TimeCooldown));
    if (CountBlockText) CountBlockText->SetText(engine::Format("{0}", BlockCount));
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &Level5::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &Level5::OnStartTouching);
}

void Level5::OnNewGame() {
    // Once a result is in, another new-game event starts neither a block nor a clock.
    if (ended_) return;
    IsNewGame = true;
    IsMoveAllBlockDown = false;
    IsCanTap = true;
    SpawnBlock();
    StartCoroutine(SecondsClock(
        TimeCooldown, TimeText, true, [this] { return ended_; }, [this] { GameOver(false); }));
}

// Places a block one row of 100 units above the tower's top, as wide as what the last trim left.
// The first one comes in at y = -700 + 100 = -600 with width 360. If the pool gives no usable
// block, the state stays as it was.
void Level5::SpawnBlock() {
    auto* block = framework::PoolingSystem::Spawn<Block_TickTockChallenge_Level_5>(Block);
    if (!block || !block->SelfRectTransform) return;
    // Kept in a field because the piece cut off this block later takes the same sprite.
    CurrentSprite = BlockSpriteList.empty()
                        ? nullptr
                        : BlockSpriteList[static_cast<size_t>(
                              engine::Random::Range(0, static_cast<int>(BlockSpriteList.size())))];
    if (block->BlockImage) block->BlockImage->SetSprite(CurrentSprite);
    engine::RectTransform* rect = block->SelfRectTransform;
    block->transform()->SetParent(transform(), false);
    block->transform()->SetLocalScale({1, 1, 1});
    const float x = engine::Random::Range(0, 10) < 5 ? -kSpawnX : kSpawnX;
    rect->SetAnchoredPosition({x, LastPosY + 100});
    // Just the width follows the tower; the height stays that of the template.
    rect->SetSizeDelta({LastWidth, rect->SizeDelta().y});
    CurrentBlock = rect;
    // Ratio is kept: the new block goes on the way the last one went.
    BlockList.emplace_back(rect);
}

void Level5::Update() {
    const float dt = engine::Time::DeltaTime();
    // IsCanTap also holds the block still: during a scroll CurrentBlock is still the one just
    // dropped, and it would slide off the tower without this test.
    if (CurrentBlock && IsCanTap) {
        engine::Vector2 p = CurrentBlock->AnchoredPosition();
        p.x += Ratio * kSpeed * dt;
        CurrentBlock->SetAnchoredPosition(p);
        // The test follows the move, so a block can pass 400 by up to one frame's step. Setting
        // the sign instead of flipping it keeps a block that is still outside on its way back.
        if (p.x > kTurnX) Ratio = -1;
        if (p.x < -kTurnX) Ratio = 1;
    }
    if (IsMoveAllBlockDown) {
        auto down = [dt](engine::RectTransform* r) {
            engine::Vector2 p = r->AnchoredPosition();
            r->SetAnchoredPosition({p.x, p.y - kSpeed * dt});
        };
        for (const auto& b : BlockList)
            if (b) down(b.Get());
        // The base block is not in BlockList, so it is moved separately; otherwise the tower would
        // sink past it.
        if (FistBlock && FistBlock->SelfRectTransform) down(FistBlock->SelfRectTransform);
    }
}

void Level5::OnStartTouching(engine::Vector2) {
    // IsCanTap is false during a scroll, IsNewGame before play and after a result, and
    // CurrentBlock is empty after a miss.
    if (!IsCanTap || !IsNewGame || !CurrentBlock) return;
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(DropBlockSound, 1, 1, -1, "");
    engine::RectTransform* block = CurrentBlock.Get();
    const engine::Vector2 dropped = block->AnchoredPosition();
    // The dropped block and the one below have equal widths, so the overlap is that width minus
    // the distance between their centres. Dropped at 200 over a 360-wide block at 0, 160 is left,
    // from x = 20 to 180.
    const float offset = std::fabs(dropped.x - LastPosX);
    LastWidth -= offset;
    // Edges that merely touch count as a miss: an offset of 360 on a width of 360 leaves 0.
    if (LastWidth <= 0) {
        // Beside the tower: it stays where it fell short.
        CurrentBlock = nullptr;
        GameOver(false);
        return;
    }
    // A perfect drop just earns the marker; it is still trimmed, so an offset of 5 turns 360 into
    // 355.
    if (offset <= kPerfect) ShowPerfect(dropped);
    // The overlap of two equally wide blocks is centred midway between them: 0 and 200 give 100.
    // This and droppedLeft need the old LastPosX, so both come before it is overwritten.
    const float centre = (dropped.x + LastPosX) / 2;
    block->SetAnchoredPosition({centre, dropped.y});
    block->SetSizeDelta({LastWidth, block->SizeDelta().y});
    const bool droppedLeft = LastPosX > centre;
    LastPosX = centre;
    LastPosY = dropped.y;
    if (auto* piece =
            framework::PoolingSystem::Spawn<BlockEffect_TickTockChallenge_Level_5>(BlockEffect)) {
        piece->transform()->SetParent(transform(), false);
        // The piece's centre lies half its width beyond the kept edge: 100 + 80 + 100 = 280,
        // covering 180 to 380, where the dropped block ended. With offset 0 it is a zero-width
        // piece on the right.
        const float x =
            droppedLeft ? centre - LastWidth / 2 - offset / 2 : centre + LastWidth / 2 + offset / 2;
        piece->SetBlockEffect(CurrentSprite, offset, x, dropped.y);
    }
    ++BlockCount;
    if (CountBlockText) CountBlockText->SetText(engine::Format("{0}", BlockCount));
    // GameOver stops all running coroutines, so it must come before Scroll is started below.
    // IsNewGame stays false afterwards, which keeps taps out even when Scroll sets IsCanTap again.
    if (BlockCount == Tartget) GameOver(true);
    // After the last block too: the tower scrolls once more and a last block comes in,
    // which no tap reaches any more.
    if (BlockCount > 5)
        StartCoroutine(Scroll());
    else
        SpawnBlock();
}

void Level5::ShowPerfect(engine::Vector2 at) {
    engine::GameObject* marker = framework::PoolingSystem::Spawn(Perfect);
    if (!marker) return;
    marker->transform()->SetParent(transform(), false);
    marker->transform()->SetLocalScale({1, 1, 1});
    marker->rectTransform()->SetAnchoredPosition(at);
    // The target is taken from the local position after the anchored one is set, so the marker
    // rises 10 units from where the block was dropped.
    engine::Tween::LocalMoveY(marker->transform(), marker->transform()->LocalPosition().y + 10,
                              0.5f)
        .SetEase(engine::Ease::Linear);
    if (auto* img = marker->GetComponent<engine::Image>()) {
        img->SetColor(img->GetColor().WithAlpha(1));
        engine::Tween::Fade(img, 0, 0.5f).SetEase(engine::Ease::Linear);
    }
}

// Waits a quarter second, as long as the cut piece takes to fall, then lets Update move the tower
// for another: about 300 * 0.25 = 75 units.
engine::Routine Level5::Scroll() {
    IsCanTap = false;
    co_await engine::Wait(0.25f);
    IsMoveAllBlockDown = true;
    co_await engine::Wait(0.25f);
    IsMoveAllBlockDown = false;
    // No wait may come between this and SpawnBlock, or Update would slide the block already
    // placed.
    IsCanTap = true;
    // The distance scrolled is a sum of frame steps, so the top is read back rather than
    // calculated. The sixth block goes from -100 to about -175 and the next enters near -75; with
    // the old LastPosY it would hang too high.
    if (!BlockList.empty() && BlockList.back()) {
        const engine::Vector2 top = BlockList.back()->AnchoredPosition();
        LastPosX = top.x;
        LastPosY = top.y;
    }
    SpawnBlock();
}

void Level5::GameOver(bool isWin) {
    IsNewGame = false;
    IsCanTap = false;
    // Ends the clock, so a win is not followed by a loss on time, and also a Scroll under way,
    // whose flags are therefore reset here by hand.
    StopAllCoroutines();
    // A loss by the clock can come while the tower scrolls: it stops where it is.
    IsMoveAllBlockDown = false;
    RaiseLevelResultOnce(this, ended_, WinOrLose(isWin));
}

// ---- the template ----------------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

const char* const kBlockColours[] = {"#E8704F", "#F2B441", "#5BB37A", "#4F9AD9", "#A572C9"};

// The index is not checked: it must stay within kBlockColours, as must the loop that fills
// BlockSpriteList.
engine::SpritePtr BlockSprite(int i) {
    return Sprite::Named("StackBlock_" + std::to_string(i), {360, 100}, SpriteShape::Rounded,
                         Color::Hex(kBlockColours[i]));
}

// One template of each piece for every copy of the level: the pools are shared, and what a
// copy takes from them goes with it.
const engine::Prefab& BlockTemplate() {
    static const engine::Prefab p{"Block", [](engine::Transform* parent) {
                                      engine::SceneMaker s;
                                      // No sprite here, since SpawnBlock sets one at each use.
                                      Ui b = s.Image(parent, "Block", nullptr, {360, 100});
                                      b.Raycast(false);
                                      b.Add<Block_TickTockChallenge_Level_5>();
                                      return b.Go();
                                  }};
    return p;
}

const engine::Prefab& BlockEffectTemplate() {
    static const engine::Prefab p{"BlockEffect", [](engine::Transform* parent) {
                                      engine::SceneMaker s;
                                      // The size is a placeholder: SetBlockEffect sets the width
                                      // to the overhang.
                                      Ui b = s.Image(parent, "BlockEffect", nullptr, {100, 100});
                                      b.Raycast(false);
                                      b.Add<BlockEffect_TickTockChallenge_Level_5>();
                                      return b.Go();
                                  }};
    return p;
}

const engine::Prefab& PerfectTemplate() {
    static const engine::Prefab p{"Perfect", [](engine::Transform* parent) {
                                      engine::SceneMaker s;
                                      Ui t = s.Text(parent, "Perfect", "PERFECT!", 64,
                                                    framework::kAmber);
                                      t.Size(420, 90).Raycast(false);
                                      return t.Go();
                                  }};
    return p;
}
}  // namespace

engine::Prefab TickTockChallengeLevel5Template() {
    engine::AudioClip* drop = engine::AudioClip::Load("TickTockChallenge_DropBlock", 0.15f);
    return engine::Prefab{
        "TickTockChallenge_Level_5", [drop](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_5");
            s.Panel(root, "Sky", Color::Hex("#BFE3F2")).Raycast(false);
            const Color ink = framework::kInk;
            Ui time = s.Text(root, "TimeText", "", 120, ink);
            time.Anchor({0.5f, 1}).Pos(0, -120).Size(700, 160);
            Ui count = s.Text(root, "CountBlockText", "0", 150, framework::kRedSide);
            count.Anchor({0.5f, 1}).Pos(0, -300).Size(600, 190);
            // The number is fixed text, so it must be changed together with Tartget.
            s.Text(root, "GoalText", "Stack 20 blocks!", 56, ink)
                .Anchor({0.5f, 1})
                .Pos(0, -420)
                .Size(900, 90);
            // Size and position must match the starting LastWidth, LastPosX and LastPosY: the
            // first drop is measured against those fields, not against this block.
            Ui base = s.Image(root, "FistBlock", BlockSprite(0), {360, 100}, Color::white());
            base.Pos(0, -700).Raycast(false);
            auto* first = base.Add<Block_TickTockChallenge_Level_5>();

            auto* level = root.Add<GameController_TickTockChallenge_Level_5>();
            for (int i = 0; i < 5; ++i) level->BlockSpriteList.push_back(BlockSprite(i));
            level->FistBlock = first;
            level->Block = BlockTemplate();
            level->BlockEffect = BlockEffectTemplate();
            level->Perfect = PerfectTemplate();
            level->CountBlockText = count.Get<engine::Text>();
            level->TimeText = time.Get<engine::Text>();
            level->DropBlockSound = drop;
            return root.Go();
        }};
}

}  // namespace challenges
