#pragma once
// Small components any scene may carry: a canvas fit for wide screens, a start-up
// fade layer shown once per run, a looping picture, a constant spin, a short trail
// behind a moving object and docking to an edge of the camera's view.
#include <vector>

#include "engine/render.h"
#include "engine/ui.h"

namespace framework {

class AutoCanvas : public engine::Component {
  public:
    engine::CanvasScaler* SelfCanvas = nullptr;  // defaults to the scaler on this object
    void Awake() override;
};

class AutoFadeLayer : public engine::Component {
  public:
    engine::CanvasGroup* Group = nullptr;  // defaults to the group on this object
    void Start() override;
};

class AutoSpriteLoop : public engine::Component {
  public:
    engine::Image* SelfImage = nullptr;
    std::vector<engine::SpritePtr> SpriteList;
    float SpriteTime = 0.1f;
    float Timer = 0;
    int SpriteIndex = 0;
    void Update() override;
};

class AutoRotate : public engine::Component {
  public:
    engine::Vector3 RotateSpeed;  // degrees per second about each axis
    void Update() override;
};

class ProjectileTail : public engine::Component {
  public:
    engine::LineRenderer* SelfLineRenderer = nullptr;
    int MaxPosition = 2;
    std::vector<engine::Vector2> PositionsList;
    void ClearPositionList() { PositionsList.clear(); }
    void OnEnable() override { PositionsList.clear(); }
    void Update() override;
};

// Docking to a left or right edge, and to the top or bottom edge.
enum class VerticalDockType { None = 0, Left = 1, Right = 2 };
enum class HorizontalDockType { None = 0, Top = 1, Bottom = 2 };

class TransformDock : public engine::Component {
  public:
    framework::VerticalDockType VerticalDockType = framework::VerticalDockType::None;
    float VerticalOffset = 0;
    framework::HorizontalDockType HorizontalDockType = framework::HorizontalDockType::None;
    float HorizontalOffset = 0;
    void Awake() override;
};

}  // namespace framework
