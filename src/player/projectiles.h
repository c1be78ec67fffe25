#pragma once
// The flying shots: the player's arrow (o_arrow), the crossbowman's arrow (o_arrow_enemy) and the
// enemy fireball (o_fireball_enemy_her). They fly in their draw events by Move(rx, ry, spd): the cell
// they enter inside the grid stops them on a block (the arrow lights a fire with a Magma head and
// pours water with a Heaven one, the enemy arrow knocks the block out without a record, the fireball
// lights it in the normal lands only; the enemy shots spare the kinds the block-kinds table marks),
// below z 0 they end, and they end past their age (the arrows age also while paused, the fireball
// only unpaused; all of them move only unpaused). A Magma arrow leaves a fire explosion when it ends
// and a Heaven arrow an ice one; the fireball always leaves a fire explosion.
//
// Their hit shapes cover at least one frame's flight along the path and 6 units across. The hits:
// the player's arrow by the target table (the phantom's guises, the creatures struck by number, the
// animal and other families), the enemy shots on the player. An arrow kind outside 0 to 10 (a
// damaged quiver) deals the tables' 0 and flies with shaft 0.
//
// Creation, as the held weapon and the shooters do it: create at the launch point's x and y, then set
// z, rx (the pitch, positive downward) and ry (the yaw + 90); the fireball also its launch point xx,
// yy, zz. The player's arrow takes its kind from quiver cell 0 at creation.
#include "kinds.h"

inline constexpr int kSprArrowSkins = 114, kArrowSkins = 27;  // one per tool image of sheet 113
inline constexpr int kSprMagicShafts = 39;                     // 0 Magma, 1 Heaven
inline constexpr int kSprFireball = 40, kFireballFrames = 8;
inline constexpr int kMagmaArrow = 9, kHeavenArrow = 10;

struct Projectile : GameObject {
  double rx = 0, ry = 0, spd = 0, tm = 0;
  double xx = 0, yy = 0, zz = 0;
  double pow = 0;
  int im = 0;
  double i = 0;
  int t_spr = -1, t_img = 0;  // texture of the shaft: a sprite image, or background t_bg
  int t_bg = -1;

  void draw() override;
  // Ends the shot, leaving its explosion.
  void end();

 protected:
  struct Flight {
    double speed, life, scale, grow, turn;  // turn: added to ry for the shape
    bool ages_paused;
  };
  virtual const Flight& flight() const = 0;
  // The cell (cx, cy, cz) of kind `kind` stops the shot.
  virtual void strike_block(int kind, int cx, int cy, int cz) = 0;
  virtual void draw_shot();
  virtual int explosion() const { return -1; }
  void start();  // speed, shape and its scale

 public:
  void create() override;
};

struct Arrow : Projectile {
  void create() override;
 protected:
  const Flight& flight() const override;
  void strike_block(int kind, int cx, int cy, int cz) override;
  int explosion() const override;
};

struct EnemyArrow : Projectile {
  void create() override;
 protected:
  const Flight& flight() const override;
  void strike_block(int kind, int cx, int cy, int cz) override;
};

struct EnemyFireball : Projectile {
  void create() override;
  void draw() override;
 protected:
  const Flight& flight() const override;
  void strike_block(int kind, int cx, int cy, int cz) override;
  void draw_shot() override;
  int explosion() const override { return obj_firexp; }
};

// An enemy fireball thrown from (x, y, z) along the pitch rx and heading ry (its start point kept as
// where it flew from).
void throw_enemy_fireball(double x, double y, double z, double rx, double ry);

// Registers the three kinds, their hit rules, and the art and sounds of shots and blows.
void register_projectiles();
