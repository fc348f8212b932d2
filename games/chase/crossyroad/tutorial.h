#pragma once
// The road-crossing game's own tutorial pieces: a score text that turns to its end text
// when its step plays (a crosser scoring), and a text put back to its first value when
// the player jumps to its step with Next or Back.
#include "games/common/tutorial_texts.h"

namespace games {

class CrossyRoad_TutorialElement_ShowScore : public TutorialScoreText {};

class CrossyRoad_TutorialElement_SetTextStepState : public TutorialTextStepState {};

}  // namespace games
