#pragma once
// Sounds: clips, sources on objects, a small software mixer, and the record tests read.
//
// A source's voices advance with the frame's real (unscaled) time, as on the phone:
// sounds keep playing at time scale 0. Headless nothing is heard, but every source
// keeps its position, ends its clips and loops exactly as it would in the window, and
// every start is recorded (clip, source, time, volume, pitch) for tests. In the window
// the runner opens the device (Audio::OpenDevice) and the mixer feeds SDL audio,
// changing pitch by resampling.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

class AudioClip {
  public:
    // The clip at assets/audio/<path>.wav when present, else a silent clip of
    // `length` seconds (the length the scene declares). Loaded once and kept for the
    // run; the name is the last part of the path.
    static AudioClip* Load(const std::string& path, float length = 0);
    // A silent clip of a given length.
    static AudioClip* Silent(const std::string& name, float length);
    // Every path Load was asked for in this run, sorted, and whether a file was loaded
    // for it (false: the silent stand-in). Reports and checks read it.
    struct LoadUse {
        std::string Path;
        bool Loaded = false;
    };
    static std::vector<LoadUse> LoadsAsked();

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int Frames() const {
        return static_cast<int>(samples_.size()) / (channels_ > 0 ? channels_ : 1);
    }
    bool IsSilent() const { return samples_.empty(); }
    // Interleaved 16-bit samples at Frequency().
    const std::vector<int16_t>& Samples() const { return samples_; }

  private:
    friend struct AudioClipStore;
    std::string name_;
    float length_ = 0;
    int frequency_ = 48000;
    int channels_ = 1;
    std::vector<int16_t> samples_;
};

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioClip* Clip = nullptr;
    float Volume = 1;  // 0..1
    float Pitch = 1;   // playback rate, 0..3
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = true;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays Clip from the start (restarting it when it already plays).
    void Play();
    // Plays `clip` once alongside anything else on this source; one-shots overlap.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // Pausing keeps the position; UnPause goes on from it.
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    // The clip or a one-shot is sounding (not paused).
    bool IsPlaying() const;
    // Position in the clip, in seconds.
    float Time() const;
    void SetTime(float seconds);

  private:
    friend class AudioSystem;
    void Record(AudioClip* clip, bool oneShot, float volume);
    uint32_t voice_ = 0;  // the clip's voice, 0 when none
    bool paused_ = false;
};

// The ear. One per scene; its volume scales everything.
class AudioListener : public Component {
  public:
    static float Volume;  // 0..1, for the whole app
};

// One start of a sound, as recorded.
struct AudioPlay {
    std::string Clip;
    std::string Source;  // the source's object name
    int SourceId = 0;    // the source's instance id
    bool OneShot = false;
    bool Loop = false;
    bool Muted = false;
    float Volume = 1;  // the source's volume, times the one-shot's scale
    float Pitch = 1;
    float Time = 0;  // scaled game clock when it started
    float RealTime = 0;
    long long Frame = 0;
};

// What is sounding now.
struct AudioVoiceInfo {
    std::string Clip;
    std::string Source;
    int SourceId = 0;
    bool OneShot = false;
    bool Paused = false;
    float Position = 0;  // seconds into the clip
    float Volume = 1;
    float Pitch = 1;
};

class Audio {
  public:
    // Opens the default output device and starts mixing into it; false (with a
    // warning) when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool DeviceOpen();

    // The record of this world's sound starts, oldest first.
    static const std::vector<AudioPlay>& Log();
    static void ClearLog();
    static int CountPlays(const std::string& clip);
    // Whether sound starts and haptics are written to the record (on by default, for
    // tests). A player's window turns it off: nobody reads it there, and over a long
    // evening of play it would only grow.
    static void SetKeepsLog(bool keep);
    static bool KeepsLog();
    static std::vector<AudioVoiceInfo> Playing();

    // Mixes `frames` stereo frames of float samples into `out` (the device callback
    // does this; exposed so the mixer can be checked without a device).
    static void Mix(float* out, int frames, int sampleRate);
};

// Advances the voices once per frame (by the frame's real time, at its start) and
// keeps this world's record of sound starts.
class AudioSystem : public System {
  public:
    ~AudioSystem() override;
    void OnInput() override;
    int Order() const override { return -100; }
    // Moves every voice on by `seconds`, ending clips and wrapping loops.
    static void Advance(double seconds);

    std::vector<AudioPlay> Plays;
};

}  // namespace engine
