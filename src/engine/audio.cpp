/*
 * Plays numbered sounds on a fixed set of voice slots over a backend, either OpenAL or a silent
 * one that counts frames. Playing a sound goes through Audio::start(), which finds or frees a
 * slot, gets the samples ready if the backend wants them and returns a handle of slot and serial.
 * The serial makes a handle go stale once its slot is reused. Emitters are positions that voices
 * are tied to, and moving or freeing one acts on its voices. audio_update() has to run once per
 * frame, as it advances the backend and then frees the slots that ended.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio_backend.h"

namespace eng {

namespace {

// Sample rates a sound given as samples may use.
constexpr int kMinRate = 1000;
// Outside this range sound_add_samples() registers the sound as not made.
constexpr int kMaxRate = 192000;

// "%g" drops trailing zeros, so log lines read "1" and not "1.000000".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void warn(const std::string& text) { std::fprintf(stderr, "audio: %s\n", text.c_str()); }

// Plays nothing. A voice lasts its sound's length in frames, counted by update() unless paused.
class NullBackend final : public AudioBackend {
 public:
  bool is_null() const override { return true; }
  // With this false, Audio::start() skips rendering the recipes, so a silent run spends no time on
  // synthesis.
  bool needs_pcm() const override { return false; }
  bool start(int slot, const PcmView&, const VoiceStart& how) override {
    // At least one frame long, so a voice counts as playing until the next unpaused update().
    voices_[slot] = {true, how.loop, std::max(1, how.length_frames), 0};
    return true;
  }
  void stop(int slot) override { voices_[slot].on = false; }
  bool finished(int slot) const override {
    // A looping voice does not end by itself; it takes a stop().
    const V& v = voices_[slot];
    return !v.on || (!v.loop && v.elapsed >= v.length);
  }
  void set_pitch(int, float) override {}
  void set_gain(int, float) override {}
  void set_position(int, const std::array<float, 3>&) override {}
  void set_listener(const AlListenerPose&) override {}
  void pause_all(bool paused) override { paused_ = paused; }
  void forget(std::uint64_t) override {}
  void update() override {
    if (paused_) return;
    // Counting halts at the length, so a loop left running cannot overflow the counter.
    for (V& v : voices_)
      if (v.on && v.elapsed < v.length) ++v.elapsed;
  }

 private:
  struct V {
    bool on = false;
    bool loop = false;
    int length = 1;
    int elapsed = 0;
  };
  std::array<V, kVoiceCount> voices_{};
  bool paused_ = false;
};

// A zero vector, a NaN or an overflowing length gives zeros instead of a division that spreads
// NaN.
std::array<float, 3> normalised(std::array<float, 3> v) {
  const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > 0.0f) || !std::isfinite(len)) return {0, 0, 0};
  return {v[0] / len, v[1] / len, v[2] / len};
}

}  // namespace

std::unique_ptr<AudioBackend> make_null_backend() { return std::make_unique<NullBackend>(); }

// Flipping one axis changes the handedness. Positions and directions must both pass through here,
// or they would disagree about the sides.
std::array<float, 3> to_al_space(float x, float y, float z) { return {x, -y, z}; }

// `at` is the direction from the eye to the target, not the target point. An up vector that cannot
// be normalised falls back to +z.
AlListenerPose al_listener_pose(float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                                float uz) {
  AlListenerPose p;
  p.position = to_al_space(ex, ey, ez);
  p.at = normalised(to_al_space(tx - ex, ty - ey, tz - ez));
  p.up = normalised(to_al_space(ux, uy, uz));
  if (p.up == std::array<float, 3>{0, 0, 0}) p.up = {0, 0, 1};
  return p;
}

// ---- Emitter handle ----

Emitter& Emitter::operator=(Emitter&& o) noexcept {
  // The emitter held so far is freed first, or its voices would go on with no handle. The source
  // is set to 0 so that two handles do not free one id. On self-assignment free() would destroy
  // the emitter being kept, hence the test.
  if (this != &o) {
    free();
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

void Emitter::set_position(float x, float y, float z) { audio().emitter_set_position(id_, x, y, z); }
Voice Emitter::play(int snd, int priority, bool loop) { return audio().emitter_play(id_, snd, priority, loop); }
void Emitter::free() {
  // Id 0 means the handle holds no emitter, which makes a second free() harmless.
  if (id_ == 0) return;
  audio().emitter_free(id_);
  id_ = 0;
}

// ---- Audio ----

Audio::Audio() : dev_(make_null_backend()) {
  const Recipe beep = synth_placeholder();
  placeholder_.name = "(placeholder)";
  placeholder_.samples = synth_length_samples(beep);
  placeholder_.recipe = beep;
  placeholder_.made = true;
  placeholder_.key = next_key_++;
}

Audio::~Audio() = default;

// Can be called again to change device: registered sounds and emitters stay, while voices, pause
// state and log are reset. Returns true when a real device was opened.
bool Audio::init(bool force_null) {
  // Has to come before the reset below, since release() calls into the backend.
  stop_all();
  dev_.reset();
  if (!force_null) {
    dev_ = make_openal_backend();
    if (!dev_) warn("no sound device could be opened; running silent");
  }
  if (!dev_) dev_ = make_null_backend();
  paused_ = false;
  log_.clear();
  // A new backend knows nothing of the listener, so the last pose is handed over.
  dev_->set_listener(listener_);
  return !dev_->is_null();
}

// Puts the silent backend in place of the device, so later calls still have a target. The
// registered sounds are kept.
void Audio::shutdown() {
  stop_all();
  dev_ = make_null_backend();
  paused_ = false;
  log_.clear();
}

bool Audio::is_null() const { return dev_->is_null(); }

// Lines are kept on the silent backend only, and the oldest drop out beyond kAudioLogLimit.
void Audio::note(const std::string& line) {
  if (!dev_->is_null()) return;
  log_.push_back(line);
  while (log_.size() > kAudioLogLimit) log_.pop_front();
}

// ---- registry ----

const Audio::Sound* Audio::find(int snd) const {
  auto it = sounds_.find(snd);
  return it == sounds_.end() ? nullptr : &it->second;
}

Audio::Sound* Audio::find(int snd) {
  auto it = sounds_.find(snd);
  return it == sounds_.end() ? nullptr : &it->second;
}

void Audio::replace_sound(int number, const std::string& name, Sound s) {
  if (number < 0) {
    warn("sound number " + std::to_string(number) + " (" + name + ") is negative; not added");
    return;
  }
  // The old sound's voices are released before the backend is told to forget its key, so no slot
  // is still using those samples. A clash is noted only when the name differs.
  if (Sound* old = find(number)) {
    if (old->name != name) clashes_.push_back("sound " + std::to_string(number) + ": " + old->name + ", " + name);
    for (int i = 0; i < kVoiceCount; ++i)
      if (slots_[i].used && slots_[i].snd == number) release(i, true);
    dev_->forget(old->key);
    auto n = names_.find(old->name);
    if (n != names_.end() && n->second == number) names_.erase(n);
  }
  if (!name.empty()) {
    // The name moves to the new number; the sound that had it stays playable by number but is no
    // longer found by name.
    auto n = names_.find(name);
    if (n != names_.end() && n->second != number)
      warn("sound name " + name + " moves from " + std::to_string(n->second) + " to " + std::to_string(number));
    names_[name] = number;
  }
  s.name = name;
  // A fresh key for each registration, so samples the backend holds under the old key are not
  // taken for the new sound.
  s.key = next_key_++;
  sounds_[number] = std::move(s);
  // Lets the placeholder warning appear again if the new sound is not made either.
  warned_.erase(number);
}

void Audio::sound_add(int number, const std::string& name, Recipe recipe) {
  Sound s;
  // Only the length is worked out here; start() renders the samples when they are first needed. It
  // must be read before the recipe is moved away.
  s.samples = synth_length_samples(recipe);
  s.made = s.samples > 0;
  s.recipe = std::move(recipe);
  replace_sound(number, name, std::move(s));
}

void Audio::sound_add_samples(int number, const std::string& name, std::vector<float> mono, int rate) {
  Sound s;
  // Marks `pcm` as the source itself, so start() does not try to render a recipe for it.
  s.from_samples = true;
  if (rate >= kMinRate && rate <= kMaxRate && !mono.empty()) {
    s.pcm.resize(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // NaN and infinity become silence, the rest is clamped to -1..1. For example 0.5 gives
      // 16383.5, rounded to 16384, and -1 gives -32767.
      const float v = std::isfinite(mono[i]) ? std::clamp(mono[i], -1.0f, 1.0f) : 0.0f;
      s.pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    s.rate = rate;
    s.samples = s.pcm.size();
    s.made = true;
  } else {
    // The sound is still registered below, with `made` false, so its number and name resolve and
    // playing it gives the placeholder.
    warn("sound " + std::to_string(number) + " (" + name + "): no samples or bad rate " + std::to_string(rate));
  }
  replace_sound(number, name, std::move(s));
}

int Audio::sound_index(std::string_view name) const {
  auto it = names_.find(std::string(name));
  return it == names_.end() ? -1 : it->second;
}

std::string Audio::sound_name(int snd) const {
  const Sound* s = find(snd);
  return s ? s->name : std::string();
}

bool Audio::sound_made(int snd) const {
  const Sound* s = find(snd);
  return s && s->made;
}

// Length in frames, rounded up so that a sound is not cut short: a single sample beyond a whole
// number of frames costs one more frame. A sound that is not made reports the placeholder's
// length, which is what start() plays for it. The clamp keeps the result at 1 or more and within
// int.
int Audio::sound_length_frames(int snd) const {
  const Sound* s = find(snd);
  const Sound& use = (s && s->made) ? *s : placeholder_;
  const std::uint64_t frames =
      (static_cast<std::uint64_t>(use.samples) * kAudioFps + static_cast<std::uint64_t>(use.rate) - 1) /
      static_cast<std::uint64_t>(use.rate);
  return static_cast<int>(std::clamp<std::uint64_t>(frames, 1, 1u << 30));
}

void Audio::sounds_clear() {
  // Voices first, for the same reason as in replace_sound(). Emitters and the placeholder remain.
  stop_all();
  for (auto& [number, s] : sounds_) dev_->forget(s.key);
  sounds_.clear();
  names_.clear();
  clashes_.clear();
  warned_.clear();
}

// ---- voices ----

int Audio::free_slot() {
  for (int i = 0; i < kVoiceCount; ++i)
    if (!slots_[i].used) return i;
  return -1;
}

// A voice that ended keeps its slot marked used until update() or start() collects it, so `used`
// alone does not mean it is audible.
bool Audio::slot_live(int i) const { return slots_[i].used && !dev_->finished(i); }

// The log line needs the slot's data and the backend's state, so it comes before the stop and the
// reset. A voice that had already ended gets no "stop" line even when one is asked for.
void Audio::release(int i, bool log_stop) {
  if (log_stop && slot_live(i)) note("stop " + std::to_string(slots_[i].snd) + " voice " + std::to_string(i));
  dev_->stop(i);
  slots_[i] = Slot{};
}

// The serial must match as well as the slot: when another sound has taken the slot, an old handle
// gives null and cannot touch the newcomer.
const Audio::Slot* Audio::slot_of(Voice v) const {
  if (v.slot < 0 || v.slot >= kVoiceCount) return nullptr;
  const Slot& s = slots_[v.slot];
  return (s.used && s.serial == v.serial) ? &s : nullptr;
}

Voice Audio::start(int snd, int priority, bool loop, std::uint32_t emitter) {
  priority = std::clamp(priority, kMinPriority, kMaxPriority);
  Sound* s = find(snd);
  const bool made = s && s->made;
  // A sound that is unknown or not made plays the placeholder, with one warning per number.
  Sound& use = made ? *s : placeholder_;
  if (!made && warned_.insert(snd).second)
    warn("sound " + std::to_string(snd) + " is not made yet; playing a placeholder");

  int slot = free_slot();
  // No slot is unused, so voices that ended since the last update() are collected before a running
  // one is cut off.
  if (slot < 0) {
    for (int i = 0; i < kVoiceCount; ++i)
      if (dev_->finished(i)) release(i, false);
    slot = free_slot();
  }
  if (slot < 0) {
    int victim = 0;
    for (int i = 1; i < kVoiceCount; ++i) {
      const Slot& a = slots_[i];
      const Slot& b = slots_[victim];
      // Picks the lowest priority and, among equals, the oldest serial. Priorities 5, 2, 2 with
      // serials 1, 3, 2 move the victim from slot 0 to 1 and then to 2.
      if (a.priority < b.priority || (a.priority == b.priority && a.serial < b.serial)) victim = i;
    }
    // Only a strictly lower priority is turned away; an equal one takes over the oldest voice.
    if (priority < slots_[victim].priority) {
      note("busy " + std::to_string(snd) + " prio " + std::to_string(priority));
      return {};
    }
    release(victim, true);
    slot = victim;
  }

  PcmView pcm;
  if (dev_->needs_pcm()) {
    // Rendered once and kept in the sound, so later plays reuse it. The view below points into
    // this buffer without owning it.
    if (!use.from_samples && use.pcm.empty()) use.pcm = synth_render(use.recipe);
    pcm = {use.pcm.data(), use.pcm.size(), use.rate, use.key};
  }
  VoiceStart how;
  how.loop = loop;
  how.length_frames = sound_length_frames(snd);
  // A voice started during a pause is told so, since the backend's pause_all() call came before
  // it.
  how.paused = paused_;
  if (emitter != 0) {
    // at() requires the emitter to exist, which emitter_play() checks before calling.
    const auto& p = emitters_.at(emitter).pos;
    how.positional = true;
    how.al_pos = to_al_space(p[0], p[1], p[2]);
  }
  // The slot is still empty here, even if a voice was cut off for it, so a failed start leaves
  // nothing to undo.
  if (!dev_->start(slot, pcm, how)) {
    warn("sound " + std::to_string(snd) + " could not start");
    return {};
  }

  Slot& sl = slots_[slot];
  sl = Slot{true, snd, priority, loop, next_serial_++, emitter, 1.0f, 1.0f};
  // Serial 0 is skipped when the counter wraps.
  if (next_serial_ == 0) next_serial_ = 1;
  std::string line = "play " + std::to_string(snd) + " voice " + std::to_string(slot) + " prio " +
                     std::to_string(priority);
  if (loop) line += " loop";
  if (emitter != 0) line += " emitter " + std::to_string(emitter);
  if (!made) line += " placeholder";
  note(line);
  return {slot, sl.serial};
}

Voice Audio::play(int snd, int priority, bool loop) { return start(snd, priority, loop, 0); }

bool Audio::is_playing(int snd) const { return voice_count(snd) > 0; }

int Audio::voice_count(int snd) const {
  int n = 0;
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].snd == snd && slot_live(i)) ++n;
  return n;
}

int Audio::voices_busy() const {
  int n = 0;
  for (int i = 0; i < kVoiceCount; ++i)
    if (slot_live(i)) ++n;
  return n;
}

bool Audio::voice_playing(Voice v) const { return slot_of(v) && !dev_->finished(v.slot); }

// Ends each voice of this sound, those tied to emitters included; stop_voice() ends just one.
void Audio::stop(int snd) {
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].used && slots_[i].snd == snd) release(i, true);
}

void Audio::stop_voice(Voice v) {
  if (slot_of(v)) release(v.slot, true);
}

void Audio::stop_all() {
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].used) release(i, true);
}

void Audio::set_pitch(Voice v, float pitch) {
  if (!slot_of(v)) return;
  // NaN is handled first because std::max would return it unchanged.
  if (std::isnan(pitch)) pitch = 1.0f;
  pitch = std::max(pitch, kMinPitch);
  slots_[v.slot].pitch = pitch;
  dev_->set_pitch(v.slot, pitch);
  note("pitch voice " + std::to_string(v.slot) + " " + num(pitch));
}

void Audio::set_gain(Voice v, float gain) {
  if (!slot_of(v)) return;
  if (std::isnan(gain)) gain = 1.0f;
  // Negative gain becomes silence; there is no upper limit here.
  gain = std::max(gain, 0.0f);
  slots_[v.slot].gain = gain;
  dev_->set_gain(v.slot, gain);
  note("gain voice " + std::to_string(v.slot) + " " + num(gain));
}

// A stale handle reads as 1, the value a voice starts with.
float Audio::voice_pitch(Voice v) const {
  const Slot* s = slot_of(v);
  return s ? s->pitch : 1.0f;
}

float Audio::voice_gain(Voice v) const {
  const Slot* s = slot_of(v);
  return s ? s->gain : 1.0f;
}

// ---- emitters ----

std::uint32_t Audio::emitter_create() {
  const std::uint32_t id = next_emitter_++;
  // Id 0 is skipped on wrap because start() takes it to mean no emitter.
  if (next_emitter_ == 0) next_emitter_ = 1;
  emitters_[id] = {};
  return id;
}

bool Audio::emitter_alive(std::uint32_t e) const { return emitters_.count(e) != 0; }

void Audio::emitter_set_position(std::uint32_t e, float x, float y, float z) {
  auto it = emitters_.find(e);
  if (it == emitters_.end() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  const std::array<float, 3> pos{x, y, z};
  // An unmoved emitter costs no backend calls and adds no log line, so setting the position every
  // frame is cheap.
  if (it->second.pos == pos) return;
  it->second.pos = pos;
  const auto al = to_al_space(x, y, z);
  // Voices already started follow the emitter; start() reads the stored position for later ones.
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].used && slots_[i].emitter == e) dev_->set_position(i, al);
  note("emitter " + std::to_string(e) + " at " + num(x) + " " + num(y) + " " + num(z));
}

std::array<float, 3> Audio::emitter_position(std::uint32_t e) const {
  auto it = emitters_.find(e);
  return it == emitters_.end() ? std::array<float, 3>{0, 0, 0} : it->second.pos;
}

Voice Audio::emitter_play(std::uint32_t e, int snd, int priority, bool loop) {
  if (!emitter_alive(e)) return {};
  return start(snd, priority, loop, e);
}

void Audio::emitter_free(std::uint32_t e) {
  // Erasing first makes a second call for the same id do nothing. The "stop" lines of its voices
  // come before the "free" line in the log.
  if (emitters_.erase(e) == 0) return;
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].used && slots_[i].emitter == e) release(i, true);
  note("emitter " + std::to_string(e) + " free");
}

void Audio::listener_set(float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy, float uz) {
  const float v[] = {ex, ey, ez, tx, ty, tz, ux, uy, uz};
  // One bad component drops the whole update, so the last good pose stays in force.
  for (float f : v)
    if (!std::isfinite(f)) return;
  // Kept as well as sent, because init() passes it on to the next backend.
  listener_ = al_listener_pose(ex, ey, ez, tx, ty, tz, ux, uy, uz);
  dev_->set_listener(listener_);
}

// ---- frame and pause ----

void Audio::pause_all(bool paused) {
  // Pauses do not nest: a single false resumes after any number of trues.
  if (paused == paused_) return;
  paused_ = paused;
  dev_->pause_all(paused);
  note(paused ? "pause on" : "pause off");
}

void Audio::update() {
  // The backend moves on first, so a voice that ends in this frame is collected in the same call.
  // On the silent backend a 3-frame sound frees its slot in the third update().
  dev_->update();
  for (int i = 0; i < kVoiceCount; ++i)
    if (slots_[i].used && dev_->finished(i)) release(i, false);
}

// ---- the one instance ----

Audio& audio() {
  // Deliberately not deleted, so static objects destroyed at exit can still call audio(). The
  // device is therefore closed by audio_shutdown(), not by a destructor.
  static Audio* const a = new Audio;
  return *a;
}

bool audio_init(bool force_null) { return audio().init(force_null); }
void audio_shutdown() { audio().shutdown(); }
void audio_update() { audio().update(); }
void audio_pause_all(bool paused) { audio().pause_all(paused); }

}  // namespace eng
