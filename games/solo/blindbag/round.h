/*
 * Declares a component that keeps the state of a round in a few counters and flags and in the bags
 * held by the cells, with no separate state variable. Event handlers change the counters and
 * flags, while SpawnBags, OnOneBagOpen, CheckConditionReward and ScoreCells form the loop that
 * reads them. The line tables and the priority list are the rules of that loop, and their order
 * decides which reward is taken.
 */
#pragma once
// A round on the board of ten cells: bags dealt from the round's stock, opened under the
// finger, the wished-style bonus, the search for rewards in order of priority with their
// scoring and bags, the refill, the offer of more bags when the stock runs out, and the
// end with the leftovers scored and the round's toys paid out.
#include <functional>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "games/solo/blindbag/config.h"
#include "games/solo/blindbag/pieces.h"

namespace games {

// The texts, images, buttons and the hand may be null, and then just their part is skipped. The
// entries of BagCells may not, and without BagPrefab nothing is dealt.
class BlindBag_RoundController : public engine::Component {
  public:
    // A cell's place in this list is its number in the line tables below, so reordering the cells
    // changes which of them form a line.
    std::vector<BlindBag_BagCell*> BagCells;
    engine::Prefab BagPrefab;
    engine::Transform* BlindBigBox = nullptr;
    engine::Text* NumberOfToy = nullptr;
    engine::Text* TextNoti = nullptr;
    engine::Image* BoardGlow = nullptr;
    engine::Button* StartBtn = nullptr;
    engine::Text* StartTxt = nullptr;
    engine::SpritePtr StartBtnNormalSprite, StartBtnLockSprite;
    engine::Button* GetMoreBag = nullptr;
    engine::SpritePtr GetMoreBagNormalSprite, GetMoreBagLockSprite;
    engine::Text* NumberOfBuyMoreBags = nullptr;
    engine::Button* OpenCollection = nullptr;
    engine::Text* AmountOfMoney = nullptr;
    engine::GameObject* NotiNewCollection = nullptr;
    engine::Transform* Hand = nullptr;
    engine::AudioClip* SpawnBagSound = nullptr;
    engine::AudioClip* CollectSound = nullptr;
    engine::AudioClip* FavoriteAppearSound = nullptr;
    engine::AudioClip* FivePairSound = nullptr;
    engine::AudioClip* TenUniqueSound = nullptr;
    engine::AudioClip* LineSound = nullptr;
    engine::AudioClip* MatchSound = nullptr;

    // Bags not yet dealt, not counting those on the board; OnInitRemainedBags replaces the
    // starting value.
    int RemainedBagCount = 40;
    int ToyCollected = 0;
    int CollectionCollected = 0;
    bool CanClickStartBtn = false;
    bool IsRefuseToBuyMore = false;
    BlindBag_ToyStyle LastSpawn = BlindBag_ToyStyle::Rat;
    // True while a newly opened board still owes its one-second pause before the reward search.
    bool IsDelay = true;
    engine::Vector2 StartDeltaSizeGlow;

    // Cells 0 to 8 form three rows of three, and cell 9 extends each of the rows, as in {1, 2, 9}
    // and {4, 5, 9}.
    const std::vector<std::vector<int>> _3_Pairs = {
        {0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {1, 2, 9}, {4, 5, 9}, {7, 8, 9}, {0, 3, 6},
        {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {1, 5, 9}, {2, 4, 6}, {9, 5, 7}};
    const std::vector<std::vector<int>> _4_Pairs = {{0, 1, 2, 9}, {3, 4, 5, 9}, {6, 7, 8, 9}};
    // FullNotClear has to stay last: with no stock it accepts any bags left on the board and would
    // hide a pair. FourLiner comes before ThreeLiner because each line of four contains a line of
    // three.
    const std::vector<BlindBag_RewardType> PriorityCheck = {
        BlindBag_RewardType::FullClear,  BlindBag_RewardType::FivePair,
        BlindBag_RewardType::TenUnique,  BlindBag_RewardType::FourLiner,
        BlindBag_RewardType::ThreeLiner, BlindBag_RewardType::OnePair,
        BlindBag_RewardType::FullNotClear};

    void Start() override;

    void SetupSpecialToy(BlindBag_ToyStyle style);
    void SetupInitBagsCount(int count);
    void OnAddBags(int count);
    void OnStartClick();
    void OnStartGame();
    void SpawnBags();
    void OnOneBagOpen();
    std::vector<BlindBag_BagCell*> CheckConditionReward(BlindBag_RewardType type);
    void ScoreCells(const std::vector<BlindBag_BagCell*>& cells, bool respectively,
                    std::function<void()> completion);
    void AddRangeToy(int number);
    void UpdateNumberOfToy();
    void OnNoti(BlindBag_RewardType type);
    void TryContinueProcess(bool IsBuyMore);
    void OnUpdateNotiAndCurrency();
    void GetMoreBagOnClick();
    void OnRewardGetMoreBag(framework::AdEvent result);
    void OnOpenCollection();
    void OnOpenWishingPopup();
    void OnCanStart();
    void OnEndGame();
    void OnCloseEndGamePopup();

  private:
    void ResetToyCounter();
    void WarmPools();
    void SwingHand();
    void ShrinkHand();
    void SetStartLocked(bool locked);
    void SetGetMoreLocked(bool locked);
    void LightBoardGlow();
    bool HoldsToy(const BlindBag_BagCell* cell) const;
    BlindBag_ToyStyle StyleAt(int i) const;
    engine::Subscriptions subs_;
    std::vector<BlindBag_BagCell*> set_;  // reused by each reward search
};

}  // namespace games
