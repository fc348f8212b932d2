#pragma once
// The TickTock series' level list: picture cards of the series' templates, two to a row,
// opened from the menu's LEVELS button in place of the menu. A card starts its template
// through the series' loader; BACK returns to the menu.
#include <string>
#include <vector>

#include "challenges/frame/series_scene.h"
#include "engine/event.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace challenges {

struct TickTockMiniGameItem {
    int Index = 0;
    std::string GameName;
    engine::SpritePtr GameSplashSprite;
};

class TickTockGameListCellView_Element : public engine::Component {
  public:
    engine::Image* GameSplash = nullptr;
    engine::Button* SelfButton = nullptr;
    engine::GameObject* Unavailable = nullptr;  // over a card whose template is not there
    int GameLevel = 0;                          // the template number the card starts

    void Awake() override;
    void SetData(const TickTockMiniGameItem& item);
    void PlayGame();
    void OpenMiniGame();
    void DisableButton();

  private:
    bool disabled_ = false;
    engine::Subscriptions subs_;
};

class TickTockGameListCellView : public engine::ListCellView {
  public:
    std::vector<TickTockGameListCellView_Element*> GameListCellView_Elements;  // left, right
    // The right card is hidden when there is no second item.
    void SetData(const TickTockMiniGameItem& first, const TickTockMiniGameItem* second);
};

class TickTockGameListScrollerController : public engine::Component, public engine::ListDataSource {
  public:
    static constexpr float kRowHeight = 600;

    std::vector<TickTockMiniGameItem> Data;                   // entry i stands for template i + 1
    std::vector<std::vector<TickTockMiniGameItem>> FillData;  // rows of one or two
    engine::RecyclingListView* ListMemberScroller = nullptr;
    engine::Prefab RowTemplate;  // one TickTockGameListCellView
    engine::GameObject* ListContainer = nullptr;
    engine::Button* BackButton = nullptr;

    void Start() override;
    void ShowItemList();
    void HideItemList();
    void BackToMiniMenu();

    int GetNumberOfCells(engine::RecyclingListView& view) override;
    float GetCellViewSize(engine::RecyclingListView& view, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& view, int dataIndex,
                                      int cellIndex) override;

  private:
    engine::Subscriptions subs_;
};

class TickTockChallenge_GameListButton : public engine::Component {
  public:
    engine::Button* SelfButton = nullptr;
    void Start() override;
    void ShowMinGameList();
};

// The list's objects over the series scene (its container hidden) and the menu's button.
TickTockGameListScrollerController* BuildTickTockLevelList(SeriesScene& scene);
// The cards' entries: one per template number 1 to 12, with its name and picture.
std::vector<TickTockMiniGameItem> TickTockLevelCards();

}  // namespace challenges
