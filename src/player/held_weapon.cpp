/*
 * Runs the first-person hand: step decides when the held item is used, use starts a shot or a
 * swing, and draw advances the swing, classifies the selected hotbar cell and renders the result.
 * km, kx and kk carry a swing from frame to frame, and strike fires from inside swing at one angle
 * on the way down. Because draw moves the swing and lets the shot kick fall, the rate of use
 * depends on draw running as well as step. The meshes sit in global handles that later weapons
 * share.
 */
#include "player/held_weapon.h"

#include <cmath>

#include "creatures/creature_fields.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "global.h"
#include "items/item_ref.h"
#include "models/furniture_skins.h"
#include "player/obj_player.h"
#include "player/projectiles.h"
#include "world/block_kinds.h"
#include "world/block_store.h"
#include "world/cube_models.h"
#include "world/edit_journal.h"
#include "world/mesh_loader.h"
#include "world/world_queries.h"
#include "world/world_textures.h"

namespace k = eng::key;

namespace {

// Tested in order, a later match overriding an earlier one.
struct HeldRule {
  int sheet;          // -1: any sheet (the empty-cell rule)
  int img_lo, img_hi; // image range; -1, -1: any image
  bool empty_cell;    // matches a count below 1 instead
  int mode, modeMod, modeBow;
  bool takes_image;   // texid = image
};
// The empty-cell row stands last so that it wins. Weapon image 20 with a count of 0 first matches
// the sword row, giving mode 2 and texid 20, and then ends as mode 0 with modeMod 1; texid stays
// 20 because the last row takes no image.
constexpr HeldRule kHeldRules[] = {
    {kSheetWeapons, 0, 8, false, 0, 0, 0, true},   {kSheetWeapons, 9, 17, false, 1, 0, 0, true},
    {kSheetWeapons, 18, 26, false, 2, 0, 0, true}, {kSheetWeapons, 27, 27, false, 3, 0, 0, true},
    {kSheetWeapons, 28, 28, false, 3, 0, 1, true}, {kSheetBlocks, -1, -1, false, 100, 0, 0, true},
    {kSheetItems, -1, -1, false, 0, 1, 0, false},  {kSheetArmor, -1, -1, false, 0, 1, 0, false},
    {kSheetArmorLite, -1, -1, false, 0, 1, 0, false}, {kSheetArrows, -1, -1, false, 0, 1, 0, false},
    {-1, -1, -1, true, 0, 1, 0, false},
};

constexpr int kModePickaxe = 0, kModeAxe = 1, kModeSword = 2, kModeBow = 3, kModeBlock = 100;
constexpr int kAttackKey = 'R';
constexpr double kAttackGuiWait = 5;  // frames the attack key holds off the screen buttons
constexpr double kSwingSoundFrames = 7;  // a melee swing's sound, at 30 frames a second
// Images of the weapon skins (sprite 114) the bow, the crossbow and the lying arrows of kinds 0 to 8 take.
constexpr int kBowSkin = 0, kCrossbowSkin = 2, kArrowSkinFirst = 9;
constexpr int kSoundPriority = 4;

// The meshes: the global slot, its file.
struct WeaponMesh {
  int slot;  // index of wBody, -1 for wArrow
  const char* file;
};
constexpr int kBodyHands = 8, kBodyGrip = 10;
constexpr WeaponMesh kMeshes[] = {
    {kModePickaxe, "pickaxeN.obj"}, {kModeAxe, "axeN.obj"}, {kModeSword, "swordN2.obj"}, {kModeBow, "crossbowN.obj"},
    {kBodyHands, "hands.obj"},      {kBodyGrip, "pAxeHand.obj"}, {-1, "arrowN.obj"},
};

// The hit sound of each mining-sound class.
constexpr int kHitSounds[] = {-1, kSndPickGrass, kSndPickLeaves, kSndPickStone, kSndPickWood};

// The swing of each branch: the amplitude its wind-up eases to (ending one below it) and the angle
// below which the strike ends.
struct SwingShape {
  double amplitude, end;
};
constexpr SwingShape kMeleeSwing{70, -70}, kStrokeSwing{30, -10};
// Random sideways targets of a melee swing and of a stroke.
constexpr double kMeleeSideLo = 30, kMeleeSideHi = 70, kStrokeSideLo = 10, kStrokeSideHi = 30;
constexpr double kStrikeAngle = 10, kReadyAngle = -5, kStrikeFall = 20;
constexpr double kMeleeCostPerExp = 1.0 / 200, kPickaxeCostPerImage = 1.0 / 10;
// A shot sets the kick to 7, and the next one waits until it is below 0.1. The bow keeps 4/5 of it
// per drawn frame and needs 20 frames; the crossbow keeps 3/5 and needs 9.
constexpr double kShotKick = 7, kShotReady = 0.1;
// Per drawn frame the kick falls by itself over this: the bow, the crossbow.
constexpr double kBowKickFall = 5, kCrossbowKickFall = 2.5;
// A stroke while mining once progress passes this many frames of the aimed kind's speed.
constexpr double kMiningStrokeFrames = 4;

// Drawing.
constexpr double kB = -7.4;
constexpr eng::Colour kShade = 0x808080;
constexpr double kEyeHeight = 12, kRoofClearance = 12;
constexpr double kInvisibleAlpha = 0.3;
constexpr double kArrowRise = 8, kBowSide = 4;
constexpr double kSparkAlpha = 0.5, kSparkFall = 0.1, kSparkWrap = 10;

// The flat item's icon: four quads at these x, raised by p (more for the Fire match).
constexpr double kIconLayers[] = {10.4, 10.2, 10.0, 9.8};
constexpr double kIconRaise = 5, kMatchRaise = 8;

// One face's texture of a furniture solid: a sprite image or a background.
struct FaceTex {
  bool background;
  int number, image;
  eng::Tex tex() const { return background ? eng::Tex::background(number) : eng::Tex::sprite(number, image); }
};
// A box of a solid, relative to the piece's point, with its six faces in draw_cuboid6's order.
struct PieceBox {
  double x1, y1, z1, x2, y2, z2;
  std::array<FaceTex, 6> faces;
};
constexpr std::array<FaceTex, 6> sides_top(int spr, int side, int top) {
  return {{{false, spr, side}, {false, spr, side}, {false, spr, side}, {false, spr, side}, {false, spr, top},
           {false, spr, top}}};
}
// The faces x (front and back), y, z of a box on one sprite.
constexpr std::array<FaceTex, 6> by_axis(int spr, int fx, int fy, int fz) {
  return {{{false, spr, fx}, {false, spr, fx}, {false, spr, fy}, {false, spr, fy}, {false, spr, fz}, {false, spr, fz}}};
}
constexpr BedColourBgs kBed0 = kBedColourBgs[0];

// box_count tells how many boxes are real, since a one-box piece leaves the second zero-filled. z0
// is added to the box heights, so those count from the piece's foot.
struct HeldPiece {
  int image;  // of the block sheet
  double z0;
  std::array<PieceBox, 2> boxes;
  int box_count;
  bool spikes;  // the trap's five spikes
};
constexpr double kPieceX = 20, kPieceY = 15;
const HeldPiece kPieces[] = {
    {block_image(block::Fence), -23, {{{-2, -2, 0, 2, 2, 16, sides_top(kSprFenceSkin, 0, 1)}}}, 1, false},
    {block_image(block::Trap), -13, {{{-8, -8, 0, 8, 8, 2, sides_top(kSprTrapSkin, 1, 0)}}}, 1, true},
    {block_image(block::WoodTable), -23,
     {{{-2, -2, 0, 2, 2, 12, sides_top(kSprTableSkin, 2, 2)}, {-8, -8, 12, 8, 8, 16, sides_top(kSprTableSkin, 1, 0)}}},
     2, false},
    {block_image(block::WoodChair), -23,
     {{{-8, -8, 0, 8, 8, 8, sides_top(kSprChairSkin, 1, 0)}, {0, -8, 8, 8, 8, 16, by_axis(kSprChairSkin, 0, 2, 2)}}},
     2, false},
    {block_image(block::Bed), -23,
     {{{-8, -8, 0, 8, 8, 16,
        {{{true, kBed0.back, 0}, {true, kBgBedFront, 0}, {true, kBed0.sides, 0}, {true, kBed0.sides, 0},
          {true, kBed0.top, 0}, {true, kBed0.top, 0}}}}}},
     1, false},
    {block_image(block::Door), -28, {{{-2, -8, 0, 2, 8, 32, by_axis(kSprDoorSkin, 0, 1, 1)}}}, 1, false},
};
constexpr double kSpikeTop = 10, kSpikeFoot = 1, kSpikeHalf = 1.5, kSpikeOffset = 4;

const HeldPiece* piece_of(int image) {
  for (const HeldPiece& p : kPieces)
    if (p.image == image) return &p;
  return nullptr;
}

// The same four sheets as the bare-hand rows of kHeldRules. A sheet added there but not here would
// show the fist without its item.
bool flat_sheet(int spr) {
  return spr == kSheetItems || spr == kSheetArmor || spr == kSheetArmorLite || spr == kSheetArrows;
}

void load_meshes() {
  Global& g = global;
  eng::Gfx& gfx = eng::gfx();
  for (const WeaponMesh& m : kMeshes) {
    int& handle = m.slot < 0 ? g.wArrow : g.wBody[static_cast<size_t>(m.slot)];
    if (handle >= 0 && gfx.model_exists(handle)) continue;
    handle = gfx.model_create();
    model_load_ext(handle, m.file, 0, 1, 2);
  }
}

void draw_mesh(int handle, double x, double y, double z, eng::Tex tex) {
  if (handle >= 0 && eng::gfx().model_exists(handle)) eng::gfx().model_draw(handle, x, y, z, tex);
}

// The range takes in the bow, which is how the attack key reaches use for a bow off the desktop.
bool is_melee(int mode) { return mode >= kModeAxe && mode <= kModeBow; }

}  // namespace

HeldMode classify_held(int spr, int img, long long cnt, const HeldMode& was) {
  HeldMode m = was;
  for (const HeldRule& r : kHeldRules) {
    const bool hit = r.empty_cell ? cnt < 1
                                  : spr == r.sheet && (r.img_lo < 0 || (img >= r.img_lo && img <= r.img_hi));
    if (!hit) continue;
    m.mode = r.mode;
    m.modeMod = r.modeMod;
    m.modeBow = r.modeBow;
    // Rows without an image leave texid alone, so going from pickaxe 3 to a flat item and back is
    // no change to draw and starts no stroke.
    if (r.takes_image) m.texid = img;
  }
  return m;
}

HeldMode classify_held(int spr, int img, long long cnt, int texid) {
  HeldMode was;
  was.texid = texid;
  return classify_held(spr, img, cnt, was);
}

// Kind 0 and kinds past the table are silent, and are turned away before the block_kind lookup.
// The hit class indexes kHitSounds, so it has to stay within 0 to 4.
int mining_hit_sound(int kind) {
  if (kind < 1 || kind > kMaxBlockKind) return -1;
  return kHitSounds[static_cast<size_t>(block_kind(kind).hit)];
}

WeaponObject* held_weapon() { return dynamic_cast<WeaponObject*>(eng::first(o_weapon)); }

void WeaponObject::create() {
  load_meshes();
  scale = 0.2;  // the mesh loader leaves its own scale behind
}

void WeaponObject::step() {
  ObjPlayer* p = world_player();
  if (!p || show != 1 || p->pause != 0 || p->z1 < 0 || p->z1 >= global.cz) return;
  const eng::Input& in = eng::input();
  const bool attack = in.key_held(k::letter(kAttackKey));
  // On the desktop the key and the mouse are the two triggers, and mining progress is not looked
  // at. modeModKick records which one it was: strike turns a bare hand's key use into a kick and
  // its mouse use into a tap on the block.
  if (eng::platform().is_desktop()) {
    if (attack) {
      modeModKick = 1;
      p->guiWait = kAttackGuiWait;
      use();
    }
    if (mouse_use(in, p->guiWait)) {
      modeModKick = 0;
      use();
    }
    return;
  }
  // A target outside the grid counts as kind 0, so the speed lookup has an index to use. At a
  // speed of 2, progress must pass 8 before it counts as mining.
  const int kind = in_grid(p->x1, p->y1, p->z1) ? cell_kind(p->x1, p->y1, p->z1) : 0;
  const bool mining = p->buildRT > kMiningStrokeFrames * p->buildRT_Speed[static_cast<size_t>(kind)];
  if (modeMod == 0) {
    if (is_melee(mode)) {
      if (attack) {
        p->guiWait = kAttackGuiWait;
        use();
      }
    } else if ((mode == kModePickaxe || mode == kModeBlock) && mining) {
      use();
    }
  } else if (attack) {
    modeModKick = 1;
    p->guiWait = kAttackGuiWait;
    use();
  } else if (mining) {
    modeModKick = 0;
    use();
  }
}

// The press is judged the frame after it, once the GUI pass of its own frame had its say.
bool WeaponObject::mouse_use(const eng::Input& in, double guiWait) {
  // A press that began while step was returning early finds None here and, since later frames no
  // longer count as pressed, gives no use until the button is released and pressed again.
  if (!in.device_held(0)) {
    mouse_press_ = MousePress::None;
    return false;
  }
  // The verdict falls once and holds until release: a guiWait of 0.5 in the frame after the press
  // makes it Free, while 5 makes it Taken even after guiWait has run out.
  if (in.device_pressed(0))
    mouse_press_ = MousePress::Pending;
  else if (mouse_press_ == MousePress::Pending)
    mouse_press_ = guiWait < 1 ? MousePress::Free : MousePress::Taken;
  return mouse_press_ == MousePress::Free;
}

void WeaponObject::user_event(int n) {
  if (n == kEvUse) use();
  if (n == kEvHitSound) hit_sound();
}

void WeaponObject::alarm(int n) {
  if (n == 0) play_one_of(kSndSwingFirst, kSndSwings);
}

void WeaponObject::use() {
  ObjPlayer* p = world_player();
  if (!p || show != 1 || p->pause != 0) return;
  if (mode == kModeBow) {
    if (p->aCnt[0] <= 0 || !(cbX < kShotReady)) return;
    eng::play(kSndReload, kSoundPriority, false);
    eng::play(kSndArrowShot, kSoundPriority, false);
    double ax = p->x, ay = p->y;
    if (modeBow == 0) {
      // The bow's arrow starts 4 units to the side, the crossbow's at the player's own x and y.
      // World y runs against the sine, hence the minus below: yawC 90 gives an angle of 0 and a
      // start at x + 4, yawC 180 an angle of 90 and a start at y - 4.
      const double a = glm::radians(p->yawC - 90);
      ax += kBowSide * std::cos(a);
      ay -= kBowSide * std::sin(a);
    }
    if (Arrow* arrow = eng::create_as<Arrow>(o_arrow, ax, ay)) {
      arrow->z = p->z + kArrowRise;
      arrow->rx = p->pitchC;
      arrow->ry = p->yawC + 90;
    }
    p->aCnt[0] -= 1;
    // The commas put all three resets under the one if, so a used-up quiver cell keeps no sprite
    // or image behind.
    if (p->aCnt[0] < 1) p->aSpr[0] = p->aImg[0] = 0, p->aCnt[0] = 0;
    cbX = kShotKick;
    return;
  }
  // A new swing waits for rest and for kx to climb back above -5. A melee swing ends near -70.5,
  // and at Delta 1 rest keeps 4/5 of that per frame, so this takes 12 frames.
  if (km != 0 || !(kx > kReadyAngle)) return;
  km = 1;
  if (modeMod == 0 && (mode == kModeAxe || mode == kModeSword)) {
    // A Delta of 0.5 doubles the wait to 14 steps, so the sound keeps pace with the wind-up, which
    // slows by Delta too.
    alarm_set(0, kSwingSoundFrames / global.Delta);
    kly = eng::random_range(kMeleeSideLo, kMeleeSideHi);
  } else {
    kly = eng::random_range(kStrokeSideLo, kStrokeSideHi);
  }
}

void WeaponObject::hit_sound() {
  const ObjPlayer* p = world_player();
  if (!p || p->pause != 0 || !(p->buildRT > 0) || p->z1 < 0 || p->z1 >= global.cz) return;
  if (!in_grid(p->x1, p->y1, p->z1)) return;
  const int snd = mining_hit_sound(cell_kind(p->x1, p->y1, p->z1));
  if (snd >= 0) eng::play(snd, kSoundPriority, false);
}

// Called once per swing, at the strike angle. An Exp of 100 costs a melee blow 0.5 endurance;
// pickaxe image 4 costs 0.4 and image 0 nothing. Bare hands and held blocks cost none.
void WeaponObject::strike() {
  ObjPlayer* p = world_player();
  if (!p) return;
  if (modeMod == 0 && is_melee(mode)) {
    global.Endurance -= global.Exp * kMeleeCostPerExp;
    eng::create(o_kick, p->x, p->y);
  } else if (modeMod == 0) {
    if (mode == kModePickaxe) global.Endurance -= texid * kPickaxeCostPerImage;
    hit_sound();
  } else if (modeModKick == 0) {
    hit_sound();
  } else {
    eng::create(o_kick, p->x, p->y);
  }
}

void WeaponObject::swing() {
  const ObjPlayer* p = world_player();
  const double D = global.Delta, F = p ? p->fpsCount : 1;
  const SwingShape s = modeMod == 0 && is_melee(mode) ? kMeleeSwing : kStrokeSwing;
  if (km == 0) {
    kx -= kx * D / 5;
    ky -= ky * D / 3;
    // Clearing kk at rest arms the next strike. If draw restarts a swing that has already struck,
    // kk is still 1 and that swing does not strike again.
    kk = 0;
  }
  if (km == 1) {
    kx += (s.amplitude - kx) * D / 2;
    if (kx > s.amplitude - 1) km = 2;
    ky += (kly - ky) * D / 3;
  }
  if (km == 2) {
    kx -= kStrikeFall * F;
    if (kx < kStrikeAngle && kk == 0) {
      kk = 1;
      strike();
    }
    if (kx < s.end) km = 0;
  }
}

void WeaponObject::draw() {
  ObjPlayer* p = world_player();
  if (!p || p->pause != 0) return;
  const bool live = show == 1 && p->dead == 0;
  // The swing moves by the mode of the previous drawn frame, as the cell is classified after it.
  if (live) swing();

  const size_t c = selected_hotbar_cell(*p);
  const HeldMode m = classify_held(p->uSpr[c], p->uImg[c], p->uCnt[c], HeldMode{mode, modeMod, modeBow, texid});
  mode = m.mode;
  modeMod = m.modeMod;
  modeBow = m.modeBow;
  texid = m.texid;
  // A new image starts the wind-up from wherever kx stands, past the checks in use and without
  // setting the swing sound's alarm.
  if (texid != ifchange) {
    km = 1;
    kly = eng::random_range(kStrokeSideLo, kStrokeSideHi);
    ifchange = texid;
  }
  // This follows the image check so that a stroke begun there while hidden or dead is cancelled.
  // ifchange is already up to date, so the hand does not make that stroke when it shows again.
  if (!live) km = 0, kx = ky = kly = 0, kk = 0;

  global.Invisible = p->uCnt[c] > 0 && p->uSpr[c] == kSheetItems && p->uImg[c] == kImgFrosterRing ? 1 : 0;
  if (global.Invisible == 1 && live) {
    // Repeated while the ring is in hand, so creatures that turn angry meanwhile are calmed in the
    // next drawn frame. Instances without creature fields give null and are skipped.
    for (int fam : {o_animal, o_other})
      eng::for_each(fam, [](eng::Instance& in) {
        if (CreatureFields* f = creature_fields(&in)) f->angry = 0;
      });
    toast(*p, "Invisible Mode On");
  }

  // These ease per drawn frame, without Delta. pd starts at 80 and loses a fifth each time, 64 and
  // then 51.2, which swings a new hand from a tilt into its pose. dir halves its gap to the yaw,
  // so the hand trails a turning view.
  pd -= pd / 5;
  dir += (p->yaw - dir) / 2;
  dirx += (p->pitch - dirx) / 5;
  // The kick falls while a bow or crossbow is in hand; holding another item does not shorten the
  // wait for the next shot.
  if (mode == kModeBow) cbX -= cbX / (modeBow == 0 ? kBowKickFall : kCrossbowKickFall);

  if (live) render();
}

void WeaponObject::render() {
  const ObjPlayer& p = *world_player();
  eng::Gfx& g = eng::gfx();
  const size_t c = selected_hotbar_cell(p);
  g.set_culling(false);
  const bool roofed = p.z < kCellSize * get_max_z(cell_of(p.x), cell_of(p.y)) + kEyeHeight;
  g.set_colour(roofed ? kShade : eng::kWhite);
  g.set_alpha(global.Invisible == 1 ? kInvisibleAlpha : 1);

  g.transform_identity();
  // The negative x scale mirrors the meshes and so reverses their winding; with culling off, no
  // faces drop out.
  g.transform_add_scaling(-scale, scale, scale);
  if (mode == kModeBlock) g.transform_add_rotation_z(30);
  if (modeMod == 1 && mode == kModePickaxe) {
    g.transform_add_rotation_x(-20);
    g.transform_add_rotation_y(30);
    g.transform_add_rotation_z(20);
  }
  if (mode == kModeBow && modeBow == 0) g.transform_add_rotation_y(-50);
  // The order matters: the swing turns the posed mesh first, the heading follows, and the
  // translation comes last so that the turns stay about the hand's own origin.
  g.transform_add_rotation_y(-pd / 2);
  g.transform_add_rotation_x(dirx + pd - kx);
  g.transform_add_rotation_y(ky);
  g.transform_add_rotation_z(dir + 90);
  // A hand 40 degrees behind the yaw is shifted sideways by 1 unit.
  const double lag = (p.yaw - dir) / 40, side = glm::radians(p.yaw + 90);
  g.transform_add_translation(p.x - lag * std::cos(side), p.y + lag * std::sin(side), p.z + kEyeHeight);

  const Global& w = global;
  const double lift = -kx / 20;
  if (modeMod == 0 && mode == kModeBow) {
    // The kick pushes bow and arrow opposite ways: at cbX 7 without lift the bow sits at y -12 and
    // the next arrow at 2, and both settle at -5.
    draw_mesh(w.wBody[kModeBow], 0, lift - cbX - 5, kB, eng::Tex::sprite(kSprArrowSkins, modeBow == 0 ? kBowSkin : kCrossbowSkin));
    if (p.aCnt[0] > 0) {
      const int kind = p.aImg[0];
      const double y = lift + cbX - 5;
      if (kind == kMagmaArrow || kind == kHeavenArrow) {
        const bool magma = kind == kMagmaArrow;
        const int frame = static_cast<int>(std::lround(global.Time * 3));
        // Colour and alpha are kept so that the roof shade and the invisible alpha return for the
        // hand drawn below.
        const eng::Colour was = g.state().colour;
        g.set_colour(eng::kWhite);
        draw_mesh(w.wArrow, 0, y, kB, eng::Tex::sprite(magma ? kSprLava : kSprSea, frame));
        g.set_blend(eng::Blend::Additive);
        const double alpha = g.state().alpha;
        g.set_alpha(kSparkAlpha);
        // The five phases start 2 apart and fall at one pace, so the sparks stay spread out as
        // they wrap from below 0 to 10. Their size pulses between 0.8 and 1 once per 1.8 of phase,
        // which is 18 frames.
        for (double& ph : arrl) {
          ph -= kSparkFall;
          if (ph < 0) ph = kSparkWrap;
          const double s = 0.9 + 0.1 * std::cos(glm::radians(ph * 200));
          const double sy = lift + cbX + ph;
          g.draw_wall(-1.5 * s, sy, kB + 3 * s, 1.5 * s, sy, kB + 6 * s,
                      magma ? eng::Tex::sprite(kSprMagmaSpark, 0) : eng::Tex::sprite(kSprHeavenSpark, frame));
        }
        g.set_blend(eng::Blend::Normal);
        g.set_alpha(alpha);
        g.set_colour(was);
      } else if (kind >= 0 && kind < kMagmaArrow) {
        // Kind 2 takes image 11, which arrow_skins colours as tier 11 % 9 = 2, the same as image
        // 2.
        draw_mesh(w.wArrow, 0, y, kB, eng::Tex::sprite(kSprArrowSkins, kArrowSkinFirst + kind));
      }
    }
    draw_mesh(w.wBody[kBodyHands], -5, lift - cbX - 12, kB, eng::Tex::sprite(kSprHandSkin, kImgHandSkin));
  } else if (modeMod == 0 && mode >= kModePickaxe && mode <= kModeSword) {
    draw_mesh(w.wBody[kBodyGrip], 0, lift, kB, eng::Tex::sprite(kSprHandSkin, kImgHandSkin));
    draw_mesh(w.wBody[static_cast<size_t>(mode)], 0, lift, kB, eng::Tex::sprite(kSprArrowSkins, texid));
  } else if (modeMod == 1) {
    // An empty cell skips the icon and leaves the fist, which is drawn either way. Four quads 0.2
    // apart give the flat picture some thickness.
    if (p.uCnt[c] > 0 && flat_sheet(p.uSpr[c])) {
      const double raise = p.uSpr[c] == kSheetItems && p.uImg[c] == kImgFireMatch ? kMatchRaise : kIconRaise;
      for (double x : kIconLayers)
        g.draw_wall(x, 3.5 + raise, 4, x, -1.5 + raise, -2, eng::Tex::sprite(p.uSpr[c], p.uImg[c]));
    }
    g.draw_cuboid(8, -12, -1, 12, 8, -5, eng::Tex::sprite(kSprHandSkin, kImgFist));
  } else if (mode == kModeBlock) {
    render_block(texid);
  }

  g.set_alpha(1);
  g.set_colour(eng::kWhite);
  g.transform_identity();
  g.set_culling(true);
}

void WeaponObject::render_block(int image) {
  eng::Gfx& g = eng::gfx();
  if (const HeldPiece* piece = piece_of(image)) {
    for (int i = 0; i < piece->box_count; ++i) {
      const PieceBox& b = piece->boxes[static_cast<size_t>(i)];
      eng::Tex faces[6];
      for (size_t f = 0; f < 6; ++f) faces[f] = b.faces[f].tex();
      g.draw_cuboid6(kPieceX + b.x1, kPieceY + b.y1, piece->z0 + b.z1, kPieceX + b.x2, kPieceY + b.y2,
                     piece->z0 + b.z2, faces);
    }
    if (piece->spikes) {
      const eng::Tex spike = eng::Tex::sprite(kSprTrapSkin, 2);
      for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {kSpikeOffset, kSpikeOffset}, {kSpikeOffset, -kSpikeOffset},
                                  {-kSpikeOffset, kSpikeOffset}, {-kSpikeOffset, -kSpikeOffset}}) {
        const double x = kPieceX + dx, y = kPieceY + dy;
        g.draw_cone(x - kSpikeHalf, y - kSpikeHalf, piece->z0 + kSpikeFoot, x + kSpikeHalf, y + kSpikeHalf,
                    piece->z0 + kSpikeTop, spike, 1, 1, false, 3);
      }
    }
    return;
  }
  // The test for an empty model covers the first draw and a build that left nothing, which is
  // tried again on the next draw.
  if (image != model_image || !model) {
    update_model_hand(*this, 0, 0, 0, image);
    model_image = image;
  }
  g.model_draw(model.get(), 0, -10, -40, eng::Tex::background(global.texture));
}
