/*
 * Lays out a game in BuildBoard, which places cards from the level mask, shuffles them and starts
 * a per-frame check. Taps arrive as OnChooseCard events; every second one hands both cards to a
 * CheckAttempt coroutine, which rejects them or removes them over several frames. CardList, each
 * card's TableNumber and position, and the ids in Table describe one state and have to change
 * together. A new game or the mini menu stops the coroutines midway, so both also reset the
 * counters those would have restored.
 */
#include "games/solo/pikachu/board.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_builder.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/pooling_system.h"
#include "framework/save_and_load_data.h"
#include "framework/sound_manager.h"
#include "games/solo/pikachu/cards.h"
#include "games/solo/pikachu/game_manager.h"

namespace games {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

void Pikachu_SpawnCard::Start() {
    WidthCard = CardTemplateSize.x;
    HeightCard = CardTemplateSize.y;
    if (CanvasGame)
        if (auto* rt = CanvasGame->gameObject()->rectTransform(); rt && rt->Size().y > 0)
            CanvasHeight = rt->Size().y;
    CanvasToCameraFactor = 10.0f / CanvasHeight;
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &Pikachu_SpawnCard::OnNewGame);
        subs_.Add(hub->OnShowMiniMenu, this, &Pikachu_SpawnCard::OnShowMiniMenu);
    }
    if (auto* gm = Pikachu_GameManager::Instance()) {
        subs_.Add(gm->OnChooseCard, this, &Pikachu_SpawnCard::OnChooseCard);
        subs_.Add(gm->OnShowHint, this, &Pikachu_SpawnCard::OnShowHint);
    }
}

void Pikachu_SpawnCard::OnNewGame() {
    BuildBoard();
}

PikachuLevel Pikachu_SpawnCard::LoadLevel(int storedLevel) const {
    const int files = LevelFileCount > 0 ? LevelFileCount : 10;
    // The second modulo keeps the index within 0 to files - 1 for negative numbers too: with ten
    // files, 23 gives 3 and -3 gives (-3 + 10) % 10 = 7.
    const int n = ((storedLevel % files) + files) % files;
    const std::string path = LevelPath + std::to_string(n);
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    PikachuLevelRead read = PikachuLevel_Parse(text, Row, Column);
    if (read.Level) return std::move(*read.Level);
    // A board the player can always clear, rather than no cards and no time.
    engine::Debug::LogError("Level " + path + " cannot be played: " + read.Error +
                            "; laying out a full board instead");
    return PikachuLevel::Full(Row, Column);
}

void Pikachu_SpawnCard::BuildBoard() {
    // A new game starts from nothing: the last game's attempts and check stop here.
    StopAllCoroutines();
    checking_ = false;
    // A stopped attempt can no longer lower this count, and the time bar waits on it when the
    // clock runs out.
    if (auto* gm = Pikachu_GameManager::Instance()) gm->PairsLeaving = 0;
    // Inactive cards are already back in the pool and must not be returned twice.
    for (Pikachu_MainCard* card : CardList)
        if (card && card->gameObject()->ActiveSelf()) framework::PoolingSystem::Despawn(card->gameObject());
    TotalCard = 0;
    ClearTable();
    ClickCount = 0;
    Card_1 = Card_2 = nullptr;

    auto* session = framework::GameManager::Instance();
    ArraySpawn = LoadLevel(session ? session->GetCurrentLevelForSinglePlayerGame() : 1);

    CardList.clear();
    const int pictures = static_cast<int>(ImageIcon.size());
    for (int i = 0; i < Column && i < static_cast<int>(ArraySpawn.BoardData.size()); ++i) {
        const auto& row = ArraySpawn.BoardData[static_cast<size_t>(i)];
        // Row is the number of cells across, so it bounds the inner loop. A mask smaller than the
        // board leaves the remaining cells without cards.
        for (int j = 0; j < Row && j < static_cast<int>(row.size()); ++j) {
            if (!row[static_cast<size_t>(j)]) continue;
            auto* card = framework::PoolingSystem::Spawn<Pikachu_MainCard>(CardPrefab);
            if (!card) continue;
            card->transform()->SetParent(transform(), false);
            card->transform()->SetLocalScale({1, 1, 1});
            card->transform()->SetLocalPosition(
                {WidthCard * (static_cast<float>(Row) / 2 - 0.5f - static_cast<float>(j)),
                 HeightCard * (static_cast<float>(Column) / 2 - 0.5f - static_cast<float>(i)), 0});
            // Cells count from 1 and run against the loop indices. With Row 8 and a card width of
            // 100, j = 0 stands at x = 350 in cell 8, and j = 7 at x = -350 in cell 1.
            card->TableNumber = {Row - j, Column - i};
            card->ResetCard();
            CardList.push_back(card);
            // Pictures come in consecutive pairs: a new one for an even count, the last
            // one again for an odd count.
            if (CardIndex % 2 == 0) RandomNumberIcon = pictures > 0 ? engine::Random::Range(0, pictures) : 0;
            card->SetPicture(RandomNumberIcon,
                             pictures > 0 ? ImageIcon[static_cast<size_t>(RandomNumberIcon)] : nullptr);
            ++CardIndex;
        }
    }
    const int placed = static_cast<int>(CardList.size());
    if (auto* gm = Pikachu_GameManager::Instance()) {
        gm->RemainCardQty = placed;
        // The time bar computes its total from these numbers one frame after the new-game event,
        // so they have to be sent before then.
        gm->OnSetTimeLine.Raise(placed, Row, Column);
    }
    // The loop gave the cards their cells but left Table cleared. This pass also writes each
    // card's id into it, so it has to come before the first check.
    Shuffle();
    checking_ = true;
    StartCoroutine(CheckTableEveryFrame());
    TotalCard = placed;
}

void Pikachu_SpawnCard::Shuffle() {
    const int n = static_cast<int>(CardList.size());
    for (int k = 0; k < n; ++k) {
        // Cards before k are settled; m may equal k, which leaves a card in place. The last step
        // pairs the last card with itself, yet still writes its id to Table.
        const int m = engine::Random::Range(k, n);
        Pikachu_MainCard* a = CardList[static_cast<size_t>(k)];
        Pikachu_MainCard* b = CardList[static_cast<size_t>(m)];
        // Position and TableNumber are swapped together, or a card would be drawn in one cell and
        // joined from another.
        const Vector3 pa = a->transform()->Position();
        a->transform()->SetPosition(b->transform()->Position());
        b->transform()->SetPosition(pa);
        std::swap(a->TableNumber, b->TableNumber);
        Table.Set(a->TableNumber, a->Id);
        Table.Set(b->TableNumber, b->Id);
    }
}

engine::Routine Pikachu_SpawnCard::CheckTableEveryFrame() {
    while (checking_) {
        // At most one shuffle per frame: the new layout is tested on the next pass, and shuffled
        // again if it fails too.
        if (!IsCheckTable()) Shuffle();
        co_await engine::NextFrame();
    }
}

void Pikachu_SpawnCard::OnShowMiniMenu() {
    // The cards go back to their pool themselves; the board forgets them.
    StopAllCoroutines();
    checking_ = false;
    if (auto* gm = Pikachu_GameManager::Instance()) gm->PairsLeaving = 0;
    CardList.clear();
    ClearTable();
    ClickCount = 0;
    Card_1 = Card_2 = nullptr;
}

void Pikachu_SpawnCard::OnChooseCard(int id, Vector2Int cell, Vector2 pos, Pikachu_MainCard* card) {
    if (ClickCount == 0) {
        CardID_1 = id;
        Point_1 = cell;
        Pos_1 = pos;
        Card_1 = card;
        ClickCount = 1;
        return;
    }
    CardID_2 = id;
    Point_2 = cell;
    Pos_2 = pos;
    Card_2 = card;
    // Cleared before the attempt is decided, so the next tap opens a new pair. The attempt carries
    // its own copy of the ids and cards, which later taps cannot overwrite.
    ClickCount = 0;
    StartCoroutine(CheckAttempt({CardID_1, CardID_2, Card_1, Card_2}));
}

engine::Routine Pikachu_SpawnCard::CheckAttempt(Attempt a) {
    co_await engine::NextFrame();
    // The cells are read from the cards now: a shuffle since the first choice may have
    // moved them.
    const Vector2Int c1 = a.Card1->TableNumber, c2 = a.Card2->TableNumber;
    // Tapping one card twice fails here and merely clears its highlight. The removing flags catch
    // a card tapped again before its first attempt was decided.
    const Pikachu_Join how =
        a.Id1 == a.Id2 && a.Card1 != a.Card2 && !a.Card1->IsRemoving && !a.Card2->IsRemoving
            ? Join(c1, c2)
            : Pikachu_Join::None;
    auto* gm = Pikachu_GameManager::Instance();
    if (how == Pikachu_Join::None) {
        a.Card1->ChooseFalse();
        a.Card2->ChooseFalse();
        if (gm) gm->OnChooseFalse.Raise();
        PlaySound(DontEatCardSound);
        co_return;
    }
    // The pair is committed from here: the flag blocks further taps, and PairsLeaving holds back
    // the time bar's verdict until the cards are gone.
    a.Card1->IsRemoving = a.Card2->IsRemoving = true;
    if (gm) ++gm->PairsLeaving;
    const Vector3 w1 = a.Card1->transform()->Position(), w2 = a.Card2->transform()->Position();
    BuildPointList({w1.x, w1.y}, {w2.x, w2.y}, how);
    if (gm) gm->OnDrawLine.Raise(PointList);

    co_await engine::Wait(0.2f);
    if (gm) gm->OnDespawnCard.Raise();
    // Read again because a shuffle during the wait may have moved the cards, and before the
    // despawn because the bursts appear a frame later.
    const Vector3 at1 = a.Card1->transform()->Position(), at2 = a.Card2->transform()->Position();
    framework::PoolingSystem::Despawn(a.Card1->gameObject());
    framework::PoolingSystem::Despawn(a.Card2->gameObject());
    PlaySound(EatCardSound);

    co_await engine::NextFrame();
    ShowBurst(at1);
    ShowBurst(at2);
    // Until now Table still held both ids, so the cells counted as occupied. -1 cannot clash with
    // a card, whose id is a picture index from 0 up.
    Table.Set(a.Card1->TableNumber, -1);
    Table.Set(a.Card2->TableNumber, -1);
    std::erase(CardList, a.Card1);
    std::erase(CardList, a.Card2);
    if (gm) {
        gm->PairsLeaving = std::max(0, gm->PairsLeaving - 1);
        gm->SetScore(TotalCard);
        gm->RemainCardQty = static_cast<int>(CardList.size());
    }
}

void Pikachu_SpawnCard::BuildPointList(Vector2 a, Vector2 b, Pikachu_Join how) {
    PointList.clear();
    PointList.push_back(a);
    if (how == Pikachu_Join::OneTurn) {
        PointList.push_back(CellWorldPoint(Point_3));
    } else if (how == Pikachu_Join::TwoTurns) {
        // Two turns give four points in the order a, Point_4, Point_3, b; swapping the corners
        // would draw a crossed line.
        PointList.push_back(CellWorldPoint(Point_4));
        PointList.push_back(CellWorldPoint(Point_3));
    }
    PointList.push_back(b);
}

// Has to match the layout in BuildBoard: with Row 8 and a width of 100, cell 8 gives 100 * (8 - 4
// - 0.5) = 350.
Vector2 Pikachu_SpawnCard::CellWorldPoint(Vector2Int cell) const {
    // The cell's place on the board, as the cards are laid out, taken to the world.
    const Vector3 local{WidthCard * (static_cast<float>(cell.x) - static_cast<float>(Row) / 2 - 0.5f),
                        HeightCard * (static_cast<float>(cell.y) - static_cast<float>(Column) / 2 - 0.5f), 0};
    const Vector3 w = transform()->TransformPoint(local);
    return {w.x, w.y};
}

void Pikachu_SpawnCard::OnShowHint() {
    auto* gm = Pikachu_GameManager::Instance();
    if (!gm) return;
    // Each raise reaches the listening cards, which compare the cell with their own, so two raises
    // are needed to mark a pair.
    gm->OnShowHintedCard.Raise(FirstGridPos);
    gm->OnShowHintedCard.Raise(SecondGridPos);
}

void Pikachu_SpawnCard::ShowBurst(Vector3 worldPos) {
    if (!Effect) return;
    engine::SceneMaker s;
    engine::Ui burst = s.Image(transform(), "Effect", Effect, Effect->Size());
    burst.Raycast(false);
    burst.Go()->transform()->SetPosition(worldPos);
    burst.Go()->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* image = burst.Get<engine::Image>();
    image->SetNativeSize();
    engine::GameObject* go = burst.Go();
    engine::Tween::Fade(image, 0, 0.5f).OnComplete([go] { engine::Destroy(go); });
}

void Pikachu_SpawnCard::PlaySound(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip);
}

}  // namespace games
