#pragma once
// Every sound of the app through three sources (home music, a game's own music,
// effects), with stored volumes and haptic mode and a per-name minimum gap between
// plays of one effect.
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace framework {

class SoundManager : public engine::PersistentSingleton<SoundManager> {
  public:
    engine::AudioSource* BGAudioSource = nullptr;
    engine::AudioClip* Background_MainMenu = nullptr;
    engine::AudioClip* Background_Chill = nullptr;
    engine::AudioSource* MinigameBGSource = nullptr;
    engine::AudioSource* SFXAudioSource = nullptr;
    engine::AudioClip* WhistleSound = nullptr;
    engine::AudioClip* ButtonSound = nullptr;

    float HapticDelay = 0.25f;
    float HapticLastTime = 0;
    // Per effect name: (real time of its last play, the gap that play asked for).
    std::unordered_map<std::string, std::pair<float, float>> SoundDelayTimeDict;

    static inline const std::string BGMusicSetting = "BGMusicSetting";
    static inline const std::string SFXSetting = "SFXSetting";
    static inline const std::string HapticSetting = "HapticSetting";

    float BGMusicVolume() const { return bgMusicVolume_; }
    float SFXVolume() const { return sfxVolume_; }
    int HapticMode() const { return hapticMode_; }  // 0 off, 1 light, 2 medium, 3 heavy

    // delayTime < 0: always plays; >= 0: at most once per the gap of the last play of
    // that name.
    void PlayEffect(engine::AudioClip* clip, float pitch = 1, float volume = 1,
                    float delayTime = -1, const std::string& soundName = "");
    void PlayButtonSound();
    void PlayWhistleAtStartGame();
    void MuteBackgroundMusic();
    void SwitchToMainMenuBGM();
    void SwitchToChillBGM();
    void SetSoundForMiniGame(engine::AudioClip* minigameBG);
    void PauseMinigameBG();
    void ResumeMinigameBG();
    void ChangeBGVolume(float newVolume);
    void ChangeSFXVolume(float newVolume);
    void SetHaptic(int value);
    void Vibrate();
    // Plays at once and calls back after `delayTime` real seconds.
    void PlayEffectWithDelay(engine::AudioClip* clip, std::function<void()> CallbackAction,
                             float delayTime, float pitch = 1, float volume = 1);

    void Start() override;

  protected:
    void SingletonAwake() override;

  private:
    void ReadSettings();
    void OnSceneLoaded(std::string sceneName);
    engine::Routine CallBackLater(std::function<void()> callback, float delayTime);
    float bgMusicVolume_ = 1, sfxVolume_ = 1;
    int hapticMode_ = 0;
    engine::Subscriptions subs_;
};

// The framework's plays go through SoundManager when there is one.
void PlaySoundEffect(engine::AudioClip* clip);
void PlayButtonSound();

}  // namespace framework
