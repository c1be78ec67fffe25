#pragma once
// The device behind eng::Audio. Audio keeps the voice table, priorities and emitters; a device
// only moves sound for the slots it is told about. Slots are 0..kVoiceCount-1.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio.h"

namespace eng {

// Samples of one sound, mono 16-bit; `key` names the device's cached copy.
struct PcmView {
  const std::int16_t* data = nullptr;
  std::size_t count = 0;
  int rate = kSynthRate;
  std::uint64_t key = 0;
};

struct VoiceStart {
  bool loop = false;
  float pitch = 1.0f;
  float gain = 1.0f;
  bool positional = false;
  std::array<float, 3> al_pos{};  // already mirrored
  int length_frames = 1;
  bool paused = false;  // the system pause is on: hold until resumed
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool is_null() const = 0;
  // Whether start() needs the samples (the null device does not).
  virtual bool needs_pcm() const = 0;
  // Returns false when the voice cannot start; the slot is then left idle.
  virtual bool start(int slot, const PcmView& pcm, const VoiceStart& how) = 0;
  virtual void stop(int slot) = 0;
  virtual bool finished(int slot) const = 0;
  virtual void set_pitch(int slot, float pitch) = 0;
  virtual void set_gain(int slot, float gain) = 0;
  virtual void set_position(int slot, const std::array<float, 3>& al_pos) = 0;
  virtual void set_listener(const AlListenerPose& pose) = 0;
  virtual void pause_all(bool paused) = 0;
  // A sound was replaced or dropped: release its cached copy (its voices are already stopped).
  virtual void forget(std::uint64_t key) = 0;
  virtual void update() = 0;
};

std::unique_ptr<AudioBackend> make_null_backend();
// nullptr when no device can be opened.
std::unique_ptr<AudioBackend> make_openal_backend();

}  // namespace eng
