#pragma once
// One picture card of the tile-pair board (pooled): tapped to choose it, highlighted while
// chosen, blinking green when the hint points at it.
#include "engine/audio.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "framework/game_config.h"

namespace games {

class Pikachu_MainCard : public engine::Component {
  public:
    engine::Button* Button = nullptr;
    engine::Image* BackgroundImage = nullptr;
    engine::GameObject* HighLightButton = nullptr;  // shown while the card is chosen
    engine::Image* ImageIcon = nullptr;
    int Id = 0;
    engine::Vector2Int TableNumber;
    bool IsChoose = false;
    bool IsGameOver = false;
    engine::AudioClip* ChooseCardSound = nullptr;
    // The card is on its way out with a found pair: a tap on it chooses nothing, so it
    // can never be removed (and scored) a second time.
    bool IsRemoving = false;

    void Start() override;
    void OnClick();
    // The attempt it was part of failed.
    void ChooseFalse();
    // Back to its first look: not chosen, white, no blink.
    void ResetCard();
    void SetPicture(int id, const engine::SpritePtr& picture);

  private:
    void OnShowHintedCard(engine::Vector2Int cell);
    void OnNewGame();
    engine::Routine ResetNextFrame();
    void OnGameOver(framework::SinglePlayerWinEnum);
    void OnShowMiniMenu();
    engine::Subscriptions subs_;
};

}  // namespace games
