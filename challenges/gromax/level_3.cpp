/*
 * Runs a two-floor bomb battle by passing events through one level manager. Each member's timer
 * raises OnSpawnBomb; a pooled bomb then flies across and, on touching an enemy block, raises
 * OnDestroyBlock. The board answers by removing that column's front block and adding one at the
 * back, after which the blocks slide themselves toward their rest lines. The board carries members
 * standing on a sliding column, while members compare their own position with the column's current
 * edges. A fall goes out as OnReducePlayer, and the counter that hears it settles the result and
 * raises OnEndGame.
 */
#include "challenges/gromax/level_3.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"

namespace challenges {

using engine::Vector2;
using L3Block = GromaxChallenge_Level_3_Block;

namespace {
void PlayOnce(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}
void ShowSprite(engine::Image* image, const engine::SpritePtr& sprite) {
    // The sprite is set before the native size because the size is taken from the sprite, and the
    // bomb's frames may differ in size.
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}
// A pooled object under `parent` at scale 1.
engine::GameObject* SpawnUnder(const engine::Prefab& prefab, engine::Transform* parent) {
    // A null from the pool is passed on, so callers test the result before asking for a component.
    // The scale is reset because a reused object may still carry an old one.
    engine::GameObject* go = framework::PoolingSystem::Spawn(prefab);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalScale({1, 1, 1});
    return go;
}
}  // namespace

// ---- blocks ----------------------------------------------------------------------------

void L3Block::Awake() {
    // Place writes through SelfRectTransform without a test, so this must have run by the time a
    // spawned block is placed.
    SelfRectTransform = gameObject()->rectTransform();
    if (!SelfImage) SelfImage = GetComponent<engine::Image>();
}

void L3Block::Update() {
    // Cleared before the early returns, so a stopped or resting block never reports movement. The
    // board reads the front block's flag to decide whether members ride along.
    IsMoving = false;
    if (!BoardController || !SelfRectTransform) return;
    const float step = BoardController->Velocity * engine::Time::DeltaTime();
    if (step <= 0) return;
    Vector2 p = SelfRectTransform->AnchoredPosition();
    // Row r rests at 270 − 180 r (bottom) or 180 r − 270 (top); the step is not clamped.
    if (IsBottomSide && p.y < 270 - 180.0f * Row) {
        p.y += step;
        IsMoving = true;
    } else if (!IsBottomSide && p.y > 180.0f * Row - 270) {
        p.y -= step;
        IsMoving = true;
    }
    if (IsMoving) SelfRectTransform->SetAnchoredPosition(p);
}

// Names only a side and a column. The board removes whichever block is at the front of that
// column, which need not be this one.
void L3Block::DestroyBlock() {
    auto* m = GromaxChallenge_Level_3_GameManager::Of(BoardController);
    if (m) m->OnDestroyBlock.Raise(IsBottomSide, Column);
}

// ---- board -----------------------------------------------------------------------------

void GromaxChallenge_Level_3_BoardController::Start() {
    manager_ = GromaxChallenge_Level_3_GameManager::Of(this);
    if (manager_) {
        subs_.Add(manager_->OnDestroyBlock, this,
                  &GromaxChallenge_Level_3_BoardController::OnDestroyBlock);
        subs_.Add(manager_->OnStartGame, this,
                  &GromaxChallenge_Level_3_BoardController::OnStartGame);
    }
    // Room for the breaks of a whole level, made while the level waits for its start.
    framework::PoolingSystem::Preload(Block, 2 * Row * Column + 48, BottomSpawnTransform);
    // Both floors are built first and the layer is measured a frame later. Until then H() answers
    // with the reference 1920.
    StartCoroutine(Build());
}

engine::Routine GromaxChallenge_Level_3_BoardController::Build() {
    SpawnBottomBlock();
    SpawnTopBlock();
    co_await engine::NextFrame();
    // The members' layer is the level's own rectangle.
    if (auto* rt = gameObject()->rectTransform()) CanvasHeight = rt->Size().y;
}

void GromaxChallenge_Level_3_BoardController::SpawnBottomBlock() {
    SpawnFloor(true);
}
void GromaxChallenge_Level_3_BoardController::SpawnTopBlock() {
    SpawnFloor(false);
}

// Overwrites what a pooled block kept from its last use, except Row. The caller must set Row
// afterwards, since the block's rest line depends on it.
void GromaxChallenge_Level_3_BoardController::Place(L3Block* b, bool bottom, int column, int sprite,
                                                    Vector2 at) {
    b->SelfRectTransform->SetAnchoredPosition(at);
    b->IsBottomSide = bottom;
    b->Column = column;
    b->SpriteIntdex = sprite;
    if (b->SelfImage) b->SelfImage->SetSprite(sprite == 0 ? BlockSprite_0 : BlockSprite_1);
    b->BoardController = this;
    b->IsMoving = false;
}

// Fills each column from front to back, so list index, Row and distance from the middle agree.
// With Row 4 the bottom blocks start at 270, 90, -90 and -270, exactly their rest lines, and
// nothing slides until a block breaks.
void GromaxChallenge_Level_3_BoardController::SpawnFloor(bool bottom) {
    auto& dict = bottom ? BlockDictionaryBottom : BlockDictionaryTop;
    engine::Transform* origin = bottom ? BottomSpawnTransform : TopSpawnTransform;
    int n = 0;
    for (int c = 0; c < Column; ++c) {
        std::vector<L3Block*> list;
        for (int i = 0; i < Row; ++i) {
            engine::GameObject* go = SpawnUnder(Block, origin);
            L3Block* b = go ? go->GetComponent<L3Block>() : nullptr;
            if (!b) continue;
            list.push_back(b);
            const float y = bottom ? 90.0f * Row - 180.0f * i - 90 : 180.0f * i - 90.0f * Row + 90;
            Place(b, bottom, c, n % 2, {ColumnX(c), y});
            b->Row = i;
            // Skipping the step after the last row shifts the pattern for the next column. With
            // Row 4, column 0 uses n = 0 to 3 (sprites 0, 1, 0, 1) and column 1 uses 3 to 6 (1, 0,
            // 1, 0), giving a checkerboard. An odd Row would give stripes.
            if (i + 1 < Row) ++n;
        }
        dict[c] = std::move(list);
    }
}

const std::vector<L3Block*>& GromaxChallenge_Level_3_BoardController::ColumnOf(bool bottom,
                                                                               int column) const {
    // Returned by reference for a missing column, so callers need only test for empty. The static
    // keeps that reference valid after the call.
    static const std::vector<L3Block*> none;
    const auto& dict = bottom ? BlockDictionaryBottom : BlockDictionaryTop;
    auto it = dict.find(column);
    return it == dict.end() ? none : it->second;
}

void GromaxChallenge_Level_3_BoardController::OnDestroyBlock(bool bottom, int column) {
    auto& dict = bottom ? BlockDictionaryBottom : BlockDictionaryTop;
    auto it = dict.find(column);
    if (it == dict.end() || it->second.empty()) return;
    std::vector<L3Block*>& list = it->second;
    L3Block* last = list.back();
    // The replacement is obtained before the front block is released. If the spawn fails, the
    // column stays as it was, and the pool cannot hand back the very block being removed.
    engine::GameObject* go = SpawnUnder(Block, bottom ? BottomSpawnTransform : TopSpawnTransform);
    L3Block* b = go ? go->GetComponent<L3Block>() : nullptr;
    if (!b) return;
    // Behind the last block wherever it stands now, so the column stays gapless.
    const float y = last->SelfRectTransform->AnchoredPosition().y + (bottom ? -180.0f : 180.0f);
    // Taking the opposite of the last block's sprite continues the alternation down the column.
    Place(b, bottom, column, 1 - last->SpriteIntdex, {ColumnX(column), y});
    list.push_back(b);
    L3Block* front = list.front();
    list.erase(list.begin());
    framework::PoolingSystem::Despawn(front->gameObject());
    // Only Row changes here; positions are left to each block's Update. Once Velocity is 0 the
    // blocks stay put, so the front edge has moved back by one block for good.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Row = static_cast<int>(i);
}

void GromaxChallenge_Level_3_BoardController::OnStartGame() {
    StartCoroutine(ReduceVelocity(1));
}

// The first cut comes before the first wait, so 180 becomes 175 at once. The 36th cut, 35 seconds
// later, reaches 0 and ends the loop.
engine::Routine GromaxChallenge_Level_3_BoardController::ReduceVelocity(float seconds) {
    while (Velocity > 0) {
        Velocity -= 5;
        co_await engine::Wait(seconds);
    }
}

void GromaxChallenge_Level_3_BoardController::Update() {
    for (GromaxChallenge_Level_3_Player* p : PlayerList) {
        if (!p || !p->CanMove) continue;
        const auto& column = ColumnOf(p->IsBottomSide, p->Column);
        // The front block stands for its whole column, since its blocks share one speed and one
        // spacing.
        if (!column.empty() && column.front()->IsMoving) p->MoveFollowBlock();
    }
}

// ---- bombs -----------------------------------------------------------------------------

void GromaxChallenge_Level_3_Bomb::Start() {
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    if (auto* m = GromaxChallenge_Level_3_GameManager::Of(this))
        subs_.Add(m->OnEndGame, this, &GromaxChallenge_Level_3_Bomb::OnEndGame);
}

void GromaxChallenge_Level_3_Bomb::Update() {
    if (!CanMove || !SelfRectTransform) return;
    const float dt = engine::Time::DeltaTime();
    Vector2 p = SelfRectTransform->AnchoredPosition();
    p.y += (IsBottomSide ? 1 : -1) * Velocity * dt;
    SelfRectTransform->SetAnchoredPosition(p);
    engine::Vector3 e = transform()->LocalEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, e.z + 360 * dt});
}

// Blocks of the bomb's own side are ignored, because the bomb starts above its thrower's floor.
// The block touched only selects the column; the board decides which block goes.
void GromaxChallenge_Level_3_Bomb::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!CanTrigger || !games::NameHas(other, "Block")) return;
    auto* block = other->gameObject()->GetComponent<L3Block>();
    if (!block || block->IsBottomSide == IsBottomSide) return;
    PlayOnce(Explosion);
    // Cleared before the event is raised, so a bomb overlapping several blocks breaks one column
    // only.
    CanTrigger = false;
    CanMove = false;
    if (auto* m = GromaxChallenge_Level_3_GameManager::Of(this))
        m->OnDestroyBlock.Raise(block->IsBottomSide, block->Column);
    if (SelfCircleCollider2D) SelfCircleCollider2D->SetEnabled(false);
    StartCoroutine(DestroyAnimation(0.1f));
}

// Shows one sprite per interval and returns the bomb to the pool after the last has had its full
// time; five sprites at 0.1 take half a second. With an empty list the flag starts false, so the
// bomb is released without indexing the list.
engine::Routine GromaxChallenge_Level_3_Bomb::DestroyAnimation(float seconds) {
    IndexDestroySpriterender = 0;
    IsCanRunAnimation = !DestroySpriteList.empty();
    for (;;) {
        if (!IsCanRunAnimation) {
            framework::PoolingSystem::Despawn(gameObject());
            co_return;
        }
        ShowSprite(SelfImage, DestroySpriteList[IndexDestroySpriterender]);
        ++IndexDestroySpriterender;
        if (IndexDestroySpriterender >= static_cast<int>(DestroySpriteList.size()))
            IsCanRunAnimation = false;
        co_await engine::Wait(seconds);
    }
}

void GromaxChallenge_Level_3_Bomb::OnEndGame() {
    // Stops a running explosion first, so it cannot later release an object that the pool may have
    // handed out again.
    StopAllCoroutines();
    CanMove = false;
    CanTrigger = false;
    framework::PoolingSystem::Despawn(gameObject());
}

void GromaxChallenge_Level_3_SpawnBomb::Start() {
    // Ten throwers a second, each bomb a second or two in the air: made before the level
    // starts, so play makes none.
    framework::PoolingSystem::Preload(Bomb, 32, transform());
    if (auto* m = GromaxChallenge_Level_3_GameManager::Of(this))
        subs_.Add(m->OnSpawnBomb, this, &GromaxChallenge_Level_3_SpawnBomb::OnSpawnBomb);
}

// Restores everything a hit changes: sprite, collider and both flags. The position is used as
// given, so this object's space must match the members' layer.
void GromaxChallenge_Level_3_SpawnBomb::OnSpawnBomb(bool isBottomSide, Vector2 position) {
    engine::GameObject* go = SpawnUnder(Bomb, transform());
    auto* b = go ? go->GetComponent<GromaxChallenge_Level_3_Bomb>() : nullptr;
    if (!b) return;
    go->rectTransform()->SetAnchoredPosition(position);
    go->transform()->SetLocalEulerAngles({0, 0, isBottomSide ? -135.0f : 45.0f});
    ShowSprite(b->SelfImage, b->InitSprite);
    if (b->SelfCircleCollider2D) b->SelfCircleCollider2D->SetEnabled(true);
    b->IsBottomSide = isBottomSide;
    // Set after the position and side, because OnTriggerEnter2D compares sides as soon as this is
    // true.
    b->CanTrigger = true;
    b->CanMove = true;
}

void GromaxChallenge_Level_3_BG::Update() {
    if (!SelfRectTransform) SelfRectTransform = gameObject()->rectTransform();
    Temp += 100 * engine::Time::DeltaTime();
    // The y offset is written as 0, so on later frames the x offset is simply -Temp, for example
    // -200 after two seconds.
    SelfRectTransform->SetOffsetMin({SelfRectTransform->OffsetMin().y - Temp, 0});
}

// ---- members ---------------------------------------------------------------------------

void GromaxChallenge_Level_3_Player::Awake() {
    GromaxFigure::Awake();
    // Walking targets for bots at a layer height of 1920, all on column centres: 0, 1, 4 and 5. At
    // rest, -630 and 870 are the centres of the back row, while -360 and 600 are the middle of
    // each floor.
    const float bottomY[] = {-630, -630, -360, -360, -630, -630, -360, -360};
    const float topY[] = {870, 870, 600, 600, 870, 870, 600, 600};
    const float xs[] = {-450, -270, 270, 450, 270, 450, -450, -270};
    for (int k = 0; k < 8; ++k) {
        BottomBotDirectionDictionary[k] = {xs[k], bottomY[k]};
        TopBotDirectionDictionary[k] = {xs[k], topY[k]};
    }
}

void GromaxChallenge_Level_3_Player::Start() {
    manager_ = GromaxChallenge_Level_3_GameManager::Of(this);
    if (manager_) {
        subs_.Add(manager_->OnStartGame, this, &GromaxChallenge_Level_3_Player::OnStartGame);
        subs_.Add(manager_->OnEndGame, this, &GromaxChallenge_Level_3_Player::OnEndGame);
    }
    if (Level_1 && transform()->Parent() != Level_1) transform()->SetParent(Level_1, false);
    // Above the layer's first two children (the background and the floors' slot for the
    // fallen).
    transform()->SetSiblingIndex(2);
}

void GromaxChallenge_Level_3_Player::SetPosition(Vector2 p) {
    SelfRectTransform->SetAnchoredPosition(p);
    // The name label is a separate object, so it has to be moved with the player, 140 units above.
    if (IsPlayer && PlayerName) PlayerName->SetAnchoredPosition({p.x, p.y + 140});
}

void GromaxChallenge_Level_3_Player::OnStartGame() {
    // A fallen member must not start throwing or moving again.
    if (fallen_) return;
    SpawnBombCoroutine = StartCoroutine(SpawnBomb(1));
    CanMove = true;
    if (!IsPlayer) StartCoroutine(ChangeBotDirection());
}

void GromaxChallenge_Level_3_Player::OnEndGame() {
    StopAllCoroutines();
    CanMove = false;
}

engine::Routine GromaxChallenge_Level_3_Player::SpawnBomb(float seconds) {
    for (;;) {
        // Waiting first puts the opening bomb one interval after the start. The position is read
        // at the throw, so it follows the member.
        co_await engine::Wait(seconds);
        if (manager_) manager_->OnSpawnBomb.Raise(IsBottomSide, Position());
    }
}

engine::Routine GromaxChallenge_Level_3_Player::ChangeBotDirection() {
    for (;;) {
        SetBotDirection();
        co_await engine::Wait(engine::Random::Range(0.25f, 0.5f));
    }
}

// Picks a heading, not a destination: the bot walks on past the target until the next choice. At
// speed 300 and 0.25 to 0.5 seconds, that is 75 to 150 units a leg.
void GromaxChallenge_Level_3_Player::SetBotDirection() {
    const int key = engine::Random::Range(0, 8);
    const float H = BoardController ? BoardController->H() : 1920;
    Vector2 target = (IsBottomSide ? BottomBotDirectionDictionary : TopBotDirectionDictionary)[key];
    // Moves the target with the floor on other layer heights. For H = 2160 the bottom targets drop
    // by 120 and the top ones rise by 120, matching the origins in CheckY.
    target.y += (IsBottomSide ? -1 : 1) * (H - 1920) / 2;
    const Vector2 d = target - Position();
    const float len = d.Magnitude();
    // A bot already on its target gets a zero direction instead of a division by zero.
    BotDirection = len > 0.00001f ? d / len : Vector2{0, 0};
}

void GromaxChallenge_Level_3_Player::Update() {
    if (!CanMove) return;
    const float dt = engine::Time::DeltaTime();
    if (IsPlayer) {
        const Vector2 v = JoyStick ? JoyStick->NormalizeJoyStickDragVector : Vector2{0, 0};
        if (v.SqrMagnitude() < 1e-10f) {
            Stand();
        } else {
            SetPosition(Position() + v * (Speed * dt));
            Turn(v);
            StartWalking();
        }
    } else {
        SelfRectTransform->SetAnchoredPosition(Position() + BotDirection * (Speed * dt));
        Turn(BotDirection);
        StartWalking();
    }
    // Checked after the move, so the column and edges are tested against the new position in the
    // same frame.
    CheckColumn();
}

void GromaxChallenge_Level_3_Player::CheckColumn() {
    if (!CanMove) return;
    const float x = Position().x;
    if (x < -540 || x >= 540) {
        FallDown();
        return;
    }
    // The six columns span -540 to 540, so x = -540 gives 0, x = 0 gives 3 and x = 539 gives 5.
    // The bounds and width are fixed here and must change together with the board's Column and
    // ColumnX.
    const int column = static_cast<int>(std::floor((x + 540) / 180));
    Column = column;
    CheckY(column);
}

// Uses the blocks' current positions rather than their rest lines, so a break takes effect at once
// and the edges follow the slide. A missing board or an empty column causes no fall.
void GromaxChallenge_Level_3_Player::CheckY(int column) {
    if (!BoardController) return;
    const auto& list = BoardController->ColumnOf(IsBottomSide, column);
    if (list.empty()) return;
    const float front = list.front()->SelfRectTransform->AnchoredPosition().y;
    const float back = list.back()->SelfRectTransform->AnchoredPosition().y;
    const float H = BoardController->H();
    const float y = Position().y;
    bool falls;
    if (IsBottomSide) {
        // Converts block positions, relative to their spawn transform, to the members' layer. At H
        // = 1920 this is -360, so a resting bottom column reaches from -720 to 0; the top origin
        // 600 gives 240 to 960. The 90 is half a block.
        const float o = -H / 2 + 600;
        falls = y > o + front + 90 || y < o + back - 90;
    } else {
        const float o = H / 2 - 360;
        falls = y < o + front - 90 || y > o + back + 90;
    }
    if (falls) FallDown();
}

// Happens once per member: clearing CanMove stops further checks, and fallen_ blocks a later
// start. Stopping the coroutines ends its bomb throwing.
void GromaxChallenge_Level_3_Player::FallDown() {
    fallen_ = true;
    CanMove = false;
    ShowOut();
    // Drawn under the floors.
    transform()->SetSiblingIndex(1);
    if (SelfCircleCollider2D) SelfCircleCollider2D->SetEnabled(false);
    StopAllCoroutines();
    if (manager_) manager_->OnReducePlayer.Raise(IsBottomSide);
    PlayOnce(Fall);
}

void GromaxChallenge_Level_3_Player::MoveFollowBlock() {
    // The same step as in the block's Update, so a carried member keeps its place on the block.
    const float step =
        (BoardController ? BoardController->Velocity : 0) * engine::Time::DeltaTime();
    Vector2 p = Position();
    p.y += IsBottomSide ? step : -step;
    SetPosition(p);
}

// ---- the remaining counter -------------------------------------------------------------

void GromaxChallenge_Level_3_PlayerRemaning::Start() {
    manager_ = GromaxChallenge_Level_3_GameManager::Of(this);
    if (manager_)
        subs_.Add(manager_->OnReducePlayer, this,
                  &GromaxChallenge_Level_3_PlayerRemaning::OnReducePlayer);
}

void GromaxChallenge_Level_3_PlayerRemaning::OnReducePlayer(bool isBottomSide) {
    if (!CanSetReducePlayerRemaning) return;
    int& count = isBottomSide ? BottomPlayerRemaning : TopPlayerRemaning;
    --count;
    if (count > 0) return;
    // Closes the count at the first team to reach zero, so later falls on the other side cannot
    // produce a second result. The fifth bottom fall gives Lose, the fifth top fall Win.
    CanSetReducePlayerRemaning = false;
    RaiseLevelResultOnce(
        this, ended_,
        isBottomSide ? framework::SinglePlayerWinEnum::Lose : framework::SinglePlayerWinEnum::Win,
        [this] {
            if (manager_) manager_->OnEndGame.Raise();
        });
}

}  // namespace challenges
