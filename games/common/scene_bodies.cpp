/*
 * Attaches 2D physics parts according to option structs. AddFloatingCircle works on an object the
 * caller already has, while WallBox creates its own through the SceneMaker and gives it a collider
 * but no Rigidbody2D.
 */
#include "games/common/scene_bodies.h"

namespace games {

FloatingCircle AddFloatingCircle(engine::GameObject* go, const FloatingCircleOptions& o) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(o.BodyType);
    body->SetGravityScale(0);
    // These test whether a value was set, not whether it is nonzero, so an explicit 0 still
    // reaches the body.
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

engine::GameObject* WallBox(engine::SceneMaker& s, const std::string& name,
                            engine::Transform* parent, engine::Vector3 at, engine::Vector2 size,
                            const WallBoxOptions& o) {
    engine::GameObject* go = s.Object(name, parent, at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(o.IsTrigger);
    if (o.Material) box->SetSharedMaterial(*o.Material);
    return go;
}

}  // namespace games
