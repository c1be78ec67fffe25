/*
 * Runs the crafting stations, portals and cauldron as objects that share one prompt: each GUI pass
 * updates it for the player's position, then shows it and opens a screen on a tap. A station lives
 * only as long as the block in its cell, so its GUI pass checks that cell before a tap can count.
 * Portals reuse this and the take-back, adding a standing count that opens the map without a tap.
 */
#include "items/stations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "items/inventory_moves.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "screens/map_overlay.h"
#include "screens/screen_art.h"
#include "screens/work_modes.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_queries.h"
#include "world/world_textures.h"

namespace {

// The first row doubles as the fallback of table(). The portal's name ends in a space because its
// count is appended, and its screen is not read: Portal::draw_gui opens the map instead.
constexpr StationKind kStations[] = {
    {o_workbench, kMarkerWorkbench, "Workbench", kScreenWorkbench},
    {o_oven, kMarkerOven, "Oven", kScreenOven},
    {o_magicbench, kMarkerMagicBench, "Magicbench", kScreenMagicBench},
    {o_portal, kMarkerPortal0, "PORTAL ", kScreenInventory},
};
constexpr double kDropRise = 6;
constexpr double kPortalGrowth = 10, kPortalFrameStep = 0.5;
constexpr double kArrivalQuiet = 0.1;
constexpr double kCauldronFloor = 5, kLavaLevel = 13, kCauldronTop = 16, kLavaStep = 0.5;
constexpr int kCauldronSides = 0, kCauldronBottom = 1, kCauldronTopImg = 2;
constexpr int kCauldronColumnX = 170, kCauldronColumnY = 131;

int cell(double v) { return cell_of(v); }

}  // namespace

void drop_taken_back(const GameObject& at, int img) {
  auto* drop = eng::create_as<BlockItemDrop>(o_blockitem_drop, at.x, at.y);
  if (!drop) return;
  drop->z = at.z + kDropRise;
  drop->spr = kSheetBlocks;
  drop->img = img;
  drop->cnt = 1;
}

std::span<const StationKind> station_kinds() { return kStations; }

const StationKind& Station::table() const {
  for (const StationKind& s : kStations)
    if (s.kind == kind()) return s;
  return kStations[0];
}

int Station::item_image() const { return table().marker - 1; }
int Portal::item_image() const { return table().marker - 1 + n; }

// After true the object is already destroyed, so the caller must return at once.
bool Station::watch() {
  if (cell_kind(cell(x), cell(y), cell(z)) != 0) return false;
  eng::destroy(this);
  return true;
}

void Station::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  const StationKind& t = table();
  tap_prompt_near(*this, *this, *p, kStationPrompt, t.name);
  if (watch()) return;
  if (tap_prompt_show(*this, *this, *p)) open_prompt_screen(*p, id(), t.workMode);
}

void Station::user_event(int ev) {
  if (ev != kEvTakeBack) return;
  // The virtual item_image() lets a portal drop its own variant: n = 2 gives its first marker - 1
  // + 2.
  drop_taken_back(*this, item_image());
  const int cx = cell(x), cy = cell(y), cz = cell(z);
  journal_remove(cx, cy, cz);
  remove_block(cx, cy, cz);
  eng::destroy(this);
}

void Portal::create() {
  GameObject::create();
  tx = kSprPortalFirst + static_cast<int>(eng::irandom(kPortalTextures - 1));
}

void Portal::step() {
  // The floor of 1 keeps fmod from dividing by zero, which would turn image_index into NaN.
  image_index = std::fmod(image_index + kPortalFrameStep, std::max(1, eng::sub_count(tx)));
}

void Portal::draw() {
  // Closes a tenth of the gap per draw: 0, 3, 5.7 and so on, nearing 30 without passing it.
  s += (kPortalFull - s) / kPortalGrowth;
  ObjPlayer* p = world_player();
  if (!p) return;
  eng::Gfx& g = eng::gfx();
  g.set_culling(false);
  g.set_blend(eng::Blend::Additive);
  g.transform_identity();
  // Turning comes before moving; the other way round, the portal would swing about the world
  // origin.
  g.transform_add_rotation_z(p->yawC);
  g.transform_add_translation(x, y, z);
  g.draw_wall(0, -s, 2 * s, 0, s, 0, eng::Tex::sprite(tx, image_index));
  g.transform_identity();
  g.set_blend(eng::Blend::Normal);
  g.set_culling(true);
}

void Portal::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kStationPrompt, table().name + std::to_string(std::lround(inportal)));
  if (watch()) return;
  if (p->pause == 1) inportal = 0;
  bool open = false;
  // From zero, the count needs about a hundred GUI frames in a row with the prompt shown.
  if (scaleT > kPromptShown) {
    if (p->portA < kArrivalQuiet) inportal += kPortalStep;
    open = inportal > kPortalOpens;
  } else {
    inportal = 0;
  }
  // The call stands first so that || cannot skip the prompt when the count has already opened the
  // map.
  open = tap_prompt_show(*this, *this, *p) || open;
  if (!open) return;
  open_portal_map(*p, id());
  p->guiWait = kPromptGuiWait;
  // Without this reset the count would still be past its limit and reopen the map.
  inportal = 0;
  hold = 0;
}

void Cauldron::create() {
  GameObject::create();
  // Replaces the z it was created with by the top face of the highest cell: cell 4 gives 80.
  z = get_max_z(kCauldronColumnX, kCauldronColumnY) * 16.0 + 16;
}

void Cauldron::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kRaisedPrompt, "Cauldron");
  if (tap_prompt_show(*this, *this, *p)) open_prompt_screen(*p, id(), kScreenCauldron);
}

void Cauldron::user_event(int ev) {
  if (ev != kEvDrawModel) return;
  tl += kLavaStep;
  eng::Gfx& g = eng::gfx();
  const double w = kCauldronHalf, x1 = x - w, x2 = x + w, y1 = y - w, y2 = y + w;
  const eng::Tex sides = eng::Tex::sprite(kSprCauldron, kCauldronSides);
  g.draw_floor(x1, y1, z + kCauldronFloor, x2, y2, z + kCauldronFloor, eng::Tex::sprite(kSprCauldron, kCauldronBottom));
  // Rounding a frame that rises by 0.5 shows each lava image for two draws.
  g.draw_floor(x1, y1, z + kLavaLevel, x2, y2, z + kLavaLevel, eng::Tex::sprite(kSprLava, std::round(tl)));
  // The walls follow the corners round in one direction, so all four face the same way.
  g.draw_wall(x1, y1, z, x2, y1, z + kCauldronTop, sides);
  g.draw_wall(x2, y1, z, x2, y2, z + kCauldronTop, sides);
  g.draw_wall(x2, y2, z, x1, y2, z + kCauldronTop, sides);
  g.draw_wall(x1, y2, z, x1, y1, z + kCauldronTop, sides);
  // Drawn last, as the lava 3 units below must show through its open middle.
  g.draw_floor(x1, y1, z + kCauldronTop, x2, y2, z + kCauldronTop, eng::Tex::sprite(kSprCauldron, kCauldronTopImg));
}

void register_stations() {
  for (const StationKind& s : kStations)
    if (s.kind != o_portal) eng::register_kind<Station>(s.kind, kind_name_of(s.kind), kind_parents(s.kind));
  // The portal needs its own type, hence its exclusion from the loop.
  eng::register_kind<Portal>(o_portal, kind_name_of(o_portal), kind_parents(o_portal));
  eng::register_kind<Cauldron>(o_cauldron, kind_name_of(o_cauldron), kind_parents(o_cauldron));
}
