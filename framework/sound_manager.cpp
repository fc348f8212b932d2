/*
 * Keeps the assigned audio sources in step with two volumes and a haptic mode held in
 * engine::Settings; a source may be null, and its part is then skipped. Waking reads the settings,
 * and starting subscribes to scene loads so that arriving home brings the menu track back. Effects
 * share one source, and those with a gap first pass a check against SoundDelayTimeDict. Gaps,
 * vibration spacing and delayed callbacks run on real time, so a time scale of 0 does not hold
 * them up.
 */
#include "framework/sound_manager.h"

#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "framework/game_config.h"

namespace framework {

void SoundManager::SingletonAwake() {
    ReadSettings();
}

// A missing key is stored, not just defaulted. Later reads with another fallback, such as the 0
// used for the haptic mode here and in Vibrate, therefore find the 1 written on the first start.
void SoundManager::ReadSettings() {
    if (BGAudioSource) BGAudioSource->Play();
    if (!engine::Settings::HasKey(BGMusicSetting)) engine::Settings::SetFloat(BGMusicSetting, 1);
    bgMusicVolume_ = engine::Settings::GetFloat(BGMusicSetting, 1);
    if (BGAudioSource) BGAudioSource->Volume = bgMusicVolume_;
    if (MinigameBGSource) MinigameBGSource->Volume = bgMusicVolume_;
    if (!engine::Settings::HasKey(SFXSetting)) engine::Settings::SetFloat(SFXSetting, 1);
    sfxVolume_ = engine::Settings::GetFloat(SFXSetting, 1);
    if (SFXAudioSource) SFXAudioSource->Volume = sfxVolume_;
    if (!engine::Settings::HasKey(HapticSetting)) engine::Settings::SetInt(HapticSetting, 1);
    hapticMode_ = engine::Settings::GetInt(HapticSetting, 0);
}

void SoundManager::Start() {
    subs_.Add(engine::SceneManager::SceneLoaded(), this, &SoundManager::OnSceneLoaded);
}

void SoundManager::OnSceneLoaded(std::string sceneName) {
    if (sceneName != GameConfig::HOME_SCENE) return;
    SwitchToMainMenuBGM();
    if (MinigameBGSource) MinigameBGSource->Pause();
}

void SoundManager::PlayEffect(engine::AudioClip* clip, float pitch, float volume, float delayTime,
                              const std::string& soundName) {
    if (!clip) {
        engine::Debug::LogError("null sound");
        return;
    }
    if (!SFXAudioSource) return;
    SFXAudioSource->Pitch = pitch;
    if (delayTime >= 0) {
        // An unnamed play is logged but not dropped. All unnamed plays share the entry for the
        // empty name and so block one another.
        if (soundName.empty()) engine::Debug::LogError("Thiếu sound name cho sound cần delay");
        auto [it, added] = SoundDelayTimeDict.try_emplace(soundName, 0.0f, 0.0f);
        float now = engine::Time::RealtimeSinceStartup();
        // The gap of the last play counts, not the one passed now. After a play at 10.00 with gap
        // 0.1, a call at 10.05 is dropped and one at 10.12 sounds. A dropped call leaves the entry
        // alone, so repeated calls cannot stretch the gap.
        if (now < it->second.first + it->second.second) return;
        it->second = {now, delayTime};
    }
    SFXAudioSource->PlayOneShot(clip, volume);
}

void SoundManager::PlayButtonSound() {
    PlayEffect(ButtonSound, 1, 1, -1, "");
}
void SoundManager::PlayWhistleAtStartGame() {
    PlayEffect(WhistleSound, 1, 1, -1, "");
}

void SoundManager::MuteBackgroundMusic() {
    if (BGAudioSource) BGAudioSource->Mute = true;
}

void SoundManager::SwitchToMainMenuBGM() {
    if (!BGAudioSource) return;
    BGAudioSource->Clip = Background_MainMenu;
    // Undoes MuteBackgroundMusic; without this the new track would play unheard.
    BGAudioSource->Mute = false;
    BGAudioSource->Play();
}

void SoundManager::SwitchToChillBGM() {
    if (!BGAudioSource) return;
    BGAudioSource->Clip = Background_Chill;
    BGAudioSource->Mute = false;
    BGAudioSource->Play();
}

void SoundManager::SetSoundForMiniGame(engine::AudioClip* minigameBG) {
    if (!MinigameBGSource) return;
    MinigameBGSource->Clip = minigameBG;
    MinigameBGSource->Play();
}

void SoundManager::PauseMinigameBG() {
    if (MinigameBGSource) MinigameBGSource->Pause();
}

void SoundManager::ResumeMinigameBG() {
    // Goes on from where the pause stopped the track, whereas Play would start it again.
    if (MinigameBGSource) MinigameBGSource->UnPause();
}

void SoundManager::ChangeBGVolume(float newVolume) {
    bgMusicVolume_ = newVolume;
    if (BGAudioSource) BGAudioSource->Volume = newVolume;
    if (MinigameBGSource) MinigameBGSource->Volume = newVolume;
    engine::Settings::SetFloat(BGMusicSetting, newVolume);
}

void SoundManager::ChangeSFXVolume(float newVolume) {
    sfxVolume_ = newVolume;
    if (SFXAudioSource) SFXAudioSource->Volume = newVolume;
    engine::Settings::SetFloat(SFXSetting, newVolume);
}

void SoundManager::SetHaptic(int value) {
    hapticMode_ = value;
    engine::Settings::SetInt(HapticSetting, value);
}

void SoundManager::Vibrate() {
    engine::Debug::LogError("Vibrate");
    // Read again on each call, so a mode stored by other code takes effect without SetHaptic.
    hapticMode_ = engine::Settings::GetInt(HapticSetting, 0);
    engine::Haptics::Type type;
    switch (hapticMode_) {
        case 3:
            type = engine::Haptics::Heavy;
            break;
        case 2:
            type = engine::Haptics::Medium;
            break;
        case 1:
            type = engine::Haptics::Light;
            break;
        default:
            // Leaves before HapticLastTime is touched, so a call made while haptics are off does
            // not delay a later one.
            return;
    }
    float now = engine::Time::RealtimeSinceStartup();
    // With the default delay of 0.25, a vibration at 1.0 blocks one at 1.1 and allows one at 1.25.
    if (now < HapticLastTime + HapticDelay) return;
    HapticLastTime = now;
    engine::Haptics::Play(type);
}

void SoundManager::PlayEffectWithDelay(engine::AudioClip* clip,
                                       std::function<void()> CallbackAction, float delayTime,
                                       float pitch, float volume) {
    if (clip && SFXAudioSource) {
        SFXAudioSource->Pitch = pitch;
        SFXAudioSource->PlayOneShot(clip, volume);
    } else if (!clip) {
        engine::Debug::LogError("null sound");
    }
    // The callback runs even when the clip or the source is missing, so a caller waiting on it is
    // not left hanging.
    if (CallbackAction) StartCoroutine(CallBackLater(std::move(CallbackAction), delayTime));
}

// The callback is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's object.
engine::Routine SoundManager::CallBackLater(std::function<void()> callback, float delayTime) {
    co_await engine::WaitRealtime(delayTime);
    callback();
}

void PlaySoundEffect(engine::AudioClip* clip) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}

void PlayButtonSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayButtonSound();
}

}  // namespace framework
