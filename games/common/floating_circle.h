#pragma once
// A round body that floats on the table-top view the games are seen from: a Rigidbody2D
// that gravity does not pull (and by default does not turn by contact) with a circle
// collider. Pucks, balls, players and pieces all start this way; each scene then goes on
// setting what is its own on the body and the collider returned.
#include <optional>

#include "engine/object.h"
#include "engine/physics.h"

namespace games {

// What varies from one floating circle to the next. A value left unset keeps the
// engine's own default for it.
struct FloatingCircleOptions {
    std::optional<float> Radius;  // the collider's, in local units
    const engine::PhysicsMaterial2D* Material = nullptr;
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

// Adds the body, then the collider, to `go`.
FloatingCircle AddFloatingCircle(engine::GameObject* go, const FloatingCircleOptions& options = {});

}  // namespace games
