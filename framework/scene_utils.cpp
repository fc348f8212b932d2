/*
 * Each component acts alone on its own object. Those with Awake or Start set themselves up once,
 * from the screen size, the main camera or the loading flag in GameConfig; the others advance a
 * little in every Update.
 */
#include "framework/scene_utils.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/game_config.h"

namespace framework {

void AutoCanvas::Awake() {
    if (!SelfCanvas) SelfCanvas = GetComponent<engine::CanvasScaler>();
    if (!SelfCanvas) return;
    float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A match of 1 follows the screen's height and 0 its width. 1080x1920 gives 0.5625 and so 0,
    // while 1440x2160 gives about 0.667 and so 1.
    SelfCanvas->MatchWidthOrHeight = aspect - 0.63f > 0 ? 1.0f : 0.0f;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->Refresh();
}

void AutoFadeLayer::Start() {
    if (!Group) Group = GetComponent<engine::CanvasGroup>();
    if (GameConfig::HasShowLoading() || !Group) {
        gameObject()->SetActive(false);
        return;
    }
    // Set when the fade starts, not when it ends, so a layer in a scene loaded during the three
    // seconds of delay and fade hides at once.
    GameConfig::SetHasShowLoading(true);
    engine::GameObject* self = gameObject();
    engine::Tween::Fade(Group, 0.0f, 1.0f).SetDelay(2).OnComplete([self] {
        self->SetActive(false);
    });
}

void AutoSpriteLoop::Update() {
    if (SpriteList.empty()) return;
    Timer += engine::Time::DeltaTime();
    if (Timer < SpriteTime) return;
    // Subtracting keeps the overshoot: with SpriteTime 0.1, a timer at 0.12 carries 0.02 into the
    // next picture, so the pace doesn't drift.
    Timer -= SpriteTime;
    SpriteIndex = SpriteIndex + 1 >= static_cast<int>(SpriteList.size()) ? 0 : SpriteIndex + 1;
    if (SelfImage) SelfImage->SetSprite(SpriteList[static_cast<size_t>(SpriteIndex)]);
}

void AutoRotate::Update() {
    transform()->SetLocalEulerAngles(transform()->LocalEulerAngles() +
                                     RotateSpeed * engine::Time::DeltaTime());
}

void ProjectileTail::Update() {
    engine::Vector3 p = transform()->Position();
    PositionsList.push_back({p.x, p.y});
    // One point is added per frame, so dropping one is enough to hold the limit. With MaxPosition
    // 2 the line joins the last frame's position to this one's.
    if (static_cast<int>(PositionsList.size()) > MaxPosition)
        PositionsList.erase(PositionsList.begin());
    if (!SelfLineRenderer) return;
    SelfLineRenderer->SetPositionCount(static_cast<int>(PositionsList.size()));
    for (size_t i = 0; i < PositionsList.size(); ++i)
        SelfLineRenderer->SetPosition(static_cast<int>(i),
                                      {PositionsList[i].x, PositionsList[i].y, 0});
}

void TransformDock::Awake() {
    engine::Camera* cam = engine::Camera::Main();
    // The orthographic size is half the view's height, so h * aspect is half its width. Edges are
    // measured from the world origin, which suits a camera centred there.
    float h = cam ? cam->OrthographicSize : 5.0f;
    float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    engine::Vector3 p = transform()->Position();
    switch (VerticalDockType) {
        // The member of the same name hides the enum inside this class, hence the full
        // qualification. A positive offset moves right or up at either edge, so it points inward
        // at Left and Bottom but outward at Right and Top.
        case framework::VerticalDockType::Left:
            p.x = VerticalOffset - h * aspect;
            break;
        case framework::VerticalDockType::Right:
            p.x = h * aspect + VerticalOffset;
            break;
        case framework::VerticalDockType::None:
            break;
    }
    switch (HorizontalDockType) {
        case framework::HorizontalDockType::Top:
            p.y = h + HorizontalOffset;
            break;
        case framework::HorizontalDockType::Bottom:
            p.y = HorizontalOffset - h;
            break;
        case framework::HorizontalDockType::None:
            break;
    }
    transform()->SetPosition(p);
}

}  // namespace framework
