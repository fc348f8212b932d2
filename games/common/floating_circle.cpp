/*
 * Adds and sets up a gravity-free body and its circle collider on one object, then returns both
 * for further setting.
 */
#include "games/common/floating_circle.h"

namespace games {

FloatingCircle AddFloatingCircle(engine::GameObject* go, const FloatingCircleOptions& o) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(o.BodyType);
    body->SetGravityScale(0);
    // Unset options skip their setter, so a given 0 is applied and differs from no value.
    if (o.Mass) body->SetMass(*o.Mass);
    if (o.Drag) body->SetDrag(*o.Drag);
    if (o.AngularDrag) body->SetAngularDrag(*o.AngularDrag);
    if (o.RestSpeed) body->SetRestSpeed(*o.RestSpeed);
    body->SetFreezeRotation(o.FreezeRotation);
    auto* collider = go->AddComponent<engine::CircleCollider2D>();
    if (o.Radius) collider->SetRadius(*o.Radius);
    collider->SetIsTrigger(o.IsTrigger);
    if (o.Material) collider->SetSharedMaterial(*o.Material);
    return {body, collider};
}

}  // namespace games
