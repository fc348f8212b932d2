/*
 * Creates the app's manager objects, fills in their public fields and offers a fallback home
 * scene. BuildAppManagers runs its whole list in one batch, so a field set right after
 * AddComponent is in place before the managers start. Sound takes an extra step, as its three
 * audio sources are child objects that have to be made and handed over.
 * RegisterPlaceholderHomeScene does not depend on the managers and only adds a scene builder.
 */
#include "framework/app_managers.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/ads_manager.h"
#include "framework/custom_event_manager.h"
#include "framework/game_manager.h"
#include "framework/internet_checker.h"
#include "framework/iron_source_manager.h"
#include "framework/log_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"
#include "framework/touch_controller.h"

namespace framework {

namespace {
engine::AudioSource* MakeSource(engine::GameObject* parent, const char* name, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    auto* src = go->AddComponent<engine::AudioSource>();
    // With this left on, each source would try to play as soon as it is built instead of waiting
    // for a call.
    src->PlayOnAwake = false;
    src->Loop = loop;
    return src;
}

void BuildSoundManager() {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    // The sources come first so they are ready when the manager reads its settings.
    engine::AudioSource* bg = MakeSource(go, "BGAudioSource", true);
    engine::AudioSource* game = MakeSource(go, "MinigameBGSource", true);
    engine::AudioSource* sfx = MakeSource(go, "SFXAudioSource", false);
    auto* s = go->AddComponent<SoundManager>();
    s->BGAudioSource = bg;
    s->MinigameBGSource = game;
    s->SFXAudioSource = sfx;
    s->Background_MainMenu = engine::AudioClip::Load("MainMenuMusic", 60);
    s->Background_Chill = engine::AudioClip::Load("ChillMusic", 60);
    s->WhistleSound = engine::AudioClip::Load("Whistle", 0.6f);
    s->ButtonSound = engine::AudioClip::Load("ButtonClick", 0.1f);
    // Only the clip is chosen here; playing it takes a separate call, because MakeSource turned
    // PlayOnAwake off.
    bg->Clip = s->Background_MainMenu;
}
}  // namespace

void BuildAppManagers(const AppManagersOptions& options) {
    engine::BuildBatch([&] {
        engine::GameObject::Create("CustomEventManager")->AddComponent<CustomEventManager>();
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->GameList = options.GameList;
        gm->SatisgameList = options.SatisgameList;
        BuildSoundManager();
        engine::GameObject::Create("TouchController")->AddComponent<TouchController>();
        engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        // Under the default, MAX, AdsManager answers Fail to each reward request and does not
        // subscribe to the mediation service. The value must be set before the frame after the
        // manager awakes, when its subscription coroutine reads it.
        ads->AdNetworkType = AdNetworkType::IronSource;
        engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        engine::GameObject::Create("IronSourceAdQualityInit")
            ->AddComponent<IronSourceAdQualityInit>();
        engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        engine::GameObject::Create("LogManager")->AddComponent<LogManager>();
    });
}

namespace {
// Stand-in for the home screen (the home-screen work replaces it).
void BuildPlaceholderHomeScene() {
    engine::SceneMaker s;
    s.Camera(kInk);
    engine::Ui canvas = s.Canvas("Canvas");
    s.Text(canvas, "Title", "Home", 120, kRedSide).Size(1000, 200).Pos(0, 120);
    s.Text(canvas, "Subtitle", "The home screen is not built yet", 52).Size(1000, 100).Pos(0, -60);
}
}  // namespace

void RegisterPlaceholderHomeScene() {
    // Order matters: a home scene registered earlier is kept, and a second call finds the name
    // taken and does nothing.
    if (!engine::SceneManager::Has(GameConfig::HOME_SCENE))
        engine::SceneManager::Register(GameConfig::HOME_SCENE, BuildPlaceholderHomeScene);
}

}  // namespace framework
