#pragma once
// The physical pieces scenes build again and again, each with the values that vary as
// options, returning what it made so a scene can go on setting what is its own.
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene_builder.h"

namespace games {

// What varies from one floating circle to the next. A value left unset keeps the
// engine's own default for it.
struct FloatingCircleOptions {
    std::optional<float> Radius;                          // the collider's, in local units
    const engine::PhysicsMaterial2D* Material = nullptr;  // copied in; null: the default
    bool IsTrigger = false;
    bool FreezeRotation = true;
    engine::RigidbodyType2D BodyType = engine::RigidbodyType2D::Dynamic;
    std::optional<float> Mass;
    std::optional<float> Drag;
    std::optional<float> AngularDrag;
    std::optional<float> RestSpeed;
};

struct FloatingCircle {
    engine::Rigidbody2D* Body = nullptr;
    engine::CircleCollider2D* Collider = nullptr;
};

// A round body that floats on the top-down view the games are seen from: a Rigidbody2D
// that gravity does not pull (and, unless told otherwise, that contacts do not turn),
// then its circle collider, both added to `go`. Pucks, balls, players and pieces all
// start this way.
FloatingCircle AddFloatingCircle(engine::GameObject* go, const FloatingCircleOptions& options = {});

struct WallBoxOptions {
    const engine::PhysicsMaterial2D* Material = nullptr;  // copied in; null: the default
    bool IsTrigger = false;
};

// An unseen object holding nothing but a box collider of `size`, at `at` under `parent`:
// the walls, edges and goal lines around a field.
engine::GameObject* WallBox(engine::SceneMaker& s, const std::string& name,
                            engine::Transform* parent, engine::Vector3 at, engine::Vector2 size,
                            const WallBoxOptions& options = {});

}  // namespace games
