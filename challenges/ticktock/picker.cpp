/*
 * Runs the scrolling list of level cards, two to a row, and the menu button that opens it. The
 * list subscribes to the series manager in Start; OnShowMiniGameList makes it show its container
 * and, the first time, group Data into the rows of FillData, which the scroller then asks for cell
 * by cell. A press on an available card goes through the internet check and raises
 * OnSelectMiniGameFromScroll with the template number, and the list closes on that same event.
 * Data has to be filled before the first opening, because once rows exist it is not read again.
 */
#include "challenges/ticktock/picker.h"

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/resources.h"
#include "engine/scene_builder.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "framework/internet_checker.h"
#include "framework/log_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"

namespace challenges {

using framework::PanelType;

// ---- one card --------------------------------------------------------------------------

void TickTockGameListCellView_Element::Awake() {
    // SelfButton has to be set by the time Awake runs: the press is hooked up here and nowhere
    // else.
    if (SelfButton) SelfButton->OnClick.Add(this, &TickTockGameListCellView_Element::PlayGame);
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnOpenMiniGame, this, &TickTockGameListCellView_Element::DisableButton);
}

// Runs again whenever a reused row is bound to other entries, so both outcomes of the template
// check are written out, not just the missing one.
void TickTockGameListCellView_Element::SetData(const TickTockMiniGameItem& item) {
    // Entries count from 0 and templates from 1: Index 3 makes this card start level 4.
    GameLevel = item.Index + 1;
    if (GameSplash) GameSplash->SetSprite(item.GameSplashSprite);
    // The series has no such template: the card shows it and starts nothing.
    const bool there = engine::Resources::HasPrefab(TickTockLevelPath(GameLevel));
    if (Unavailable) Unavailable->SetActive(!there);
    // disabled_ is part of the test so that scrolling, which binds cards again, can't switch a
    // disabled card back on.
    if (SelfButton) SelfButton->Interactable = there && !disabled_;
}

void TickTockGameListCellView_Element::PlayGame() {
    framework::PlayButtonSound();
    framework::InternetChecker* net = framework::InternetChecker::Instance();
    // A missing checker counts as offline. The early return leaves the list open and PVP mode as
    // it was, so the player can simply press again.
    if (!net || !net->IsOnline()) {
        if (auto* hub = framework::Hub()) hub->OnShowNoInternetPopup.Raise();
        return;
    }
    OpenMiniGame();
}

void TickTockGameListCellView_Element::OpenMiniGame() {
    framework::ShowBanner(30, framework::BannerPlacementType::Gameplay_SinglePlayer);
    framework::LogAnalytics("play_PVP_" + framework::CurrentGameKey());
    // Set before the pick is raised, so whatever reacts to the event already finds PVP mode on.
    framework::GameConfig::SetPVPMode(true);
    if (auto* sound = framework::SoundManager::Instance()) sound->MuteBackgroundMusic();
    framework::PlayButtonSound();
    if (auto* m = GameManager_TickTockChallenge::Instance())
        m->OnSelectMiniGameFromScroll.Raise(GameLevel);
}

// Lasts for the life of the card: nothing here sets disabled_ back to false.
void TickTockGameListCellView_Element::DisableButton() {
    disabled_ = true;
    if (SelfButton) SelfButton->Interactable = false;
}

// ---- one row ---------------------------------------------------------------------------

void TickTockGameListCellView::SetData(const TickTockMiniGameItem& first,
                                       const TickTockMiniGameItem* second) {
    // A row without both of its cards is left unbound, as the code below indexes 0 and 1 directly.
    if (GameListCellView_Elements.size() < 2) return;
    if (auto* a = GameListCellView_Elements[0]) a->SetData(first);
    auto* b = GameListCellView_Elements[1];
    if (!b) return;
    // Set both ways, because a reused row may last have shown a single entry and still have its
    // right card hidden.
    b->gameObject()->SetActive(second != nullptr);
    if (second) b->SetData(*second);
}

// ---- the list --------------------------------------------------------------------------

using List = TickTockGameListScrollerController;

void List::Start() {
    if (ListMemberScroller) ListMemberScroller->SetDataSource(this, this);
    // The manager has to exist by now; without it the list never hears the menu button or a pick.
    if (auto* m = GameManager_TickTockChallenge::Instance()) {
        subs_.Add(m->OnShowMiniGameList, this, &List::ShowItemList);
        subs_.Add(m->OnSelectMiniGameFromScroll, this, [this](int) { HideItemList(); });
    }
    if (BackButton) BackButton->OnClick.Add(this, &List::BackToMiniMenu);
    // A band at the bottom is left for a banner, whether one is shown or not.
    engine::RectTransform* rect = gameObject()->rectTransform();
    // With a height of 1920 the band is 288: the height becomes 1632 and the rectangle moves up
    // 144. Around a centred pivot the top edge stays at 960 and only the bottom edge rises, from
    // -960 to -672. Each run would take 15% off the current height, so this belongs in Start and
    // not in ShowItemList.
    const float h = rect->SizeDelta().y;
    rect->SetSizeDelta({0, h - 0.15f * h});
    const engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y + 0.075f * h});
}

void List::ShowItemList() {
    if (ListContainer) ListContainer->SetActive(true);
    // Built once per scene: a second opening keeps the rows and where the view was.
    if (!FillData.empty()) return;
    // An even position opens a new row, so no row is ever empty. Entry 5 lands in FillData[2][1],
    // and 13 entries give seven rows, the last with one card. With no entries FillData stays empty
    // and the next opening tries again.
    for (size_t i = 0; i < Data.size(); ++i) {
        if (i % 2 == 0) FillData.emplace_back();
        // The position decides the card's number, whatever Index the entry carries.
        FillData.back().push_back(
            {static_cast<int>(i), Data[i].GameName, Data[i].GameSplashSprite});
    }
    // Comes after the rows are complete, since the scroller takes its count and contents from
    // FillData.
    if (ListMemberScroller) ListMemberScroller->ReloadData();
}

void List::HideItemList() {
    if (ListContainer) ListContainer->SetActive(false);
}

// Hides the container itself, because the list listens to the manager's events and not to panel
// changes.
void List::BackToMiniMenu() {
    framework::PlayButtonSound();
    HideItemList();
    if (auto* hub = framework::Hub()) hub->OnShowPanel.Raise(PanelType::MainMenu);
}

// Counts rows, not cards: 12 entries make 6 cells.
int List::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(FillData.size());
}

// CardRow gives its root the same height; the two have to agree or rows would overlap or drift
// apart.
float List::GetCellViewSize(engine::RecyclingListView&, int) {
    return kRowHeight;
}

// Takes a cell for RowTemplate from the scroller and binds it to one row. An index out of range
// returns the cell unbound, and a cell of another type gives null.
engine::ListCellView* List::GetCellView(engine::RecyclingListView& view, int dataIndex, int) {
    auto* cell = dynamic_cast<TickTockGameListCellView*>(view.GetCellView(RowTemplate));
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(FillData.size())) return cell;
    const auto& row = FillData[static_cast<size_t>(dataIndex)];
    // Named after the row it shows now, so a reused cell can still be found by its row number.
    cell->gameObject()->SetName("Row" + std::to_string(dataIndex));
    // The pointer into FillData is only read during this call. Null tells the cell to hide its
    // right card.
    cell->SetData(row[0], row.size() > 1 ? &row[1] : nullptr);
    return cell;
}

// ---- the menu's button -------------------------------------------------------------------

void TickTockChallenge_GameListButton::Start() {
    if (SelfButton)
        SelfButton->OnClick.Add(this, &TickTockChallenge_GameListButton::ShowMinGameList);
}

void TickTockChallenge_GameListButton::ShowMinGameList() {
    framework::PlayButtonSound();
    // This event opens the list and the panel event below clears the menu away; both are needed
    // for the swap.
    if (auto* m = GameManager_TickTockChallenge::Instance()) m->OnShowMiniGameList.Raise();
    // The menu hides itself for any panel but its own.
    if (auto* hub = framework::Hub()) hub->OnShowPanel.Raise(PanelType::HardModeSelection);
}

// ---- the scene's objects -----------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

// Two cards and the 30 between them take 990 of the row's 1020, and a height of 560 leaves 40
// between rows.
constexpr float kCardWidth = 480, kCardHeight = 560;

TickTockGameListCellView_Element* BuildCard(engine::SceneMaker& s, engine::Transform* row,
                                            const std::string& name, float x) {
    Ui card = s.Button(
        row, name, "", {kCardWidth, kCardHeight}, Color::Hex("#2A3048"),
        Sprite::Named("TickTockCard", {kCardWidth, kCardHeight}, SpriteShape::Rounded));
    card.Pos(x, 0);
    Ui splash = s.Image(card, "GameSplash", nullptr, {440, 520});
    // The picture lies over the button, so it must not catch the presses meant for the card.
    splash.Raycast(false);
    Ui off = s.Image(
        card, "Unavailable",
        Sprite::Named("TickTockCard", {kCardWidth, kCardHeight}, SpriteShape::Rounded),
        {kCardWidth, kCardHeight}, Color(0.05f, 0.05f, 0.08f, 0.8f));
    off.Raycast(false);
    s.Text(off, "Text", "NOT IN THIS SERIES", 44, Color::white()).Size(440, 120);
    // Hidden until SetData has looked for the template.
    off.Active(false);
    auto* e = card.Add<TickTockGameListCellView_Element>();
    e->GameSplash = splash.Get<engine::Image>();
    e->SelfButton = card.Get<engine::Button>();
    e->Unavailable = off;
    return e;
}

// Each call of the function builds a fresh row with its own two cards.
engine::Prefab CardRow() {
    return engine::Prefab{"TickTockLevelRow", [](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui row =
                                  s.Empty(parent, "TickTockLevelRow").Size(1020, List::kRowHeight);
                              auto* cell = row.Add<TickTockGameListCellView>();
                              // The order matters: the first element is the left card and gets the
                              // row's first entry. The centres lie at -255 and 255, leaving 15 on
                              // each side of the middle.
                              cell->GameListCellView_Elements = {
                                  BuildCard(s, row, "Element0", -(kCardWidth / 2 + 15)),
                                  BuildCard(s, row, "Element1", kCardWidth / 2 + 15)};
                              return row.Go();
                          }};
}
}  // namespace

std::vector<TickTockMiniGameItem> TickTockLevelCards() {
    struct Card {
        const char* name;
        const char* look;
    };
    // An entry's place is its template number less one, so removing one from the middle would
    // shift every later card to the wrong level. The array size and the loop's limit have to
    // change together.
    static const Card cards[12] = {
        {"Slicing", "#3E8E41"},  {"Dance Timing", "#B0529B"},   {"Screwdriver", "#5C7AA8"},
        {"Shave", "#C98A4B"},    {"Block Stacking", "#D9694A"}, {"Level 6", "#5A5F6E"},
        {"Mosquito", "#6F8F3A"}, {"Path Blocks", "#4A8FC9"},    {"Level 9", "#5A5F6E"},
        {"Level 10", "#5A5F6E"}, {"Knife Throw", "#9C6B3E"},    {"Claw Machine", "#C94A6E"}};
    std::vector<TickTockMiniGameItem> items;
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        // For i = 0 this makes the sprite "TickTockLevel_1" with the label "1. Slicing".
        items.push_back(
            {i, cards[i].name,
             Sprite::Named("TickTockLevel_" + n, {440, 520}, SpriteShape::Rounded,
                           Color::Hex(cards[i].look), n + ". " + std::string(cards[i].name))});
    }
    return items;
}

List* BuildTickTockLevelList(SeriesScene& scene) {
    engine::SceneMaker s;
    // The list's own rectangle: across the canvas, as high as the reference layout; it
    // gives up a band at the bottom when it starts. It stays active so it hears the
    // series; what is seen of the list lies in the container, shown while the list is open.
    Ui holder = s.Empty(scene.Canvas->transform(), "LevelList");
    holder.Anchors({0, 0.5f}, {1, 0.5f}).Size(0, 1920).Pos(0, 0);
    Ui container = s.Empty(holder, "ListContainer").Stretch();
    // Over everything of the frame, past the rectangle's edges on tall screens; the menu
    // is hidden while the list is open.
    s.Panel(container, "Backdrop", framework::kDimmer.WithAlpha(1)).Stretch(0, -600, 0, -600);
    s.Text(container, "Title", "CHOOSE A LEVEL", 80, Color::white())
        .Anchor({0.5f, 1})
        .Pos(0, -110)
        .Size(900, 120);
    Ui area = s.Image(container, "Scroller", nullptr, {0, 0}, Color(1, 1, 1, 0));
    // Keeps 190 free at the top for the title and at the bottom for BACK, so rows don't scroll
    // beneath them.
    area.Stretch(0, 190, 0, 190);
    // Clips rows that are partly scrolled out of the area.
    area.Add<engine::RectMask2D>();
    auto* view = area.Add<engine::RecyclingListView>();
    view->PaddingTop = 10;
    view->PaddingBottom = 10;
    Ui back = s.Button(container, "BackButton", "BACK", {520, 130}, framework::kQuietGrey);
    back.Anchor({0.5f, 0}).Pos(0, 90);
    auto* list = holder.Add<List>();
    // Data, the scroller and the button are handed over here because Start and the first opening
    // use them as they find them.
    list->Data = TickTockLevelCards();
    list->ListMemberScroller = view;
    list->RowTemplate = CardRow();
    list->ListContainer = container;
    list->BackButton = back.Get<engine::Button>();
    container.Active(false);
    // The frame may have been built without the button; the list then exists but has no opener in
    // the menu.
    if (scene.LevelListButton) {
        auto* b =
            scene.LevelListButton->gameObject()->AddComponent<TickTockChallenge_GameListButton>();
        b->SelfButton = scene.LevelListButton;
    }
    return list;
}

}  // namespace challenges
