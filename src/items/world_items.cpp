/*
 * Runs the items in the world from their events: each asks item_taker() for the player, measures
 * the distance, hands itself over and destroys itself. Loose and dropped items share one update
 * and differ in two switches, flying and being armed. Quest pick-ups share one class and find
 * their picture, text and rewards in a table by their kind, and registration walks the same table.
 * Debris needs no player and counts its life in its own draw event.
 */
#include "items/world_items.h"

#include <array>
#include <cmath>

#include "engine/audio.h"
#include "engine/mathx.h"
#include "global.h"
#include "items/world_item_art.h"
#include "player/saves.h"
#include "world/block_store.h"
#include "world/cube_models.h"
#include "world/world_queries.h"

namespace {

constexpr int kSoundPriority = 5;
constexpr double kFallFloor = 20;
constexpr double kFallSpeed = 2;
constexpr double kFlySpeed = 2;

// Each column is acted on separately, and a negative value skips its step: the amulet sets a story
// flag, the boots count an achievement, and the cloth gives no inventory item. A new row is also
// registered as a kind.
constexpr QuestPickupEntry kQuestPickups[] = {
    {obj_amulet, 70, 2, "Amulet Dragon", kSndBlue, -1},
    {obj_staff, 69, 5, "Staff Dragon", kSndBlue, -1},
    {obj_ring, 66, -1, "Froster Ring", kSndBlue, -1},
    {obj_book, 71, -1, "Book Hell", kSndBlue, -1},
    {obj_dfire, 67, -1, "Dragon Fire", kSndBlue, -1},
    {obj_lboots, 72, -1, "Levitation Boots", kSndBlue, 9},
    {obj_cloth, -1, -1, "Tovik Armor found", kSndCloth, -1},
};

// The height is a parameter because the cloth is measured from a fixed height and not from its own
// z.
double distance_to(const GameObject& o, double z, const ItemTaker& p) {
  const double dx = p.body.x - o.x, dy = p.body.y - o.y, dz = p.body.z - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A quad facing the camera at (x, y, z), half-size h, with texture `tex`.
void draw_billboard(const ItemTaker& p, double x, double y, double z, double h, eng::Tex tex) {
  eng::Gfx& g = eng::gfx();
  g.transform_identity();
  // The quad is turned around its own centre first and moved last; moving it earlier would swing
  // it around the world origin.
  g.transform_add_rotation_y(-p.view.pitchC);
  g.transform_add_rotation_z(p.view.yawC);
  g.transform_add_translation(x, y, z);
  g.draw_wall(0, -h, h, 0, h, -h, tex);
  g.transform_identity();
}

// Update, draw and pick-up shared by the loose and the dropped item; `armed` says whether a dropped
// item may be taken, and `flies` whether it moves toward the player.
template <class Item>
void update_item(Item& it, bool flies, bool armed) {
  const std::optional<ItemTaker> p = item_taker();
  // The bobbing angle in degrees, a full cycle in 72 updates. It moves the picture only; distances
  // use the plain z.
  it.l += 5;
  if (p) draw_billboard(*p, it.x, it.y, it.z + 4 * eng::dcos(it.l), 4, eng::Tex::sprite(it.spr, it.img));
  if (!p) return;
  // Measured once before the item moves, so all the rules below judge the same position. An item
  // at distance 16 flies to 14 now and is taken at the next update.
  const double d = distance_to(it, it.z, *p);
  if (flies && d < kItemFlyRange) {
    // At the player's exact position there is no direction, and k would divide by zero.
    if (d > 0) {
      // The fraction of the way that makes a step of 2 units, or the whole way when less is left,
      // so the item cannot overshoot.
      const double k = std::min(kFlySpeed, d) / d;
      it.x += (p->body.x - it.x) * k;
      it.y += (p->body.y - it.y) * k;
      it.z += (p->body.z - it.z) * k;
    }
  }
  if (d < kItemTakeRange && armed) {
    take_world_item(*p, it.spr, it.img, it.cnt);
    eng::destroy(&it);
    return;
  }
  // An item in flight skips the fall, which would pull against its climb to the player.
  if (flies && d < kItemFlyRange) return;
  if (d > kItemLoseRange) {
    eng::destroy(&it);
    return;
  }
  if (item_falls(it.x, it.y, it.z)) it.z -= kFallSpeed;
}

}  // namespace

std::span<const QuestPickupEntry> quest_pickup_table() { return kQuestPickups; }

const QuestPickupEntry* quest_pickup_entry(int kind) {
  for (const QuestPickupEntry& e : kQuestPickups)
    if (e.kind == kind) return &e;
  return nullptr;
}

std::string item_toast(const ItemTables& names, int spr, int img, ItemCount cnt) {
  const std::string& name = names.oName(spr, img);
  return cnt == 1 ? name : name + " " + std::to_string(cnt);
}

void take_world_item(const ItemTaker& p, int spr, int img, ItemCount cnt) {
  toast(p.hud, item_toast(p.names, spr, img, cnt));
  AddToInventoryUseful(p.panels, spr, img, cnt);
  eng::play(kSndCloth, kSoundPriority, false);
}

// Either panel will do, with a matching stack or with fewer cells in use than it has.
bool inventory_has_room(InventoryPanels& panels, int spr, int img) {
  const PanelRef hot = hotbar_panel(panels), bag = bag_panel(panels);
  return find_stack(hot, spr, img) >= 0 || panels.uell < kHotbarUsed || find_stack(bag, spr, img) >= 0 ||
         panels.cell < kBagUsed;
}

bool item_falls(double x, double y, double z) {
  // Also false for a NaN height, before the casts below.
  if (!(z > kFallFloor)) return false;
  // At z 40 the item is in level 2 and level 1 is tested. As z is above 20, the tested level is 0
  // or higher.
  const int cx = int(std::floor(x / 16)), cy = int(std::floor(y / 16)), level = int(std::floor(z / 16)) - 1;
  return cell_kind(cx, cy, level) == 0;  // outside the grid reads as air
}

BlockDebris* spawn_block_debris(int cx, int cy, int level, int kind) {
  // Cells are 16 units wide, so cell 3 starts at 48. Creation takes x and y; z is filled in
  // afterwards.
  BlockDebris* d = eng::create_as<BlockDebris>(o_block_destruct, 16.0 * cx, 16.0 * cy);
  if (!d) return nullptr;
  d->z = 16.0 * level;
  update_block_destruct(*d, 0, 0, 0, kind - 1);
  return d;
}

// ---- loose and dropped items ----------------------------------------------------------------------

void LooseItem::user_event(int n) {
  if (n == 0) update_item(*this, true, true);
}

void DroppedItem::user_event(int n) {
  if (n != 0) return;
  // Arming comes after the take test, so the frame that arms it never takes it.
  const bool was_armed = a == 1;
  const std::optional<ItemTaker> p = item_taker();
  // Taken before the update, which may destroy the item. Without a player it is 0, so the item
  // cannot arm.
  const double d = p ? distance_to(*this, z, *p) : 0;
  update_item(*this, false, was_armed);
  // An item dropped at distance 10 stays until the player is 15 or more away; `a` is not reset, so
  // coming back takes it. The alive test covers an item just removed for being too far off.
  if (alive() && p && d >= kItemTakeRange) a = 1;
}

// ---- quest pick-ups -----------------------------------------------------------------------------

void QuestPickup::create() {
  // Hovers 30 above the value of its column: a get_max_z of 5 gives 80 + 30 = 110. x and y must be
  // set before this runs.
  z = 16.0 * get_max_z(int(std::floor(x / 16)), int(std::floor(y / 16))) + 30;
}

void QuestPickup::user_event(int n) {
  if (n != 0) return;
  const QuestPickupEntry* e = quest_pickup_entry(kind());
  const std::optional<ItemTaker> p = item_taker();
  l += 5;
  const bool cloth = kind() == obj_cloth;
  // The cloth hovers around 32 whatever its z, so its distance is measured from there too.
  const double cz = cloth ? 32 : z;
  if (p) {
    eng::Gfx& g = eng::gfx();
    const bool cull = g.state().cull;
    g.set_culling(false);
    if (cloth)
      draw_billboard(*p, x, y, 32 + 3 * eng::dcos(l), 6, eng::Tex::sprite(kSprCloth, 0));
    else if (e)
      draw_billboard(*p, x, y, z + 5 * eng::dcos(l), 4, eng::Tex::sprite(kSheetItems, e->image));
    // Restores the caller's culling, whichever way it was set.
    g.set_culling(cull);
  }
  if (!p || !e || distance_to(*this, cz, *p) >= kItemTakeRange) return;
  // Checked before any reward is given, so a refused pick-up changes nothing and is tried again at
  // the next event.
  if (e->image >= 0 && !inventory_has_room(p->panels, kSheetItems, e->image)) {
    toast(p->hud, "Inventory full");
    return;
  }
  p->blueA = 1;
  eng::play(e->sound, kSoundPriority, false);
  if (e->image >= 0) AddToInventoryUseful(p->panels, kSheetItems, e->image, 1);
  if (e->story_flag >= 0) set_story_flag(p->saveSlot, e->story_flag, 1);
  toast(p->hud, e->toast);
  if (e->achievement >= 0) {
    SetAchieve(e->achievement, 1);
    write_achievement(e->achievement);
  }
  eng::destroy(this);
}

// ---- debris --------------------------------------------------------------------------------------

void BlockDebris::draw() {
  // Closes a tenth of the gap to 12 on each draw: 1.2, 2.28, 3.25, so the falling pieces drop fast
  // and then settle.
  rz += (12 - rz) / 10;
  if (r > 38) eng::destroy(this);
  else {
    r += 2;
    // Runs for r from 30 to 40, six times, which takes alp from 1 to about -0.2; hence the clamp
    // at 0 below.
    if (r > 28) alp -= 0.2;
  }
  struct Piece {
    // A pointer to member lets one static table describe the pieces of every debris object.
    eng::UniqueModel BlockDebris::*m;
    char first_axis;  // 'x' or 'y': the axis of the first turn
    double first, second;  // turns, as multiples of r
    bool falls;
  };
  // The two top pieces turn about x alone: their first turn is 0.
  static const std::array<Piece, kDebrisPieces> kPieces = {{
      {&BlockDebris::model, 'y', 0, 1, false},
      {&BlockDebris::modelz2, 'y', 0, -1.0 / 3, true},
      {&BlockDebris::modelx1, 'y', 1 / 1.5, 1.5, false},
      {&BlockDebris::modelx2, 'y', -0.5, -1.0 / 3, true},
      {&BlockDebris::modelx3, 'y', -1 / 1.5, -2, false},
      {&BlockDebris::modelx4, 'y', 1.0 / 3, 1 / 1.5, true},
      {&BlockDebris::modely1, 'x', 1 / 1.5, 1.5, false},
      {&BlockDebris::modely2, 'x', -1 / 1.5, 1.0 / 3, true},
      {&BlockDebris::modely3, 'x', 1 / 1.5, -2, false},
      {&BlockDebris::modely4, 'x', 0.5, 1, true},
  }};
  eng::Gfx& g = eng::gfx();
  const bool cull = g.state().cull;
  const double alpha = g.state().alpha;
  g.set_alpha(std::max(0.0, alp));
  g.set_culling(false);
  const eng::Tex atlas = eng::Tex::background(global.texture);
  for (const Piece& pc : kPieces) {
    const eng::UniqueModel& m = this->*pc.m;
    if (!m) continue;
    // Starts the transform afresh for each piece, so turns and offsets do not carry over from the
    // piece before.
    g.transform_set_scaling(scl, scl, scl);
    // Turns about different axes do not commute, so swapping the two would change the tumbling.
    if (pc.first_axis == 'y') {
      g.transform_add_rotation_y(pc.first * r);
      g.transform_add_rotation_x(pc.second * r);
    } else {
      g.transform_add_rotation_x(pc.first * r);
      g.transform_add_rotation_y(pc.second * r);
    }
    g.transform_add_translation(x - 16, y - 16, z - 16 - (pc.falls ? rz : 0));
    g.model_draw(m.get(), 0, 0, 0, atlas);
  }
  g.transform_identity();
  g.set_alpha(alpha);
  g.set_culling(cull);
}

// ---- note marker -----------------------------------------------------------------------------------

void InfoMarker::step() {
  const std::optional<ItemTaker> p = item_taker();
  // A marker that has been read is destroyed below, so its text and sound come once.
  if (!p || distance_to(*this, z, *p) >= kMarkerRange) return;
  toast(p->hud, t);
  eng::play(kSndText, kSoundPriority, false);
  eng::destroy(this);
}

// ---- registration --------------------------------------------------------------------------------

void register_world_items() {
  eng::register_kind<LooseItem>(o_blockitem, kind_name_of(o_blockitem), kind_parents(o_blockitem));
  // Replaces the bare dropped item of the bag's Drop button with the one that lives in the world.
  eng::register_kind<DroppedItem>(o_blockitem_drop, kind_name_of(o_blockitem_drop), kind_parents(o_blockitem_drop));
  eng::register_kind<BlockDebris>(o_block_destruct, kind_name_of(o_block_destruct), kind_parents(o_block_destruct));
  for (const QuestPickupEntry& e : kQuestPickups)
    eng::register_kind<QuestPickup>(e.kind, kind_name_of(e.kind), kind_parents(e.kind));
  eng::register_kind<InfoMarker>(infoMarker, "infoMarker");
  register_world_item_art();
}
