// Sounds: one-shots overlap, pitch sets the rate, pause keeps the position, clips load
// from WAV files or stand in silently, the mixer resamples, haptics are recorded.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/haptics.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// The slack allowed on end times: a voice moves on once per frame, so its end shows up to one step
// late.
constexpr float kFrame = 1 / 60.0f;

// The source starts without a clip, so tests that count records begin from an empty log and set
// the fields they need themselves.
AudioSource* MakeSource(const char* name) {
    return GameObject::Create(name)->AddComponent<AudioSource>();
}

// A 16-bit mono WAV file.
void WriteWav(const std::filesystem::path& file, int rate, const std::vector<int16_t>& samples) {
    // Opening a file for writing does not make its folders, so they must exist first.
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    // A fatal check leaves only this helper, not the test that called it, and it needs the helper
    // to return void.
    ASSERT_TRUE(f);
    // The numbers go out in the host's byte order, which matches WAV only on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // Two bytes a sample: 4000 samples make 8000 bytes of data. The RIFF size adds 36 for the
    // header that follows it (4 for WAVE, 24 for the format chunk, 8 for the data chunk's head),
    // giving 8036.
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk is 16 bytes long: PCM, one channel, the rate, bytes per second (rate times
    // 2), bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
}

TEST(Audio, OneShotsOverlapAndAreRecorded) {
    TestApp app;
    AudioSource* sfx = MakeSource("SFX");
    AudioClip* pop = AudioClip::Silent("Pop", 1);
    sfx->Volume = 0.8f;
    sfx->PlayOneShot(pop);
    app.StepSeconds(0.5);
    sfx->PlayOneShot(pop, 0.5f);
    // The second one-shot started after the last step, so no frame has moved it yet and it still
    // stands at 0 while the first is at 0.5.
    auto playing = app.SoundsPlaying();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NEAR(playing[0].Position, 0.5f, 1e-4f);
    EXPECT_EQ(playing[1].Position, 0.0f);
    EXPECT_TRUE(sfx->IsPlaying());

    const auto& log = app.Sounds();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Clip, "Pop");
    EXPECT_EQ(log[0].Source, "SFX");
    EXPECT_TRUE(log[0].OneShot);
    EXPECT_FLOAT_EQ(log[0].Volume, 0.8f);
    // The source's 0.8 times the one-shot's scale of 0.5.
    EXPECT_FLOAT_EQ(log[1].Volume, 0.4f);
    EXPECT_NEAR(log[1].Time, 0.5f, 1e-4f);
    EXPECT_EQ(app.CountSound("Pop"), 2);

    app.StepSeconds(0.6);  // the first has ended, the second sounds on
    // At 1.1 s the first is past its 1 s length, while the second is only 0.6 s in; the next half
    // second ends that one too.
    EXPECT_EQ(app.SoundsPlaying().size(), 1u);
    app.StepSeconds(0.5);
    EXPECT_TRUE(app.SoundsPlaying().empty());
    EXPECT_FALSE(sfx->IsPlaying());

    // Many in one frame all sound.
    for (int i = 0; i < 12; ++i) sfx->PlayOneShot(pop);
    EXPECT_EQ(app.SoundsPlaying().size(), 12u);
    sfx->Stop();
    EXPECT_TRUE(app.SoundsPlaying().empty());
}

// The window keeps no record: sounds still play, nothing piles up.
TEST(Audio, WithoutTheLogSoundsStillPlay) {
    TestApp app;
    AudioSource* sfx = MakeSource("SFX");
    AudioClip* pop = AudioClip::Silent("APopWithALongClipName", 1);
    Audio::SetKeepsLog(false);
    sfx->PlayOneShot(pop);
    Haptics::Play(Haptics::Light);
    // The switch is static, not part of the source, so it has to go back on before the play that
    // is expected in the record.
    Audio::SetKeepsLog(true);
    EXPECT_EQ(app.SoundsPlaying().size(), 1u);
    EXPECT_TRUE(app.Sounds().empty());
    EXPECT_TRUE(Haptics::Log().empty());
    sfx->PlayOneShot(pop);
    // One, not two: the play made while the record was off is not added afterwards.
    EXPECT_EQ(app.CountSound("APopWithALongClipName"), 1);
}

TEST(Audio, PitchChangesTheRate) {
    struct Case {
        float Pitch;
        float TimeAtHalfSecond;
        float EndsAfter;
    };
    // The 2 s clip lasts 2 divided by the pitch in real time: at 0.5 it stands at 0.25 s after
    // half a second and ends after 4 s.
    for (const Case& c : {Case{1, 0.5f, 2}, Case{2, 1, 1}, Case{0.5f, 0.25f, 4}}) {
        SCOPED_TRACE(c.Pitch);
        TestApp app;
        AudioSource* music = MakeSource("Music");
        music->Clip = AudioClip::Silent("Track", 2);
        music->Pitch = c.Pitch;
        music->Play();
        EXPECT_EQ(app.Sounds().back().Pitch, c.Pitch);
        app.StepSeconds(0.5);
        EXPECT_NEAR(music->Time(), c.TimeAtHalfSecond, 1e-4f);
        // Half a second was already stepped since Play, so the start is set back by that much and
        // the measured time covers the whole clip.
        double start = Time::UnscaledPrecise() - 0.5;
        ASSERT_TRUE(app.StepUntil([&] { return !music->IsPlaying(); }, 10));
        EXPECT_NEAR(Time::UnscaledPrecise() - start, c.EndsAfter, kFrame + 1e-4);
    }
}

TEST(Audio, PauseKeepsThePositionStopRewinds) {
    TestApp app;
    AudioSource* music = MakeSource("Music");
    music->Clip = AudioClip::Silent("Track", 2);
    music->Play();
    app.StepSeconds(0.5);
    music->Pause();
    app.StepSeconds(1);
    // The second stepped while paused adds nothing to the position.
    EXPECT_NEAR(music->Time(), 0.5f, 1e-4f);
    EXPECT_FALSE(music->IsPlaying());
    music->UnPause();
    EXPECT_TRUE(music->IsPlaying());
    app.StepSeconds(0.5);
    EXPECT_NEAR(music->Time(), 1.0f, 1e-4f);
    music->Stop();
    EXPECT_EQ(music->Time(), 0.0f);
    EXPECT_FALSE(music->IsPlaying());

    // A loop wraps and goes on; time scale 0 does not stop sound.
    music->Loop = true;
    music->Play();
    Time::SetTimeScale(0);
    // 2.5 s of real time in a 2 s loop wraps once and lands on 0.5 s, although the scaled clock
    // stands still.
    app.StepSeconds(2.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Time(), 0.5f, 1e-4f);
    Time::SetTimeScale(1);
    // Hiding the source stops it.
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_TRUE(app.HasLog("Can not play a disabled audio source"));
}

TEST(Audio, PlayOnAwakeFromAScene) {
    TestApp app;
    // Between BeginBuild and EndBuild the fields can be set after the component is added and still
    // count for play on awake: the one start recorded carries the loop and mute flags.
    World::Get().BeginBuild();
    auto* go = GameObject::Create("Home");
    auto* src = go->AddComponent<AudioSource>();
    src->Clip = AudioClip::Silent("Menu", 30);
    src->Loop = true;
    src->Mute = true;
    World::Get().EndBuild();
    ASSERT_EQ(app.Sounds().size(), 1u);
    EXPECT_EQ(app.Sounds()[0].Clip, "Menu");
    EXPECT_TRUE(app.Sounds()[0].Loop);
    EXPECT_TRUE(app.Sounds()[0].Muted);
    EXPECT_EQ(app.Sounds()[0].Frame, 0);
    Destroy(go);
    app.Step();
    EXPECT_TRUE(app.SoundsPlaying().empty());
}

TEST(Audio, ClipsLoadFromWavOrStandInSilently) {
    TestApp app;
    // The assets path is static, so it is kept here and put back at the end for whatever runs
    // next.
    const std::string oldAssets = Application::AssetsPath();
    std::filesystem::path assets = std::filesystem::path(app.DataDir()) / "assets";
    // A rising ramp: sample i is 8 * i, half a second at 8000 Hz.
    std::vector<int16_t> ramp(4000);
    // The highest value is 8 * 3999 = 31992, which still fits in 16 bits, so the ramp never wraps.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(8 * i);
    WriteWav(assets / "audio" / "Test" / "Ramp.wav", 8000, ramp);
    Application::SetAssetsPath(assets.string());

    // The file wins over the declared 9 s: 4000 samples at 8000 Hz are 0.5 s.
    AudioClip* clip = AudioClip::Load("Test/Ramp", 9);
    EXPECT_EQ(clip->Name(), "Ramp");
    EXPECT_FALSE(clip->IsSilent());
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-5f);
    EXPECT_EQ(clip->Frequency(), 8000);

    AudioClip* missing = AudioClip::Load("Test/Nothing", 1.5f);
    EXPECT_TRUE(missing->IsSilent());
    EXPECT_EQ(missing->Name(), "Nothing");
    EXPECT_EQ(missing->Length(), 1.5f);
    // A path that climbs out of the audio folder gives a silent clip and logs an error.
    AudioClip* refused = AudioClip::Load("../../etc/passwd", 1);
    EXPECT_TRUE(refused->IsSilent());
    EXPECT_TRUE(app.HasError());

    // The mixer resamples: at pitch 2 every output frame skips a sample.
    AudioSource* src = MakeSource("Src");
    src->Pitch = 2;
    src->PlayOneShot(clip);
    std::vector<float> out(2 * 100);
    // The output rate equals the clip's, so only the pitch sets how far each frame steps through
    // the samples.
    Audio::Mix(out.data(), 100, 8000);
    for (int k : {10, 50, 99}) {
        // Frame k reads sample 2k, whose value is 16k: frame 50 gives 800 / 32768, about 0.0244.
        // The mono sample goes equally to left and right.
        EXPECT_NEAR(out[2 * static_cast<size_t>(k)], 8.0f * 2 * k / 32768, 1e-4f) << k;
        EXPECT_EQ(out[2 * static_cast<size_t>(k)], out[2 * static_cast<size_t>(k) + 1]);
    }
    src->Stop();
    Application::SetAssetsPath(oldAssets);
}

TEST(Audio, HapticsAreRecorded) {
    TestApp app;
    app.StepSeconds(0.5);
    Haptics::Play(Haptics::Light);
    Haptics::Play(Haptics::Heavy);
    const auto& played = app.HapticsPlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].Kind, Haptics::Light);
    EXPECT_EQ(played[1].Kind, Haptics::Heavy);
    // Both are stamped with the clock at the moment of the call, after the half second stepped.
    EXPECT_NEAR(played[1].Time, 0.5f, 1e-4f);
}

}  // namespace
