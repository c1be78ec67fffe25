/*
 * Shows fire and ice bursts as growing, fading sprites with a delayed sound. leave_explosion
 * creates the object and then sets its height, the alarm starts the sound at that place, and draw
 * both shows and advances the animation until it removes the object. The kind picks a row of
 * kLooks, so one class serves both bursts.
 */
#include "player/explosions.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/synth.h"
#include "world/world_object.h"

namespace {

struct ExplosionLook {
  int kind, sprite, sound;
  double plane, half;  // the quad's plane x and its half-size per frame
};
constexpr ExplosionLook kLooks[] = {
    {obj_firexp, kSprFireExplosion, kSndFireExplosion, -5, 10},
    {obj_icexp, kSprIceExplosion, kSndIceExplosion, -4, 4},
};
// Kinds other than ice get the fire look, so the result is a valid row for whatever kind comes in.
const ExplosionLook& look_of(int kind) { return kind == obj_icexp ? kLooks[1] : kLooks[0]; }

eng::Image burst_frame(int k, eng::Rgba hot, eng::Rgba cold) {
  constexpr int n = 32;
  eng::Image im(n, n);
  // t runs from 1/8 in the first frame to 1 in the last, so alpha near the centre falls from about
  // 227 to 38. The growth comes from draw, not from the picture.
  const double t = (k + 1.0) / kExplosionFrames;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0);
      const double ray = 0.8 + 0.2 * std::sin(std::atan2(y - n / 2.0, x - n / 2.0) * 7 + k);
      if (d > ray) continue;
      const double f = std::clamp(d / ray, 0.0, 1.0);
      // b - a is computed as int, so a falling channel, such as green from 250 to 80, mixes
      // without wrapping round.
      auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * f); };
      im.set(x, y, {mix(hot.r, cold.r), mix(hot.g, cold.g), mix(hot.b, cold.b),
                    static_cast<uint8_t>(255 * (1 - t * 0.85) * (1 - f * f))});
    }
  return im;
}

std::vector<eng::Image> burst_frames(eng::Rgba hot, eng::Rgba cold) {
  std::vector<eng::Image> out;
  for (int k = 0; k < kExplosionFrames; ++k) out.push_back(burst_frame(k, hot, cold));
  return out;
}

eng::Recipe boom(std::uint32_t seed, float cutoff, float tone) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.6f, .volume = 0.7f,
                      .env = {.attack = 0.003f, .decay = 0.15f, .sustain = 0.3f, .release = 0.3f}, .cutoff = cutoff,
                      .cutoff_end = cutoff / 5});
  r.layers.push_back({.wave = Wave::Sine, .freq = tone, .freq_end = tone / 3, .duration = 0.3f, .volume = 0.4f});
  return r;
}

}  // namespace

void Explosion::alarm(int n) {
  if (n != 0) return;
  em = eng::emitter_create();
  // The position is read here and not in create because leave_explosion sets z after the object
  // exists.
  em.set_position(float(x), float(y), float(z));
  em.play(look_of(kind()).sound, static_cast<int>(eng::irandom_range(3, 7)), false);
}

void Explosion::draw() {
  // From 0 in steps of 0.5, frame gives 16 drawn passes, two per image. The 17th removes the
  // object before image 8 could be asked for.
  if (frame >= kExplosionFrames) {
    eng::destroy(this);
    return;
  }
  const ExplosionLook& l = look_of(kind());
  const int k = static_cast<int>(frame);
  const auto* view = dynamic_cast<const WorldCameraFields*>(eng::first(obj_player));
  eng::Gfx& g = eng::gfx();
  const eng::RenderState saved = g.state();
  g.set_blend(eng::Blend::Additive);
  g.set_culling(false);
  g.transform_identity();
  // Both turns come before the translation, so they turn the quad about the burst's point and not
  // about the world's origin. Without a player the angles are 0.
  g.transform_add_rotation_y(view ? -view->pitchC : 0);
  g.transform_add_rotation_z(view ? view->yawC : 0);
  g.transform_add_translation(x, y, z);
  // Image 0 has size 0 and shows nothing; image 7 reaches a half-size of 70 for fire and 28 for
  // ice.
  const double h = l.half * k;
  g.draw_wall(l.plane, -h, -h, l.plane, h, h, eng::Tex::sprite(l.sprite, k));
  g.transform_identity();
  g.set_state(saved);
  frame += kExplosionFrameStep;
}

Explosion* leave_explosion(int kind, double x, double y, double z) {
  Explosion* e = eng::create_as<Explosion>(kind, x, y);
  if (e) e->z = z;
  return e;
}

void register_explosions() {
  for (const ExplosionLook& l : kLooks) eng::register_kind<Explosion>(l.kind, kind_name_of(l.kind), kind_parents(l.kind));
  eng::register_sprite_generator(kSprFireExplosion, "spr_firexp", [] {
    return eng::centred_sprite(burst_frames({255, 250, 200, 255}, {255, 80, 10, 255}));
  });
  eng::register_sprite_generator(kSprIceExplosion, "spr_icexp", [] {
    return eng::centred_sprite(burst_frames({240, 250, 255, 255}, {60, 150, 255, 255}));
  });
  eng::sound_add(kSndFireExplosion, "sfxFireExplosion", boom(0xF1A, 1800, 120));
  eng::sound_add(kSndIceExplosion, "sfxIceExplosion", boom(0x1CE, 5200, 700));
}
