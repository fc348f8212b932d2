/*
 * Runs the pond's scenery: the leaves are placed once to suit the screen's shape, while ripples
 * are pooled sprites that drift down until they pass the bottom and go back for reuse. SpawnWater
 * loops without end and gives each new ripple a SpawnWarterSingle of its own.
 */
#include "games/solo/duetfrogs/scenery.h"

#include "engine/input.h"
#include "engine/random.h"
#include "framework/pooling_system.h"

namespace games {

void DuetFrogs_Leaf::Start() {
    Ratio = engine::Screen::Aspect();
    // At 9 by 16 this is about 1.41, the middle of each half: ripples span 5 * Ratio to either
    // side.
    if (LeftLeaf) LeftLeaf->transform()->SetPosition({-2.5f * Ratio, -2.5f, 0});
    if (RightLeaf) RightLeaf->transform()->SetPosition({2.5f * Ratio, -2.5f, 0});
}

void DuetFrogs_SpawnWater::Start() {
    Ratio = engine::Screen::Aspect();
    // Ripples live about 21 s and four come every 3 s: the pool never needs more.
    framework::PoolingSystem::PoolPreLoad(Water, 40, nullptr);
    for (int i = 0; i < 20; ++i) {
        const float x = engine::Random::Range(-5 * Ratio, 5 * Ratio);
        const float y = engine::Random::Range(-5.0f, 5.0f);
        framework::PoolingSystem::Spawn<DuetFrogs_Water>(Water, {x, y, 0}, engine::Quaternion::identity());
    }
    StartCoroutine(SpawnWater(3));
}

engine::Routine DuetFrogs_SpawnWater::SpawnWater(float seconds) {
    while (true) {
        // Random delays within the period scatter the four ripples instead of dropping them in a
        // row.
        for (int i = 0; i < 4; ++i) StartCoroutine(SpawnWarterSingle(engine::Random::Range(0.0f, seconds)));
        co_await engine::Wait(seconds);
    }
}

engine::Routine DuetFrogs_SpawnWater::SpawnWarterSingle(float seconds) {
    co_await engine::Wait(seconds);
    const float x = engine::Random::Range(-5 * Ratio, 5 * Ratio);
    framework::PoolingSystem::Spawn<DuetFrogs_Water>(Water, {x, 5.5f, 0}, engine::Quaternion::identity());
}

void DuetFrogs_Water::OnEnable() {
    // Set at every enable, so a ripple reused from the pool drifts again.
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, -kDrift});
}

void DuetFrogs_Water::Update() {
    if (transform()->Position().y < kGoneY) framework::PoolingSystem::Despawn(gameObject());
}

}  // namespace games
