#pragma once
// The home screen's list of games, two to a row, on the recycling list view. It
// follows the selected tab and the search text, keeps favourites on top, shows the
// new, premium and lock marks and remembers its scroll position while a game is
// played. Tapping an entry opens its game; the satisfying list's later levels open
// one by one after a rewarded video.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "framework/ads_manager.h"
#include "framework/game_config.h"

namespace shell {

using GameListEntry = std::shared_ptr<framework::GameListItemData>;

// The stored played mark of an entry: the game key it is opened under ("Satisgame_" in
// front for the satisfying list), so the new mark reads the key that opening writes.
std::string PlayedMarkKey(const std::string& gameName, bool satisgameList);

class GameListCellView;

class GameListScrollerController : public engine::Component, public engine::ListDataSource {
  public:
    std::vector<GameListEntry> Data;
    std::vector<std::vector<GameListEntry>> FillData;
    // The current source list (GameManager's GameList or SatisgameList).
    const std::vector<framework::GameListItemData>* GameList = nullptr;
    engine::RecyclingListView* ListMemberScroller = nullptr;
    engine::Prefab ItemCellViewPrefab;      // one row: a GameListCellView
    engine::Text* EmptyListText = nullptr;  // shown, and worded, when no entry is listed
    static constexpr float kCellViewSize = 600;

    void Start() override;

    void LoadItemList(bool reloadDataAfterFillData);
    void FilterGameByName(std::string filterString);
    void FilterGame();
    void SetFavourite(int rowIndex, int dataIndex, int elementIndex, bool isFavourite);
    void CachePositionForScroll();
    bool ShowsSatisgameList() const;
    // The favourite hint was first shown during this visit of the home screen: it stays
    // for the visit, not only until the next rebuild.
    bool FavouriteGuideShownHere = false;

    int GetNumberOfCells(engine::RecyclingListView& view) override;
    float GetCellViewSize(engine::RecyclingListView& view, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& view, int dataIndex,
                                      int cellIndex) override;

  private:
    void SortData();
    void FillRows();
    void ReloadView();
    engine::Routine EndRestoreWindow();
    bool restoreScroll_ = false;
    engine::Subscriptions subs_;
};

class GameListCellView_Element;

class GameListCellView : public engine::ListCellView {
  public:
    std::vector<GameListCellView_Element*> GameListCellView_Elements;
    void SetData(const GameListEntry& first, const GameListEntry& second,
                 GameListScrollerController* list, int rowIndex);
};

class GameListCellView_Element : public engine::Component {
  public:
    engine::Text* GameDisplayText = nullptr;
    engine::Image* GameSplash = nullptr;
    engine::Button* FavouriteButton = nullptr;
    engine::SpritePtr FavouriteOnSprite, FavouriteOffSprite;
    engine::Button* SelfButton = nullptr;
    engine::AudioClip* ButtonSound = nullptr;
    engine::GameObject* NewTitle = nullptr;
    engine::GameObject* PremiumIndicator = nullptr;
    engine::GameObject* FavouriteGuide = nullptr;
    engine::GameObject* LockObject = nullptr;

    std::string SceneName;
    bool IsFavourited = false;
    shell::GameListScrollerController* GameListScrollerController = nullptr;
    int RowIndex = 0, ElementIndex = 0, DataIndex = 0;
    framework::GameType GameType = framework::GameType::TwoPlayer;
    GameListEntry ItemData;

    void Awake() override;

    void SetData(const GameListEntry& entry, shell::GameListScrollerController* list, int rowIndex,
                 int elementIndex);
    void ClickCell();
    void PlayGame();
    void CacheMiniGameState();
    void OpenMiniGame();
    void DisableButton();
    void SwitchFavourite();
    // The unlock video's answer for `entry` (the cell may show another entry by then).
    void OnRewardCallback(framework::AdEvent result, GameListEntry entry, bool satisgameTab);

  private:
    void PlayButtonSound();
    engine::Subscriptions subs_;
};

}  // namespace shell
