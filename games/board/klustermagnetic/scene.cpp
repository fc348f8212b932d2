/*
 * Puts together the scene of a magnet placing game for a red and a blue side.
 * RegisterKlusterMagneticScene hands the scene manager the builder, which makes the shell and
 * canvas first and then hangs the manager, turn display, frame and board on them. The objects are
 * joined by filling public fields, so the board controller gets its sprites, sounds, canvas and
 * magnet prefab here. Magnets themselves are not made by the builder: the controller receives a
 * recipe that makes one under a given parent.
 */
#include "games/board/klustermagnetic/scene.h"

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/board/klustermagnetic/board.h"
#include "games/board/klustermagnetic/game_manager.h"
#include "games/board/klustermagnetic/rules.h"
#include "games/common/board_layout.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values, in canvas units.
constexpr float kBoardW = 2 * klustermagnetic::kHalfWidth;
constexpr float kBoardH = 2 * klustermagnetic::kHalfHeight;
constexpr float kBorder = 24;  // the frame round the board
constexpr float kMagnet = 84;  // a magnet's picture
constexpr float kZone = 400;   // its pull area: 200 units round it

const Color kBoardColour = Color::Hex("#D9D4C7");
const Color kFrame = Color::Hex("#3A3F52");

// The lambda runs once for each magnet made and uses nothing captured, so the prefab can outlive
// this call. Both pictures start without a sprite, as a magnet has no colour yet; the red and blue
// sprites are held by the board controller.
Prefab MagnetPrefab() {
    return Prefab{"Magnet", [](Transform* parent) {
                      engine::SceneMaker s;
                      Ui root = s.Empty(parent, "Magnet").Size(kMagnet, kMagnet);
                      Ui zone = Picture(s, root, "Zone", nullptr, {kZone, kZone});
                      Ui point = Picture(s, root, "CentralPoint", nullptr, {kMagnet, kMagnet});
                      auto* m = root.Add<KlusterMagnetic_Magnet>();
                      m->SelfRectTransform = root.Rect();
                      m->Zone = zone.Get<engine::Image>();
                      m->CentralPoint = point.Get<engine::Image>();
                      // The pull area starts hidden, so a new magnet shows no circle until
                      // something turns it on.
                      zone.Active(false);
                      return root.Go();
                  }};
}
}  // namespace

void BuildKlusterMagneticScene() {
    framework::GameShellOptions o;
    o.Title = "Kluster Magnetic";
    o.TutorialSteps = {{"On your turn, press the board and drag your magnet to a spot", 3},
                       {"Let go: magnets within its circle snap to it and come back to you", 3},
                       {"Place all of your magnets first to win", 3}};
    // The width asked for includes the border on both sides, so the frame and not just the board
    // is allowed for.
    BoardScene b = MakeBoardScene(o, "KlusterMagneticCanvas", kBoardW + 2 * kBorder);
    Ui canvas = b.Canvas;

    engine::SceneMaker s;
    s.Object("KlusterMagnetic_GameManager")->AddComponent<KlusterMagnetic_GameManager>();
    auto* turn =
        s.Empty(canvas, "KlusterMagnetic_TurnUI").Go()->AddComponent<KlusterMagnetic_TurnUI>();
    turn->Red = b.Banners.Red;
    turn->Blue = b.Banners.Blue;

    Ui frame = Picture(
        s, canvas, "Frame",
        Sprite::Named("KlusterMagnetic_Frame", {kBoardW + 2 * kBorder, kBoardH + 2 * kBorder},
                      SpriteShape::Rect, kFrame),
        {kBoardW + 2 * kBorder, kBoardH + 2 * kBorder});
    b.Place(frame);
    Ui board =
        Picture(s, canvas, "KlusterMagnetic_BoardController",
                Sprite::Named("KlusterMagnetic_Board", {kBoardW, kBoardH}, SpriteShape::Rect,
                              kBoardColour),
                {kBoardW, kBoardH});
    b.Place(board);
    // The collider has the size of the board without its border, so the 24 units of frame round it
    // lie outside the area.
    board.Add<engine::BoxCollider2D>()->SetSize({kBoardW, kBoardH});
    auto* controller = board.Add<KlusterMagnetic_BoardController>();
    controller->Magnet = MagnetPrefab();
    controller->CanvasRectTransform = canvas.Rect();
    // The zone has its magnet's colour plus an alpha of hex 40, 64 of 255, so about a quarter
    // opaque: what lies under the circle still shows.
    controller->RedZoneSprite =
        Look("KlusterMagnetic_RedZone", kZone, SpriteShape::Circle, "#F0684B40");
    controller->BlueZoneSprite =
        Look("KlusterMagnetic_BlueZone", kZone, SpriteShape::Circle, "#6A70BD40");
    controller->RedCentralPointSprite =
        Look("KlusterMagnetic_RedMagnet", kMagnet, SpriteShape::Circle, "#F0684B");
    controller->BlueCentralPointSprite =
        Look("KlusterMagnetic_BlueMagnet", kMagnet, SpriteShape::Circle, "#6A70BD");
    controller->PlaceMagnetSound = engine::AudioClip::Load("KlusterMagnetic_Place", 0.15f);
    controller->MergeMagnetSound = engine::AudioClip::Load("KlusterMagnetic_Merge", 0.3f);
}

void RegisterKlusterMagneticScene() {
    engine::SceneManager::Register(kKlusterMagneticScene, BuildKlusterMagneticScene);
}

}  // namespace games
