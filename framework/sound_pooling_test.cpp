// Sound: stored volumes, the per-name gap between plays, vibration, the home music.
// Pooling: member names, returns, foreign objects and members lost with their scene.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/haptics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "framework/testing/game_test_app.h"

namespace framework {
namespace {

using testing::GameTestApp;

TEST(Sound, FirstStartStoresFullVolumeAndLightVibration) {
    GameTestApp app;
    app.BuildManagers();
    SoundManager* s = SoundManager::Instance();
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("BGMusicSetting", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("SFXSetting", -1), 1.0f);
    EXPECT_EQ(engine::Settings::GetInt("HapticSetting", -1), 1);
    EXPECT_FLOAT_EQ(s->BGMusicVolume(), 1.0f);
    EXPECT_EQ(s->HapticMode(), 1);
    EXPECT_TRUE(s->BGAudioSource->IsPlaying());

    s->ChangeBGVolume(0.25f);
    s->ChangeSFXVolume(0.5f);
    s->SetHaptic(3);
    engine::Settings::SaveAndWait();
    app.Restart();
    app.BuildManagers();
    s = SoundManager::Instance();
    EXPECT_FLOAT_EQ(s->BGMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(s->BGAudioSource->Volume, 0.25f);
    EXPECT_FLOAT_EQ(s->MinigameBGSource->Volume, 0.25f);
    EXPECT_FLOAT_EQ(s->SFXAudioSource->Volume, 0.5f);
    EXPECT_EQ(s->HapticMode(), 3);
    // An effect sounds at its own volume scaled by the effect volume.
    engine::AudioClip* pop = engine::AudioClip::Silent("Pop", 0.2f);
    s->PlayEffect(pop, 1.5f, 0.5f);
    ASSERT_EQ(app.CountSound("Pop"), 1);
    EXPECT_FLOAT_EQ(app.Sounds().back().Volume, 0.25f);
    EXPECT_FLOAT_EQ(app.Sounds().back().Pitch, 1.5f);
}

// Plays of one clip at frame offsets (1/60 s) from a start well after launch.
struct GapCase {
    const char* Name;
    float Delay;
    const char* SoundName;
    std::vector<int> Frames;
    int Played;
};
// Test names and failure messages show the case by its name.
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.Name;
}

class SoundGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(SoundGap, ANamedEffectSoundsAtMostOncePerItsGap) {
    const GapCase& c = GetParam();
    GameTestApp app;
    app.BuildManagers();
    app.StepSeconds(10);
    engine::AudioClip* clip = engine::AudioClip::Silent("Hit", 0.1f);
    int at = 0;
    for (int f : c.Frames) {
        app.Step(f - at);
        at = f;
        SoundManager::Instance()->PlayEffect(clip, 1, 1, c.Delay, c.SoundName);
    }
    EXPECT_EQ(app.CountSound("Hit"), c.Played);
    EXPECT_EQ(app.HasLog("Thiếu sound name cho sound cần delay"),
              c.Delay >= 0 && std::string(c.SoundName).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SoundGap,
    ::testing::Values(
        // 10.00 s, 10.05 s, 10.117 s: the second is inside the 0.1 s gap.
        GapCase{"ColliderSound", 0.1f, "ColliderSound", {0, 3, 7}, 2},
        // An unnamed throttled play still plays, and blocks unnamed plays for its gap.
        GapCase{"Unnamed", 0.5f, "", {0, 15, 31}, 2},
        // A gap of 0 records the time and blocks nothing; a negative one skips the rule.
        GapCase{"ZeroGap", 0.0f, "ColliderSound", {0, 0, 1}, 3},
        GapCase{"Negative", -1.0f, "", {0, 0, 0}, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Sound, MissingClipAndVibration) {
    GameTestApp app;
    app.BuildManagers();
    SoundManager* s = SoundManager::Instance();
    s->PlayEffect(nullptr, 1, 1, 0.5f, "Warning");
    EXPECT_TRUE(app.HasLog("null sound"));
    EXPECT_TRUE(s->SoundDelayTimeDict.empty());

    app.StepSeconds(1);
    s->SetHaptic(2);
    s->Vibrate();
    app.Step(6);  // 0.1 s
    s->Vibrate();
    ASSERT_EQ(app.HapticsPlayed().size(), 1u);
    EXPECT_EQ(app.HapticsPlayed()[0].Kind, engine::Haptics::Medium);
    s->SetHaptic(0);
    app.StepSeconds(1);
    s->Vibrate();
    EXPECT_EQ(app.HapticsPlayed().size(), 1u);
    EXPECT_EQ(app.CountLog("Vibrate"), 3);
}

TEST(Sound, TheHomeSceneBringsTheMainMenuTrackBack) {
    GameTestApp app;
    app.BuildManagers();
    SoundManager* s = SoundManager::Instance();
    s->SetSoundForMiniGame(engine::AudioClip::Silent("GameTrack", 30));
    s->MuteBackgroundMusic();
    app.StepSeconds(2);
    app.LoadScene("HomeScene");
    EXPECT_FALSE(s->BGAudioSource->Mute);
    EXPECT_EQ(s->BGAudioSource->Clip, s->Background_MainMenu);
    EXPECT_TRUE(s->BGAudioSource->IsPlaying());
    EXPECT_LT(s->BGAudioSource->Time(), 0.1f);
    EXPECT_TRUE(s->MinigameBGSource->IsPaused());
}

// ---- pooling -------------------------------------------------------------------------

engine::Prefab Bullet() {
    return engine::Prefab{"Bullet", [](engine::Transform* parent) {
                              engine::GameObject* go = engine::GameObject::Create("Bullet", parent);
                              go->AddComponent<AutoDespawn>();
                              return go;
                          }};
}

TEST(Pooling, MembersAreNamedAndReusedOnce) {
    GameTestApp app;
    engine::Prefab bullet = Bullet();
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 0);
    engine::GameObject* a = PoolingSystem::Spawn(bullet, {1, 2, 0}, engine::Quaternion());
    engine::GameObject* b = PoolingSystem::Spawn(bullet);
    EXPECT_EQ(a->name(), "Bullet (1)");
    EXPECT_EQ(b->name(), "Bullet (2)");
    EXPECT_EQ(a->transform()->Position(), engine::Vector3(1, 2, 0));
    PoolingSystem::Despawn(a);
    PoolingSystem::Despawn(a);  // already back: queued once
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 1);
    engine::GameObject* c = PoolingSystem::Spawn(bullet, {3, 0, 0}, engine::Quaternion());
    engine::GameObject* d = PoolingSystem::Spawn(bullet);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(c->transform()->Position(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(d->name(), "Bullet (3)");

    // A copy of the template is the same template; another template with the same
    // name is not.
    engine::Prefab copy = bullet;
    EXPECT_EQ(PoolingSystem::Spawn(copy)->name(), "Bullet (4)");
    EXPECT_EQ(PoolingSystem::Spawn(Bullet())->name(), "Bullet (1)");
}

// A member subscribed once keeps hearing its events while it rests in the pool, and its
// enable hook runs again on every spawn (what pooled fish and balls rely on).
class Listener : public engine::Component {
  public:
    engine::Event<int>* Source = nullptr;
    std::vector<std::pair<int, bool>> Heard;  // value, active when heard
    int Enabled = 0;
    void Awake() override { subs_.Add(*Source, this, &Listener::OnValue); }
    void OnEnable() override { ++Enabled; }
    void OnValue(int v) { Heard.push_back({v, gameObject()->ActiveSelf()}); }

  private:
    engine::Subscriptions subs_;
};

TEST(Pooling, AMemberHearsItsEventsWhileItRestsInThePool) {
    GameTestApp app;
    engine::Event<int> source;
    const engine::Prefab listener{"Listener", [&source](engine::Transform* parent) {
                                      engine::GameObject* go = engine::GameObject::Create("Listener", parent);
                                      go->AddComponent<Listener>()->Source = &source;
                                      return go;
                                  }};
    // Awake runs inside the spawn, after the builder set the field.
    engine::GameObject* go = PoolingSystem::Spawn(listener);
    auto* l = go->GetComponent<Listener>();
    source.Raise(1);
    PoolingSystem::Despawn(go);
    app.Step();
    source.Raise(2);
    EXPECT_EQ(PoolingSystem::Spawn(listener), go);
    source.Raise(3);
    EXPECT_EQ(l->Heard, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
    EXPECT_EQ(l->Enabled, 2);
    EXPECT_EQ(source.Count(), 1);  // subscribed once
}

TEST(Pooling, AForeignObjectIsDestroyedWithALogLine) {
    GameTestApp app;
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    engine::Ref<engine::GameObject> ref(stray);
    PoolingSystem::Despawn(stray);
    EXPECT_TRUE(app.HasLog("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    app.Step();
    EXPECT_FALSE(ref);
}

TEST(Pooling, MembersLostWithTheirSceneAreNeverHandedOut) {
    GameTestApp app;
    engine::SceneManager::Register("PoolScene", [] { engine::SceneMaker().Camera(); });
    app.LoadScene("PoolScene");
    engine::Prefab bullet = Bullet();
    engine::GameObject* a = PoolingSystem::Spawn(bullet);
    engine::Ref<engine::GameObject> old(a);
    PoolingSystem::Despawn(a);
    app.LoadScene("PoolScene");
    EXPECT_FALSE(old);
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 1);  // counted until a spawn meets it
    engine::GameObject* fresh = PoolingSystem::Spawn(bullet);
    EXPECT_EQ(fresh->name(), "Bullet (2)");
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 0);
}

TEST(Pooling, AutoDespawnReturnsItsObjectHalfASecondAfterEachSpawn) {
    GameTestApp app;
    engine::Prefab bullet = Bullet();
    for (int round = 0; round < 2; ++round) {
        engine::GameObject* go = PoolingSystem::Spawn(bullet);
        EXPECT_EQ(go->name(), "Bullet (1)");
        app.StepSeconds(0.45);
        EXPECT_TRUE(go->ActiveSelf());
        app.StepSeconds(0.1);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 1);
    }
}

TEST(Pooling, PreloadMakesReturnedMembers) {
    GameTestApp app;
    engine::Prefab bullet = Bullet();
    engine::GameObject* parent = engine::GameObject::Create("Bullets");
    auto made = PoolingSystem::Preload(bullet, 3, parent->transform());
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 3);
    for (auto* go : made) EXPECT_EQ(go->transform()->Parent(), parent->transform());
    PoolingSystem::PoolPreLoad(bullet, 2, parent->transform());
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 5);
    PoolingSystem::ClearPool();
    EXPECT_EQ(PoolingSystem::GetStackCount(&bullet), 0);
    PoolingSystem::Despawn(made[0]);  // its pool is gone
    EXPECT_TRUE(app.HasLog("Object 'Bullet (1)' wasn't spawned from a pool."));
}

}  // namespace
}  // namespace framework
