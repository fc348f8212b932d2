// duoplay-sim: a headless driver for tests, soak runs and benchmarks. It builds the
// first scene's managers, opens a game scene as the home list would, presses its menu
// as a player would (two players, or the bot at a level), injects seeded random touches
// in the players' halves during play, steps frames of 1/60 s and prints one line per
// hub event, scene load and analytics event, then a summary. A game whose random fingers
// never finish a match is played by its own sim player instead (app/sim_players.cpp).
//
// A single-player game (a scene whose menu shows "Level {0}") is played alone: Play,
// then the seeded player of app/sim_styles.h (its finger in the game's band, the game's
// buttons now and then, an answer to a revive offer) until the one Win or Lose; the run
// is back when the game's menu shows again, with the level one higher after a Win and
// unchanged after a Lose. A toy without an end (its style's LeaveAfterSeconds) is played
// for that long and left by the shared exit button: the run is back at home, with no
// result ever told. A challenge series is played alone too (`--mode solo` or
// `pvp`): its level to its one result, then the series popup's way on.
//
// Exit status: 0 when the match ended with exactly one game-over event and the scene
// went back where the framework sends it (home after a two-player match, the game's
// menu after a single-player game, the series popup's way on after a challenge level);
// 1 when it did not end in time; 2 when the match
// protocol was broken; 64 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/sim_players.h"
#include "challenges/frame/gromax.h"
#include "app/sim_styles.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "framework/game_config.h"
#include "framework/testing/game_test_app.h"
#include "framework/testing/sim_fingers.h"
#include "services/analytics.h"

namespace {

struct SimOptions {
    std::string Scene;
    bool Pvp = true;
    bool Solo = false;  // --mode solo: a single-player game or a challenge series
    std::string Level = "Normal";
    uint64_t Seed = 1;
    double MaxSeconds = 0;  // 0: the scene's own limit from the catalogue
    int SeriesLevel = 0;    // Gromax series: the level to start at (0: the first)
    std::string DataDir;
    // Pictures of the match to look at: game seconds and the PNG file for each.
    std::vector<std::pair<double, std::string>> Shots;
    // After the run: each sprite name the scene asked for and where its art came from.
    bool ArtReport = false;
};

const char* kUsage =
    "usage: duoplay-sim --scene NAME [--mode pvp|bot|solo] [--level Easy|Normal|Hard] [--seed N]\n"
    "                   [--max-seconds T] [--data-dir DIR] [--shot SECONDS:FILE.png ...]\n"
    "                   [--series-level N] [--art-report]\n"
    "  --series-level: the Gromax challenge series starts at its level N\n"
    "  --mode solo: a single-player game or a challenge series, played alone (pvp and bot\n"
    "               do the same for one)\n"
    "  --max-seconds: game seconds to wait for the result (default: the scene's own limit)\n"
    "  --shot: write the frame at that game time as a PNG (may be given several times)\n"
    "  --art-report: at the end, list each sprite name the game asked for and its art\n"
    "                (svg, png, or placeholder where none was found), and each sound clip\n"
    "                it loaded (wav, or silent where no file was found)\n"
    "exit: 0 the match ended and went back, 1 no end in time, 2 protocol broken, 64 bad options";

bool Parse(int argc, char** argv, SimOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--scene") {
            if (!value(o.Scene)) return false;
        } else if (a == "--mode") {
            if (!value(v)) return false;
            if (v != "pvp" && v != "bot" && v != "solo") {
                error = "--mode is pvp, bot or solo, not '" + v + "'";
                return false;
            }
            o.Pvp = v != "bot";
            o.Solo = v == "solo";
        } else if (a == "--level") {
            if (!value(o.Level)) return false;
            if (o.Level != "Easy" && o.Level != "Normal" && o.Level != "Hard") {
                error = "--level is Easy, Normal or Hard, not '" + o.Level + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.Seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) {
                error = "--seed needs a number";
                return false;
            }
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.MaxSeconds = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !(o.MaxSeconds > 0)) {
                error = "--max-seconds needs a positive number";
                return false;
            }
        } else if (a == "--series-level") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 1 || n > 99) {
                error = "--series-level needs a level number";
                return false;
            }
            o.SeriesLevel = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(o.DataDir)) return false;
        } else if (a == "--shot") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            char* end = nullptr;
            const double at = colon == std::string::npos ? -1 : std::strtod(v.substr(0, colon).c_str(), &end);
            if (colon == std::string::npos || colon == 0 || *end || !(at >= 0) || colon + 1 >= v.size()) {
                error = "--shot needs SECONDS:FILE.png, not '" + v + "'";
                return false;
            }
            o.Shots.emplace_back(at, v.substr(colon + 1));
        } else if (a == "--art-report") {
            o.ArtReport = true;
        } else if (a == "--help" || a == "-h") {
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.Scene.empty()) error = "--scene is required";
    return error.empty();
}

// Writes the pictures whose time has come, each once.
void TakeShots(framework::testing::GameTestApp& sim, std::vector<std::pair<double, std::string>>& shots) {
    for (auto it = shots.begin(); it != shots.end();) {
        if (engine::Time::RealtimePrecise() + 1e-9 < it->first) {
            ++it;
            continue;
        }
        if (!sim.SaveScreenshot(it->second))
            std::fprintf(stderr, "duoplay-sim: could not write %s\n", it->second.c_str());
        it = shots.erase(it);
    }
}

void Line(const char* kind, const std::string& name, const std::string& args) {
    std::printf("%.3f %s %s%s%s\n", engine::Time::RealtimePrecise(), kind, name.c_str(),
                args.empty() ? "" : " ", args.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        if (!error.empty()) std::fprintf(stderr, "duoplay-sim: %s\n", error.c_str());
        std::fprintf(stderr, "%s\n", kUsage);
        return error.empty() ? 0 : 64;
    }
    // Building the scenes' looks may log (a sprite with no art, for one); like everything
    // logged while the match runs, information stays out of the trace, and only warnings and
    // errors reach stderr.
    engine::Debug::SetSink([](const engine::LogLine& l) {
        if (l.level != engine::LogLevel::Info)
            std::fprintf(stderr, "%s%s\n", l.level == engine::LogLevel::Warning ? "warning: " : "error: ",
                         l.text.c_str());
    });
    app::RegisterScenes();
    app::RegisterSimPlayers();
    if (!engine::SceneManager::Has(o.Scene)) {
        std::fprintf(stderr, "duoplay-sim: no scene named '%s'\n", o.Scene.c_str());
        return 64;
    }
    if (o.MaxSeconds <= 0) o.MaxSeconds = app::MatchSecondsLimit(o.Scene);

    engine::testing::TestOptions to;
    to.Seed = o.Seed;
    to.DataDir = o.DataDir;
    framework::testing::GameTestApp sim(to);

    // The trace and the protocol watch.
    int countdowns = 0, gameOvers = 0;
    bool playing = false, single = false, back = false;
    // A challenge series answers a level's end with its own popup: the sim takes the
    // popup's way on as a player would (the next level after a win, the menu after a
    // loss), and that next step (the next level's countdown, the menu, or home after the
    // last level) is the way back.
    const std::string seriesPopup = "ChallengeFrame/EndGame/SelfPopup/Card/";
    bool series = false, answered = false;
    // A game that opens straight into play and reports no result to the framework (no
    // menu in its shell) is played by its own sim player until the player leaves by the
    // exit; the way home is its end, and a match event from it breaks the protocol.
    bool menuless = false;
    std::string broken, winner = "-";
    const framework::testing::SimSoloStyle soloStyle = app::SoloStyleFor(o.Scene);
    bool endless = false, left = false;
    double playSince = 0;
    sim.Hub().OnEvent = [&](const framework::testing::HubEvent& e) {
        Line("hub", e.Name, e.Args);
        if (menuless && broken.empty() &&
            (e.Name == "OnStartCountdown" || e.Name == "OnNewGame" || e.Name == "OnGameOver" ||
             e.Name == "OnGameOver_SinglePlayer"))
            broken = e.Name + " from a game without a match";
        if (e.Name == "OnStartCountdown") {
            ++countdowns;
            if (answered && gameOvers == 1) back = true;
        } else if (e.Name == "OnNewGame") {
            if (countdowns == 0 && broken.empty()) broken = "OnNewGame without a countdown";
            countdowns = std::max(0, countdowns - 1);
            playing = true;
            playSince = engine::Time::RealtimePrecise();
        } else if (e.Name == "OnGameOver" || e.Name == "OnGameOver_SinglePlayer") {
            if (++gameOvers > 1 && broken.empty()) broken = "a second game-over event";
            if (!playing && broken.empty()) broken = e.Name + " before play started";
            if (endless && broken.empty()) broken = e.Name + " from a toy without an end";
            single = e.Name == "OnGameOver_SinglePlayer";
            winner = e.Args;
            playing = false;
        } else if (e.Name == "OnShowMiniMenu") {
            if (single && gameOvers == 1) back = true;
        }
    };
    sim.Analytics().OnEvent = [](const services::testing::RecordingAnalytics::Record& r) {
        std::string args;
        for (const auto& p : r.Parameters)
            args += (args.empty() ? "" : " ") + p.Name + "=" + services::ParameterText(p);
        Line("analytics", r.Name, args);
    };
    engine::SceneManager::SceneLoaded().Add([&](std::string name) {
        Line("scene", name, "");
        if (name == framework::GameConfig::HOME_SCENE && gameOvers == 1 && (!single || answered))
            back = true;
        if (name == framework::GameConfig::HOME_SCENE && endless && left && gameOvers == 0)
            back = true;
        if (name == framework::GameConfig::HOME_SCENE && menuless) back = true;
    });

    // The home screen's own names are not the game's.
    engine::Sprite::ClearArtCache();
    sim.OpenGame(o.Scene);
    if (o.SeriesLevel > 0) {
        auto* loader = engine::FindObjectOfType<challenges::GromaxChallenge_LevelLoader>();
        if (!loader) {
            std::fprintf(stderr, "duoplay-sim: --series-level is for the Gromax challenge series\n");
            return 64;
        }
        loader->FirstLevel = o.SeriesLevel;
    }
    bool solo = sim.Find("GameShell/MainMenu/LevelText") != nullptr;
    series = sim.Find(seriesPopup + "NextLevelButton") != nullptr;
    // A single-player game proper: its seeded player, and its own menu after the result
    // (a series answers with its popup instead, and its fingers play its levels).
    const bool soloGame = solo && !series;
    endless = soloGame && soloStyle.LeaveAfterSeconds > 0;
    const bool ownPlayer = framework::testing::SimPlayers().count(o.Scene) > 0;
    menuless = !solo && !series && sim.Find("GameShell/MainMenu") == nullptr;
    if (menuless && !ownPlayer) {
        std::fprintf(stderr, "duoplay-sim: '%s' has no menu and no sim player to play it\n",
                     o.Scene.c_str());
        return 64;
    }
    if (o.Solo && !solo && !series && !menuless) {
        std::fprintf(stderr,
                     "duoplay-sim: '%s' is neither a single-player game (its menu shows no level) "
                     "nor a challenge series\n",
                     o.Scene.c_str());
        return 64;
    }
    const std::string levelBefore = solo ? sim.ReadText("GameShell/MainMenu/LevelText") : "";
    auto press = [&](const std::string& path) {
        if (sim.ClickButton(path)) return true;
        std::fprintf(stderr, "duoplay-sim: the scene has no button %s\n", path.c_str());
        return false;
    };
    bool pressed = true;
    if (menuless) {
        playing = true;
    } else if (o.Pvp || solo) {
        pressed = press("GameShell/MainMenu/PVPButton");
    } else {
        pressed = press("GameShell/MainMenu/PVEButton") &&
                  press("GameShell/HardModeSelection/SelfPopup/" + o.Level + "Button") &&
                  press("GameShell/HardModeSelection/SelfPopup/PlayButton");
    }

    framework::testing::SimFingers fingers(o.Seed, o.Pvp, solo, app::TouchStyleFor(o.Scene));
    framework::testing::SimSoloPlayer soloPlayer(o.Seed, soloStyle);
    // A game's own player, where it has one, plays instead of the fingers.
    framework::testing::SimPlayer player;
    if (auto it = framework::testing::SimPlayers().find(o.Scene);
        it != framework::testing::SimPlayers().end())
        player = it->second(o.Seed, o.Pvp);
    while (pressed && broken.empty() && !back && engine::Time::RealtimePrecise() < o.MaxSeconds) {
        if (playing && player) {
            player(sim);
        } else if (soloGame) {
            if (endless && playing && !left &&
                engine::Time::RealtimePrecise() - playSince >= soloStyle.LeaveAfterSeconds) {
                soloPlayer.LiftAll(sim);
                // Set first: the press itself steps the frames that take the run home.
                left = true;
                if (!press("GameShell/ExitButton")) break;
            } else if (playing && !left)
                soloPlayer.Step(sim);
            else
                soloPlayer.LiftAll(sim);
        } else if (playing) {
            fingers.Step(sim);
        } else {
            fingers.LiftAll(sim);
        }
        if (series && gameOvers == 1 && !answered) {
            const std::string path = seriesPopup + (winner == "Win" ? "NextLevelButton" : "SkipButton");
            engine::GameObject* b = sim.Find(path);
            auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
            if (button && b->ActiveInHierarchy() && button->IsInteractable()) {
                answered = true;
                if (!sim.ClickButton(path)) answered = false;
                continue;
            }
        }
        sim.Step();
        TakeShots(sim, o.Shots);
    }
    if (back && soloGame && !endless && broken.empty()) {
        // Back at the game's menu: shown, with the level a Win raised (and a Lose kept).
        sim.Step();
        const std::string levelAfter = sim.ReadText("GameShell/MainMenu/LevelText");
        std::string expected = levelBefore;
        if (winner == "Win") {
            const size_t space = levelBefore.rfind(' ');
            const int n =
                space == std::string::npos ? 0 : std::atoi(levelBefore.c_str() + space + 1);
            expected = levelBefore.substr(0, space + 1) + std::to_string(n + 1);
        }
        engine::GameObject* menu = sim.Find("GameShell/MainMenu");
        if (!menu || !menu->ActiveInHierarchy())
            broken = "the menu did not come back after the result";
        else if (levelAfter != expected)
            broken =
                "the menu shows '" + levelAfter + "' after " + winner + " at '" + levelBefore + "'";
    }

    // A level applies only against the bot (not in two-player mode, nor in a game played alone).
    const bool leveled = !o.Pvp && !solo;
    std::printf("summary: scene=%s mode=%s%s%s winner=%s frames=%lld seconds=%.3f\n",
                o.Scene.c_str(),
                solo || o.Solo || menuless ? "solo"
                : o.Pvp        ? "pvp"
                               : "bot",
                leveled ? " level=" : "", leveled ? o.Level.c_str() : "", winner.c_str(),
                engine::Time::FrameCount(), engine::Time::RealtimePrecise());
    if (o.ArtReport) {
        int fellBack = 0;
        for (const engine::Sprite::ArtUse& u : engine::Sprite::ArtUsed()) {
            const bool placeholder = u.Source == engine::Sprite::ArtSource::Placeholder;
            fellBack += placeholder;
            std::printf("art: %s %s\n", u.Name.c_str(),
                        placeholder                                    ? "placeholder"
                        : u.Source == engine::Sprite::ArtSource::Svg ? "svg"
                                                                       : "png");
        }
        std::printf("art: %d of %zu names drawn as placeholders\n", fellBack, engine::Sprite::ArtUsed().size());
        int silent = 0;
        const std::vector<engine::AudioClip::LoadUse> clips = engine::AudioClip::LoadsAsked();
        for (const engine::AudioClip::LoadUse& c : clips) {
            silent += !c.Loaded;
            std::printf("sound: %s %s\n", c.Path.c_str(), c.Loaded ? "wav" : "silent");
        }
        std::printf("sound: %d of %zu clips silent\n", silent, clips.size());
    }
    std::fflush(stdout);
    if (!broken.empty()) {
        std::fprintf(stderr, "duoplay-sim: protocol broken: %s\n", broken.c_str());
        return 2;
    }
    if (pressed && !back)
        std::fprintf(stderr, "duoplay-sim: time ran out after %g game seconds (--max-seconds): %s\n",
                     o.MaxSeconds,
                     endless           ? "the toy was not left for home"
                     : gameOvers == 0 ? "the match had no result"
                                      : "the result came but the scene did not go back");
    return back ? 0 : 1;
}
