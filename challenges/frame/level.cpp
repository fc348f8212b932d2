/*
 * Gives the challenge levels their shared pieces: templates stored by path, a one-time result, a
 * seconds clock and canvas measures. The register functions build their keys with the same path
 * functions that loaders use, so both sides agree on the name. The clock only calls `runOut`;
 * telling the hub of a win or loss is left to RaiseLevelResultOnce.
 */
#include "challenges/frame/level.h"

#include "engine/format.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "framework/custom_event_manager.h"

namespace challenges {

std::string TickTockLevelPath(int n) {
    return engine::Format("TiktokChallenge/Level_{0}", n);
}

std::string GromaxLevelPath(int n) {
    return engine::Format("GromaxChallenge/Level_{0}", n);
}

void RegisterTickTockLevel(int n, engine::Prefab level) {
    engine::Resources::RegisterPrefab(TickTockLevelPath(n), std::move(level));
}

void RegisterGromaxLevel(int n, engine::Prefab level) {
    engine::Resources::RegisterPrefab(GromaxLevelPath(n), std::move(level));
}

engine::Ui LevelRoot(engine::SceneMaker& s, engine::Transform* parent, const std::string& name) {
    return s.Empty(parent, name).Stretch();
}

// `ended` belongs to the caller and stays true even when there is no hub to tell. A null `level`
// just skips the destroying check.
bool RaiseLevelResultOnce(const engine::Component* level, bool& ended,
                          framework::SinglePlayerWinEnum result,
                          const std::function<void()>& before) {
    if (ended || (level && level->IsDestroying())) return false;
    // Set first: a listener of the result may end up here again.
    ended = true;
    if (before) before();
    if (auto* hub = framework::Hub()) hub->OnGameOver_SinglePlayer.Raise(result);
    return true;
}

std::string ClockText(int seconds, const std::string& prefix) {
    return seconds >= 10 ? engine::Format("{0}00:{1}", prefix, seconds)
                         : engine::Format("{0}00:0{1}", prefix, seconds);
}

// From 3 with `firstStepAtOnce`, the label shows 2, 1, 0 at 0, 1 and 2 seconds and `runOut` comes
// at 3; otherwise they show at 1, 2 and 3, and `runOut` comes with the 0. `seconds` and `label`
// are used across the waits, so both must outlive the routine.
engine::Routine SecondsClock(int& seconds, engine::Text* label, bool firstStepAtOnce,
                             std::function<bool()> ended, std::function<void()> runOut) {
    if (firstStepAtOnce) {
        while (true) {
            if (seconds <= 0) {
                if (runOut) runOut();
                co_return;
            }
            --seconds;
            if (label) label->SetText(ClockText(seconds));
            co_await engine::Wait(1);
            if (ended && ended()) co_return;
        }
    }
    if (seconds <= 0) {
        if (runOut) runOut();
        co_return;
    }
    while (true) {
        co_await engine::Wait(1);
        if (ended && ended()) co_return;
        --seconds;
        if (label) label->SetText(ClockText(seconds));
        if (seconds <= 0) {
            if (runOut) runOut();
            co_return;
        }
    }
}

// A canvas 1080 wide at aspect 0.5 gives 1080 / 5 = 216 units per world unit.
float CanvasUnitsPerWorldX(float canvasWidth) {
    return canvasWidth / (10.0f * engine::Screen::Aspect());
}

float CanvasWidthOf(const engine::Component* c) {
    engine::Canvas* canvas = c ? c->GetComponentInParent<engine::Canvas>() : nullptr;
    engine::RectTransform* rt = canvas ? canvas->gameObject()->rectTransform() : nullptr;
    return rt ? rt->Size().x : 0;
}

}  // namespace challenges
