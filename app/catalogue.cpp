#include "app/catalogue.h"

#include "challenges/gromax/scene.h"
#include "challenges/ticktock/scene.h"
#include "engine/scene.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "games/ball/blockbreaker/scene.h"
#include "games/ball/bounceball/scene.h"
#include "games/ball/carrom/scene.h"
#include "games/ball/fishing/scene.h"
#include "games/ball/fishingcasino/scene.h"
#include "games/ball/football/scene.h"
#include "games/ball/pinball/scene.h"
#include "games/ball/pingpong/scene.h"
#include "games/ball/pingpongnew/scene.h"
#include "games/ball/slingpuck/scene.h"
#include "games/ball/volleyball/scene.h"
#include "games/board/fruitbattle/scene.h"
#include "games/board/kingchess/scene.h"
#include "games/board/klustermagnetic/scene.h"
#include "games/board/matchingpairs/scene.h"
#include "games/board/othello/scene.h"
#include "games/board/tictactoe/scene.h"
#include "games/chase/assaultsurvivor/scene.h"
#include "games/chase/bonecapture/scene.h"
#include "games/chase/cheesecatcher/scene.h"
#include "games/chase/crossyroad/scene.h"
#include "games/chase/mazerunner/scene.h"
#include "games/chase/meteorfall/scene.h"
#include "games/chase/piggyinthemiddle/scene.h"
#include "games/fight/bombman/scene.h"
#include "games/fight/burningscarecrow/scene.h"
#include "games/fight/duel/scene.h"
#include "games/fight/duelnew/scene.h"
#include "games/fight/fightingbullet/scene.h"
#include "games/fight/mummyattack/scene.h"
#include "games/fight/ninjafight/scene.h"
#include "games/fight/paintfight/scene.h"
#include "games/fight/shipbattle/scene.h"
#include "games/fight/snowballfight/scene.h"
#include "games/fight/whirlwind/scene.h"
#include "games/fight/yabusame/scene.h"
#include "games/reflex/chameleon/scene.h"
#include "games/reflex/evadekame/scene.h"
#include "games/reflex/handslap/scene.h"
#include "games/reflex/rhythmhammer/scene.h"
#include "games/reflex/musicanandpianist/scene.h"
#include "games/reflex/rockpaperscissor/scene.h"
#include "games/reflex/whackamole/scene.h"
#include "games/solo/blindbag/scene.h"
#include "games/solo/duetfrogs/scene.h"
#include "games/solo/fruitmerge/scene.h"
#include "games/solo/popit/scene.h"
#include "games/solo/tilematch/scene.h"
#include "games/solo/pikachu/scene.h"
#include "games/solo/line98/scene.h"
#include "shell/scenes.h"

namespace app {

std::string RegisterScenes() {
    games::RegisterPingPongScene();
    games::RegisterBombManScene();
    games::RegisterNinjaFightScene();
    games::RegisterShipBattleScene();
    games::RegisterBurningScareCrowScene();
    games::RegisterSnowballFightScene();
    games::RegisterDuelScene();
    games::RegisterOthelloScene();
    games::RegisterKingChessScene();
    games::RegisterMummyAttackScene();
    games::RegisterWhirlwindBattleScene();
    games::RegisterFightingBulletScene();
    games::RegisterCrossyRoadScene();
    games::RegisterPaintFightScene();
    games::RegisterDuelNewScene();
    games::RegisterYabusameScene();
    games::RegisterWhackAMoleScene();
    games::RegisterChameleonScene();
    games::RegisterEvadeKameScene();
    games::RegisterHandSlapScene();
    games::RegisterRhythmHammerScene();
    games::RegisterMusicanAndPianistScene();
    games::RegisterCarromScene();
    games::RegisterFruitBattleScene();
    games::RegisterMazeRunnerScene();
    games::RegisterPiggyInTheMiddleScene();
    challenges::RegisterTickTockChallengeScene();
    challenges::RegisterGromaxChallengeScene();
    games::RegisterPinBallScene();
    games::RegisterMatchingPairsScene();
    games::RegisterPingpongNewScene();
    games::RegisterMeteorFallScene();
    games::RegisterCheeseCatcherScene();
    games::RegisterBoneCaptureScene();
    games::RegisterAssaultSurvivorScene();
    games::RegisterTicTacToeScene();
    games::RegisterKlusterMagneticScene();
    games::RegisterVolleyballScene();
    games::RegisterFishingCasinoScene();
    games::RegisterFootballScene();
    games::RegisterBlockBreakerScene();
    games::RegisterSlingPuckScene();
    games::RegisterBounceBallScene();
    games::RegisterFishingScene();
    games::RegisterRockPaperScissorScene();
    games::RegisterFruitMergeScene();
    games::RegisterPopItScene();
    games::RegisterTileMatchScene();
    games::RegisterBlindBagScenes();
    games::RegisterDuetFrogsScene();
    games::RegisterPikachuScene();
    games::RegisterLine98Scene();
    // The first scene (logo, loading, update and consent steps) and "HomeScene".
    shell::RegisterShellScenes();
    return shell::kFirstScene;
}

double MatchSecondsLimit(const std::string& scene) {
    // The game time a match played by the sim's random fingers takes at its longest, with
    // room to spare (a table-tennis match to its target score runs about three minutes; two
    // random fingers at board games or duels take much longer). The games' sim tests read
    // them from here. One scene a line.
    static const struct {
        const char* Scene;
        double Seconds;
    } kLimits[] = {
        {"PingPong", 900},
        {"BombMan", 600},
        {"NinjaFight", 10000},
        {"ShipBattle", 10000},
        {"BurningScareCrow", 3000},
        {"Othello", 2400},
        {"KingChess", 3600},
        {"SnowballFight", 3000},
        {"Duel", 3000},
        {"MummyAttack", 600},
        {"WhirlwindBattle", 1500},
        {"FightingBullet", 900},
        {"CrossyRoad", 600},
        {"PaintFight", 120},
        {"DuelNew", 900},
        {"Yabusame", 1200},
        {"WhackAMole", 300},
        {"Chameleon", 600},
        {"EvadeKame", 300},
        {"HandSlap", 300},
        // Two turns of 30 s each, the countdown, the banners and the way home.
        {"RhythmHammer", 150},
        // Pairs of two 30 s turns (a drawn pair plays another), 5 s of set-up and change each.
        {"MusicanAndPianist", 600},
        {"Carrom", 2400},
        {"FruitBattle", 1200},
        {"MazeRunner", 900},
        {"PiggyInTheMiddle", 900},
        // A challenge series: the countdown, one level (the slicing clock runs 25 s, red
        // light's 31 s from the first press), the popup and the way on.
        {"TickTockChallenge", 120},
        {"GromaxChallenge", 120},
        {"PinBall", 900},
        {"MatchingPairs", 3600},
        {"PingpongNew", 900},
        {"MeteorFall", 600},
        {"CheeseCatcher", 300},
        {"BoneCapture", 600},
        {"AssaultSurvivor", 600},
        {"TicTacToe", 600},
        {"KlusterMagnetic", 10000},
        {"Volleyball", 900},
        {"FishingCasino", 900},
        {"Football", 120},
        {"BlockBreaker", 600},
        {"SlingPuck", 300},
        {"BounceBall", 600},
        {"Fishing", 600},
        {"RockPaperScissor", 300},
        {"FruitMerge", 1500},
        // A toy without an end: the sim's player pops for a while, then leaves by the exit
        // button (app/sim_styles.h).
        {"PopIt", 150},
        {"TileMatch", 900},
        {"BlindBag", 1500},
        {"BlindBagToy", 1500},
        {"DuetFrogs", 300},
        // One board against its time bar (four minutes for a full board), a revive of
        // half of it, the panels and the way back.
        {"Pikachu", 900},
        {"Line98", 600},
    };
    for (const auto& l : kLimits)
        if (scene == l.Scene) return l.Seconds;
    return 120;
}

void StartScene(const std::string& first, const std::string& scene) {
    if (scene == first) {
        engine::SceneManager::LoadScene(first);
        return;
    }
    shell::BuildShellManagers();
    if (scene == framework::GameConfig::HOME_SCENE)
        engine::SceneManager::LoadScene(scene);
    else
        framework::OpenGameFromHomeList(scene);
}

}  // namespace app
