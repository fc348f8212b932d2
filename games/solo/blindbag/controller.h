#pragma once
// The bag game's controller: its event hub, the round's state flags and the stored
// progress of the scene's theme (coins, collected pieces, the styles waiting to be shown,
// the two new-player flags).
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "games/solo/blindbag/config.h"

namespace games {

// An event that is raised only when something listens.
template <class... Args>
class BlindBag_Event : public engine::Event<Args...> {
  public:
    void Raise(Args... args) {
        if (this->HasListeners()) engine::Event<Args...>::Raise(args...);
    }
    void operator()(Args... args) { Raise(args...); }
};

// The first controller of a scene is the instance; a destroyed one counts as absent.
class BlindBag_GameController : public engine::FirstSingleton<BlindBag_GameController> {
  public:
    BlindBag_ToyStyle SpecialStyle = BlindBag_ToyStyle::None;
    std::vector<BlindBag_ToyStyle> NewCollections;
    int NewUserScriptIndex = 0;
    bool IsTimeToSpecialSpawnMark = false;
    bool IsReadyToStart = false;
    bool IsOnGame = false;

    BlindBag_Event<bool> OnTryContinueProcess;
    BlindBag_Event<> OnStartGame;
    BlindBag_Event<> OnEndGame;
    BlindBag_Event<BlindBag_ToyStyle> OnChooseSpecial;
    BlindBag_Event<int> OnInitRemainedBags;
    BlindBag_Event<int> OnAddNewBags;
    BlindBag_Event<> OnUseBags;
    BlindBag_Event<int> OnCollectToyInGame;
    BlindBag_Event<BlindBag_RewardType> OnGetReward;
    BlindBag_Event<std::function<void()>> OnRollingCollection;
    BlindBag_Event<> OnOpenCollectionPopup;
    BlindBag_Event<BlindBag_ToyStyle, bool> OpenShowroom;
    BlindBag_Event<> OnAskBuyMoreEndGame;
    BlindBag_Event<int, int> OnSHowPopupEndGame;
    BlindBag_Event<> OnOpenWishingPopup;
    BlindBag_Event<> OnCloseEndPopup;
    BlindBag_Event<> OnUpdateNotiAndCurrency;
    BlindBag_Event<> OnUpdateCollections;

    void Start() override { StartCoroutine(StartRoutine()); }
    engine::Routine StartRoutine();

    void StartGame();
    void EndGame();

    int GetCollectionCount(BlindBag_ToyStyle style);
    void OnCollectNewSpecial(BlindBag_ToyStyle style);
    void AddNewCollection(BlindBag_ToyStyle style);
    void SaveNewCollections();
    void LoadNewCollections();
    BlindBag_ToyStyle GetNewCollectionToShow();

    int GetMoneyCount();
    void AddMoney(int count);
    bool OnBuyCollection(int cost);
    std::string GetMoneyString();

    bool IsNewUser();
    void SetToOldUser();
    bool IsNewUserotGetCollection();
    void SetNewUserGotCollection();
    BlindBag_ToyStyle GetNextScriptStyle();

    // The theme of the scene's catalogue (Zodiac when there is none).
    BlindBag_Theme Theme() const;
    std::string Key(const std::string& prefix) const { return prefix + ThemeName(Theme()); }

  private:
    BlindBag_CollectionData LoadCollection();
    std::string reportedBadCollection_;
};

}  // namespace games
