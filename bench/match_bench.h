#pragma once
// A game's frame cost over whole seeded matches against the bot, played as the sim plays
// them: the scene opened from the home list with every long-lived manager, the menu
// pressed (the bot at a level, or Play for a single-player game), red's seeded random
// finger (the sim's single-player player for a single-player game, or a driver of the
// bench's own) until the result. Every frame of play is timed
// alone, so the median and the worst frame are reported, with heap allocations per frame.
// Frames are timed in the thread's own CPU time: a frame the system took the processor
// from (other programs, the app's background writer) does not count as a slow frame;
// the worst wall-clock frame is reported beside it.
//
//   void BM_BombMan(benchmark::State& state) {
//       bench::PlayMatches(state, {.Scene = "BombMan"});
//   }
//   BENCHMARK(BM_BombMan)->Iterations(1)->Unit(benchmark::kMillisecond);
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "engine/audio.h"
#include "app/sim_styles.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/testing/alloc_counter.h"
#include "engine/time.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_fingers.h"

namespace bench {

struct MatchBench {
    std::string Scene;
    std::string Level = "Normal";  // the bot's level
    int Matches = 3;               // seeds 1..Matches
    double MaxSeconds = 0;         // a longer match is cut there (counted as "cut"); 0: the
                                   // scene's own limit from the catalogue
    // After the scene opened and before the menu is pressed.
    std::function<void(framework::testing::GameTestApp&)> Prepare;
    // Red's touches before each frame of play; the default is the sim's random finger.
    std::function<void(framework::testing::GameTestApp&, int frame)> Drive;
    // The end of a session for a game that reports no result to the framework (a scene
    // without a menu, played from its first frame): true once it is over.
    std::function<bool(framework::testing::GameTestApp&)> Over;
};

// Red's finger for the games played by pressing pieces (random fingers seldom find a
// legal one): a third of a second into each of red's turns it lands on one of the
// objects `Candidates` names, by a seeded draw, and lifts the next frame.
struct TapOnRedsTurn {
    std::function<bool()> RedToPlay;
    std::function<void(std::vector<engine::Transform*>&)> Candidates;
    std::mt19937 Rng{5};
    bool Down = false;
    int Wait = 0;
    std::vector<engine::Transform*> Found;

    void operator()(framework::testing::GameTestApp& app, int) {
        if (Down) {
            app.Touch(1).Up();
            Down = false;
            return;
        }
        if (!RedToPlay()) {
            Wait = 0;
            return;
        }
        if (++Wait < 20) return;
        Found.clear();
        Candidates(Found);
        if (Found.empty()) return;
        engine::Transform* t = Found[Rng() % Found.size()];
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(t->Position());
        app.Touch(1).Down(s.x, s.y);
        Down = true;
        Wait = 0;
    }
};

// Microseconds of CPU time this thread has used.
inline double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

inline void PlayMatches(benchmark::State& state, const MatchBench& b) {
    using Clock = std::chrono::steady_clock;
    app::RegisterScenes();
    // Time the game as a player's window runs it: no test record of sounds.
    engine::Audio::SetKeepsLog(false);
    std::vector<double> us;
    double wallWorst = 0;
    size_t allocs = 0, maxAllocs = 0;
    int cut = 0, results = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= b.Matches; ++seed) {
            engine::testing::TestOptions to;
            to.Seed = static_cast<uint64_t>(seed);
            framework::testing::GameTestApp app(to);
            app.OpenGame(b.Scene);
            if (b.Prepare) b.Prepare(app);
            const bool solo = app.Find("GameShell/MainMenu/LevelText") != nullptr;
            const bool menu = app.Find("GameShell/MainMenu") != nullptr;
            if (!menu) {
                // Played from its first frame.
            } else if (solo) {
                app.ClickButton("GameShell/MainMenu/PVPButton");
            } else {
                app.ClickButton("GameShell/MainMenu/PVEButton");
                app.ClickButton("GameShell/HardModeSelection/SelfPopup/" + b.Level + "Button");
                app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton");
            }
            if (menu) app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 10);
            framework::testing::SimFingers fingers(to.Seed, false, solo);
            framework::testing::SimSoloPlayer player(to.Seed, app::SoloStyleFor(b.Scene));
            auto over = [&] {
                if (b.Over) return b.Over(app);
                return app.Hub().Count("OnGameOver") + app.Hub().Count("OnGameOver_SinglePlayer") >
                       0;
            };
            const double limit = b.MaxSeconds > 0 ? b.MaxSeconds : app::MatchSecondsLimit(b.Scene);
            const double end = engine::Time::RealtimePrecise() + limit;
            for (int frame = 0; !over(); ++frame) {
                if (engine::Time::RealtimePrecise() >= end) {
                    ++cut;
                    break;
                }
                if (b.Drive)
                    b.Drive(app, frame);
                else if (solo)
                    player.Step(app);
                else
                    fingers.Step(app);
                engine::testing::AllocCounter::Start();
                const auto t0 = Clock::now();
                const double c0 = ThreadMicros();
                app.Step();
                const double c1 = ThreadMicros();
                const auto t1 = Clock::now();
                const size_t n = engine::testing::AllocCounter::Stop();
                allocs += n;
                maxAllocs = std::max(maxAllocs, n);
                us.push_back(c1 - c0);
                wallWorst =
                    std::max(wallWorst, std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
            if (over()) ++results;
        }
    }
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["worst_us"] = us.back();
    state.counters["wall_worst_us"] = wallWorst;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(us.size());
    state.counters["max_allocs_frame"] = static_cast<double>(maxAllocs);
    state.counters["frames"] = static_cast<double>(us.size());
    state.counters["results"] = results;
    state.counters["cut"] = cut;
}

}  // namespace bench
