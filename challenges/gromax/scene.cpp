/*
 * Assembles the Gromax series scene from the shared series frame and registers it with its five
 * level templates. Registration hands over the build function, so the scene's objects are made
 * when that function runs.
 */
#include "challenges/gromax/scene.h"

#include "challenges/frame/gromax.h"
#include "challenges/frame/level.h"
#include "challenges/frame/series_scene.h"
#include "challenges/gromax/level_1.h"
#include "challenges/gromax/level_2.h"
#include "challenges/gromax/level_3.h"
#include "challenges/gromax/level_4.h"
#include "challenges/gromax/level_5.h"
#include "engine/scene.h"

namespace challenges {

void BuildGromaxChallengeScene() {
    SeriesSceneOptions o;
    o.Title = "Gromax Challenge";
    o.TutorialSteps = {{"Five challenge levels, one after another", 3},
                       {"Each level starts at your first touch", 3},
                       {"Win to go on. Lost? Try again after a video, or back to the menu", 3},
                       {"SKIP jumps to the next level after a video", 3}};
    // The options must be complete before this call, and the components below attach to the scene
    // it returns.
    SeriesScene scene = BuildSeriesScene(o);
    AddSeriesComponents<GromaxChallenge_GameManager, GromaxChallenge_LevelLoader,
                        GromaxChallenge_LevelDisplayText, GromaxChallenge_PlayButton,
                        GromaxChallenge_EndGame, GromaxChallenge_SkipLevel,
                        GromaxChallenge_TapController>(scene);
}

void RegisterGromaxChallengeScene() {
    engine::SceneManager::Register(kGromaxChallengeScene, BuildGromaxChallengeScene);
    // Slots 1 to 5 are filled on each call, so a caller that wants another level in a slot, as the
    // tests do with slot 1, must register it afterwards.
    RegisterGromaxLevel(1, GromaxChallengeLevel1Template());
    RegisterGromaxLevel(2, GromaxChallengeLevel2Template());
    RegisterGromaxLevel(3, GromaxChallengeLevel3Template());
    RegisterGromaxLevel(4, GromaxChallengeLevel4Template());
    RegisterGromaxLevel(5, GromaxChallengeLevel5Template());
}

}  // namespace challenges
