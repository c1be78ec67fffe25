#pragma once
// The fire and ice explosions an arrow or fireball leaves where it ends. Timer 0 runs two frames after
// creation and plays the explosion sound (77 fire, 78 ice) once on an emitter of its own, priority 3
// to 7. Every drawn frame the effect draws one additive quad facing the camera, of half-size 10 k
// (ice 4 k) for frame k of its 8-frame sprite, and advances half a frame; after the last frame it is
// removed with its emitter.
#include "engine/audio.h"
#include "kinds.h"

inline constexpr int kSprFireExplosion = 141, kSprIceExplosion = 142, kExplosionFrames = 8;
inline constexpr int kSndFireExplosion = 77, kSndIceExplosion = 78;
inline constexpr double kExplosionFrameStep = 0.5;

struct Explosion : GameObject {
  double frame = 0;
  eng::Emitter em;
  void create() override { alarm_set(0, 2); }
  void alarm(int n) override;
  void draw() override;
  void destroy() override { em.free(); }
};

// Leaves an explosion of kind obj_firexp or obj_icexp at a point.
Explosion* leave_explosion(int kind, double x, double y, double z);

void register_explosions();
