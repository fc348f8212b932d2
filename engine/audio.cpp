/*
 * Loads WAV clips, plays them through a fixed table of voices and mixes those into stereo floats;
 * haptic events are recorded and logged beside them. An AudioSource starts a voice, Advance moves
 * it on by frame time and frees it at its end, and Mix reads the samples with a cursor of its own.
 * Playback state is therefore the same with or without a sound device. The mutex in Mixer guards
 * the table, since Mix also runs on SDL's audio thread. Play logs belong to the world's
 * AudioSystem, while clips and voices are process-wide.
 */
#include "engine/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/application.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace engine {

float AudioListener::Volume = 1;

// ---- clips ---------------------------------------------------------------------------------

// Clips live for the whole run: sources, scenes and the mixer thread hold plain pointers.
struct AudioClipStore {
    std::map<std::string, std::unique_ptr<AudioClip>> Clips;
    // Maps each path to whether its latest load gave real samples.
    std::map<std::string, bool> Asked;

    static AudioClipStore& Get() {
        static AudioClipStore store;
        return store;
    }

    // Drops the folders and a trailing .wav, so "ui/tap.wav" becomes "tap".
    static std::string BaseName(const std::string& path) {
        size_t slash = path.find_last_of('/');
        std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".wav") == 0) n.resize(n.size() - 4);
        return n;
    }

    AudioClip* Silent(const std::string& name, float length) {
        // Negative, NaN and infinite lengths become 0. The length is part of the key, so one name
        // asked for at 1 s and at 2 s gives two clips.
        length = std::isfinite(length) ? std::max(0.0f, length) : 0.0f;
        std::string key = "silent:" + name + ":" + std::to_string(length);
        auto& slot = Clips[key];
        if (!slot) {
            slot = std::make_unique<AudioClip>();
            slot->name_ = name;
            slot->length_ = length;
        }
        return slot.get();
    }

    // Reads a WAV file into 16-bit samples at its own rate, mono or stereo.
    static bool ReadWav(const std::string& file, AudioClip& clip) {
        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) {
            Debug::LogError(Format("Audio: can't read {0}: {1}", file, SDL_GetError()));
            return false;
        }
        // Mix reads one or two channels, so files with more are converted down to stereo.
        int channels = std::clamp<int>(wav.channels, 1, 2);
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                              static_cast<Uint8>(channels), wav.freq) < 0) {
            Debug::LogError(Format("Audio: can't convert {0}: {1}", file, SDL_GetError()));
            SDL_FreeWAV(buf);
            return false;
        }
        // SDL converts in place, so the buffer must hold the largest size reached on the way, len
        // times len_mult, and not just the source bytes.
        std::vector<Uint8> work(static_cast<size_t>(len) *
                                static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::copy(buf, buf + len, work.begin());
        SDL_FreeWAV(buf);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Debug::LogError(Format("Audio: can't convert {0}: {1}", file, SDL_GetError()));
            return false;
        }
        int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
        size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
        // Drops an incomplete frame at the end: 5 stereo samples become 4, so each left sample has
        // its right one.
        count -= count % static_cast<size_t>(channels);
        clip.samples_.resize(count);
        std::memcpy(clip.samples_.data(), work.data(), count * sizeof(int16_t));
        clip.frequency_ = wav.freq > 0 ? wav.freq : 48000;
        clip.channels_ = channels;
        // Frames divided by the rate: 96000 stereo samples at 48000 Hz are 48000 frames, or 1 s.
        clip.length_ = static_cast<float>(count / static_cast<size_t>(channels)) /
                       static_cast<float>(clip.frequency_);
        return true;
    }

    AudioClip* Load(const std::string& path, float length) {
        AudioClip* clip = Find(path, length);
        Asked[path] = !clip->IsSilent();
        return clip;
    }

    // Falls back to a silent clip of the asked length when there are no samples to be had, so
    // callers get a clip in every case and its timing still works. The file is looked up under
    // "audio" in the assets folder, with .wav added when absent.
    AudioClip* Find(const std::string& path, float length) {
        std::string name = BaseName(path);
        if (path.empty() || !Resources::IsSafePath(path)) {
            Debug::LogError(Format("Audio: refused clip path '{0}'", path));
            return Silent(name, length);
        }
        std::string rel = path;
        if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".wav") != 0) rel += ".wav";
        std::filesystem::path file =
            std::filesystem::path(Application::AssetsPath()) / "audio" / rel;
        // The error_code form doesn't throw, so a failed lookup counts as a missing file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return Silent(name, length);
        // The key holds the whole file path, so the same name loads afresh after the assets folder
        // changes. A failed read isn't stored under it, and the next call tries the file again.
        std::string key = "file:" + file.string();
        auto it = Clips.find(key);
        if (it != Clips.end()) return it->second.get();
        auto clip = std::make_unique<AudioClip>();
        clip->name_ = name;
        if (!ReadWav(file.string(), *clip)) return Silent(name, length);
        AudioClip* raw = clip.get();
        Clips.emplace(key, std::move(clip));
        return raw;
    }
};

AudioClip* AudioClip::Load(const std::string& path, float length) {
    return AudioClipStore::Get().Load(path, length);
}

AudioClip* AudioClip::Silent(const std::string& name, float length) {
    return AudioClipStore::Get().Silent(name, length);
}

std::vector<AudioClip::LoadUse> AudioClip::LoadsAsked() {
    std::vector<LoadUse> out;
    for (const auto& [path, loaded] : AudioClipStore::Get().Asked) out.push_back({path, loaded});
    return out;
}

// ---- voices and the mixer --------------------------------------------------------------------

namespace {

struct Voice {
    uint32_t Id = 0;  // 0: free
    const AudioClip* Clip = nullptr;
    AudioSource* Source = nullptr;  // main thread only
    bool OneShot = false;
    bool Loop = false;
    bool Paused = false;
    float Scale = 1;
    float Gain = 1;
    float Pitch = 1;
    double Position = 0;  // seconds into the clip, by the frame clock
    double Cursor = 0;    // frames into the clip, by the mixer
    bool Seek = true;     // the mixer takes Position as its cursor
};

constexpr int kVoices = 64;

struct Mixer {
    // Guards V and NextId. It isn't recursive, so code that holds it must not call StartVoice,
    // StopVoices or anything else that locks.
    std::mutex M;
    Voice V[kVoices];
    uint32_t NextId = 1;
    SDL_AudioDeviceID Device = 0;
    int Rate = 48000;
};

Mixer& G() {
    static Mixer m;
    return m;
}

// With Volume 0.5, scale 0.5 and a listener volume of 1 the gain is 0.25. Only Volume is clamped
// here, so a large scale can lift the result above 1.
float Gain(const AudioSource* s, float scale) {
    return s->Mute ? 0.0f : std::clamp(s->Volume, 0.0f, 1.0f) * scale * AudioListener::Volume;
}
// The range 0 to 3 keeps the cursor from running backwards. At 0 the voice stands still and
// doesn't end; a pitch that isn't finite plays at 1.
float PitchOf(const AudioSource* s) {
    return std::isfinite(s->Pitch) ? std::clamp(s->Pitch, 0.0f, 3.0f) : 1.0f;
}

// Caller holds the lock.
Voice* FindVoice(uint32_t id) {
    // Free slots have id 0, so without this check a source with no voice would match the first
    // free slot.
    if (!id) return nullptr;
    for (Voice& v : G().V)
        if (v.Id == id) return &v;
    return nullptr;
}

// The default values also turn Seek on and Position to 0, so the next clip in this slot starts
// from its beginning.
void FreeVoice(Voice& v) {
    v = Voice();
}

// A free slot, or the oldest one-shot (then the oldest voice) when all are busy.
Voice& TakeSlot() {
    Mixer& m = G();
    Voice* oldest = nullptr;
    Voice* oldestShot = nullptr;
    for (Voice& v : m.V) {
        if (!v.Id) return v;
        // Ids are handed out in rising order, so a smaller one is older. With a full table holding
        // one-shots 7 and 12 and a loop 3, slot 7 is taken.
        if (!oldest || v.Id < oldest->Id) oldest = &v;
        if (v.OneShot && (!oldestShot || v.Id < oldestShot->Id)) oldestShot = &v;
    }
    Voice& v = oldestShot ? *oldestShot : *oldest;
    FreeVoice(v);
    return v;
}

// Returns an id and not a pointer: when the slot is later given to another sound, the old id finds
// nothing in FindVoice.
uint32_t StartVoice(AudioSource* src, const AudioClip* clip, bool oneShot, float scale) {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    Voice& v = TakeSlot();
    v.Id = m.NextId++;
    // When the counter wraps it skips 0, which marks a free slot.
    if (m.NextId == 0) m.NextId = 1;
    v.Clip = clip;
    v.Source = src;
    v.OneShot = oneShot;
    v.Loop = !oneShot && src->Loop;
    v.Scale = scale;
    v.Gain = Gain(src, scale);
    v.Pitch = PitchOf(src);
    return v.Id;
}

// Matches by source and not by id, so one-shots stop along with the main sound.
void StopVoices(const AudioSource* src) {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (Voice& v : m.V)
        if (v.Id && v.Source == src) FreeVoice(v);
}

void PauseVoices(const AudioSource* src, bool paused) {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (Voice& v : m.V)
        if (v.Id && v.Source == src) {
            v.Paused = paused;
            v.Seek = true;  // the mixer picks up exactly where the clock says
        }
}

// len is in bytes and a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
void DeviceCallback(void*, Uint8* stream, int len) {
    Audio::Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)),
               G().Rate);
}

}  // namespace

void AudioSystem::Advance(double seconds) {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (Voice& v : m.V) {
        if (!v.Id) continue;
        // Settings are copied from the source here on each frame, so a change of volume, mute or
        // pitch reaches running voices and the mixer needs only the voice.
        if (v.Source) {
            v.Gain = Gain(v.Source, v.Scale);
            v.Pitch = PitchOf(v.Source);
            v.Loop = !v.OneShot && v.Source->Loop;
        }
        if (v.Paused) continue;
        // At pitch 2, a frame of 0.1 s moves the voice 0.2 s through its clip.
        v.Position += seconds * v.Pitch;
        double len = v.Clip ? v.Clip->Length() : 0;
        // The small margin counts a voice as finished when rounding leaves it just short of the
        // end.
        if (v.Position + 1e-9 < len) continue;
        if (v.Loop && len > 0) {
            // Keeps the overshoot: 2.3 s into a 2 s loop goes on from 0.3 s. Seek stays as it is,
            // because the mixer wraps its own cursor.
            v.Position = std::fmod(v.Position, len);
            continue;
        }
        // voice_ names the source's main sound, so the end of a one-shot must not clear it.
        if (v.Source && !v.OneShot) v.Source->voice_ = 0;
        FreeVoice(v);
    }
}

AudioSystem::~AudioSystem() {
    // Voices of this world's sources are gone with them; drop any left over.
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (Voice& v : m.V) v = Voice();
}

void AudioSystem::OnInput() {
    // Unscaled time keeps clips at their own pace when game time is slowed or stopped.
    Advance(World::Get().unscaledDeltaTime);
}

void Audio::Mix(float* out, int frames, int rate) {
    // Voices are added into the buffer, so it must start at zero; clearing it first also leaves
    // silence when the rate is refused.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (frames <= 0 || rate <= 0) return;
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (Voice& v : m.V) {
        if (!v.Id || v.Paused || !v.Clip || v.Clip->IsSilent()) continue;
        const AudioClip& c = *v.Clip;
        const int ch = c.Channels();
        const int n = c.Frames();
        const int16_t* s = c.Samples().data();
        if (v.Seek) {
            // Position is in seconds: 0.5 s at 44100 Hz puts the cursor on frame 22050. From then
            // on the cursor moves by samples played, so uneven frame times don't disturb the
            // sound.
            v.Cursor = v.Position * c.Frequency();
            v.Seek = false;
        }
        // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz device at pitch 1 steps by
        // 0.5.
        const double step = static_cast<double>(c.Frequency()) / rate * v.Pitch;
        const float gain = v.Gain / 32768.0f;
        for (int f = 0; f < frames; ++f) {
            // A voice that has run out just adds nothing more here; Advance frees it by the frame
            // clock.
            if (v.Cursor >= n) {
                if (!v.Loop) break;
                v.Cursor = std::fmod(v.Cursor, static_cast<double>(n));
            }
            int i0 = static_cast<int>(v.Cursor);
            // The last frame blends into frame 0 in a loop and into itself otherwise, so the read
            // stays inside the samples.
            int i1 = i0 + 1 < n ? i0 + 1 : (v.Loop ? 0 : i0);
            float frac = static_cast<float>(v.Cursor - i0);
            // Linear blend between neighbours: at cursor 10.25, samples of 100 and 200 give 125. A
            // mono clip sends the same value to both sides.
            float l = s[i0 * ch] + (s[i1 * ch] - s[i0 * ch]) * frac;
            float r = ch > 1 ? s[i0 * ch + 1] + (s[i1 * ch + 1] - s[i0 * ch + 1]) * frac : l;
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            v.Cursor += step;
        }
    }
    // Voices add up, so two at 0.8 make 1.6, which is cut to 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool Audio::OpenDevice() {
    Mixer& m = G();
    if (m.Device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(Format("Audio: no sound ({0})", SDL_GetError()));
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = DeviceCallback;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) {
        Debug::LogWarning(Format("Audio: no sound device ({0})", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m.M);
        m.Device = dev;
        m.Rate = have.freq > 0 ? have.freq : 48000;
        // Voices may have been running by the frame clock before the device opened; this starts
        // the mixer at their present positions.
        for (Voice& v : m.V) v.Seek = true;
    }
    // SDL opens a device paused, so the callback starts here, after Rate is set.
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void Audio::CloseDevice() {
    Mixer& m = G();
    if (!m.Device) return;
    // The lock must not be held here: the callback takes it in Mix, and waiting for the callback
    // while holding it would deadlock.
    SDL_CloseAudioDevice(m.Device);  // waits for the callback to finish
    m.Device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::DeviceOpen() {
    return G().Device != 0;
}

namespace {
bool g_keepsLog = true;
}

void Audio::SetKeepsLog(bool keep) {
    g_keepsLog = keep;
}

bool Audio::KeepsLog() {
    return g_keepsLog;
}

// Returns the current world's own list and not a copy, so later plays and ClearLog change what the
// caller sees.
const std::vector<AudioPlay>& Audio::Log() {
    return World::Get().GetSystem<AudioSystem>().Plays;
}

void Audio::ClearLog() {
    World::Get().GetSystem<AudioSystem>().Plays.clear();
}

int Audio::CountPlays(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& p : Log())
        if (p.Clip == clip) ++n;
    return n;
}

std::vector<AudioVoiceInfo> Audio::Playing() {
    std::vector<AudioVoiceInfo> out;
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    std::vector<const Voice*> live;
    for (const Voice& v : m.V)
        if (v.Id) live.push_back(&v);
    // Slots are reused, so their order in the table says nothing of age; sorting by id lists
    // voices in the order they started.
    std::sort(live.begin(), live.end(),
              [](const Voice* a, const Voice* b) { return a->Id < b->Id; });
    for (const Voice* v : live) {
        AudioVoiceInfo info;
        info.Clip = v->Clip ? v->Clip->Name() : "";
        if (v->Source) {
            info.Source = v->Source->gameObject()->name();
            info.SourceId = v->Source->GetInstanceID();
        }
        info.OneShot = v->OneShot;
        info.Paused = v->Paused;
        info.Position = static_cast<float>(v->Position);
        info.Volume = v->Gain;
        info.Pitch = v->Pitch;
        out.push_back(std::move(info));
    }
    return out;
}

// ---- sources ---------------------------------------------------------------------------------

AudioSource::~AudioSource() {
    // Voices keep a plain pointer to this source, which Advance and Playing follow, so they must
    // be freed before it goes.
    StopVoices(this);
}

void AudioSource::OnEnable() {
    // Has the world's AudioSystem in place before anything plays, as voices move on and end
    // through Advance.
    World::Get().GetSystem<AudioSystem>();
    if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// The volume passed in leaves out mute and the listener volume; Muted is noted apart. A muted play
// is therefore still logged with the level it would have had.
void AudioSource::Record(AudioClip* clip, bool oneShot, float volume) {
    World* w = World::Current();
    if (!w || !g_keepsLog) return;
    AudioPlay p;
    p.Clip = clip->Name();
    p.Source = gameObject()->name();
    p.SourceId = GetInstanceID();
    p.OneShot = oneShot;
    p.Loop = !oneShot && Loop;
    p.Muted = Mute;
    p.Volume = volume;
    p.Pitch = PitchOf(this);
    p.Time = engine::Time::Now();
    p.RealTime = engine::Time::RealtimeSinceStartup();
    p.Frame = engine::Time::FrameCount();
    w->GetSystem<AudioSystem>().Plays.push_back(std::move(p));
}

void AudioSource::Play() {
    if (!Clip) return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    World::Get().GetSystem<AudioSystem>();
    {
        Mixer& m = G();
        std::lock_guard<std::mutex> lock(m.M);
        // Restarts the main sound only; one-shots from this source play on.
        if (Voice* v = FindVoice(voice_)) FreeVoice(*v);
        voice_ = 0;
    }
    // Pause covers the source as a whole, so a new Play also resumes one-shots that were paused
    // with it.
    PauseVoices(this, false);
    paused_ = false;
    voice_ = StartVoice(this, Clip, false, 1);
    Record(Clip, false, std::clamp(Volume, 0.0f, 1.0f));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    World::Get().GetSystem<AudioSystem>();
    // The id isn't kept, so Time and SetTime don't reach a one-shot, while Stop and Pause still
    // find it by its source.
    StartVoice(this, clip, true, std::max(0.0f, volumeScale));
    Record(clip, true, std::clamp(Volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale));
}

void AudioSource::Stop() {
    StopVoices(this);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    PauseVoices(this, true);
}

// Does nothing unless the source is paused, so running voices aren't made to seek for no reason.
void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    PauseVoices(this, false);
}

// One-shots count as well as the main sound, and a paused source reports false though its voices
// still hold their slots.
bool AudioSource::IsPlaying() const {
    if (paused_) return false;
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    for (const Voice& v : m.V)
        if (v.Id && v.Source == this) return true;
    return false;
}

float AudioSource::Time() const {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    const Voice* v = FindVoice(voice_);
    return v ? static_cast<float>(v->Position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    Mixer& m = G();
    std::lock_guard<std::mutex> lock(m.M);
    if (Voice* v = FindVoice(voice_)) {
        double len = v->Clip ? v->Clip->Length() : 0;
        // Held within the clip. At the full length, the next Advance of an unpaused voice ends it,
        // or wraps it to the start if it loops.
        v->Position = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, len));
        v->Seek = true;
    }
}

// ---- haptics ---------------------------------------------------------------------------------

const char* Haptics::Name(Type type) {
    switch (type) {
        case Light:
            return "Light";
        case Medium:
            return "Medium";
        case Heavy:
            return "Heavy";
    }
    // Reached only by a value outside the three cases.
    return "Light";
}

// Without a current world there is no record to add to, so the call does nothing. SetKeepsLog
// turns this record off together with the play log.
void Haptics::Play(Type type) {
    World* w = World::Current();
    if (!w) return;
    Event e;
    e.Kind = type;
    e.Time = engine::Time::Now();
    e.RealTime = engine::Time::RealtimeSinceStartup();
    e.Frame = engine::Time::FrameCount();
    if (g_keepsLog) w->GetSystem<HapticsRecord>().Events.push_back(e);
    // No motor on a desktop: the window shows it in the log.
    if (SDL_WasInit(SDL_INIT_VIDEO)) Debug::Log(Format("Haptic: {0}", Name(type)));
}

const std::vector<Haptics::Event>& Haptics::Log() {
    return World::Get().GetSystem<HapticsRecord>().Events;
}

void Haptics::ClearLog() {
    World::Get().GetSystem<HapticsRecord>().Events.clear();
}

}  // namespace engine
