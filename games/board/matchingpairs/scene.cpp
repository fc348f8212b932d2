/*
 * Builds the memory game's scene in code and registers that builder under the scene's name. The
 * shell comes first because its canvas width converts the score line's inset into world units for
 * fitting the board. The fitted position and scale go on one holder object, which carries the
 * controller and the frames. The controller receives a card prefab, the pictures and the sounds,
 * and its own list of card sets decides how many frames are made and how tall they are.
 */
#include "games/board/matchingpairs/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "games/board/matchingpairs/cards.h"
#include "games/board/matchingpairs/game_manager.h"
#include "games/common/board_layout.h"
#include "games/common/scene_looks.h"
#include "games/common/turn_display.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;

// A card's picture, in pixels (100 to a world unit), before its 0.8 scale.
const engine::Vector2 kCardPixels{96, 104};
// The frame lies at 0, a card's face at 2 and its cover at 3, so the cover hides the face while it
// is active.
constexpr int kFrameOrder = 0, kCardOrder = 2;

// Fifteen pictures, each its own colour and sign, so a pair reads at a glance.
std::vector<SpritePtr> Faces() {
    const struct {
        const char* Colour;
        const char* Sign;
    } faces[] = {{"#E5484D", "\u2665"}, {"#F76B15", "\u2605"}, {"#FFC53D", "\u2600"},
                 {"#46A758", "\u2663"}, {"#12A594", "\u25B2"}, {"#0090FF", "\u25CF"},
                 {"#3E63DD", "\u2660"}, {"#8E4EC6", "\u2666"}, {"#D6409F", "\u273F"},
                 {"#A18072", "\u25A0"}, {"#6E56CF", "\u266A"}, {"#29A383", "\u263E"},
                 {"#E54666", "\u271A"}, {"#978365", "\u2602"}, {"#00A2C7", "\u25C6"}};
    std::vector<SpritePtr> out;
    // The index is the picture id, while the names count from 1: id 0 is MatchingPairs_Face1. The
    // largest default set, 15 pairs, uses up the whole list.
    for (int i = 0; i < 15; ++i)
        out.push_back(Look("MatchingPairs_Face" + std::to_string(i + 1), kCardPixels,
                           SpriteShape::Rounded, faces[i].Colour, faces[i].Sign));
    return out;
}

Prefab CardPrefab() {
    SpritePtr back =
        Look("MatchingPairs_CardBack", kCardPixels, SpriteShape::Rounded, "#E9DDC4", "?");
    engine::AudioClip* on = engine::AudioClip::Load("MatchingPairs_TurnOn", 0.15f);
    engine::AudioClip* off = engine::AudioClip::Load("MatchingPairs_TurnOff", 0.15f);
    engine::AudioClip* eat = engine::AudioClip::Load("MatchingPairs_Eat", 0.3f);
    // The lambda captures by value, so it still holds the back and the clips after this function
    // returns, and the cards made from it share them.
    return Prefab{
        "MatchingPairs_MainCard", [=](Transform* parent) {
            engine::SceneMaker s;
            // The face has no sprite yet; CreateCard brings the picture when the card is dealt.
            GameObject* card = s.Sprite("MatchingPairs_MainCard", nullptr, {}, parent, kCardOrder);
            // The whole card takes presses.
            card->AddComponent<engine::BoxCollider2D>()->SetSize(kCardPixels / 100);
            // As a child the cover moves and tilts with its card, and its active flag is what
            // IsFaceDown reads.
            GameObject* cover = s.Sprite("CardBack", back, {}, card->transform(), kCardOrder + 1);
            auto* c = card->AddComponent<MatchingPairs_MainCard>();
            c->CardBack = cover;
            c->TurnOnCardAudio = on;
            c->TurnOffCardAudio = off;
            c->EatCardAudio = eat;
            return card;
        }};
}

// The frames' width, and the rows of four's with their cards.
constexpr float kBoardWidth = 3.9f;

// The frame under each card set: it spans the set's rows.
void BuildBoxLevel(engine::SceneMaker& s, MatchingPairs_CardController* controller) {
    GameObject* box = s.Object("BoxLevel", controller->transform());
    int i = 0;
    for (const MatchingPair_CardSetConfig& set : controller->PairCountList) {
        // Rows lie 2 * 0.45 * 1.25 = 1.125 apart, and 1.05 more covers the outer halves of the end
        // rows. Six rows give 5.625 + 1.05 = 6.675, eight give 8.925.
        const float height = 2 * static_cast<float>(set.RowCount - 1) * 0.45f * 1.25f + 1.05f;
        GameObject* frame =
            s.Sprite("Frame" + std::to_string(set.PairCount),
                     Look("MatchingPairs_Frame" + std::to_string(set.RowCount),
                          {kBoardWidth * 100, height * 100}, SpriteShape::Rect, "#1F4D3C"),
                     {}, box->transform(), kFrameOrder);
        // Frames keep the order of PairCountList, so a child's index is its set's index. The
        // second one, 13 pairs by default, starts visible.
        frame->SetActive(i++ == 1);
    }
    controller->BoxLevel = box;
}
}  // namespace

void BuildMatchingPairsScene() {
    framework::GameShellOptions o;
    o.Title = "Matching Pairs";
    o.TutorialSteps = {{"Tap two face-down cards to turn them up", 3},
                       {"A pair is yours: take it and go again", 3},
                       {"Two different cards turn back and the turn passes", 3},
                       {"When every pair is found, more pairs wins", 3}};
    const framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("MatchingPairs_GameManager")->AddComponent<MatchingPairs_GameManager>();

    // The banners fit between the tallest set of cards and the screen's ends.
    engine::Ui canvas = s.Canvas("MatchingPairsCanvas", 0, BoardCanvasMatch());
    const TurnBanners banners =
        MakeTurnBanners(s, canvas, "RED'S TURN", "BLUE'S TURN", 58, {600, 92});
    // The top player opens (the manager's IsRed).
    banners.Blue->SetActive(true);
    auto* ui = s.Object("MatchingPairs_UiManager")->AddComponent<MatchingPairs_UiManager>();
    ui->RedPanel = banners.Red;
    ui->BluePanel = banners.Blue;

    GameObject* holder = s.Object("MatchingPairs_CardController");
    // On screens narrower than 9:16 the board moves over, or shrinks, to keep clear of
    // the score line along the left edge.
    const float halfWidth = 5 * engine::Screen::Aspect();
    const engine::RectTransform* shellRect = shell.Canvas ? shell.Canvas->rectTransform() : nullptr;
    // World units per canvas unit. At 9:16 the view is 5.625 wide, so a canvas 1080 wide gives
    // 5.625 / 1080, the same as the fallback 5 / 960.
    const float unit =
        shellRect && shellRect->Size().x > 0 ? 2 * halfWidth / shellRect->Size().x : 5.0f / 960;
    // The two middle arguments are canvas lengths turned into world units, to match halfWidth and
    // kBoardWidth.
    const BoardFit fit =
        FitBoardAcross(halfWidth, 2 * framework::kScoreLineInset * unit, 8 * unit, kBoardWidth);
    // Moving and scaling the holder carries its children along, so card places and frame sizes
    // stay in unscaled local units.
    holder->transform()->SetLocalPosition({fit.CentreX, 0, 0});
    holder->transform()->SetLocalScale({fit.Scale, fit.Scale, 1});
    auto* controller = holder->AddComponent<MatchingPairs_CardController>();
    controller->CardTemplate = CardPrefab();
    controller->Images = Faces();
    controller->MoveCardToTargetAudio = engine::AudioClip::Load("MatchingPairs_Deal", 0.3f);
    controller->DontEatCardAudio = engine::AudioClip::Load("MatchingPairs_Miss", 0.3f);
    // Needs the finished controller: the frames are parented to its transform and sized from its
    // PairCountList as it stands now.
    BuildBoxLevel(s, controller);
}

void RegisterMatchingPairsScene() {
    engine::SceneManager::Register(kMatchingPairsScene, BuildMatchingPairsScene);
}

}  // namespace games
