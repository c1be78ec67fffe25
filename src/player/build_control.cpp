/*
 * Turns the state of touch 0 into block edits and draws the highlight on the aimed cell. On each
 * step build_control updates the timers kept in the player, then sends a release through the
 * placement guards to place_held and a hold to mine. Both work on the target cells stored in the
 * player, which the pick ray in build_target serves. The timers tell a tap from a hold or a camera
 * drag, so a release has to be handled before they are cleared. Placing and mining share the drop,
 * station, egg and fire steps with the player's user events.
 */
#include "player/build_control.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "global.h"
#include "items/beds.h"
#include "items/item_ref.h"
#include "items/world_item_art.h"
#include "items/world_items.h"
#include "player/obj_player.h"
#include "world/block_kinds.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace k = eng::key;

namespace {

constexpr int kSoundPriority = 5;
constexpr int kPickSteps = 200;

// A tap is shorter than this many frame-time units; a longer hold is never a placement.
constexpr double kTapTime = 10;
constexpr double kDragLimit = 2;     // a camera drag this long stops mining and cancels a tap
constexpr double kTapMaxProgress = 10;
constexpr double kBreakTime = 10, kBreakProgress = 34;
constexpr double kStillSpeed = 0.5;  // the control runs only while the body is slower than this
constexpr double kStickDrag = 10;    // stick distance that counts as a camera drag
constexpr double kGuiWaitSet = 5;

// The movement pad of layout 1: from (0, H - 436s) to (464s, H).
constexpr double kPadWidth = 464, kPadHeight = 436;

constexpr int kEggHeight = 15;  // a hatched creature starts this far above its cell's floor

struct FurnitureRule {
  int kind;    // of the held block
  int object;  // made at the cell; the grid does not change
};
constexpr FurnitureRule kFurniture[] = {
    {block::Chest, o_chest},     {block::Fence, o_fence}, {block::Trap, o_trap}, {block::WoodTable, o_table},
    {block::WoodChair, o_chair}, {block::Bed, o_bed_part}, {block::Door, o_door},
};

struct EggRule {
  int image;  // of the item sheet
  int creature;
};
constexpr EggRule kEggs[] = {
    {38, o_cow},  {39, o_sheep}, {40, o_pig},    {41, o_chicken},        {42, o_fox},
    {43, o_horse}, {44, o_bear},  {45, o_wolf},   {46, o_spider},         {47, o_bear},
    {48, o_enemy_archer},        {49, o_bear},   {65, o_phantombear},
};

constexpr StationRule kStations[] = {
    {block::MagicBench, o_magicbench, -1}, {block::CraftingTable, o_workbench, -1}, {block::Furnace, o_oven, -1},
    {block::EdgePortal, o_portal, 0},      {block::Portal, o_portal, 1},            {block::WinterPortal, o_portal, 2},
};

// The cell becomes -1, which in_grid never accepts, so a cleared record cannot match a real
// target.
void forget_first_tap(BuildFields& b) {
  b.dTap = 0;
  b.dTapX = b.dTapY = b.dTapZ = -1;
}

// A chest, furniture piece, bed (either of its cells) or half standing in the cell (its cell is air in the grid): nothing is
// placed there, which would bury it or make two pieces share a cell and its records.
bool cell_taken(int x, int y, int z) {
  // These pieces are objects and leave their cell at kind 0, so the grid test in place_guards
  // cannot see them; this scan of the live instances does.
  bool taken = false;
  for (int kind : {o_chest, o_chest_dragon, o_bed, o_bed_part, o_table, o_chair, o_fence, o_trap, o_door})
    eng::for_each(kind, [&](eng::Instance& in) {
      const auto* o = dynamic_cast<const GameObject*>(&in);
      if (o && cell_of(o->x) == x && cell_of(o->y) == y && cell_of(o->z) == z) taken = true;
    });
  return taken || bed_second_cell(x, y, z);
}

// The guards of a placement, all required.
bool place_guards(const ObjPlayer& p, const BuildInput& in, HeldClass held) {
  // Each limit rules out a different gesture: a long hold, a camera drag, or mining already under
  // way. With a tool adding 4 per step, buildRT is 12 after three steps, so that release places
  // nothing although the hold was short.
  if (!(p.buildTime < kTapTime && p.buildSet < kDragLimit && p.buildRT < kTapMaxProgress)) return false;
  if (p.buildDisable != 0 || !(p.guiWait < 1)) return false;
  // Plain blocks and furniture need weapon mode 100; eggs, fire and water also pass in mode 0.
  if (!(in.mode == 100 || held == HeldClass::Egg || held == HeldClass::FireWater)) return false;
  // in_grid has to come first, since it keeps cell_kind from being asked about a cell outside the
  // world.
  return in_grid(p.x2, p.y2, p.z2) && cell_kind(p.x2, p.y2, p.z2) == 0 && !cell_taken(p.x2, p.y2, p.z2);
}


const FurnitureRule* furniture_of(int kind) {
  for (const FurnitureRule& r : kFurniture)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Expects place_guards to have passed. An egg, fire or water, a furniture piece and a grid block
// each take their own branch, and each branch settles for itself how the stack is reduced.
void place_held(ObjPlayer& p, HeldClass held) {
  const size_t c = selected_hotbar_cell(p);
  if (WeaponObject* w = held_weapon()) {
    w->km = 1;
    w->kly = eng::rng().random_range(10, 30);
  }
  eng::play(kSndPlace, kSoundPriority, false);
  const int img = p.uImg[c];
  const int kind = block_of_image(img);
  if (held == HeldClass::Egg) {
    // build_egg reads the image from p.egg, not from the hotbar, so it must be set before the
    // call.
    p.egg = img;
    build_egg(p);
    p.uCnt[c] -= 1;
  } else if (held == HeldClass::FireWater) {
    // build_fire_water takes the item off the stack itself; subtracting here as well would cost
    // two.
    build_fire_water(p);
  } else if (const FurnitureRule* f = furniture_of(kind)) {
    if (GameObject* o = eng::create_as<GameObject>(f->object, cell_middle(p.x2), cell_middle(p.y2)))
      o->z = cell_start(p.z2);
    if (kind != block::Bed) {  // the two bed halves make the bed and its record
      p.uCnt[c] -= 1;
      journal_add(p.x2, p.y2, p.z2, kind);
    }
  } else {
    journal_add(p.x2, p.y2, p.z2, kind);
    add_block(p.x2, p.y2, p.z2, kind);
    // build_station looks up the kind in the grid, so the block must already be in its cell.
    build_station(p);
    p.uCnt[c] -= 1;
  }
  // Closing the gap can move the selection to cell 0, so the selected cell is looked up again
  // instead of reusing c. If that one is empty too, its sheet is cleared.
  if (p.uCnt[c] < 1) {
    close_hotbar_gap(p);
    const size_t now = selected_hotbar_cell(p);
    if (p.uCnt[now] < 1) p.uSpr[now] = 0;
  }
}

// Placing, on the release of touch 0.
void release(ObjPlayer& p, const BuildInput& in, bool double_tap) {
  const size_t c = selected_hotbar_cell(p);
  const HeldClass held = held_class(p.uSpr[c], p.uImg[c], p.uCnt[c]);
  if (!place_guards(p, in, held)) return;  // leaves a first tap as it is
  // The first tap only records its cell. A second tap on another cell clears the record without
  // starting a new one: taps on A, B, B place nothing, and the last B counts as a first tap again.
  if (double_tap) {
    if (p.dTap == 0) {
      p.dTap = 1;
      p.dTapX = p.x2;
      p.dTapY = p.y2;
      p.dTapZ = p.z2;
      return;
    }
    // Compared before forget_first_tap overwrites the recorded cell with -1.
    const bool same = p.x2 == p.dTapX && p.y2 == p.dTapY && p.z2 == p.dTapZ;
    forget_first_tap(p);
    if (!same) return;
  }
  if (held == HeldClass::Other) return;
  place_held(p, held);
}

// Runs once per step while the touch is held. buildTime grows by Delta and buildRT by the block's
// speed factor times the tool power, and both limits must be passed. At 2 progress per step and a
// Delta of 1, the time limit is passed on step 11 but the block breaks on step 18, at 36.
void mine(ObjPlayer& p, const BuildInput& in) {
  if (p.buildSet < kDragLimit) {
    if (p.z1 >= 0 && p.z1 < global.cz) {
      p.buildTime += global.Delta;
      const int kind = cell_kind(p.x1, p.y1, p.z1);
      // The clamp keeps the index inside the speed table whatever kind the cell reports.
      p.buildRT += p.buildRT_Speed[static_cast<size_t>(std::clamp(kind, 0, int(kBlockKindCount) - 1))] *
                   mining_power(p, in.mode, in.modeMod);
    }
  } else {
    p.buildTime = 0;
    p.buildRT = 0;
  }
  if (p.buildTime > kBreakTime && p.buildRT > kBreakProgress) {
    // Must run before remove_block: it reads the kind from the cell, and an emptied cell would
    // yield neither drop nor debris.
    build_drop(p);
    journal_remove(p.x1, p.y1, p.z1);
    remove_block(p.x1, p.y1, p.z1);
    eng::play(kSndPop, kSoundPriority, false);
    p.buildTime = 0;
    p.buildRT = 0;
    // The timers were just zeroed, so lifting the finger now would look like a short tap and could
    // place a block. This flag refuses that until the next press; it does not stop mine, so a
    // continued hold goes on to the next block.
    p.buildDisable = 1;
  }
}

}  // namespace

HeldClass held_class(int spr, int img, ItemCount cnt) {
  // The count is tested first because a used-up cell can still carry its old sheet and image.
  if (cnt < 1) return HeldClass::Other;
  if (spr == kSheetBlocks) return HeldClass::Block;
  if (spr != kSheetItems) return HeldClass::Other;
  if (egg_creature(img) >= 0) return HeldClass::Egg;
  if (img == kImgFireMatch || img == kImgBucketWater || img == kImgDragonFire) return HeldClass::FireWater;
  return HeldClass::Other;
}

BuildInput read_build_input() {
  const eng::Input& input = eng::input();
  BuildInput in;
  in.pressed = input.device_pressed(0);
  in.released = input.device_released(0);
  in.held = input.device_held(0);
  in.tx = input.device_x(0);
  in.ty = input.device_y(0);
  for (int d = 1; d <= 6; ++d) in.guard_keys = in.guard_keys || input.key_held(k::digit(d));
  in.guard_keys = in.guard_keys || input.key_held(k::Enter) || input.key_held(k::Space);
  in.t_held = input.key_held(k::letter('T'));
  if (const auto* stick = dynamic_cast<const AnalogStick*>(eng::first(o_Analog_2))) in.stick_distance = stick->analog_distance;
  // With no weapon object both modes stay 0, which still lets the control run.
  if (const WeaponObject* w = held_weapon()) {
    in.mode = w->mode;
    in.modeMod = w->modeMod;
  }
  return in;
}

// While the game is paused or Telect is set, only the final reset for a lifted touch runs.
void build_control(ObjPlayer& p, const BuildInput& in, bool double_tap) {
  if (p.pause == 0 && p.Telect == 0) {
    const double s = global.dScale;
    // The pad counts only when global.Keys is 1. With a scale of 2 and a screen height of 1080 it
    // covers x 0 to 928 and y 208 to 1080.
    p.inRect = global.Keys == 1 && in.tx >= 0 && in.tx <= kPadWidth * s && in.ty >= p.screenh - kPadHeight * s &&
                       in.ty <= p.screenh
                   ? 1
                   : 0;
    if (p.inRect == 0 && p.speed < kStillSpeed && (in.mode == 0 || in.mode == 100)) {
      if (in.stick_distance > kStickDrag) {
        // At a Delta of 1, two steps of dragging reach kDragLimit; the count returns to 0 as soon
        // as the stick is back within its threshold.
        p.buildSet += global.Delta;
        forget_first_tap(p);
      } else {
        p.buildSet = 0;
      }
      if (in.guard_keys) p.guiWait = kGuiWaitSet;
      if (in.pressed) p.buildDisable = 0;
      // Comes after the press has lifted buildDisable, so a press and release in one step can
      // still place, and before the branch below that zeroes the timers the guards read.
      if (in.released) release(p, in, double_tap);
      // Mining asks for a body at a complete standstill, while placing accepts any speed below
      // kStillSpeed.
      if (in.held && !in.t_held && p.speed == 0 && p.guiWait < 1) {
        mine(p, in);
      } else {
        p.buildTime = 0;
        p.buildRT = 0;
        p.buildSet = 0;
      }
    } else {
      p.buildTime = 0;
      p.buildRT = 0;
      forget_first_tap(p);
    }
  }
  if (!in.held) {
    p.buildTime = 0;
    p.buildRT = 0;
  }
}

void ControlMobile(ObjPlayer& p) { build_control(p, read_build_input(), false); }
void ControlMobileDouble(ObjPlayer& p) { build_control(p, read_build_input(), true); }

bool in_grid(int x, int y, int z) {
  return x >= 0 && x < global.cx && y >= 0 && y < global.cy && z >= 0 && z < global.cz;
}

// Falls back to cell 0 when the selected cell holds nothing after packing.
void close_hotbar_gap(InventoryPanels& p) {
  pack_panel(hotbar_panel(p));
  if (p.uCnt[selected_hotbar_cell(p)] < 1) p.uCell = 0;
}

// Only a weapon in mode 0 with modeMod 0 uses the selected image as an index into pAxe; every
// other case gets the bare-hand entry.
double mining_power(const ObjPlayer& p, int mode, int modeMod) {
  if (mode == 0 && modeMod == 0) {
    const int img = p.uImg[selected_hotbar_cell(p)];
    if (img >= 0 && img < kBareHand) return p.pAxe[static_cast<size_t>(img)];
  }
  return p.pAxe[kBareHand];
}

// A kind outside 1 to kMaxBlockKind yields a count of 0. The tool row applies only when the block
// names a tool and exactly that item is selected.
BlockDrop drop_of_block(int kind, int sel_spr, int sel_img) {
  if (kind < 1 || kind > kMaxBlockKind) return {};
  const BlockDrops& drops = block_kind(kind).drops;
  const bool tool = drops.tool >= 0 && sel_spr == kSheetItems && sel_img == drops.tool;
  const ItemDrop& r = tool ? drops.with_tool : drops.plain;
  // Sheet 0 in the row means the block drops itself, one piece.
  if (r.sheet == 0) return {kSheetBlocks, block_image(kind), 1};
  // An `either` row gives one of its two ends and nothing between: lo 1 and hi 3 give 1 or 3,
  // never 2.
  const ItemCount n = r.either ? (eng::rng().irandom(1) == 0 ? r.lo : r.hi) : eng::rng().irandom_range(r.lo, r.hi);
  return {r.sheet, r.image, n};
}

// ---- user events ----------------------------------------------------------------------------------

void build_drop(ObjPlayer& p) {
  if (p.z1 < 0 || p.z1 >= global.cz) return;
  const int kind = cell_kind(p.x1, p.y1, p.z1);
  const size_t c = selected_hotbar_cell(p);
  // An empty cell is passed as sheet 0, so an image left behind in it is not taken for a tool.
  const BlockDrop d = drop_of_block(kind, p.uCnt[c] > 0 ? p.uSpr[c] : 0, p.uImg[c]);
  // A block that yields nothing also skips the debris below.
  if (d.cnt < 1) return;
  if (auto* it = eng::create_as<LooseItem>(o_blockitem, cell_middle(p.x1), cell_middle(p.y1))) {
    it->z = cell_middle(p.z1);
    it->spr = d.spr;
    it->img = d.img;
    it->cnt = d.cnt;
  }
  spawn_block_debris(p.x1, p.y1, p.z1, kind);
}

const StationRule* station_of(int kind) {
  for (const StationRule& r : kStations)
    if (r.kind == kind) return &r;
  return nullptr;
}

void build_station(ObjPlayer& p) {
  if (p.z2 < 0 || p.z2 >= global.cz) return;
  const StationRule* r = station_of(cell_kind(p.x2, p.y2, p.z2));
  if (!r) return;
  eng::Instance* in = eng::create_as<eng::Instance>(r->object, cell_middle(p.x2), cell_middle(p.y2));
  if (auto* g = dynamic_cast<GameObject*>(in)) g->z = cell_middle(p.z2);
  // Portal numbers start at 0, so only the benches' -1 leaves the marker number alone.
  if (auto* m = dynamic_cast<MarkerObject*>(in); m && r->n >= 0) m->set_marker_number(r->n);
}

// Also serves held_class as the test for an egg, which is why a missing row must give a negative
// value.
int egg_creature(int img) {
  for (const EggRule& r : kEggs)
    if (r.image == img) return r.creature;
  return -1;
}

void build_egg(ObjPlayer& p) {
  const int kind = egg_creature(p.egg);
  if (kind < 0) return;
  if (auto* g = eng::create_as<GameObject>(kind, cell_middle(p.x2), cell_middle(p.y2)))
    g->z = cell_start(p.z2) + kEggHeight;
}

void build_fire_water(ObjPlayer& p) {
  const size_t c = selected_hotbar_cell(p);
  const int img = p.uImg[c];
  const int kind = img == kImgBucketWater ? o_water : (img == kImgFireMatch || img == kImgDragonFire) ? o_fire : -1;
  if (kind < 0) return;
  if (auto* g = eng::create_as<GameObject>(kind, cell_start(p.x1), cell_start(p.y1))) g->z = cell_start(p.z1);
  // Dragon fire is not used up.
  if (img != kImgDragonFire) p.uCnt[c] -= 1;
}

// Empties the cell named by global._uCell, which need not be the selected one. close_hotbar_gap
// may reset the selection to 0, so the player's own index is saved and put back.
void build_clear_cell(ObjPlayer& p) {
  const int keep = p.uCell;
  const int i = global._uCell;
  if (i >= 0 && i < kHotbarStored) {
    p.uSpr[static_cast<size_t>(i)] = p.uImg[static_cast<size_t>(i)] = 0;
    p.uCnt[static_cast<size_t>(i)] = 0;
  }
  close_hotbar_gap(p);
  p.uCell = keep;
}

void build_item_pass(ObjPlayer&) {
  const auto* world = dynamic_cast<const WorldObject*>(eng::first(obj_world));
  if (!world) return;
  eng::Gfx& g = eng::gfx();
  // Alpha test and culling are set once for the whole pass, and it ends with culling on and alpha
  // test off whatever they were before.
  g.set_alpha_test(true, kAlphaTestRef);
  g.set_culling(false);
  for (int kind : {o_blockitem, o_blockitem_drop, o_fire, o_water})
    eng::for_each(kind, [&](eng::Instance& in) {
      auto* o = dynamic_cast<GameObject*>(&in);
      if (!o) return;
      o->vis = in_view_circle(*world, in.x, in.y) ? 1 : 0;
      if (o->vis == 1) in.user_event(0);
    });
  g.set_culling(true);
  g.set_alpha_test(false);
}

// ---- target highlight -------------------------------------------------------------------------------

void build_target(ObjPlayer& p, int mode) {
  // The ray is cast only when the pause and mode tests pass, so otherwise the target cells are
  // left unrefreshed.
  if (p.pause != 0 || !(mode == 0 || mode == 100) || block_intersect(p, kPickSteps) != 1) return;
  eng::Gfx& g = eng::gfx();
  // The cell's cube grown by `e` on every side.
  const auto cube = [&](double e, eng::Tex tex) {
    const double x = cell_start(p.x1), y = cell_start(p.y1), z = cell_start(p.z1);
    g.draw_cuboid(x - e, y - e, z - e, x + kCellSize + e, y + kCellSize + e, z + kCellSize + e, tex);
  };
  g.transform_identity();
  if (p.buildRT > 0) {
    g.set_alpha_test(true, 1);
    // Grown by 0.1 so the crack lies just outside the block's own faces and does not flicker
    // against them.
    cube(0.1, eng::Tex::sprite(kSprCrack, crack_image(p.buildRT)));
    g.set_alpha_test(false);
  } else {
    // The phase moves 10 degrees per draw, so the glow repeats every 36 draws, its margin swinging
    // between 0.1 and 1.1.
    p.block_dir += 10;
    // Saved so the caller's alpha can be restored after the glow; the blend mode is set back to
    // Normal.
    const double alpha = g.state().alpha;
    g.set_blend(eng::Blend::Additive);
    g.set_alpha(0.3);
    cube(0.6 + 0.5 * eng::dcos(p.block_dir), eng::Tex::sprite(kSprBlockGlow, 0));
    g.set_blend(eng::Blend::Normal);
    g.set_alpha(alpha);
  }
}
