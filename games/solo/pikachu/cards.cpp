/*
 * Turns taps into OnChooseCard events and shows the state the board gives back. A tap highlights
 * the card before the event goes out; the board later calls ChooseFalse, or sets IsRemoving and
 * returns the card to its pool. Because cards are reused, ResetCard has to clear what the previous
 * game left behind.
 */
#include "games/solo/pikachu/cards.h"

#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/solo/pikachu/game_manager.h"

namespace games {

using engine::Color;

void Pikachu_MainCard::Start() {
    // A pooled card hears these while it waits in its pool too; each handler checks.
    if (Button) subs_.Add(Button->OnClick, this, &Pikachu_MainCard::OnClick);
    if (auto* gm = Pikachu_GameManager::Instance())
        subs_.Add(gm->OnShowHintedCard, this, &Pikachu_MainCard::OnShowHintedCard);
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnNewGame, this, &Pikachu_MainCard::OnNewGame);
        subs_.Add(hub->OnGameOver_SinglePlayer, this, &Pikachu_MainCard::OnGameOver);
        subs_.Add(hub->OnShowMiniMenu, this, &Pikachu_MainCard::OnShowMiniMenu);
    }
}

void Pikachu_MainCard::OnClick() {
    // IsGameOver stays set until ResetCard, so cards left on the board after the end ignore taps.
    if (IsGameOver || IsRemoving) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(ChooseCardSound);
    if (HighLightButton) HighLightButton->SetActive(true);
    IsChoose = true;
    if (auto* gm = Pikachu_GameManager::Instance()) {
        const engine::Vector3 p = transform()->Position();
        gm->OnChooseCard.Raise(Id, TableNumber, {p.x, p.y}, this);
    }
    if (BackgroundImage) {
        // Ends a hint blink, which would otherwise keep writing its own colour over the white.
        engine::Tween::Kill(BackgroundImage);
        BackgroundImage->SetColor(Color::white());
    }
}

void Pikachu_MainCard::ChooseFalse() {
    if (HighLightButton) HighLightButton->SetActive(false);
    IsChoose = false;
}

void Pikachu_MainCard::ResetCard() {
    ChooseFalse();
    if (BackgroundImage) {
        engine::Tween::Kill(BackgroundImage);
        BackgroundImage->SetColor(Color::white());
    }
    IsGameOver = false;
    IsRemoving = false;
}

// The id is stored even when there is no image to show it, since matching compares ids alone.
void Pikachu_MainCard::SetPicture(int id, const engine::SpritePtr& picture) {
    Id = id;
    if (!ImageIcon) return;
    ImageIcon->SetSprite(picture);
    ImageIcon->SetNativeSize();
}

void Pikachu_MainCard::OnShowHintedCard(engine::Vector2Int cell) {
    // TableNumber changes with every shuffle, so the hint finds whichever card stands in the cell
    // now.
    if (cell != TableNumber || !gameObject()->ActiveInHierarchy() || !BackgroundImage) return;
    // Eleven legs there and back: it ends green and stays so until tapped.
    engine::Tween::Kill(BackgroundImage);
    // Eleven legs of 0.25 seconds last 2.75 seconds; an even count would end on the starting
    // colour.
    engine::Tween::ToColor(BackgroundImage, Color(0, 1, 0, 1), 0.25f)
        .SetLoops(11, engine::LoopType::Yoyo)
        .SetTarget(BackgroundImage);
}

void Pikachu_MainCard::OnNewGame() {
    // Pooled cards are skipped because BuildBoard resets a card whenever it spawns one.
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(ResetNextFrame());
}

engine::Routine Pikachu_MainCard::ResetNextFrame() {
    co_await engine::NextFrame();
    ResetCard();
}

void Pikachu_MainCard::OnGameOver(framework::SinglePlayerWinEnum) {
    IsGameOver = true;
}

void Pikachu_MainCard::OnShowMiniMenu() {
    // Cards already in the pool hear this event too and must not be returned a second time.
    if (gameObject()->ActiveSelf()) framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
