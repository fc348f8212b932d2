#pragma once
// A maze player for whole-match drivers (duoplay-sim, the benchmark): random fingers
// wander a maze for ever, so the sim plays each side as a person who knows the way but
// now and then takes a wrong turn or stops to think. Its thumb rests on its stick and
// drags the way it wants to go; each time the runner stands on a cell it picks the next
// way (the shortest to the goal, or seeded now and then another open way), and at each
// new maze it lifts its thumb and lands again.
#include <cstdint>
#include <random>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/mazerunner/maze_board.h"
#include "games/chase/mazerunner/maze_map.h"
#include "games/chase/mazerunner/runners.h"
#include "games/chase/mazerunner/scene.h"

namespace games::testing {

class MazeRunnerSimPlayer {
  public:
    // Plays red, and blue too when `blue` (a two-player match). `wrongTurns` is the chance
    // of a wrong way at each cell.
    MazeRunnerSimPlayer(uint64_t seed, bool blue, double wrongTurns = 0.2)
        : rng_(seed * 6151 + 29), blue_(blue), wrong_(wrongTurns) {}

    void Step(framework::testing::GameTestApp& app) {
        Side(app, red_, true);
        if (blue_) Side(app, blueHand_, false);
    }

  private:
    struct Hand {
        bool Down = false;
        int Wait = 0;  // frames before it acts again
        engine::Vector2Int Way;
        engine::Vector2Int Start{-1, -1};  // the start of the maze it plays
    };

    double U() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    static MazeRunner_Player* RunnerOf(bool red) {
        for (MazeRunner_Player* p : engine::FindObjectsOfType<MazeRunner_Player>())
            if ((p->SideEnum == framework::SideEnum::Red) == red) return p;
        return nullptr;
    }

    void Side(framework::testing::GameTestApp& app, Hand& hand, bool red) {
        const int finger = red ? 1 : 2;
        const engine::Vector2 rest(0, red ? -kMazeRunnerStickY : kMazeRunnerStickY);
        MazeRunner_Player* p = RunnerOf(red);
        auto lift = [&] {
            if (hand.Down) app.Touch(finger).Up();
            hand.Down = false;
            hand.Way = {0, 0};
        };
        if (!p || !p->IsNewGame || p->IsGameOver || !p->MazeBoard || p->MazeBoard->MapData.Empty()) {
            lift();
            return;
        }
        const MazeRunner_MapData& map = p->MazeBoard->MapData;
        const engine::Vector2Int start = red ? map.StartPos_Red : map.StartPos_Blue;
        if (!(start == hand.Start) && p->LocationInMatrix == start) {
            // A new maze: the thumb comes off and lands again after a look at it.
            hand.Start = start;
            lift();
            hand.Wait = 20 + static_cast<int>(U() * 30);
        }
        if (hand.Wait > 0) {
            --hand.Wait;
            return;
        }
        if (!hand.Down) {
            app.Touch(finger).DownWorld(rest);
            hand.Down = true;
            return;
        }
        if (p->CurrentMoveTween.IsActive()) return;  // on its way; the thumb holds
        engine::Vector2Int way = Next(*p, map);
        if (U() < 0.03) {  // stops to think
            lift();
            hand.Wait = 10 + static_cast<int>(U() * 40);
            return;
        }
        if (!(way == hand.Way)) {
            hand.Way = way;
            app.Touch(finger).MoveToWorld(rest + engine::Vector2(way) * 0.4f);
        }
    }

    engine::Vector2Int Next(const MazeRunner_Player& p, const MazeRunner_MapData& map) {
        const MazeRunner_Route route = MazeRunner_FindRoute(map, p.LocationInMatrix, map.GoalPos);
        engine::Vector2Int way = route.size() > 1 ? route[1] - route[0] : engine::Vector2Int(0, 1);
        if (U() < wrong_) {
            const engine::Vector2Int ways[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
            const engine::Vector2Int w = ways[static_cast<int>(U() * 4) % 4];
            if (p.MazeBoard->CanMoveToNextBlock(p.LocationInMatrix, w)) way = w;
        }
        return way;
    }

    std::mt19937_64 rng_;
    bool blue_;
    double wrong_;
    Hand red_, blueHand_;
};

}  // namespace games::testing
