/*
 * Writes the score and the stored best, and keeps a row of pictures in step with the board's queue
 * of coming fruits. Both components react to signals: points arrive through OnIncreaseScore, which
 * adds them to the manager's Score, and the row is either rebuilt for a new game or moved on by
 * one. The pictures come from the pool and a delayed routine adds the last one, so emptying the
 * row has to stop that routine too.
 */
#include "games/solo/fruitmerge/displays.h"

#include "engine/ease.h"
#include "engine/settings.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "games/solo/fruitmerge/board.h"

namespace games {

// ---- the score --------------------------------------------------------------------------

std::string FruitMerge_ScoreDisplay::HighScoreKey() {
    return "FruitMerge_HighSore_SinglePlayer_" +
           framework::ToString(framework::GameConfig::BotLevel());
}

void FruitMerge_ScoreDisplay::Start() {
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnStartCountdown, this, &FruitMerge_ScoreDisplay::OnStartCountdown);
        // After the board, which sets a new game's score to 0.
        subs_.Add(hub->OnNewGame, this, &FruitMerge_ScoreDisplay::OnReSetScore);
    }
    if (auto* gm = FruitMerge_GameManager::Instance()) {
        subs_.Add(gm->OnIncreaseScore, this, &FruitMerge_ScoreDisplay::OnIncreaseScore);
        subs_.Add(gm->OnReSetScore, this, &FruitMerge_ScoreDisplay::OnReSetScore);
    }
    // Called directly as well, so the texts are filled without waiting for a countdown.
    OnStartCountdown();
}

void FruitMerge_ScoreDisplay::OnStartCountdown() {
    if (ModeText) ModeText->SetText(framework::ToString(framework::GameConfig::BotLevel()));
    ShowScore();
    if (HightText) HightText->SetText(std::to_string(engine::Settings::GetInt(HighScoreKey(), 0)));
}

void FruitMerge_ScoreDisplay::OnIncreaseScore(int points) {
    FruitMerge_GameManager* gm = FruitMerge_GameManager::Instance();
    if (!gm) return;
    gm->Score += points;
    ShowScore();
    // Stored at once, so the best survives a game that is never finished.
    const std::string key = HighScoreKey();
    // Equal counts as reaching the best. With 40 stored and a score of 35, 3 points leave the best
    // alone at 38, and 4 more show and store 42.
    if (gm->Score >= engine::Settings::GetInt(key, 0)) {
        if (HightText) HightText->SetText(std::to_string(gm->Score));
        engine::Settings::SetInt(key, gm->Score);
    }
}

void FruitMerge_ScoreDisplay::OnReSetScore() {
    ShowScore();
}

void FruitMerge_ScoreDisplay::ShowScore() {
    FruitMerge_GameManager* gm = FruitMerge_GameManager::Instance();
    if (ScoreText && gm) ScoreText->SetText(std::to_string(gm->Score));
}

// ---- the next fruits --------------------------------------------------------------------

void FruitMerge_NextDisplay::Start() {
    if (auto* gm = FruitMerge_GameManager::Instance()) {
        subs_.Add(gm->OnSetNextDisplay, this, &FruitMerge_NextDisplay::OnSetNextDisplay);
        subs_.Add(gm->OnSetNextDisplayNewGame, this,
                  &FruitMerge_NextDisplay::OnSetNextDisplayNewGame);
        subs_.Add(gm->OnRestartGame, this, &FruitMerge_NextDisplay::OnRestartGame);
    }
}

void FruitMerge_NextDisplay::Empty() {
    // Stopped first, or a waiting AddLast would put a picture into the emptied row. The slides are
    // killed before the despawn so that they do not go on moving pooled pictures.
    StopAllCoroutines();
    for (engine::Image* bubble : BubbleNextList) {
        engine::Tween::Kill(bubble->transform());
        framework::PoolingSystem::Despawn(bubble->gameObject());
    }
    BubbleNextList.clear();
}

// The caller keeps index inside ExponentNextList, which is read unchecked; only a missing place
// has a fallback, local x 0.
engine::Image* FruitMerge_NextDisplay::AddBubble(FruitMerge_GameController* board, int index) {
    engine::GameObject* go = framework::PoolingSystem::Spawn(BubbleNextPrefabs);
    if (!go || !board) return nullptr;
    go->transform()->SetParent(transform(), false);
    // A picture can come back from the pool with the zero scale OnSetNextDisplay left on it.
    go->transform()->SetLocalScale({1, 1, 1});
    const float x = index < static_cast<int>(BubblePosXList.size())
                        ? BubblePosXList[static_cast<size_t>(index)]
                        : 0;
    go->transform()->SetLocalPosition({x, 0, 0});
    auto* image = go->GetComponent<engine::Image>();
    if (image) {
        const int tier = board->ExponentNextList[static_cast<size_t>(index)];
        image->SetSprite(FruitMerge_GameController::ByTier(board->FruitSpriteList, tier));
        BubbleNextList.push_back(image);
    }
    return image;
}

void FruitMerge_NextDisplay::OnSetNextDisplayNewGame(FruitMerge_GameController* board) {
    Empty();
    if (!board) return;
    for (int i = 0; i < static_cast<int>(board->ExponentNextList.size()); ++i) AddBubble(board, i);
}

// A row of two or fewer, as while the third picture is awaited, is left alone. Otherwise the front
// picture goes, and those at places 1 and 2 slide to places 0 and 1.
void FruitMerge_NextDisplay::OnSetNextDisplay(FruitMerge_GameController* board) {
    if (BubbleNextList.size() <= 2 || !board) return;
    engine::Image* first = BubbleNextList.front();
    first->transform()->SetLocalScale({0, 0, 1});
    engine::Tween::Kill(first->transform());
    framework::PoolingSystem::Despawn(first->gameObject());
    BubbleNextList.erase(BubbleNextList.begin());
    for (size_t i = 0; i < BubbleNextList.size() && i < BubblePosXList.size(); ++i)
        engine::Tween::LocalMoveX(BubbleNextList[i]->transform(), BubblePosXList[i], kSlideSeconds);
    StartCoroutine(AddLast(board));
}

engine::Routine FruitMerge_NextDisplay::AddLast(FruitMerge_GameController* board) {
    co_await engine::Wait(kSlideSeconds);
    // The queue is read after the wait, so the new picture shows its third entry as it stands by
    // then.
    if (board->ExponentNextList.size() >= 3) AddBubble(board, 2);
}

}  // namespace games
