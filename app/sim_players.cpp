#include "app/sim_players.h"

#include <memory>

#include "framework/testing/sim_fingers.h"
#include "games/ball/slingpuck/scene.h"
#include "games/ball/slingpuck/testing/sim_player.h"
#include "games/chase/assaultsurvivor/scene.h"
#include "games/chase/assaultsurvivor/testing/sim_player.h"
#include "games/chase/bonecapture/scene.h"
#include "games/chase/bonecapture/testing/sim_player.h"
#include "games/chase/cheesecatcher/scene.h"
#include "games/chase/cheesecatcher/testing/sim_player.h"
#include "games/chase/crossyroad/scene.h"
#include "games/chase/crossyroad/testing/sim_player.h"
#include "games/chase/mazerunner/scene.h"
#include "games/chase/mazerunner/testing/sim_player.h"
#include "games/chase/piggyinthemiddle/scene.h"
#include "games/chase/piggyinthemiddle/testing/sim_player.h"
#include "games/fight/duelnew/scene.h"
#include "games/fight/duelnew/testing/sim_player.h"
#include "games/solo/blindbag/scene.h"
#include "games/solo/blindbag/testing/sim_player.h"
#include "games/solo/duetfrogs/scene.h"
#include "games/solo/duetfrogs/testing/sim_player.h"
#include "games/solo/pikachu/scene.h"
#include "games/solo/pikachu/testing/sim_player.h"
#include "games/solo/tilematch/scene.h"
#include "games/solo/tilematch/testing/sim_player.h"
#include "games/solo/line98/scene.h"
#include "games/solo/line98/testing/sim_player.h"

namespace app {

void RegisterSimPlayers() {
    using framework::testing::GameTestApp;
    for (const char* scene : {games::kBlindBagScene, games::kBlindBagToyScene}) {
        framework::testing::SimPlayers()[scene] = [](uint64_t seed, bool) {
            // One round: a wish, the bags opened under a wandering finger, the offer taken
            // or declined, the payout; then the exit.
            auto player = std::make_shared<games::testing::BlindBagSimPlayer>(seed);
            return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
        };
    }
    framework::testing::SimPlayers()[games::kCrossyRoadScene] = [](uint64_t seed, bool pvp) {
        // Red's careful player; blue's too in a two-player match (the bot plays it otherwise).
        auto player = std::make_shared<games::testing::CrossyRoadSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kCheeseCatcherScene] = [](uint64_t seed, bool pvp) {
        // Thumbs pushed towards the cheese most of the time; blue's too in a two-player
        // match (the bot plays it otherwise).
        auto player = std::make_shared<games::testing::CheeseCatcherSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kBoneCaptureScene] = [](uint64_t seed, bool pvp) {
        // Thumbs that steer at the bone or the carrier and away while carrying; blue's too
        // in a two-player match (the bot plays it otherwise).
        auto player = std::make_shared<games::testing::BoneCaptureSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kAssaultSurvivorScene] = [](uint64_t seed, bool pvp) {
        // Thumbs that run from the cat, off the walls and round the traps, and use the
        // skill when the cat is close; blue's too in a two-player match.
        auto player = std::make_shared<games::testing::AssaultSurvivorSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kDuelNewScene] = [](uint64_t seed, bool pvp) {
        // Duellists who walk at each other and swing when close; blue's too in a two-player
        // match (the bot plays it otherwise).
        auto player = std::make_shared<games::testing::DuelNewSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kMazeRunnerScene] = [](uint64_t seed, bool pvp) {
        // Red knows the way but takes a wrong turn now and then; blue too in a two-player
        // match (the bot walks its stored routes otherwise).
        auto player = std::make_shared<games::testing::MazeRunnerSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kPiggyInTheMiddleScene] = [](uint64_t seed, bool pvp) {
        // The chasing side runs its ghost at the ball (now and then astray), the passing
        // side taps away from the ghost; blue too in a two-player match.
        auto player = std::make_shared<games::testing::PiggyInTheMiddleSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kLine98Scene] = [](uint64_t seed, bool) {
        // A player who picks a ball and then a cell to send it to, a few times a second, and
        // now and then takes a booster.
        auto player = std::make_shared<games::testing::Line98SimPlayer>(seed);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kSlingPuckScene] = [](uint64_t seed, bool pvp) {
        // Players who pull their puck back and let go once it rests; blue's too in a
        // two-player match (the bot plays it otherwise).
        auto player = std::make_shared<games::testing::SlingPuckSimPlayer>(seed, pvp);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kTileMatchScene] = [](uint64_t seed, bool) {
        // A player who taps the cards it can see, triples first; half the seeds slip now
        // and then and fill the bar.
        auto player = std::make_shared<games::testing::TileMatchSimPlayer>(seed);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kDuetFrogsScene] = [](uint64_t seed, bool) {
        // A finger under each frog's lowest fly, letting one through now and then.
        auto player = std::make_shared<games::testing::DuetFrogsSimPlayer>(seed);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
    framework::testing::SimPlayers()[games::kPikachuScene] = [](uint64_t seed, bool) {
        // A player who finds pairs at a pace of its own (some seeds too slow for the
        // clock) and now and then taps a wrong pair; it answers the revive offer.
        auto player = std::make_shared<games::testing::PikachuSimPlayer>(seed);
        return framework::testing::SimPlayer([player](GameTestApp& app) { player->Step(app); });
    };
}

}  // namespace app
