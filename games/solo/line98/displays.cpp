/*
 * Links the game manager to the player: one component writes each new score into its label, the
 * other scales touch positions and raises them on OnTouchPos. Both subscribe in Start and skip a
 * source that has no instance then, so a source created later is not heard.
 */
#include "games/solo/line98/displays.h"

#include "engine/format.h"
#include "engine/input.h"
#include "framework/custom_event_manager.h"
#include "framework/touch_controller.h"
#include "games/solo/line98/game_manager.h"
#include "games/solo/line98/rules.h"

namespace games {

void Line98_ScoreText::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &Line98_ScoreText::ShowZero);
    if (auto* gm = Line98_GameManager::Instance())
        subs_.Add(gm->OnSetScore, this, &Line98_ScoreText::Show);
}

void Line98_ScoreText::Show(int score) {
    if (ScoreText) ScoreText->SetText(engine::Format("<color=#F0684B>{0}</color>", score));
}

void Line98_Touch::Start() {
    IsMatchWidth = line98::IsMatchWidth(static_cast<float>(engine::Screen::Width()),
                                        static_cast<float>(engine::Screen::Height()));
    if (auto* touch = framework::TouchController::Instance())
        subs_.Add(touch->OnStartTouching, this, &Line98_Touch::OnStartTouching);
}

void Line98_Touch::OnStartTouching(engine::Vector2 pos) {
    // IsMatchWidth stays as Start found it, while the scale is worked out from the screen size at
    // each touch.
    const float scale =
        line98::TouchScale(IsMatchWidth, static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    if (auto* gm = Line98_GameManager::Instance()) gm->OnTouchPos.Raise(pos * scale);
}

}  // namespace games
