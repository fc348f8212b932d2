// The runner's command line as a user meets it: help and scene names, refused options,
// the data folder taken by one running copy, folders that cannot be used.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/folder_lock.h"
#include "engine/testing/temp_dir.h"

namespace {

using engine::testing::TempDir;

struct RunResult {
    int Status = -1;
    std::string Out;  // stdout and stderr together
};

RunResult Program(const std::string& program, const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " DUOPLAY_BINARY_DIR "/app/" + program + " " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.Out.append(buf, n);
    const int st = ::pclose(p);
    r.Status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
// Leak checking is off for the runner's runs: the HTTP layer's first request leaves
// OpenSSL's per-thread state on a worker thread, which the sanitizer reports at exit and
// which is not what these tests are about.
RunResult Duoplay(const std::string& args, const std::string& env = "") {
    return Program("duoplay", args, "ASAN_OPTIONS=detect_leaks=0 " + env);
}
RunResult Sim(const std::string& args) { return Program("duoplay-sim", args); }

// The summary line of a sim run.
std::string Summary(const std::string& out) {
    size_t at = out.rfind("summary: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}


}  // namespace

TEST(Runner, HelpAndAnUnknownSceneNameTheScenes) {
    RunResult help = Duoplay("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: duoplay"), std::string::npos) << help.Out;
    for (const char* scene : {"HomeScene", "BombMan", "PingPong"})
        EXPECT_NE(help.Out.find(scene), std::string::npos) << scene << " in\n" << help.Out;

    TempDir tmp;
    RunResult unknown = Duoplay("--headless --frames 1 --data-dir " + tmp / "data" + " --scene Bomberman");
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(Lines(unknown.Out), 1) << unknown.Out;
    EXPECT_EQ(unknown.Out.rfind("duoplay: no scene named 'Bomberman'; the scenes are: ", 0), 0u) << unknown.Out;
    EXPECT_NE(unknown.Out.find("BombMan"), std::string::npos) << unknown.Out;
}

TEST(Runner, AScreenshotNeedsAFrame) {
    TempDir tmp;
    RunResult r = Duoplay("--headless --frames 0 --screenshot " + tmp / "shot.png" + " --data-dir " + tmp / "data");
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Out.find("duoplay: --screenshot needs a frame to draw"), std::string::npos) << r.Out;
    EXPECT_FALSE(std::filesystem::exists(tmp / "shot.png"));
}

// The first picture of a scene is a started scene: the first frame and the second show
// the same thing (no title card over the maker's logo, no empty board or list first).
TEST(Runner, TheFirstFrameOfAStartLooksLikeTheSecond) {
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const std::string scene : {"", "HomeScene", "BombMan", "PingPong"}) {
        SCOPED_TRACE(scene.empty() ? "the first scene" : scene);
        TempDir tmp;
        std::string shots[2];
        for (int frames = 1; frames <= 2; ++frames) {
            const std::string shot = tmp / ("frame" + std::to_string(frames) + ".png");
            RunResult r = Duoplay("--headless --seed 1 --frames " + std::to_string(frames) + " --screenshot " + shot +
                                  " --data-dir " + tmp / ("data" + std::to_string(frames)) +
                                  (scene.empty() ? "" : " --scene " + scene));
            ASSERT_EQ(r.Status, 0) << r.Out;
            shots[frames - 1] = bytes(shot);
        }
        ASSERT_FALSE(shots[0].empty());
        EXPECT_TRUE(shots[0] == shots[1]) << "frame 1 and frame 2 differ";
    }
}

TEST(Runner, ADataFolderInUseOrUnusableStopsTheStartWithOneLine) {
    TempDir tmp;
    const std::string busy = tmp / "busy";
    engine::FolderLock running;  // another copy holds this folder
    ASSERT_EQ(running.Take(busy), engine::FolderLock::Status::Held);
    const std::string file = tmp / "settings-file";
    std::ofstream(file) << "{}";
    struct Case {
        std::string Folder;
        std::string Line;
    };
    const Case cases[] = {
        {busy, "duoplay: the data folder " + busy + " is in use by another running copy of duoplay\n"},
        {file, "duoplay: cannot use the data folder " + file + ": it is a file, not a folder\n"},
        {file + "/data", "duoplay: cannot use the data folder " + file + "/data: Not a directory\n"},
    };
    for (const Case& c : cases) {
        RunResult r = Duoplay("--headless --frames 30 --data-dir " + c.Folder);
        EXPECT_EQ(r.Status, 2) << c.Folder;
        EXPECT_EQ(r.Out, c.Line);
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(busy)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{engine::FolderLock::kFileName}) << "the second copy wrote nothing";
}

TEST(Runner, AHeadlessRunOpensNoAudioDevice) {
    TempDir tmp;
    // A driver that does not exist: opening a device would say so.
    RunResult r = Duoplay("--headless --frames 3 --data-dir " + tmp / "data", "SDL_AUDIODRIVER=none-such");
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(r.Out.find("Audio:"), std::string::npos) << r.Out;
}

TEST(Sim, AMatchGetsItsScenesOwnTimeAndTheLevelShowsOnlyAgainstTheBot) {
    // A table-tennis match takes about three minutes of game time.
    RunResult table = Sim("--scene PingPong --seed 1");
    EXPECT_EQ(table.Status, 0) << Summary(table.Out);
    EXPECT_EQ(Summary(table.Out).find("level="), std::string::npos) << Summary(table.Out);

    RunResult bot = Sim("--scene TestDuel --mode bot --level Hard --seed 7");
    EXPECT_EQ(bot.Status, 0);
    EXPECT_NE(Summary(bot.Out).find("mode=bot level=Hard "), std::string::npos) << Summary(bot.Out);
}

TEST(Sim, RunningOutOfTimeSaysSo) {
    RunResult r = Sim("--scene TestDuel --mode pvp --seed 3 --max-seconds 2");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Out.find("duoplay-sim: time ran out after 2 game seconds (--max-seconds): the match had no result"),
              std::string::npos)
        << r.Out.substr(r.Out.size() > 400 ? r.Out.size() - 400 : 0);
}
