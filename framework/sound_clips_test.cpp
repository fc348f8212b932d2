// The shipped sound clips: each one loads through the engine's loader as real sound, in the
// small format the app ships, at the app's shared levels (effects louder than music).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"

namespace framework {
namespace {

struct Level {
    float Peak = 0;
    float Rms = 0;
};

Level LevelOf(const engine::AudioClip& clip) {
    Level l;
    double sum = 0;
    for (int16_t s : clip.Samples()) {
        float v = std::abs(static_cast<float>(s)) / 32768.0f;
        l.Peak = std::max(l.Peak, v);
        sum += static_cast<double>(v) * v;
    }
    if (!clip.Samples().empty()) l.Rms = static_cast<float>(std::sqrt(sum / clip.Samples().size()));
    return l;
}

// Every clip under assets/audio by the name the code loads it with ("Folder/Name").
std::vector<std::string> ShippedClips() {
    namespace fs = std::filesystem;
    fs::path root = fs::path(engine::Application::AssetsPath()) / "audio";
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".wav") continue;
        std::string rel = fs::relative(e.path(), root).generic_string();
        names.push_back(rel.substr(0, rel.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Clips the app and its shell name; the games' own clips are checked against the code by
// the synthesiser's check, and all of them by the loop below.
TEST(SoundClips, EveryShippedClipLoadsAsRealSoundInTheShippedFormat) {
    std::vector<std::string> names = ShippedClips();
    for (const char* named :
         {"ButtonClick", "Whistle", "MainMenuMusic", "ChillMusic", "CountdownTick", "Win", "Lose"})
        EXPECT_NE(std::find(names.begin(), names.end(), named), names.end()) << named;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::AudioClip* clip = engine::AudioClip::Load(name, 0);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsSilent());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_LE(clip->Frequency(), 22050);
        EXPECT_GT(clip->Length(), 0.0f);
        // Music loops stay short; effects shorter still.
        EXPECT_LE(clip->Length(), 40.0f);
    }
}

TEST(SoundClips, EffectsShareOneLevelAndMusicSitsBelowThem) {
    struct Case {
        const char* Name;
        bool Music;
    };
    const Case cases[] = {
        {"ButtonClick", false},    {"Whistle", false},
        {"CountdownTick", false},  {"Win", false},
        {"Lose", false},           {"BombMan_Explosion", false},
        {"PingPongPad", false},    {"FruitMerge_Merge", false},
        {"Football_Goal", false},  {"TickTockChallenge_Razor", false},
        {"TileMatch_Deal", false}, {"MainMenuMusic", true},
        {"ChillMusic", true},      {"RhythmHammer_Music", true},
    };
    float quietestEffect = 1;
    float loudestMusic = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const engine::AudioClip* clip = engine::AudioClip::Load(c.Name, 0);
        ASSERT_FALSE(clip->IsSilent());
        Level l = LevelOf(*clip);
        // Nothing clips, nothing is a whisper; a held sound (a whistle, a razor) is held
        // to the shared loudness and so peaks lower than a tap.
        EXPECT_LT(l.Peak, c.Music ? 0.5f : 0.85f);
        EXPECT_GT(l.Peak, c.Music ? 0.3f : 0.4f);
        EXPECT_LE(l.Rms, c.Music ? 0.12f : 0.23f);
        if (c.Music)
            loudestMusic = std::max(loudestMusic, l.Rms);
        else
            quietestEffect = std::min(quietestEffect, l.Rms);
    }
    EXPECT_LT(loudestMusic, quietestEffect);
}

}  // namespace
}  // namespace framework
