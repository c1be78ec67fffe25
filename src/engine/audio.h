#pragma once
// Sound: a numbered sound registry, a fixed pool of voices, positional emitters and the listener.
//
// Two devices sit behind one API: OpenAL Soft for the game, and a null device for headless runs,
// unit tests and machines without sound. Before audio_init() and after audio_shutdown() the null
// device is in use, so calls are always safe. The null device plays nothing: a voice stays
// "playing" for its sound's length in frames, counted by audio_update() (pitch does not change
// it), and every call is written to a short log that tests read back.
//
// Sounds have their own number space (separate from sprites) and optional names. A number that
// has no sound made for it yet plays a short placeholder beep instead, logged once.
//
// Playing returns a Voice. The same sound may overlap itself. When every voice is busy, a new
// sound takes the lowest-priority voice (the oldest among equals) if its own priority is at
// least as high; otherwise it does not play. Priorities run 0..9, higher matters more.
//
// Positions are world positions. The world is drawn mirrored (screen right is +y when looking
// along +x with +z up), so y is negated for the listener and every source before OpenAL sees them.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/synth.h"

namespace eng {

constexpr int kVoiceCount = 32;
constexpr int kMinPriority = 0;
constexpr int kMaxPriority = 9;
constexpr int kAudioFps = 30;
constexpr float kMinPitch = 0.01f;
// Falloff of positional sounds: clamped inverse distance.
constexpr float kFalloffReference = 64.0f;
constexpr float kFalloffMax = 1000.0f;
constexpr float kFalloffRolloff = 1.0f;
// Entries the null device's log keeps; older ones are dropped.
constexpr std::size_t kAudioLogLimit = 4096;

// A playing sound. Stale handles (finished, stopped or stolen voices) are ignored by every call.
struct Voice {
  int slot = -1;
  std::uint32_t serial = 0;
  explicit operator bool() const { return slot >= 0; }
  bool operator==(const Voice&) const = default;
};

// Owns one emitter; destroying or freeing it stops the emitter's voices.
class Emitter {
 public:
  Emitter() = default;
  explicit Emitter(std::uint32_t id) : id_(id) {}
  ~Emitter() { free(); }
  Emitter(Emitter&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  Emitter& operator=(Emitter&& o) noexcept;
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  explicit operator bool() const { return id_ != 0; }
  std::uint32_t id() const { return id_; }
  void set_position(float x, float y, float z);
  Voice play(int snd, int priority, bool loop);
  void free();

 private:
  std::uint32_t id_ = 0;
};

// World position as OpenAL gets it (y negated).
std::array<float, 3> to_al_space(float x, float y, float z);

struct AlListenerPose {
  std::array<float, 3> position{};
  std::array<float, 3> at{};  // unit vector toward the target; zero when eye == target
  std::array<float, 3> up{};
};
AlListenerPose al_listener_pose(float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                                float uz);

class AudioBackend;  // the device: OpenAL or null (audio.cpp)

class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Device. init opens OpenAL unless force_null, falling back to the null device when it cannot;
  // returns true when a real device is open. It stops every voice first. shutdown stops every
  // voice and returns to the null device. The registry, emitters and listener are kept.
  bool init(bool force_null);
  void shutdown();
  bool is_null() const;

  // Registry. Adding to a number that has a sound replaces it (its voices stop). A recipe without
  // layers, or samples that are empty or have a bad rate, register the name but leave the sound
  // unmade. Numbers must be >= 0.
  void sound_add(int number, const std::string& name, Recipe recipe);
  void sound_add_samples(int number, const std::string& name, std::vector<float> mono, int rate);
  int sound_index(std::string_view name) const;  // -1 when unknown
  std::string sound_name(int snd) const;          // empty when the number has no sound or no name
  // "sound N: OLD, NEW" for every number that was given to a second name, since the last sounds_clear:
  // a number given twice would play one sound in the other's place.
  const std::vector<std::string>& sound_clashes() const { return clashes_; }
  bool sound_made(int snd) const;
  // Length in frames at 30 a second, rounded up; the placeholder's for a sound not made.
  int sound_length_frames(int snd) const;
  void sounds_clear();

  // Playing. priority is clamped to 0..9. Returns an empty Voice when the pool refuses.
  Voice play(int snd, int priority, bool loop);
  bool is_playing(int snd) const;  // any voice of it plays
  int voice_count(int snd) const;  // voices of it playing now
  int voices_busy() const;
  bool voice_playing(Voice v) const;
  void stop(int snd);  // every voice of it
  void stop_voice(Voice v);
  void stop_all();
  void set_pitch(Voice v, float pitch);  // clamped to >= 0.01
  void set_gain(Voice v, float gain);    // clamped to >= 0
  float voice_pitch(Voice v) const;      // 1 for a stale voice
  float voice_gain(Voice v) const;       // 1 for a stale voice

  // Emitters, by id (the Emitter class wraps these).
  std::uint32_t emitter_create();
  bool emitter_alive(std::uint32_t e) const;
  void emitter_set_position(std::uint32_t e, float x, float y, float z);
  std::array<float, 3> emitter_position(std::uint32_t e) const;  // zero for an unknown emitter
  Voice emitter_play(std::uint32_t e, int snd, int priority, bool loop);
  void emitter_free(std::uint32_t e);

  void listener_set(float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy, float uz);

  // System pause: every voice holds until resumed; sounds started meanwhile wait too.
  void pause_all(bool paused);
  bool paused() const { return paused_; }
  // Once a frame: counts the null device's frames and reclaims finished voices.
  void update();

  // The null device's call log (empty with OpenAL), oldest first.
  const std::deque<std::string>& log() const { return log_; }
  void clear_log() { log_.clear(); }

 private:
  struct Sound {
    std::string name;
    Recipe recipe;
    std::vector<std::int16_t> pcm;  // rendered on first real play, or given as samples
    bool from_samples = false;
    bool made = false;
    int rate = kSynthRate;
    std::size_t samples = 0;
    std::uint64_t key = 0;  // unique per added sound, names its device buffer
  };
  struct Slot {
    bool used = false;
    int snd = -1;
    int priority = 0;
    bool loop = false;
    std::uint32_t serial = 0;
    std::uint32_t emitter = 0;
    float pitch = 1.0f;
    float gain = 1.0f;
  };

  const Sound* find(int snd) const;
  Sound* find(int snd);
  void replace_sound(int number, const std::string& name, Sound s);
  Voice start(int snd, int priority, bool loop, std::uint32_t emitter);
  int free_slot();
  bool slot_live(int i) const;
  void release(int i, bool log_stop);
  const Slot* slot_of(Voice v) const;
  void note(const std::string& line);

  std::unique_ptr<AudioBackend> dev_;
  std::unordered_map<int, Sound> sounds_;
  std::unordered_map<std::string, int> names_;
  std::vector<std::string> clashes_;
  Sound placeholder_;
  std::unordered_set<int> warned_;
  std::array<Slot, kVoiceCount> slots_{};
  std::uint32_t next_serial_ = 1;
  std::uint64_t next_key_ = 1;
  struct EmitterState {
    std::array<float, 3> pos{};
  };
  std::unordered_map<std::uint32_t, EmitterState> emitters_;
  std::uint32_t next_emitter_ = 1;
  AlListenerPose listener_{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bool paused_ = false;
  std::deque<std::string> log_;
};

// The one audio system. Lives for the whole run (never destroyed, so handles held by statics stay safe).
Audio& audio();

bool audio_init(bool force_null);
void audio_shutdown();
void audio_update();
void audio_pause_all(bool paused);

inline void sound_add(int number, const std::string& name, Recipe recipe) {
  audio().sound_add(number, name, std::move(recipe));
}
inline void sound_add_samples(int number, const std::string& name, std::vector<float> mono, int rate) {
  audio().sound_add_samples(number, name, std::move(mono), rate);
}
inline int sound_index(std::string_view name) { return audio().sound_index(name); }
inline int sound_length_frames(int snd) { return audio().sound_length_frames(snd); }

inline Voice play(int snd, int priority, bool loop) { return audio().play(snd, priority, loop); }
inline bool is_playing(int snd) { return audio().is_playing(snd); }
inline void stop(int snd) { audio().stop(snd); }
inline void stop_all() { audio().stop_all(); }
inline void set_pitch(Voice v, float pitch) { audio().set_pitch(v, pitch); }
inline void set_gain(Voice v, float gain) { audio().set_gain(v, gain); }

inline Emitter emitter_create() { return Emitter(audio().emitter_create()); }
inline void emitter_set_position(Emitter& e, float x, float y, float z) { e.set_position(x, y, z); }
inline Voice emitter_play(Emitter& e, int snd, int priority, bool loop) { return e.play(snd, priority, loop); }
inline void emitter_free(Emitter& e) { e.free(); }

inline void listener_set(float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy, float uz) {
  audio().listener_set(ex, ey, ez, tx, ty, tz, ux, uy, uz);
}

}  // namespace eng
