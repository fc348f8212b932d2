/*
 * Four components that listen to the game controller's events from Start on and keep hardly any
 * lasting state themselves: piece counts and money are asked from the controller whenever they are
 * needed. The public pointers are set from outside and have to be in place before Start, which
 * subscribes to the buttons it finds there. Only the book holds direct links to another of these
 * types, its cells; the rest meet through events such as OpenShowroom.
 */
#pragma once
// The lasting goal of the bag game: after each scored reward the roller rolls for a
// collection mark on a wished toy on the board; the showroom shows a collected piece;
// the collection book lists every style with its pieces, sells missing ones for coins
// and shows a collected one on a double tap.
#include <functional>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "games/solo/blindbag/config.h"
#include "games/solo/blindbag/pieces.h"

namespace games {

class BlindBag_CollectionRoller : public engine::Component {
  public:
    // Entries must not be null; Roll reads each one unchecked.
    std::vector<BlindBag_BagCell*> BagCells;
    engine::Prefab CollectionMarkPrefab;
    engine::Image* RollingIcon = nullptr;
    std::vector<engine::SpritePtr> Sprites;  // one per stage, 0 to 3
    engine::GameObject* Glow = nullptr;
    engine::Transform* GlowShining = nullptr;
    engine::AudioClip* SpawnMarkSound = nullptr;
    int CurrentCollected = 0;
    // Tested in this order and by the first match, so they have to rise.
    int UnlockLimit1 = 30, UnlockLimit2 = 50, UnlockLimit3 = 70;

    void Start() override;
    // The continuation may run before this returns, so callers must be ready for it.
    void Roll(std::function<void()> continuation);
    void ResetCurrentCollected(BlindBag_ToyStyle style);
    void OnCollectToyInGame(int count);

  private:
    void SetIcon(int stage);
    void Breathe();
    engine::Subscriptions subs_;
    // Filled afresh by each roll and of no meaning between rolls.
    std::vector<BlindBag_BagCell*> candidates_;
};

class BlindBag_Showroom : public engine::Component {
  public:
    engine::Button* Grey = nullptr;
    engine::Transform* PopupBody = nullptr;
    engine::Image* ToyImage = nullptr;
    engine::Image* ToyGlow = nullptr;
    engine::Image* GlowShinning = nullptr;
    engine::Transform* SpakleEffect = nullptr;
    // False while the popup is opening or closing; ClosePopup does nothing then.
    bool CanClose = false;
    // Decides what closing leads to: the round going on, or the next new piece.
    bool IsShowInGame = false;

    void Start() override;
    void OpenPopup(BlindBag_ToyStyle style, bool isShowInGame);
    void ClosePopup();

  private:
    engine::Image* GreyImage() const;
    engine::Subscriptions subs_;
};

class BlindBag_CollectionCell : public engine::Component {
  public:
    engine::Image* ToyImage = nullptr;
    engine::Image* ToyGlowImage = nullptr;
    engine::Image* Glow = nullptr;
    engine::GameObject* UnlockImage = nullptr;
    engine::Text* Count = nullptr;
    BlindBag_TapController* TapController = nullptr;
    BlindBag_ToyStyle CurrentStyle = BlindBag_ToyStyle::None;
    bool IsOn = false;
    // Far enough back that a first touch is not taken for the second of a pair.
    float TimeClick = -99;
    // Set by the book in its Start, which replaces any earlier handler.
    std::function<void(BlindBag_ToyStyle)> OnClick;

    void Start() override;
    void InitSelf(BlindBag_ToyStyle style);
    void UpdateSelf();
    void TryClick(engine::Vector2 position);
    void TryDoubleClick(engine::Vector2 position);
    void UpdateGlow(bool on);

  private:
    engine::Subscriptions subs_;
};

class BlindBag_CollectionPopup : public engine::Component {
  public:
    engine::Image* Grey = nullptr;
    engine::Transform* PopupRect = nullptr;
    engine::AudioClip* PickSound = nullptr;
    // In the order of the catalogue's styles; entries must not be null.
    std::vector<BlindBag_CollectionCell*> Cells;
    engine::Button* UnlockBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Text* CurrentMoneyTxt = nullptr;
    engine::Text* MoneyNeedTxt = nullptr;
    engine::Color ColorEnough = engine::Color::white();
    engine::Color ColorNotEnough = engine::Color::red();
    engine::SpritePtr BtnEnough, BtnNotEnough;
    // The style Unlock buys. The unlock button stays hidden until a cell is tapped, so a purchase
    // follows a choice.
    BlindBag_ToyStyle CurrentChosen = BlindBag_ToyStyle::Rat;

    void Start() override;
    void OpenPopup();
    void HidePopup();
    void UpdateCells();
    void OnOneCellChosen(BlindBag_ToyStyle style);
    void Unlock();

  private:
    void RefreshPrice();
    void ShowNextNew(bool refreshWhenNone);
    engine::Subscriptions subs_;
};

}  // namespace games
