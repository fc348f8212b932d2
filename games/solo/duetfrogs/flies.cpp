/*
 * Plays one turn as a timeline of falling flies and turns a fly that gets past the frogs into a
 * frozen game. On a new turn the spawner draws and loads a level, then adds up frame time while
 * unpaused and spawns each entry that is due, handing the fly to its frog through the game
 * manager's events. A fly moves by its rigidbody's velocity and watches its own height. The first
 * one to drop below the band raises the pause that stops the other flies and the timeline, then
 * asks for the revive. The spawner's IsPauseGame stops its clock; a fly's IsPauseGame only marks
 * its miss as reported.
 */
#include "games/solo/duetfrogs/flies.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/save_and_load_data.h"
#include "framework/sound_manager.h"
#include "games/solo/duetfrogs/game_manager.h"
#include "games/solo/duetfrogs/level.h"

namespace games {

using engine::Vector2;

// ---- DuetFrogs_LeftFly -----------------------------------------------------------------

void DuetFrogs_LeftFly::Start() {
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnStartCountdown, this, &DuetFrogs_LeftFly::OnStartCountdown);
    if (auto* gm = DuetFrogs_GameManager::Instance()) {
        subs_.Add(gm->OnPauseGame, this, &DuetFrogs_LeftFly::OnPauseGame);
        subs_.Add(gm->OnResumeGame, this, &DuetFrogs_LeftFly::OnResumeGame);
    }
}

// Runs each time the fly is enabled, since Start will not run again for a reused one. A flag left
// over from an earlier miss would keep this fly from reporting the next.
void DuetFrogs_LeftFly::OnEnable() {
    IsPauseGame = false;
    StartCoroutine(SetSpeed());
    StartCoroutine(MoveAnimation(0.2f));
}

void DuetFrogs_LeftFly::OnDisable() { Fall(0); }

// Speed counts downwards: 4 becomes a velocity of -4 in y, and 0 holds the fly still.
void DuetFrogs_LeftFly::Fall(float speed) {
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, -speed});
}

// Flies resting in the pool still hear this event, so only one in play is handed back.
void DuetFrogs_LeftFly::OnStartCountdown() {
    if (gameObject()->ActiveInHierarchy()) framework::PoolingSystem::Despawn(gameObject());
}

void DuetFrogs_LeftFly::OnPauseGame() { Fall(0); }

// A fly already past the band gets its normal speed back too, but keeps IsPauseGame and so does
// not report a second miss.
void DuetFrogs_LeftFly::OnResumeGame() { Fall(Speed); }

engine::Routine DuetFrogs_LeftFly::SetSpeed() {
    // The frame's wait lets SpawnFly write Speed before it is read here.
    co_await engine::NextFrame();
    // A miss in the frame between the spawn and now has frozen every fly: this one stays
    // still with them until the game goes on.
    auto* gm = DuetFrogs_GameManager::Instance();
    if (gm && (gm->IsMissOpen || gm->IsTurnOver)) co_return;
    Fall(Speed);
}

engine::Routine DuetFrogs_LeftFly::MoveAnimation(float seconds) {
    while (true) {
        if (!SpriteAnimationList.empty()) {
            // The index outlives a despawn, so it is brought back into range before use. With
            // three sprites it runs 0, 1, 2, 0.
            if (IndexSpriteAnimation < 0 ||
                IndexSpriteAnimation >= static_cast<int>(SpriteAnimationList.size()))
                IndexSpriteAnimation = 0;
            if (SelfSpriteRenderer)
                SelfSpriteRenderer->SetSprite(SpriteAnimationList[IndexSpriteAnimation]);
            IndexSpriteAnimation = (IndexSpriteAnimation + 1) %
                                   static_cast<int>(SpriteAnimationList.size());
        }
        // The wait stands outside the check for sprites: with an empty list the loop would
        // otherwise spin without giving the frame back.
        co_await engine::Wait(seconds);
    }
}

void DuetFrogs_LeftFly::Update() {
    const float y = transform()->Position().y;
    if (y < kMissY && !IsPauseGame) {
        auto* gm = DuetFrogs_GameManager::Instance();
        // Each missed fly is counted, but only the first of an open miss gets true and goes on to
        // freeze the game and ask for the revive.
        const bool first = !gm || gm->ReportMiss();
        if (first && gm) gm->OnPauseGame.Raise();
        if (first)
            if (auto* sound = framework::SoundManager::Instance()) sound->PauseMinigameBG();
        // Must come after OnPauseGame, which sets this fly's velocity to 0 as well. At speed 4 it
        // now falls 8 a second and covers the 3.1 units from -2.4 to -5.5 in about 0.4 seconds.
        Fall(2 * Speed);  // it leaves the screen while everything else stands still
        IsPauseGame = true;
        if (first && gm) gm->OnShowRevivePopup.Raise();
    }
    if (transform()->Position().y < kGoneY) framework::PoolingSystem::Despawn(gameObject());
}

// ---- DuetFrogs_SpawnFly ----------------------------------------------------------------

void DuetFrogs_SpawnFly::Start() {
    Ratio = engine::Screen::Aspect();
    // The half width of the view is 5 * Ratio, so the columns lie at three quarters, a half and a
    // quarter of it. At 9:16 that is about -2.11, -1.41 and -0.70.
    LeftFlyPosXList = {-3.75f * Ratio, -2.5f * Ratio, -1.25f * Ratio};
    RightFlyPosXList = {3.75f * Ratio, 2.5f * Ratio, 1.25f * Ratio};
    // Enough flies of each side for the busiest level's two seconds of fall, made now so
    // that a turn creates none.
    framework::PoolingSystem::PoolPreLoad(LeftFly, kPreloadFlies, nullptr);
    framework::PoolingSystem::PoolPreLoad(RightFly, kPreloadFlies, nullptr);
    // The tracks are read once for the run; reading one as its turn's music starts would
    // hold up that frame.
    for (int n = 1; n <= kDuetFrogsLevels; ++n) engine::AudioClip::Load(DuetFrogsMusicPath(n));
    if (auto* gm = DuetFrogs_GameManager::Instance()) {
        subs_.Add(gm->OnNewTurn, this, &DuetFrogs_SpawnFly::OnNewTurn);
        subs_.Add(gm->OnPauseGame, this, &DuetFrogs_SpawnFly::OnPauseGame);
        subs_.Add(gm->OnResumeGame, this, &DuetFrogs_SpawnFly::OnResumeGame);
    }
}

void DuetFrogs_SpawnFly::OnNewTurn() {
    StopAllCoroutines();  // a track still waiting from an earlier turn
    // Holds the clock while the lists are replaced; when loading fails it stays held.
    IsPauseGame = true;
    // The upper bound is excluded, hence the + 1: levels 1 to 7.
    Level = engine::Random::Range(1, kDuetFrogsLevels + 1);
    auto* gm = DuetFrogs_GameManager::Instance();
    if (!LoadData(Level)) {
        // Without flies the turn could never end: it ends here, as lost, rather than
        // leaving the player before an empty sky.
        engine::Debug::LogError(engine::Format(
            "DuetFrogs: level {0} cannot be played; the turn ends", Level));
        if (gm) gm->EndTurn(framework::SinglePlayerWinEnum::Lose);
        return;
    }
    const int n = static_cast<int>(DelayTimeSpawnList.size());
    if (gm) {
        // StartGame has set the count to 0, and no win is possible until it is filled in here.
        // LoadData refuses a level without flies, so n is at least 1 in the division below; 40
        // flies give steps of 2.62 / 40 = 0.0655.
        gm->FlyCount = n;
        gm->OnSetTemp.Raise(kMaxWidth, kMaxWidth / static_cast<float>(n));
    }
    StartCoroutine(PlaySound());
    IsPauseGame = false;
    MusicTime = 0;
}

bool DuetFrogs_SpawnFly::LoadData(int level) {
    DelayTimeSpawnList.clear();
    SideList.clear();
    MusicalNoteList.clear();
    const std::string path = DuetFrogsLevelPath(level);
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(path);
    // A missing file has had its line from the reader.
    if (text.empty() && !engine::Resources::Exists(path)) return false;
    std::string error;
    std::optional<DuetFrogsSpawnLevel> record = ParseDuetFrogsSpawnLevel(text, &error);
    if (!record) {
        engine::Debug::LogError(engine::Format("DuetFrogs: {0} is not a level file ({1})", path, error));
        return false;
    }
    // The reader has checked that the three lists are equally long, so one index serves them all
    // from here on.
    DelayTimeSpawnList = std::move(record->SpawnTimeData);
    SideList = std::move(record->SideData);
    MusicalNoteList = std::move(record->MusicalNoteData);
    return true;
}

engine::Routine DuetFrogs_SpawnFly::PlaySound() {
    co_await engine::Wait(kMusicDelay);
    auto* sound = framework::SoundManager::Instance();
    if (sound) sound->SetSoundForMiniGame(AudioClipTemp);
    co_await engine::NextFrame();
    sound = framework::SoundManager::Instance();
    if (sound) sound->SetSoundForMiniGame(engine::AudioClip::Load(DuetFrogsMusicPath(Level)));
}

void DuetFrogs_SpawnFly::Update() {
    if (!IsPauseGame) MusicTime += engine::Time::DeltaTime();
    // An entry that slides into a freed index is looked at in the next frame, so flies
    // that fall due together come one frame apart.
    for (size_t i = 0; i < DelayTimeSpawnList.size(); ++i) {
        if (MusicTime >= DelayTimeSpawnList[i] && !IsPauseGame) {
            SpawnFly(SideList[i], MusicalNoteList[i]);
            const auto at = static_cast<std::ptrdiff_t>(i);
            // The three lists lose the same index together, or sides and notes would shift to
            // other flies. With times 1, 1 and 3 at clock 1, the first goes, the second slides to
            // index 0 while i moves on to 1, and it spawns a frame later.
            DelayTimeSpawnList.erase(DelayTimeSpawnList.begin() + at);
            SideList.erase(SideList.begin() + at);
            MusicalNoteList.erase(MusicalNoteList.begin() + at);
        }
    }
}

void DuetFrogs_SpawnFly::SpawnFly(bool isLeft, float musicalNote) {
    DuetFrogs_LeftFly* fly =
        isLeft ? framework::PoolingSystem::Spawn<DuetFrogs_LeftFly>(LeftFly)
               : static_cast<DuetFrogs_LeftFly*>(
                     framework::PoolingSystem::Spawn<DuetFrogs_RightFly>(RightFly));
    if (!fly) return;
    fly->Speed = FlySpeed;
    // A change of note, on either side, draws a new column, which may be the same one again. Only
    // left flies use TempPosX: left notes 45, 45, 60 put the first two in one column. A right fly
    // draws its column afresh each time.
    if (musicalNote != MusicalNote) {
        TempPosX = engine::Random::Range(0, 3);
        MusicalNote = musicalNote;
    }
    const float x = isLeft ? LeftFlyPosXList[static_cast<size_t>(TempPosX)]
                           : RightFlyPosXList[static_cast<size_t>(engine::Random::Range(0, 3))];
    fly->transform()->SetPosition({x, kSpawnY, 0});
    fly->transform()->SetEulerAngles({0, 0, 180});  // head down
    auto* gm = DuetFrogs_GameManager::Instance();
    if (!gm) return;
    // This puts the fly on its frog's list; a fly missing there could not be caught. The cast
    // holds because the fly came from the right prefab when isLeft is false.
    if (isLeft)
        gm->AddLeftFly.Raise(fly);
    else
        gm->AddRightFly.Raise(static_cast<DuetFrogs_RightFly*>(fly));
}

void DuetFrogs_SpawnFly::OnPauseGame() { IsPauseGame = true; }

// MusicTime goes on from where it stopped, and so does the track the miss had paused, which keeps
// the two in step.
void DuetFrogs_SpawnFly::OnResumeGame() {
    IsPauseGame = false;
    if (auto* sound = framework::SoundManager::Instance()) sound->ResumeMinigameBG();
}

}  // namespace games
