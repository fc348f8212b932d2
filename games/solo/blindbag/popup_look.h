#pragma once
// The opening and closing every popup of the bag game shares: a dimming picture that
// fades to its level, and a body that grows in after a delay; closing fades the dimming
// out after a delay and shrinks the body, each hidden when done.
#include <functional>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace games {

struct BlindBag_PopupTimes {
    float Dim = 0.7f;             // the dimming picture's level
    float DimFade = 0.3f;         // its fade in
    float GrowAfter = 0.2f;       // the body grows after this long (below 0: shown at once)
    float Grow = 0.2f;
    float CloseFadeAfter = 0.2f;  // the closing fade starts after this long
    float CloseFade = 0.3f;
    float Shrink = 0.2f;
};

void BlindBag_OpenPopup(engine::Image* grey, engine::Transform* body, const BlindBag_PopupTimes& t);
// `faded` runs when the dimming fade has ended (and the picture is hidden).
void BlindBag_ClosePopup(engine::Image* grey, engine::Transform* body, const BlindBag_PopupTimes& t,
                         std::function<void()> faded = nullptr);
// Every sound of the game: once, at pitch and volume 1, never throttled.
void BlindBag_PlayEffect(engine::AudioClip* clip);
// Half a turn every `seconds` without end, each turn going on from the last.
void BlindBag_Spin(engine::Transform* t, float seconds);
// Pulsing between scale 1 and `to`, `each` seconds each way, without end.
void BlindBag_Pulse(engine::Transform* t, float to, float each);

}  // namespace games
