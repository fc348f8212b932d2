#pragma once
// Carrom's own tutorial element kinds: a score text that changes during its step (a
// piece pocketed), and the component that puts the text back when the player jumps to
// its step.
#include "games/common/tutorial_texts.h"

namespace games {

class Carrom_TutorialElement_ShowScore : public TutorialScoreText {};

class Carrom_TutorialElement_SetTextStepState : public TutorialTextStepState {};

}  // namespace games
