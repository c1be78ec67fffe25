#pragma once
// o_weapon, the first-person hand of the player, made by the player's creation and living for the
// room. Every unpaused drawn frame it runs the swing, classifies the item in the selected hotbar cell
// into a weapon mode (a new tool or block image starts one stroke at once), sets the invisibility of
// the Froster Ring, eases its pose and the shot kick, and draws the tool, hand, arrow, furniture piece
// or block in front of the camera. Its step fires the use while a key, the button or mining asks for
// it; the use shoots from quiver cell 0 with a bow or crossbow, else starts a melee swing (axe,
// sword) or a stroke (pickaxe, block, bare hand). A swing's strike creates one o_kick and costs
// endurance; a stroke's strike plays the mined block's hit sound (the block-kinds table's column).
// Paused, nothing runs; with `show` 0 or the player dead nothing is drawn and the swing rests at 0.
// On the desktop the left button's use starts the frame after its press, and only when the GUI did
// not take the press (a prompt under the pointer raises guiWait in the press frame's GUI pass), so a
// click on a person's or a bench's prompt does not also swing at it; a press made while paused or in
// a screen never uses the hand.
//
// The meshes (global.wBody, global.wArrow) are loaded by the first weapon of a game; a missing or damaged file
// leaves its part empty or partial. The cube of a held block is rebuilt only when its image changes.
#include <array>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "kinds.h"
#include "world/world_object.h"

struct HeldMode {
  int mode = 0;     // 0 pickaxe or flat item, 1 axe, 2 sword, 3 bow or crossbow, 100 a block
  int modeMod = 0;  // 1 bare hand
  int modeBow = 0;  // in mode 3: 1 crossbow
  int texid = 0;    // image of the held tool or block
};
// The mode of a held item by the rule table, a later match overriding an earlier one; `texid` is
// kept for flat items and empty cells, and the mode as given (`was`) for an item outside the table.
HeldMode classify_held(int spr, int img, long long cnt, const HeldMode& was);
// The same from mode 0 with the given `texid`.
HeldMode classify_held(int spr, int img, long long cnt, int texid);

// Sounds of the hand and the bow.
inline constexpr int kSndSwingFirst = 57, kSndSwings = 2;  // 57, 58
inline constexpr int kSndReload = 270;                     // "sfxReload"
inline constexpr int kSndArrowShot = 271;                  // "sfxArrow"
inline constexpr int kSndPickGrass = 272, kSndPickLeaves = 273, kSndPickStone = 274, kSndPickWood = 275;
// Pictures of the hand: sprite 167 (0 the fist, 1 the hand skin), the sparks of a magic arrow.
inline constexpr int kSprHandSkin = 167, kImgFist = 0, kImgHandSkin = 1;
inline constexpr int kSprMagmaSpark = 38, kSprHeavenSpark = 41, kHeavenSparkFrames = 8;

// The hit sound of a block kind, -1 for a silent one.
int mining_hit_sound(int kind);

struct WeaponObject;
// The room's held weapon, or null.
WeaponObject* held_weapon();

// o_weapon.
struct WeaponObject : GameObject, WeaponViewFields {
  int show = 1;
  int mode = 0, modeMod = 0, modeBow = 0, modeModKick = 0;
  int km = 0;      // 0 rest, 1 wind-up, 2 strike
  double kx = 0, ky = 0, kly = 0;
  int kk = 0;      // 1 once the swing struck
  double pd = 80;
  double dir = 0, dirx = 0;
  int texid = 0, ifchange = 0;
  std::array<double, 5> arrl{10, 8, 6, 4, 2};
  double scale = 0.2;
  int pickmod = 2;
  eng::UniqueModel model;  // the held block's cube
  int model_image = -1;    // the image it was built for

  enum Event { kEvUse = 0, kEvHitSound = 1 };

  void create() override;
  void step() override;  // the automatic use
  void alarm(int n) override;  // 0: a swing sound
  void draw() override;
  void user_event(int n) override;

 private:
  void use();
  void hit_sound();
  void swing();
  void strike();
  void render();
  void render_block(int image);

  enum class MousePress { None, Pending, Free, Taken };
  MousePress mouse_press_ = MousePress::None;  // the left button's press, desktop only
  bool mouse_use(const eng::Input& in, double guiWait);
};
