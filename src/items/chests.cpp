/*
 * Runs the chests in the world: the lid and model, the reward burst, and the bags that storage
 * chests keep in ini files, one per cell. Drawing drives the lid, as draw_model eases the angle,
 * tests the player's distance and picks the facing in one pass. A storage chest takes its slot and
 * section at creation; load, save and take-back then reach the file through file_name(), which
 * joins the slot to the chest's cell. Closing the screen saves the bag before looking for the
 * dragon ring. A game save stages its changes in a SaveCommit instead of writing files directly.
 */
#include "items/chests.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/ini.h"
#include "engine/random.h"
#include "engine/services.h"
#include "global.h"
#include "items/inventory_moves.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "items/station_art.h"
#include "items/stations.h"
#include "items/world_items.h"
#include "player/obj_player.h"
#include "player/save_commit.h"
#include "player/saves.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/work_modes.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_pass.h"

namespace {

using eng::Root;

// The index is the chest's `section`, and the names are keys in saved files: reordering them would
// make existing files load one location's bag in another.
constexpr const char* kSections[] = {"cInv", "cInv1", "cInv2", "cInv3"};  // by location
constexpr const char* kStorePrefix = "store";
constexpr int kChestItem = 41;      // 126/41, the Chest
constexpr int kRingFlag = 1;        // story flag "anim1"
constexpr int kBonusItems = 9;      // 127/0 to 127/9
constexpr int kBonusMin = 1, kBonusMax = 3;
constexpr int kBonusAchievement = 8;
constexpr double kLidRange = 40, kLidOpen = 35, kLidPast = 30, kLidStay = 30, kLidHold = 0.5;
constexpr double kLidEaseOpen = 3, kLidEaseClose = 6;
constexpr int kCreaks = 3;
constexpr double kBurstRise = 9;
constexpr double kModelScale = 1.5, kBodyBack = 7.5;

const char* kChestNames[] = {"Chest", "Chest Dragon"};

double distance_to_player(const GameObject& c, const ObjPlayer& p) {
  const double dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Cell kind 0 counts as empty; every other kind is something a chest can turn its back to.
bool solid(int x, int y, int z) { return cell_kind(x, y, z) != 0; }

std::string store_name(int s, int X, int Y, int Z) {
  return std::string(kStorePrefix) + std::to_string(s) + "_" + std::to_string(X) + "_" + std::to_string(Y) + "_" +
         std::to_string(Z) + ".ini";
}

// The trailing underscore keeps slots apart: "store1_" does not match "store10_4_5_6.ini". It must
// stay the exact start of store_name's result, because chest_files_save swaps one prefix for
// another.
std::string store_prefix(int s) { return std::string(kStorePrefix) + std::to_string(s) + "_"; }

bool is_store_file(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0; }

// The file's text with this chest's section replaced.
// Writes this chest's section into the file, keeping the other locations' sections.
bool write_section(const std::string& name, int section, const BagCells& bag) {
  eng::Ini ini;
  // A file that cannot be read counts as empty text, so the first save of a chest creates its
  // file.
  ini.open_text(eng::read_file(Root::Save, name).value_or(""));
  write_bag_section(ini, kSections[section], bag);
  return eng::write_file_atomic(Root::Save, name, ini.text());
}

// Existence alone counts: a section that another location has left full of zeros still keeps the
// file from being deleted.
bool has_other_sections(const std::string& name, int section) {
  eng::Ini ini;
  ini.open_text(eng::read_file(Root::Save, name).value_or(""));
  for (int s = 0; s < static_cast<int>(std::size(kSections)); ++s)
    if (s != section && ini.section_exists(kSections[s])) return true;
  return false;
}

bool holds_items(const BagCells& bag) {
  return std::any_of(bag.cCnt.begin(), bag.cCnt.end(), [](ItemCount c) { return c > 0; });
}

// Activates each kind before walking it, so that deactivated chests are reached as well; a save
// that skipped them would leave their bags out.
template <class F>
void for_each_storage_chest(F&& f) {
  for (int kind : {o_chest, o_chest_dragon}) {
    eng::activate_kind(kind);
    eng::for_each(kind, [&](eng::Instance& in) {
      if (auto* c = dynamic_cast<StorageChest*>(&in)) f(*c);
    });
  }
}

}  // namespace

// ---- lid, facing and model ----------------------------------------------------------------------

double chest_facing(int X, int Y, int Z, double keep) {
  struct Side {
    int dx, dy;
    double roty;
  };
  constexpr Side kSides[] = {{1, 0, 180}, {-1, 0, 0}, {0, 1, 90}, {0, -1, 270}};
  // There is no early exit, so a later side overrides an earlier one: with solid cells at +x and
  // -y the result goes from 180 to 270.
  for (const Side& s : kSides)
    if (solid(X + s.dx, Y + s.dy, Z)) keep = s.roty;
  return keep;
}

int ChestBase::sheet() const { return kSprChest; }
int BonusChest::sheet() const { return kSprChestBonus; }

void ChestBase::user_event(int n) {
  if (n == kEvChestDraw) draw_model();
}

void ChestBase::draw_model() {
  // From 0 the opening angle runs 11.7, 19.4, 24.6, 28.1, 30.4, so it passes kLidPast on the fifth
  // step. It nears 35 without a jump, and closing sheds a sixth of the angle per draw.
  r = o == 1 ? r + (kLidOpen - r) / kLidEaseOpen : r - r / kLidEaseClose;
  // The hold counts draws, not seconds: at 0.5 each, 60 draws give exactly 30, which is not above
  // kLidStay, so the 61st is the first that allows closing.
  if (o == 1 && r > kLidPast) t3 += kLidHold;
  if (ObjPlayer* p = world_player()) {
    const double d = distance_to_player(*this, *p);
    if (o == 0 && d < kLidRange) {
      for (int i = 0; i < kCreaks; ++i) eng::play(kSndChestOpen, 3, false);
      o = 1;
    }
    // A distance of exactly 40 neither opens nor closes the lid. Clearing t3 here gives the next
    // opening its full hold.
    if (d > kLidRange && o == 1 && t3 > kLidStay) o = 0, t3 = 0;
  }
  if (faces_neighbours()) roty = chest_facing(cell_of(x), cell_of(y), cell_of(z), roty);

  eng::Gfx& g = eng::gfx();
  const eng::Tex body = eng::Tex::sprite(sheet(), kChestBody), front = eng::Tex::sprite(sheet(), kChestFront);
  // The model is 10 units deep and drawn at 1.5, so 7.5 is half its depth: the shift centres it
  // before it is turned by roty. Without facing, its x = 0 edge stays on the chest's position.
  const double back = faces_neighbours() ? kBodyBack : 0;
  auto place = [&](double lift_x, double lift_z, double turn) {
    g.transform_identity();
    // The lid's tilt comes before the lift, while its back edge still lies on the y axis; tilting
    // after the lift would swing it about the chest's floor instead.
    if (turn != 0) g.transform_add_rotation_y(-turn);
    g.transform_add_translation(lift_x, 0, lift_z);
    g.transform_add_scaling(kModelScale, kModelScale, kModelScale);
    g.transform_add_translation(-back, 0, 0);
    g.transform_add_rotation_z(roty);
    g.transform_add_translation(x, y, z);
  };
  place(0, 0, 0);
  g.draw_cuboid(9, -4, 0, 10, 5, 7, body);
  g.draw_cuboid(0, -5, 0, 1, 4, 7, body);
  g.draw_cuboid(1, -5, 0, 10, -4, 7, body);
  g.draw_cuboid(0, 4, 0, 9, 5, 7, body);
  g.set_colour(0x808080);
  g.draw_floor(0, -5, 0.3, 10, 5, 0.3, body);
  // The grey set for the inner floor stays in the renderer, so without this the lid would be
  // tinted too.
  g.set_colour(eng::kWhite);
  place(0, 7, r);  // the lid, hinged on its back edge
  g.draw_cuboid(0, -5, 0, 10, 5, 3, body);
  // Stands 0.01 outside the lid's face at x = 10, so that the two surfaces do not share a plane.
  g.draw_wall(10.01, -5, 5, 10.01, 5, -5, front);
  // Leaves no chest transform behind for whatever is drawn next.
  g.transform_identity();
}

void BonusChest::draw_model() {
  ChestBase::draw_model();
  // The base call has just moved the lid, so the burst comes in the same draw in which the angle
  // first passes 30, provided the lid is still open.
  if (!(o == 1 && r > kLidPast && bonus == 1)) return;
  if (auto* item = eng::create_as<LooseItem>(o_blockitem, x, y)) {
    item->z = z + kBurstRise;
    item->spr = kSheetItems;
    // The upper bound is inclusive, giving images 0 to 9.
    item->img = static_cast<int>(eng::irandom(kBonusItems));
    item->cnt = eng::irandom_range(kBonusMin, kBonusMax);
  }
  if (auto* fx = eng::create_as<GameObject>(obj_firexp, x, y)) fx->z = z;
  SetAchieve(kBonusAchievement, 1);
  // Spends the reward, so that a further draw of this object cannot pay it twice.
  bonus = 0;
  eng::destroy(this);
}

void BonusChest::draw_gui() {
  ObjPlayer* p = world_player();
  if (p && distance_to_player(*this, *p) < kRaisedPrompt.R) toast(*p, "Chest Bonus");
}

void ChestBase::create() {
  GameObject::create();
  set_box(-kCellSize / 2, -kCellSize / 2, kCellSize / 2, kCellSize / 2);
}

void HighChest::create() {
  ChestBase::create();
  z = kHighChestZ;
}

// ---- storage chests -----------------------------------------------------------------------------

void StorageChest::create() {
  ChestBase::create();
  chst = kind() == o_chest_dragon ? 1 : 0;
  if (chst == 1) z = kDragonChestZ;
  slot = global.SaveSlot;
  // Locations outside the table share its end entries: a location of 5 would use section 3. This
  // keeps kSections[section] in bounds.
  section = std::clamp(static_cast<int>(current_location()), 0, static_cast<int>(std::size(kSections)) - 1);
  alarm_set(0, 2);
}

void StorageChest::alarm(int n) {
  if (n == 0) user_event(kEvChestLoad);
}

std::string StorageChest::file_name(int s) const { return store_name(s, cell_of(x), cell_of(y), cell_of(z)); }
std::string StorageChest::file_name() const { return file_name(slot); }

void StorageChest::load() {
  eng::Ini ini;
  ini.open_text(eng::read_file(Root::Save, file_name()).value_or(""));
  read_bag_section(ini, kSections[section], *this);
}

bool StorageChest::save() const {
  return write_section(file_name(), section, *this);
}

// Refuses while any count is above zero. Otherwise the file is settled first, as its name comes
// from this chest's position and slot, then the item is dropped from the chest, and the chest is
// destroyed last.
void StorageChest::take_back() {
  if (holds_items(*this)) {
    save();
    if (ObjPlayer* p = world_player()) toast(*p, "Empty the chest first");
    return;
  }
  journal_remove(cell_of(x), cell_of(y), cell_of(z));
  if (has_other_sections(file_name(), section)) save();  // zeros beside the other locations' sections
  else eng::file_delete(Root::Save, file_name());
  drop_taken_back(*this, kChestItem);
  // The player may still hold this chest as the one in use, and the handle must not outlive it.
  if (ObjPlayer* p = world_player(); p && p->objRotate == id()) p->objRotate = eng::kNoHandle;
  eng::destroy(this);
}

void StorageChest::user_event(int n) {
  switch (n) {
    case kEvChestLoad: load(); break;
    case kEvChestSave: save(); break;
    case kEvChestTakeBack: take_back(); break;
    case kEvChestReslot: {
      const int s = global.SaveSlotChest;
      // Writes the bag under the new slot before load() reads it back. `slot` has to change in
      // between, because load() finds its file through it.
      write_section(file_name(s), section, *this);
      if (s != 0) eng::file_delete(Root::Save, file_name(0));
      slot = s;
      load();
      break;
    }
    default: ChestBase::user_event(n);
  }
}

void StorageChest::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kRaisedPrompt, kChestNames[chst]);
  // The rest runs just in the frame in which the prompt reports a tap; other frames end here.
  if (!tap_prompt_show(*this, *this, *p, alBlack)) return;
  open_prompt_screen(*p, id(), kScreenChest);
  p->objRotatechst = chst;
}

// ---- the dragon ring and the close ----------------------------------------------------------------

void dragon_ring_rule(const BagCells& chest) {
  bool found = false;
  for (int i = 0; i <= std::min(chest.cell, kBagStored - 1); ++i) {
    const size_t c = static_cast<size_t>(i);
    // The count is tested as well, so a cell whose stack is used up does not pass for the ring.
    if (chest.cSpr[c] == kSheetItems && chest.cImg[c] == kImgFrosterRing && chest.cCnt[c] > 0) found = true;
  }
  const ObjPlayer* p = world_player();
  const int save_slot = p ? p->saveSlot : 0;
  if (found && global.enShield == 1) {
    eng::services().show_message("You are returned the dragon ring!#Dragon clear the energy shield.");
    set_story_flag(save_slot, kRingFlag, 1);
    eng::play(kSndMagic, 5, false);
    global.enShield = 0;
  } else if (!found && global.enShield == 0) {
    eng::services().show_message("You stole the dragon ring!#Energy Shield restored.");
    set_story_flag(save_slot, kRingFlag, 0);
    eng::play(kSndMagic, 5, false);
    global.enShield = 1;
  }
}

void TexDrawCloseChest(ObjPlayer& p, double dx, double dy) {
  if (!family_button(p, {p.alTelect, dx, dy, kFramePlain, kSprPause, kCloseGlyph, kButtonIcon}, p.mapShow == 0))
    return;
  // Null when the handle names no live storage chest; the screen still closes then, without a save
  // or the ring rule.
  auto* chest = dynamic_cast<StorageChest*>(eng::find(p.objRotate));
  if (chest) eng::user_event(*chest, kEvChestSave);
  count_toward_advert(p);
  if (chest && chest->chst == 1) dragon_ring_rule(*chest);
  screen_click();
  p.alarm_set(kCloseAlarm, 2);
}

// ---- the save ----------------------------------------------------------------------------------

void chest_files_save(int n, SaveCommit& commit) {
  int c = global.SaveSlot;
  // The live chests tell which slot the files on disk belong to, and global.SaveSlot serves when
  // there are none.
  for_each_storage_chest([&](StorageChest& chest) { c = chest.slot; });
  std::set<std::string> gone;
  std::map<std::string, std::string> texts;  // each target staged once
  if (n != c) {
    for (const std::string& name : eng::list_files(Root::Save, store_prefix(n)))
      if (is_store_file(name)) gone.insert(name);
    for (const std::string& name : eng::list_files(Root::Save, store_prefix(c))) {
      if (!is_store_file(name)) continue;
      // Saving from slot 1 to slot 2 turns store1_4_5_6.ini into store2_4_5_6.ini with the same
      // text, which carries over chests that are not live here.
      texts[store_prefix(n) + name.substr(store_prefix(c).size())] = eng::read_file(Root::Save, name).value_or("");
      if (c == 0) gone.insert(name);
    }
  }
  for_each_storage_chest([&](StorageChest& chest) {
    const std::string to = chest.file_name(n);
    eng::Ini ini;
    // Starts from the copied text if there is one, else from the file on disk. A target listed in
    // `gone` starts empty, so that the replaced save's other sections do not leak into the new
    // one.
    if (auto it = texts.find(to); it != texts.end()) ini.open_text(it->second);
    else if (!gone.count(to)) ini.open_text(eng::read_file(Root::Save, to).value_or(""));
    write_bag_section(ini, kSections[chest.section], chest);
    texts[to] = ini.text();
  });
  for (const std::string& name : gone)
    if (!texts.count(name)) commit.stage_delete(name);
  for (const auto& [name, text] : texts) commit.stage_text(name, text);
  // Comes last, since the loops above still rely on the old slot; later direct saves then go to
  // slot n.
  for_each_storage_chest([&](StorageChest& chest) { chest.slot = n; });
}

void register_chests() {
  // Both storage kinds share one class, and create() tells them apart by kind().
  for (int kind : {o_chest, o_chest_dragon}) eng::register_kind<StorageChest>(kind, kind_name_of(kind), kind_parents(kind));
  eng::register_kind<BonusChest>(o_chest_random, kind_name_of(o_chest_random), kind_parents(o_chest_random));
  eng::register_kind<HighChest>(o_chest_high, kind_name_of(o_chest_high), kind_parents(o_chest_high));
  chest_saver() = &chest_files_save;
}
