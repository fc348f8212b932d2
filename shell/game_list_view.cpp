/*
 * Shows the home list as rows of two cards, with tabs, search, favourites and unlocking by video.
 * The controller copies a GameManager list into Data and sorts it; FillRows pairs the entries that
 * pass the tab and search filters into FillData, which the recycling list reads through the cell
 * callbacks. Cells are reused, so an element keeps the entry it was last given and its button
 * handlers work from that. A favourite press goes to the settings and the controller; a game press
 * passes online, lock and scene checks. Tab, search text and scroll position live in GameManager.
 */
#include "shell/game_list_view.h"

#include <algorithm>
#include <cctype>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/internet_checker.h"
#include "framework/sound_manager.h"
#include "shell/game_list.h"

namespace shell {

using framework::GameManager;
using framework::GameType;

namespace {
// The cast to unsigned char matters: toupper on a negative char value is undefined.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

GameType CurrentTab() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentGameType : GameType::HotGame;
}

std::string FavouriteKey(const std::string& gameName) {
    return "Favourite " + gameName;  // the name with its spaces
}
}  // namespace

// "Ping Pong" is marked under "PingPong", and "Satisfying 3" of the satisfying list under
// "Satisgame_Satisfying3". Favourite keys keep the spaces instead.
std::string PlayedMarkKey(const std::string& gameName, bool satisgameList) {
    std::string key = engine::RemoveSpaces(gameName);
    return satisgameList ? "Satisgame_" + key : key;
}

// ---- GameListScrollerController -------------------------------------------------------------

void GameListScrollerController::Start() {
    GameManager* gm = GameManager::Instance();
    if (ListMemberScroller) ListMemberScroller->SetDataSource(this, this);
    // A pointer to the manager's own list, not a copy. LoadItemList treats null as an empty list.
    GameList = gm ? &gm->GameList : nullptr;
    LoadItemList(true);
    if (gm && !gm->CurrentGameListFilter.empty()) FilterGameByName(gm->CurrentGameListFilter);
    if (auto* hub = framework::CustomEventManager::Instance()) {
        subs_.Add(hub->OnOpenMiniGame, this, &GameListScrollerController::CachePositionForScroll);
        subs_.Add(hub->OnChangeTagFilter, this, &GameListScrollerController::FilterGame);
    }
    // No banner is shown (its height is 0): the list keeps its rectangle.
    if (ListMemberScroller) {
        engine::RectTransform* rect = ListMemberScroller->gameObject()->rectTransform();
        rect->SetOffsetMin({0, rect->OffsetMin().y});
        rect->SetOffsetMax({0, rect->OffsetMax().y});
    }
    // Back where the game was opened from: now, and again after the tab's first rebuild.
    if (gm && ListMemberScroller) ListMemberScroller->SetScrollPosition(gm->CurrentGameListPos);
    restoreScroll_ = true;
    StartCoroutine(EndRestoreWindow());
}

engine::Routine GameListScrollerController::EndRestoreWindow() {
    // The tab is re-selected one frame after the scene starts; later rebuilds (a tab
    // tapped, a search typed) show the top of the list.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    restoreScroll_ = false;
}

bool GameListScrollerController::ShowsSatisgameList() const {
    GameManager* gm = GameManager::Instance();
    return gm && GameList == &gm->SatisgameList;
}

// Copies the source list into fresh shared entries and adds the two marks that live in the
// settings. Star and lock changes made on these copies do not reach GameManager's list. The
// pairing here ignores tab and search; FillRows replaces it when a filter applies. Five entries
// make rows of 2, 2 and 1.
void GameListScrollerController::LoadItemList(bool reloadDataAfterFillData) {
    Data.clear();
    bool satisgame = ShowsSatisgameList();
    if (GameList)
        for (const framework::GameListItemData& g : *GameList) {
            auto d = std::make_shared<framework::GameListItemData>();
            d->Index = g.Index;
            d->GameName = g.GameName;
            d->SceneName = g.SceneName;
            d->GameSplashSprite = g.GameSplashSprite;
            d->GameType = g.GameType;
            d->IsPremiumGame = g.IsPremiumGame;
            d->IsLocked = g.IsLocked;
            d->GameRule = g.GameRule;
            d->IsSetFavourited = engine::Settings::GetInt(FavouriteKey(g.GameName), 0) == 1;
            d->IsNewGame = engine::Settings::GetInt(PlayedMarkKey(g.GameName, satisgame), 0) == 0;
            Data.push_back(std::move(d));
        }
    SortData();
    FillData.clear();
    for (size_t i = 0; i < Data.size(); ++i) {
        if (i % 2 == 0) FillData.emplace_back();
        FillData.back().push_back(Data[i]);
    }
    if (reloadDataAfterFillData) ReloadView();
}

// Two stable passes, the less important first: by Index, then favourites to the front. The second
// keeps the Index order inside each group, so 0, 1, 2, 3 with 2 starred becomes 2, 0, 1, 3.
// Swapping the passes would undo the favourites.
void GameListScrollerController::SortData() {
    std::stable_sort(Data.begin(), Data.end(), [](const GameListEntry& a, const GameListEntry& b) {
        return a->Index < b->Index;
    });
    std::stable_sort(Data.begin(), Data.end(), [](const GameListEntry& a, const GameListEntry& b) {
        return a->IsSetFavourited && !b->IsSetFavourited;
    });
}

void GameListScrollerController::FilterGameByName(std::string filterString) {
    if (GameManager* gm = GameManager::Instance()) gm->CurrentGameListFilter = filterString;
    FilterGame();
}

// Runs when the tab changes and after a search: chooses the source list by tab, reloads it, then
// filters. Without a GameManager the rows stay as they are.
void GameListScrollerController::FilterGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->CurrentGameType == GameType::Satisgame) {
        // Level 1 is always open; level i + 1 opens with its own stored key.
        for (size_t i = 0; i < gm->SatisgameList.size(); ++i)
            gm->SatisgameList[i].IsLocked =
                i > 0 &&
                engine::Settings::GetInt(
                    Satisroom_GameConfig::GetKeyUnlockLevel(static_cast<int>(i) + 1), 0) != 1;
        GameList = &gm->SatisgameList;
    } else {
        GameList = &gm->GameList;
    }
    // The locks were written to the manager's list above, and have to be in place before this
    // copies them. False skips the reload here, since FillRows reloads once the filters are
    // applied.
    LoadItemList(false);
    FillRows();
}

void GameListScrollerController::FillRows() {
    GameManager* gm = GameManager::Instance();
    GameType tab = CurrentTab();
    std::string text = gm ? Upper(gm->CurrentGameListFilter) : std::string();
    FillData.clear();
    for (const GameListEntry& d : Data) {
        bool inTab = d->GameType == tab || tab == GameType::HotGame;
        if (!inTab) continue;
        // Both sides are upper-cased, so "ping" finds "Ping Pong" and "Pingpong New". An empty
        // search skips this test.
        if (!text.empty() && Upper(d->GameName).find(text) == std::string::npos) continue;
        // A new row is opened only when there is an entry to put in it, so no row is ever empty
        // and GetCellView can read row[0].
        if (FillData.empty() || FillData.back().size() == 2) FillData.emplace_back();
        FillData.back().push_back(d);
    }
    ReloadView();
}

void GameListScrollerController::ReloadView() {
    if (EmptyListText) {
        // An empty tab or search says so rather than showing a blank area.
        EmptyListText->gameObject()->SetActive(FillData.empty());
        GameManager* gm = GameManager::Instance();
        const bool searching = gm && !gm->CurrentGameListFilter.empty();
        EmptyListText->SetText(searching ? "No game matches your search." : "Nothing here yet.");
    }
    if (!ListMemberScroller) return;
    ListMemberScroller->ReloadData();
    // Cleared on first use, so the stored position is applied to one rebuild after Start, and not
    // at all if the two-frame window has closed.
    if (restoreScroll_) {
        restoreScroll_ = false;
        if (GameManager* gm = GameManager::Instance())
            ListMemberScroller->SetScrollPosition(gm->CurrentGameListPos);
    }
}

// Finds the entry by Index, not by its place in Data, because sorting moves entries. Just the copy
// is changed here; the element has already saved the choice. The re-sort then moves the game to or
// from the front at once.
void GameListScrollerController::SetFavourite(int, int dataIndex, int, bool isFavourite) {
    for (const GameListEntry& d : Data)
        if (d->Index == dataIndex) d->IsSetFavourited = isFavourite;
    SortData();
    FillRows();
}

void GameListScrollerController::CachePositionForScroll() {
    GameManager* gm = GameManager::Instance();
    if (gm && ListMemberScroller) gm->CurrentGameListPos = ListMemberScroller->ScrollPosition();
}

int GameListScrollerController::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(FillData.size());
}

float GameListScrollerController::GetCellViewSize(engine::RecyclingListView&, int) {
    return kCellViewSize;
}

engine::ListCellView* GameListScrollerController::GetCellView(engine::RecyclingListView& view,
                                                              int dataIndex, int) {
    auto* cell = dynamic_cast<GameListCellView*>(view.GetCellView(ItemCellViewPrefab));
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(FillData.size())) return cell;
    const auto& row = FillData[static_cast<size_t>(dataIndex)];
    cell->gameObject()->SetName("Row" +
                                std::to_string(dataIndex));  // reused cells follow their row
    cell->SetData(row[0], row.size() > 1 ? row[1] : nullptr, this, dataIndex);
    return cell;
}

// ---- GameListCellView -----------------------------------------------------------------------

void GameListCellView::SetData(const GameListEntry& first, const GameListEntry& second,
                               GameListScrollerController* list, int rowIndex) {
    if (GameListCellView_Elements.size() < 2) return;
    GameListCellView_Element* a = GameListCellView_Elements[0];
    GameListCellView_Element* b = GameListCellView_Elements[1];
    if (a && first) a->SetData(first, list, rowIndex, 0);
    if (!b) return;
    // Set on each fill, both ways: a reused cell may have had its second card hidden by the row it
    // showed before.
    b->gameObject()->SetActive(static_cast<bool>(second));
    if (second) b->SetData(second, list, rowIndex, 1);
}

// ---- GameListCellView_Element ---------------------------------------------------------------

void GameListCellView_Element::Awake() {
    // Handlers are added here, while SetData runs at each reuse; adding them there would make one
    // press act several times.
    if (SelfButton) SelfButton->OnClick.Add(this, &GameListCellView_Element::ClickCell);
    if (FavouriteButton)
        FavouriteButton->OnClick.Add(this, &GameListCellView_Element::SwitchFavourite);
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnOpenMiniGame, this, &GameListCellView_Element::DisableButton);
}

void GameListCellView_Element::SetData(const GameListEntry& entry,
                                       shell::GameListScrollerController* list, int rowIndex,
                                       int elementIndex) {
    if (!entry) return;
    // The hint points at the first entry's star while it is new, once: in the visit that
    // first shows it (rebuilds of that visit keep it).
    bool firstTime = engine::Settings::GetInt("HasShowedFavGuide", 0) == 0;
    bool showGuide = entry->Index == 0 && entry->IsNewGame &&
                     (firstTime || (list && list->FavouriteGuideShownHere));
    if (showGuide && firstTime) {
        engine::Settings::SetInt("HasShowedFavGuide", 1);
        if (list) list->FavouriteGuideShownHere = true;
    }
    if (FavouriteGuide) FavouriteGuide->SetActive(showGuide);

    GameListScrollerController = list;
    RowIndex = rowIndex;
    ElementIndex = elementIndex;
    DataIndex = entry->Index;
    SceneName = entry->SceneName;
    GameType = entry->GameType;
    // Shares the controller's entry rather than copying it, so an unlock made through it is seen
    // in Data too.
    ItemData = entry;

    if (GameDisplayText) GameDisplayText->SetText(entry->GameName);
    if (GameSplash) GameSplash->SetSprite(entry->GameSplashSprite);
    IsFavourited = entry->IsSetFavourited;
    if (FavouriteButton)
        if (auto* img = FavouriteButton->GetComponent<engine::Image>())
            img->SetSprite(IsFavourited ? FavouriteOnSprite : FavouriteOffSprite);
    if (NewTitle) NewTitle->SetActive(entry->IsNewGame);
    if (PremiumIndicator) PremiumIndicator->SetActive(entry->IsPremiumGame);
    if (LockObject) LockObject->SetActive(entry->IsLocked);
}

void GameListCellView_Element::PlayButtonSound() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(ButtonSound, 1, 1);
}

void GameListCellView_Element::ClickCell() {
    PlayGame();
}

void GameListCellView_Element::PlayGame() {
    PlayButtonSound();
    // No checker counts as offline. This comes before the lock test, so an unlocking video is not
    // offered offline either.
    framework::InternetChecker* net = framework::InternetChecker::Instance();
    if (!net || !net->IsOnline()) {
        if (auto* hub = framework::CustomEventManager::Instance())
            hub->OnShowNoInternetPopup.Raise();
        return;
    }
    if (!ItemData) return;
    bool satisgameTab = CurrentTab() == GameType::Satisgame;
    if (ItemData->IsLocked) {
        if (!satisgameTab) return;
        // The answer may come after the list was rebuilt or the cell refilled. The entry is
        // captured as a shared pointer, so the level that was pressed is unlocked, not the one
        // shown by then.
        framework::AdCallback answer = [self = engine::Ref<GameListCellView_Element>(this),
                                        entry = ItemData](framework::AdEvent result) {
            if (self) self->OnRewardCallback(result, entry, true);
        };
        if (auto* ads = framework::AdsManager::Instance())
            ads->ShowReward(std::move(answer),
                            engine::Format("Satisgame_UnlockLevel_{0}", DataIndex));
        else
            answer(framework::AdEvent::Fail);
        return;
    }
    if (!engine::SceneManager::Has(SceneName)) {
        // The satisfying levels' scene is not part of this app.
        engine::Debug::LogWarning(engine::Format(
            "'{0}' plays in the scene '{1}', which is not part of this app; staying home",
            ItemData->GameName, SceneName));
        return;
    }
    CacheMiniGameState();
    OpenMiniGame();
}

void GameListCellView_Element::CacheMiniGameState() {
    if (ItemData) framework::CacheMiniGameState(ItemData->GameName, GameType);
}

void GameListCellView_Element::OpenMiniGame() {
    // Levels count from 1 and DataIndex from 0, so DataIndex 2 is level 3. The level is set before
    // the scene is opened.
    if (CurrentTab() == GameType::Satisgame)
        framework::GameConfig::SetCurrentMiniGameLevel(DataIndex + 1);
    framework::OpenMiniGame(SceneName);
}

// Runs on the open event in each element that subscribed, so a second press cannot open another
// game on top.
void GameListCellView_Element::DisableButton() {
    if (SelfButton) SelfButton->Interactable = false;
}

void GameListCellView_Element::SwitchFavourite() {
    if (!ItemData) return;
    engine::Debug::Log("SWITCH FAVOURITE");
    IsFavourited = !IsFavourited;
    if (FavouriteButton)
        if (auto* img = FavouriteButton->GetComponent<engine::Image>())
            img->SetSprite(IsFavourited ? FavouriteOnSprite : FavouriteOffSprite);
    // Saved before the controller is told: its rebuild may refill this cell with another entry,
    // after which ItemData names a different game.
    engine::Settings::SetInt(FavouriteKey(ItemData->GameName), IsFavourited ? 1 : 0);
    if (GameListScrollerController)
        GameListScrollerController->SetFavourite(0, DataIndex, 0, IsFavourited);
    PlayButtonSound();
}

// Any result but Success leaves the level locked. On success the shared entry opens at once, and
// the stored key keeps it open when FilterGame next works out the locks; the entry with Index 1
// stores the key of level 2.
void GameListCellView_Element::OnRewardCallback(framework::AdEvent result, GameListEntry entry,
                                                bool satisgameTab) {
    if (result != framework::AdEvent::Success || !entry) return;
    entry->IsLocked = false;
    if (satisgameTab)
        engine::Settings::SetInt(Satisroom_GameConfig::GetKeyUnlockLevel(entry->Index + 1), 1);
    // The cell may show another entry by now; its lock is left as that entry says.
    if (ItemData == entry && LockObject) LockObject->SetActive(false);
}

}  // namespace shell
