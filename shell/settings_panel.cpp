/*
 * Connects the settings controls to SoundManager and to the stored consent answer. Start copies
 * the current values into the controls and then subscribes, after which a slider movement goes
 * straight to SoundManager and the consent switch writes its own setting. The vibration slider
 * also drives a word beside it, both at start and on each change. Opening and closing only toggle
 * SelfPopup, since changes are applied as they are made and there is nothing to commit or undo.
 */
#include "shell/settings_panel.h"

#include "engine/math.h"
#include "engine/settings.h"
#include "framework/custom_event_manager.h"
#include "framework/log_manager.h"
#include "framework/sound_manager.h"

namespace shell {

using framework::SoundManager;

std::string SettingPanel::VibrationWord(int value) {
    switch (value) {
        case 0:
            return "OFF";
        case 1:
            return "LIGHT";
        case 2:
            return "MEDIUM";
        case 3:
            return "HEAVY";
        default:
            return "";
    }
}

void SettingPanel::Start() {
    // The sliders are set before their handlers are bound, so opening home writes nothing.
    if (SoundManager* sound = SoundManager::Instance()) {
        if (MusicVolumeSlider) MusicVolumeSlider->SetValue(sound->BGMusicVolume());
        if (SFXVolumeSlider) SFXVolumeSlider->SetValue(sound->SFXVolume());
        if (VibrationSlider) VibrationSlider->SetValue(static_cast<float>(sound->HapticMode()));
    }
    // The word is taken from the slider rather than from SoundManager, so it matches what the
    // slider shows even when there is no SoundManager.
    if (VibrationSlider) ShowVibrationWord(engine::Mathf::RoundToInt(VibrationSlider->GetValue()));
    // Only 1 counts as on. An unanswered 0 and a refusal of 2 both show the switch as off.
    IsTargetedAds = engine::Settings::GetInt(GDPRConsentKey, 0) == 1;
    ShowSwitch();

    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnOpenSetting, this, &SettingPanel::OpenSetting);
    if (ConfirmButton) ConfirmButton->OnClick.Add(this, &SettingPanel::CloseSetting);
    if (MusicVolumeSlider)
        MusicVolumeSlider->OnValueChanged.Add(this, &SettingPanel::OnMusicVolumeChange);
    if (SFXVolumeSlider)
        SFXVolumeSlider->OnValueChanged.Add(this, &SettingPanel::OnSFXVolumeChange);
    if (VibrationSlider)
        VibrationSlider->OnValueChanged.Add(this, &SettingPanel::OnVibrationChange);
    if (SwitchTargetedAdsButton)
        SwitchTargetedAdsButton->OnClick.Add(this, &SettingPanel::SwitchTargetedAds);
}

void SettingPanel::OpenSetting() {
    if (SelfPopup) SelfPopup->SetActive(true);
}

void SettingPanel::CloseSetting() {
    if (SelfPopup) SelfPopup->SetActive(false);
    framework::PlayButtonSound();
}

void SettingPanel::OnMusicVolumeChange(float value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeBGVolume(value);
}

void SettingPanel::OnSFXVolumeChange(float value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSFXVolume(value);
}

void SettingPanel::OnVibrationChange(float value) {
    int mode = engine::Mathf::RoundToInt(value);  // halves to the even neighbour
    if (SoundManager* sound = SoundManager::Instance()) sound->SetHaptic(mode);
    ShowVibrationWord(mode);
}

void SettingPanel::ShowVibrationWord(int value) {
    std::string word = VibrationWord(value);
    // An empty word leaves the previous text in place: after "HEAVY", a value of 7 still reads
    // "HEAVY".
    if (VibrationDisplayText && !word.empty()) VibrationDisplayText->SetText(word);
}

void SettingPanel::ShowSwitch() {
    if (!SwitchTargetedAdsButton) return;
    if (auto* img = SwitchTargetedAdsButton->GetComponent<engine::Image>())
        img->SetSprite(IsTargetedAds ? SwitchOnSprite : SwitchOffSprite);
}

void SettingPanel::SwitchTargetedAds() {
    IsTargetedAds = !IsTargetedAds;
    // Off is stored as 2, not 0, because 0 is also what a missing answer reads as.
    engine::Settings::SetInt(GDPRConsentKey, IsTargetedAds ? 1 : 2);
    ShowSwitch();
    framework::LogAnalytics(IsTargetedAds ? "switch_yes_consent" : "switch_no_consent");
}

}  // namespace shell
