/*
 * Puts the TickTock series together: one function builds its scene, the other registers that
 * builder and the level templates by number. Registration passes the builder on without calling
 * it, so no scene object is made at that point.
 */
#include "challenges/ticktock/scene.h"

#include "challenges/frame/level.h"
#include "challenges/frame/series_scene.h"
#include "challenges/frame/ticktock.h"
#include "challenges/ticktock/level_1.h"
#include "challenges/ticktock/level_11.h"
#include "challenges/ticktock/level_5.h"
#include "challenges/ticktock/level_7.h"
#include "challenges/ticktock/level_8.h"
#include "challenges/ticktock/picker.h"
#include "challenges/ticktock/timing_levels.h"
#include "engine/scene.h"

namespace challenges {

void BuildTickTockChallengeScene() {
    SeriesSceneOptions o;
    o.Title = "Tick Tock Challenge";
    o.TutorialSteps = {{"Every level is a short challenge with a rule of its own", 3},
                       {"Levels come in random order; the ones you just played wait their turn", 3},
                       {"Win to go on. Lost? Try again after a video, or back to the menu", 3},
                       {"SKIP jumps to another level after a video", 3}};
    // Asks the frame for the menu button that BuildTickTockLevelList later turns into the list's
    // opener.
    o.LevelListButton = true;
    SeriesScene scene = BuildSeriesScene(o);
    // The manager is among these components, and the level list looks it up when it starts, so the
    // scene needs both.
    AddSeriesComponents<GameManager_TickTockChallenge, TickTockChallenge_LevelLoader,
                        TickTockChallenge_LevelDisplayText, TickTockChallenge_PlayButton,
                        TickTockChallenge_EndGame, TickTockChallenge_SkipLevel,
                        TickTockChallenge_TapController>(scene);
    BuildTickTockLevelList(scene);
}

void RegisterTickTockChallengeScene() {
    engine::SceneManager::Register(kTickTockChallengeScene, BuildTickTockChallengeScene);
    // The number ties a template to its card: the card at position 0 starts template 1. Gaps are
    // allowed, as with 6, 9 and 10 here; the list covers a card whose template it can't find.
    RegisterTickTockLevel(1, TikTokChallengeLevel1Template());
    RegisterTickTockLevel(2, TickTockChallengeLevel2Template());
    RegisterTickTockLevel(3, TickTockChallengeLevel3Template());
    RegisterTickTockLevel(4, TickTockChallengeLevel4Template());
    RegisterTickTockLevel(5, TickTockChallengeLevel5Template());
    RegisterTickTockLevel(7, TickTockChallengeLevel7Template());
    RegisterTickTockLevel(8, TickTockChallengeLevel8Template());
    RegisterTickTockLevel(11, TickTockChallengeLevel11Template());
    RegisterTickTockLevel(12, TickTockChallengeLevel12Template());
}

}  // namespace challenges
