#pragma once
// The settings panel of the home screen: music and effects volumes and the vibration
// strength (kept by SoundManager), and the targeted-ads switch, which rewrites the
// stored consent answer ("GDPR": 1 on, 2 off; the ad mediation service hears it at the
// next start).
#include <string>

#include "engine/event.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace shell {

class SettingPanel : public engine::Component {
  public:
    engine::Button* ConfirmButton = nullptr;
    engine::Slider* MusicVolumeSlider = nullptr;
    engine::Slider* SFXVolumeSlider = nullptr;
    engine::Slider* VibrationSlider = nullptr;  // whole steps 0 to 3
    engine::Text* VibrationDisplayText = nullptr;
    engine::Button* SwitchTargetedAdsButton = nullptr;
    engine::SpritePtr SwitchOnSprite, SwitchOffSprite;
    engine::GameObject* SelfPopup = nullptr;
    bool IsTargetedAds = false;
    std::string GDPRConsentKey = "GDPR";

    void Start() override;
    void OpenSetting();
    void CloseSetting();
    void OnMusicVolumeChange(float value);
    void OnSFXVolumeChange(float value);
    void OnVibrationChange(float value);
    void SwitchTargetedAds();

    // "OFF", "LIGHT", "MEDIUM", "HEAVY" for 0 to 3; empty for anything else.
    static std::string VibrationWord(int value);

  private:
    void ShowVibrationWord(int value);
    void ShowSwitch();
    engine::Subscriptions subs_;
};

}  // namespace shell
