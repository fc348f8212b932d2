/*
 * Runs the pieces of the playing field, which hear about the match and the catch through events of
 * the shared manager. Start subscribes each listener, and nothing is bound when there is no
 * manager. The hazards work the other way round: a contact raises the manager's stun or slow event
 * for the dog concerned, and the dog's own code carries out the effect. The robot also moves
 * itself every frame while the match runs, and the cameras ease after their dogs.
 */
#include "games/chase/bonecapture/field.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "games/chase/bonecapture/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using engine::Vector3;

bool BoneCapture_StepToward(engine::Transform* t, Vector2 waypoint, float maxStep) {
    const Vector2 at(t->Position());
    if (at == waypoint) return false;
    // MoveTowards never overshoots, so a short last step lands on the waypoint and the next call
    // returns false. At speed 3 and 60 frames a second, maxStep is 0.05.
    const Vector2 next = Vector2::MoveTowards(at, waypoint, maxStep);
    t->SetPosition({next.x, next.y, 0});
    return true;
}

// ---- BoneCapture_Bone --------------------------------------------------------------------

void BoneCapture_Bone::Start() {
    if (auto* gm = BoneCapture_GameManager::Instance())
        subs_.Add(gm->OnCatchBone, this, &BoneCapture_Bone::OnCatchBone);
}

void BoneCapture_Bone::OnCatchBone(engine::Transform* dog) {
    if (BoneRound) BoneRound->SetActive(false);
    // The parent comes first because the offset and angle below are local to the dog. A later
    // catch simply re-parents the bone.
    transform()->SetParent(dog, true);
    transform()->SetLocalPosition({0, 0.55f, 0});
    transform()->SetLocalEulerAngles({0, 0, 90});
}

// ---- BoneCapture_Obstacle ----------------------------------------------------------------

Vector2 BoneCapture_Obstacle::RandomWayPoint() {
    // Whole-number arguments select the integer draw, which leaves out its upper bound: x is -7,
    // -6, -5 or -4.
    const float x = static_cast<float>(engine::Random::Range(-7, -3));
    const float y = engine::Random::Range(-7.0f, -3.6f);
    return {x, y};
}

void BoneCapture_Obstacle::Start() {
    // Drawn here, not in Awake: the scene says which hazard this is after adding it.
    if (IsVaccum) WayPoint = RandomWayPoint();
    if (auto* gm = BoneCapture_GameManager::Instance())
        subs_.Add(gm->OnNewGame, this, &BoneCapture_Obstacle::OnNewGame);
}

void BoneCapture_Obstacle::OnNewGame(bool isNewGame) {
    IsNewGame = isNewGame;
}

void BoneCapture_Obstacle::Update() {
    if (!IsVaccum || !IsNewGame) return;
    if (BoneCapture_StepToward(transform(), WayPoint, Speed * engine::Time::DeltaTime())) {
        // Turned by where the waypoint lies, not by the way it goes.
        const float z = 180 - std::atan2(WayPoint.x, WayPoint.y) * engine::Mathf::Rad2Deg;
        // For waypoint (-5, -5) atan2 gives -135 degrees, so z is 315 for the whole leg.
        transform()->SetEulerAngles({0, 0, z});
    } else {
        WayPoint = RandomWayPoint();
    }
}

// Only solid dogs are stunned here; the bot's dog is a trigger and handles the robot in its own
// OnTriggerEnter2D.
void BoneCapture_Obstacle::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!IsVaccum) return;
    auto* gm = BoneCapture_GameManager::Instance();
    if (!gm) return;
    if (NameHas(collision.collider(), "BlueDog")) gm->OnIsBlueStunned.Raise(true);
    if (NameHas(collision.collider(), "RedDog")) gm->OnIsRedStunned.Raise(true);
}

void BoneCapture_Obstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsVaccum) return;
    auto* gm = BoneCapture_GameManager::Instance();
    if (!gm) return;
    if (NameHas(other, "BlueDog")) gm->OnIsBlueSlowed.Raise(true);
    if (NameHas(other, "RedDog")) gm->OnIsRedSlowed.Raise(true);
}

// ---- BoneCapture_CameraFollow ------------------------------------------------------------

void BoneCapture_CameraFollow::LateUpdate() {
    if (!Targer) return;
    PosX_1 = TargetClamp_1 ? TargetClamp_1->LocalPosition().x : 0;
    PosX_2 = TargetClamp_2 ? TargetClamp_2->LocalPosition().x : 0;
    const Vector3 dog = Targer->Position();
    // With marks at -9 and 9, x stays between -5.5 and 5.5.
    PosX = engine::Mathf::Clamp(dog.x, PosX_1 + 3.5f, PosX_2 - 3.5f);
    PosY = engine::Mathf::Clamp(dog.y, -6.0f, 6.0f);
    // The spherical step blends direction and length from the world origin, so z can leave -10 on
    // the way and settles back.
    transform()->SetPosition(Vector3::Slerp(transform()->Position(), {PosX, PosY, -10}, Speed));
}

// ---- BoneCapture_ImageBar ----------------------------------------------------------------

void BoneCapture_ImageBar::Start() {
    if (auto* gm = BoneCapture_GameManager::Instance())
        subs_.Add(gm->OnNewGame, this, &BoneCapture_ImageBar::OnNewGame);
}

void BoneCapture_ImageBar::OnNewGame(bool isNewGame) {
    // A false value changes nothing, so the bar stays open when the match ends.
    if (isNewGame) engine::Tween::ScaleX(transform(), 1, 0.5f);
}

// ---- BoneCapture_FootPrintEfect ----------------------------------------------------------

void BoneCapture_FootPrintEfect::Awake() {
    engine::Destroy(gameObject(), 1);
}

}  // namespace games
