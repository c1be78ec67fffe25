// The OpenAL Soft device: one source per voice slot, one buffer per sound, made on first play.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <unordered_map>

#include "engine/audio_backend.h"

namespace eng {

namespace {

// A slot number indexes both sources_ and held_, and each source lives as long as the device.
// Buffers are shared by key, so several voices of one sound may play from the same buffer.
class OpenAlBackend final : public AudioBackend {
 public:
  ~OpenAlBackend() override {
    // A buffer cannot be deleted while a source still uses it, so every source is stopped and
    // detached first. The context goes after the buffers, because AL calls need a current one.
    for (int i = 0; i < kVoiceCount; ++i) {
      alSourceStop(sources_[i]);
      alSourcei(sources_[i], AL_BUFFER, 0);
    }
    alDeleteSources(kVoiceCount, sources_);
    for (auto& [key, buf] : buffers_) alDeleteBuffers(1, &buf);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx_);
    alcCloseDevice(dev_);
  }

  // Opens the default device; nullptr (everything released) when any step fails.
  static std::unique_ptr<AudioBackend> open() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return nullptr;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
      if (ctx) alcDestroyContext(ctx);
      alcCloseDevice(dev);
      return nullptr;
    }
    // Drops any older error, so the check below reports only on alGenSources.
    alGetError();
    ALuint sources[kVoiceCount];
    alGenSources(kVoiceCount, sources);
    if (alGetError() != AL_NO_ERROR) {
      std::fprintf(stderr, "audio: could not make %d sources\n", kVoiceCount);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(ctx);
      alcCloseDevice(dev);
      return nullptr;
    }
    return std::unique_ptr<AudioBackend>(new OpenAlBackend(dev, ctx, sources));
  }

  bool is_null() const override { return false; }
  bool needs_pcm() const override { return true; }

  bool start(int slot, const PcmView& pcm, const VoiceStart& how) override {
    // The buffer comes first, so a sound that cannot be loaded returns before the source is
    // touched.
    const ALuint buf = buffer_for(pcm);
    if (buf == 0) return false;
    alGetError();
    const ALuint src = sources_[slot];
    // OpenAL refuses a new AL_BUFFER on a playing or paused source.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(src, AL_LOOPING, how.loop ? AL_TRUE : AL_FALSE);
    alSourcef(src, AL_PITCH, how.pitch);
    alSourcef(src, AL_GAIN, how.gain);
    if (how.positional) {
      alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(src, AL_POSITION, how.al_pos[0], how.al_pos[1], how.al_pos[2]);
    } else {
      // Heard from the listener's own position: no panning, no falloff.
      alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
      // Sources are reused, so a position left by an earlier positional voice has to be
      // overwritten.
      alSource3f(src, AL_POSITION, 0, 0, 0);
    }
    // A voice started during the pause is loaded but not played. Its source does not count as
    // playing, so held_ is what keeps finished() from reporting it as done.
    held_[slot] = how.paused;
    if (!how.paused) alSourcePlay(src);
    if (alGetError() == AL_NO_ERROR) return true;
    stop(slot);
    return false;
  }

  // Detaching the buffer as well is what lets forget() delete it later.
  void stop(int slot) override {
    alSourceStop(sources_[slot]);
    alSourcei(sources_[slot], AL_BUFFER, 0);
    held_[slot] = false;
  }

  bool finished(int slot) const override {
    if (held_[slot]) return false;
    // Preset to stopped, so a query that fails reads as a finished voice.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
  }

  void set_pitch(int slot, float pitch) override { alSourcef(sources_[slot], AL_PITCH, pitch); }
  void set_gain(int slot, float gain) override { alSourcef(sources_[slot], AL_GAIN, gain); }
  void set_position(int slot, const std::array<float, 3>& p) override {
    alSource3f(sources_[slot], AL_POSITION, p[0], p[1], p[2]);
  }

  void set_listener(const AlListenerPose& pose) override {
    alListener3f(AL_POSITION, pose.position[0], pose.position[1], pose.position[2]);
    if (pose.at == std::array<float, 3>{0, 0, 0}) return;  // no direction: keep the last one
    const ALfloat orientation[6] = {pose.at[0], pose.at[1], pose.at[2], pose.up[0], pose.up[1], pose.up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
  }

  // Only playing sources are marked when pausing, so voices that had already ended do not start
  // again on resume. On resume alSourcePlay continues a paused source where it stood and starts
  // one begun during the pause from its beginning.
  void pause_all(bool paused) override {
    for (int i = 0; i < kVoiceCount; ++i) {
      ALint state = AL_STOPPED;
      alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
      if (paused && state == AL_PLAYING) {
        alSourcePause(sources_[i]);
        held_[i] = true;
      } else if (!paused && held_[i]) {
        alSourcePlay(sources_[i]);
        held_[i] = false;
      }
    }
  }

  void forget(std::uint64_t key) override {
    auto it = buffers_.find(key);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
  }

  void update() override {}

 private:
  OpenAlBackend(ALCdevice* dev, ALCcontext* ctx, const ALuint* sources) : dev_(dev), ctx_(ctx) {
    // With these constants a source is at full gain up to 64 units away, at 64/128 = 0.5 at 128,
    // and stays at 64/1000 = 0.064 from 1000 on. start() never sets these values again.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (int i = 0; i < kVoiceCount; ++i) {
      sources_[i] = sources[i];
      alSourcef(sources_[i], AL_REFERENCE_DISTANCE, kFalloffReference);
      alSourcef(sources_[i], AL_MAX_DISTANCE, kFalloffMax);
      alSourcef(sources_[i], AL_ROLLOFF_FACTOR, kFalloffRolloff);
    }
  }

  // The key alone decides a cache hit, so changed samples need a new key. Returns 0, which is no
  // valid buffer name, on failure.
  ALuint buffer_for(const PcmView& pcm) {
    auto it = buffers_.find(pcm.key);
    if (it != buffers_.end()) return it->second;
    if (!pcm.data || pcm.count == 0) return 0;
    alGetError();
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    // The size is in bytes, so 1000 samples pass 2000. OpenAL copies the data, and the caller's
    // samples are not needed afterwards.
    alBufferData(buf, AL_FORMAT_MONO16, pcm.data, static_cast<ALsizei>(pcm.count * sizeof(std::int16_t)),
                 pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
      std::fprintf(stderr, "audio: could not load a sound buffer (%zu samples)\n", pcm.count);
      alDeleteBuffers(1, &buf);
      alGetError();
      return 0;
    }
    buffers_[pcm.key] = buf;
    return buf;
  }

  ALCdevice* dev_;
  ALCcontext* ctx_;
  ALuint sources_[kVoiceCount] = {};
  bool held_[kVoiceCount] = {};  // paused by the system pause, or started during it
  std::unordered_map<std::uint64_t, ALuint> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> make_openal_backend() { return OpenAlBackend::open(); }

}  // namespace eng
