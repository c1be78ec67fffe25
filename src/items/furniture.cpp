/*
 * Gives the placed pieces their shared life: create enters a piece in a table of columns, destroy
 * takes it out, and the overlap rules and the fence search read that table instead of testing
 * every piece. Drawing carries per-frame work too, so spikes, door swings and fence rails change
 * only when a piece is drawn. Whether the user event, the door's icon or the overlap step asks for
 * a piece to go, take_back records, drops and destroys it. Traps get their victims from collision
 * callbacks.
 */
#include "items/furniture.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "creatures/creature_fields.h"
#include "engine/audio.h"
#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "global.h"
#include "items/bed_art.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/stations.h"
#include "models/furniture_models.h"
#include "player/combat_hits.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/work_modes.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_load.h"

namespace {

constexpr FurnitureKind kFurniture[] = {
    {o_table, kMarkerTable, "Table", kScreenTable}, {o_chair, kMarkerChair, "Chair", kScreenChair},
    {o_fence, kMarkerFence, "Fence", kScreenFence}, {o_trap, kMarkerTrap, "Trap", kScreenTrap},
    {o_door, kMarkerDoor, "Door", -1},
};
constexpr const char* kTrapToast[2] = {"Trap [unlocked]", "Trap [locked]"};
constexpr PromptPlace kDoorPrompt{40, 16};
constexpr const char* kDoorText[2] = {"TAP#to#OPEN", "TAP#to#CLOSE"};

constexpr double kSpikeRise = 2, kSpikeSink = 0.5, kSpikeStop = 9;
constexpr int kPainAfter = 30;
constexpr double kVictimBelow = 2, kVictimAbove = 16;
constexpr double kThrowUp = -5;
constexpr int kForesterGrunt = 2;
constexpr int kEvHurtSound = 8;
constexpr double kDoorOpen = 90, kDoorHinge = 8, kSwingEase = 5;
constexpr double kIconFrameScale = 3, kIconFaceScale = 1.5;
constexpr int kIconFrame = 0, kIconFace = 14;
constexpr int kSoundPriority = 5;

bool solid(int x, int y, int z) { return cell_kind(x, y, z) != 0; }

// The pieces by the column of their point, kept by their create and destroy events, so that the
// overlap rules and the fence search test only the pieces of the 3 x 3 columns around a point (a
// footprint is narrower than a cell). Handles of pieces that went without their destroy event (a
// cleared runtime) are dropped when met.
class PieceColumns {
 public:
  void add(const eng::Instance& in) { cols_[key(in.x, in.y)].push_back(in.id()); }
  void remove(const eng::Instance& in) {
    // Looks in the column of the present position, so a piece must not change columns between
    // create and destroy; otherwise its handle stays in the old one until near() finds it gone.
    auto it = cols_.find(key(in.x, in.y));
    if (it != cols_.end()) std::erase(it->second, in.id());
  }
  // The live pieces whose point lies less than a footprint's side from (x, y) in x and y (only they
  // can touch a footprint there), gathered before any of them is visited; valid until the next call.
  const std::vector<FurniturePiece*>& near(double x, double y) {
    std::vector<FurniturePiece*>& out = found_;
    out.clear();
    const int X = cell_of(x), Y = cell_of(y);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        auto it = cols_.find(key(X + dx, Y + dy));
        if (it == cols_.end()) continue;
        // One pass does both jobs: it gathers the close pieces and erases the dead handles. A
        // handle that find_any still knows is kept, though it gives no piece here.
        std::erase_if(it->second, [&](eng::Handle h) {
          auto* piece = eng::get<FurniturePiece>(h);
          if (piece && std::abs(piece->x - x) < kReach && std::abs(piece->y - y) < kReach) out.push_back(piece);
          return piece == nullptr && eng::find_any(h) == nullptr;
        });
      }
    return out;
  }

 private:
  // Y goes through uint32_t so that a negative one stays in the low half; sign-extended, Y = -1
  // would flip all the bits that hold X.
  static int64_t key(int X, int Y) { return (static_cast<int64_t>(X) << 32) ^ static_cast<uint32_t>(Y); }
  static int64_t key(double x, double y) { return key(cell_of(x), cell_of(y)); }
  static constexpr double kReach = 2 * kPieceHalf;
  std::unordered_map<int64_t, std::vector<eng::Handle>> cols_;
  std::vector<FurniturePiece*> found_;
};

PieceColumns& columns() {
  static PieceColumns c;
  return c;
}

// Which pieces take themselves back on touching which: the members of o_furn and the traps each
// other, the doors each other.
enum class Rule { Furn, Trap, Door };
Rule rule_of(const eng::Instance& in) {
  if (in.kind() == o_trap) return Rule::Trap;
  if (in.kind() == o_door) return Rule::Door;
  return Rule::Furn;
}
bool touch_counts(Rule a, Rule b) { return (a == Rule::Door) == (b == Rule::Door); }

// Two doors touch by their closed panels, the thin boxes along their turns; every other pair by its
// shapes (a door's shape reaches past its cell, so that it holds back whoever walks into it).
bool doors_touch(const Door& a, const Door& b) {
  // The panel is long along x at turn 0 and along y at 90. Two doors at turn 0 in cells side by
  // side along x have centres 16 apart and reaches adding up to 15, so they do not touch.
  auto reach = [](const Door& d, bool along_x) { return (d.r == 0) == along_x ? kPieceHalf : kDoorHalfThick; };
  return std::abs(a.x - b.x) < reach(a, true) + reach(b, true) && std::abs(a.y - b.y) < reach(a, false) + reach(b, false);
}
bool pieces_touch(const FurniturePiece& a, const FurniturePiece& b) {
  const auto* da = dynamic_cast<const Door*>(&a);
  const auto* db = dynamic_cast<const Door*>(&b);
  if (da && db) return doors_touch(*da, *db);
  return eng::instances_overlap(a, b);
}

// One step of the overlap rules: of a touching pair the newer piece takes itself back.
void overlap_step() {
  for (int group : {int(o_furn), int(o_trap), int(o_door)})
    eng::for_each(group, [](eng::Instance& in) {
      auto* self = dynamic_cast<FurniturePiece*>(&in);
      if (!self) return;
      const Rule mine = rule_of(*self);
      for (FurniturePiece* other : columns().near(self->x, self->y)) {
        // Ids decide age, and >= also skips the piece itself. With a table of id 100 and a chair
        // of id 140 overlapping, the table's turn passes over the chair, and the chair's turn
        // finds the table and removes the chair.
        if (other->id() >= self->id() || !touch_counts(mine, rule_of(*other))) continue;
        if (!pieces_touch(*self, *other)) continue;
        self->take_back();
        return;
      }
    });
}

void trap_touch(eng::Instance& self, eng::Instance& victim) {
  if (auto* trap = dynamic_cast<Trap*>(&self)) trap->touch(victim);
}

}  // namespace

std::span<const FurnitureKind> furniture_kinds() { return kFurniture; }

const FurnitureKind* furniture_kind(int kind) {
  for (const FurnitureKind& f : kFurniture)
    if (f.kind == kind) return &f;
  return nullptr;
}

const FurnitureKind& FurniturePiece::table() const {
  const FurnitureKind* f = furniture_kind(kind());
  return f ? *f : kFurniture[0];
}

void FurniturePiece::create() {
  set_box(-kPieceHalf, -kPieceHalf, kPieceHalf, kPieceHalf);
  columns().add(*this);
}

void FurniturePiece::destroy() { columns().remove(*this); }

void FurniturePiece::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kRaisedPrompt, toast());
  if (tap_prompt_show(*this, *this, *p, alBlack) && table().workMode >= 0)
    open_prompt_screen(*p, id(), table().workMode);
}

void FurniturePiece::user_event(int n) {
  if (n == kEvPieceModel) draw_model();
  if (n == kEvPieceTakeBack) take_back();
}

void FurniturePiece::take_back() {
  if (!alive()) return;
  journal_remove(cell_of(x), cell_of(y), cell_of(z));
  drop_taken_back(*this, table().marker - 1);
  eng::destroy(this);
}

void Table::draw_model() { draw_table_model(x, y, z); }

void Chair::create() {
  FurniturePiece::create();
  const eng::Instance* t = eng::nearest(o_table, x, y);
  // Cell centres are 16 apart along a side and about 22.6 across a corner, so tables in the four
  // side cells count and diagonal ones do not. The turn is set once; a table placed later does not
  // change it.
  r = t && eng::point_distance(x, y, t->x, t->y) < kChairReach ? eng::bearing(x, y, t->x, t->y) + 90 : 0;
}

void Chair::draw_model() { draw_chair_model(x, y, z, r); }

void Fence::find_neighbours() {
  // Tests the fence's own shape as if moved one cell over and returns the first fence it meets, as
  // a handle because the list from near() is overwritten by the next call.
  auto at = [this](double dx, double dy) {
    eng::Shape moved, other;
    if (!eng::instance_shape(*this, moved, dx, dy)) return eng::kNoHandle;
    for (const FurniturePiece* f : columns().near(x + dx, y + dy))
      if (f != this && f->kind() == o_fence && eng::instance_shape(*f, other) && eng::shapes_overlap(moved, other))
        return f->id();
    return eng::kNoHandle;
  };
  xp = at(kFenceStep, 0);
  xm = at(-kFenceStep, 0);
  yp = at(0, kFenceStep);
  ym = at(0, -kFenceStep);
}

void Fence::draw_model() {
  if (++c > 2) {
    c = 0;
    find_neighbours();
  }
  // exists() is asked on each draw, so a rail goes as soon as its neighbour does, while a new
  // fence shows up within three draws.
  draw_fence_model(x, y, z, {eng::exists(xp), eng::exists(xm), eng::exists(yp), eng::exists(ym)});
}

std::string Trap::toast() const { return kTrapToast[lock != 0]; }

void Trap::draw_model() {
  if (act == 1) {
    // From 0 the spikes go 2, 4, 6, 8, 10 and stop, as 10 is not below 9. Sinking from there by
    // 0.5 takes 20 draws and lands exactly on 0.
    if (actZ < kSpikeStop) actZ += kSpikeRise;
    actT -= 1;
    if (actT < 1) act = 0;
  } else {
    if (actZ > 0) actZ -= kSpikeSink;
    actT = 0;
  }
  draw_trap_model(x, y, z, actZ);
}

void Trap::touch(eng::Instance& victim) {
  if (!alive()) return;
  if (lock == 1) {
    act = 0;
    return;
  }
  const auto* body = dynamic_cast<const GameObject*>(&victim);
  if (!body || !(body->z > z - kVictimBelow && body->z < z + kVictimAbove)) return;
  act = 1;
  actT = kTrapUp;
  auto* player = dynamic_cast<ObjPlayer*>(&victim);
  CreatureFields* creature = player ? nullptr : creature_fields(&victim);
  const bool walker = eng::is_a(victim, o_animal) || eng::is_a(victim, o_mob_enemy);
  if (player) global.Health -= kTrapHurt;
  if (creature) {
    creature->hp -= kTrapHurt;
    if (walker) creature->pathWait = 0;
  }
  // The counter is the trap's, not the victim's: with two bodies on it the count rises by two a
  // step, and the reaction goes to the one whose contact passes 30.
  if (++actPain <= kPainAfter) return;
  actPain = 0;
  int* jump = nullptr;
  double* zspeed = nullptr;
  if (player) {
    player->bloomA = 1;
    play_one_of(kSndPainFirst, kSndPains);
    jump = &player->jump;
    zspeed = &player->zspeed;
  } else if (creature) {
    if (victim.kind() == o_forester) victim.alarm_set(0, kForesterGrunt);
    else if (walker) victim.user_event(kEvHurtSound);
    creature->red = kHitFlashFrames;
    jump = &creature->jump;
    zspeed = &creature->zspeed;
  }
  // Only a body on the ground is thrown; clearing jump keeps the next reaction from throwing it
  // again in the air. Victims that are neither player nor creature leave both pointers null.
  if (jump && *jump == 1) {
    *zspeed = kThrowUp;
    *jump = 0;
  }
}

void Door::create() {
  FurniturePiece::create();
  // Must follow the base create, which sets the smaller footprint; the other way round the door
  // would be left with that box.
  set_box(-kDoorHoldHalf, -kDoorHoldHalf, kDoorHoldHalf, kDoorHoldHalf);
}

void Door::turn_by_neighbours() {
  const int X = cell_of(x), Y = cell_of(y), Z = cell_of(z);
  if (solid(X - 1, Y, Z) && solid(X + 1, Y, Z)) {
    r = 0;
    rx = kDoorHinge;
    ry = 0;
  }
  if (solid(X, Y - 1, Z) && solid(X, Y + 1, Z)) {
    r = 90;
    rx = 0;
    ry = kDoorHinge;
  }
}

void Door::draw_model() {
  // Each draw covers a fifth of what is left: opening goes 0, 18, 32.4, 43.92 and nears 90 without
  // passing it.
  rr += ((open == 1 ? kDoorOpen : 0) - rr) / kSwingEase;
  turn_by_neighbours();
  draw_door_model(x, y, z, r + rr, rx, ry);
}

void Door::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kDoorPrompt, table().name);
  const ScreenPoint at = tap_prompt_point(*this, *p);
  const double w = p->scr_scale;
  const ScreenPoint icon{at.x, at.y - kDoorIconRise * w};
  if (scaleT > kPromptShown) {
    eng::Gfx& g = eng::gfx();
    const double a = scaleT - p->pauseA;
    g.draw_sprite_ext(kSprCrafting, kIconFrame, icon.x, icon.y, kIconFrameScale * w * scaleT,
                      kIconFrameScale * w * scaleT, 0, eng::kWhite, a);
    g.draw_sprite_ext(kSprFaces, kIconFace, icon.x, icon.y, kIconFaceScale * w * scaleT, kIconFaceScale * w * scaleT,
                      0, eng::kWhite, a);
  }
  // The icon is handled before the tap prompt: on a release there the method returns ahead of
  // tap_prompt_show, so taking the door back does not also toggle it or go on using a destroyed
  // piece.
  if (_canTalk == 1) {
    const GuiPointer ptr = gui_pointer();
    if (std::hypot(ptr.x - icon.x, ptr.y - icon.y) < kDoorIconReach * w) {
      if (ptr.held && p->guiWait < 1) p->guiWait = kPromptGuiWait;
      if (ptr.released && p->pause == 0 && p->inRect == 0) {
        take_tap();
        take_back();
        return;
      }
    }
  }
  if (!tap_prompt_show(*this, *this, *p, alBlack, kDoorText[open != 0])) return;
  eng::play(kSndDoor, kSoundPriority, false);
  open = 1 - open;
}

void register_furniture() {
  // The piece's type is not among the arguments and cannot be deduced, so each call below names it
  // through operator().
  auto reg = []<class T>(int kind) { eng::register_kind<T>(kind, kind_name_of(kind), kind_parents(kind)); };
  reg.operator()<Table>(o_table);
  reg.operator()<Chair>(o_chair);
  reg.operator()<Fence>(o_fence);
  reg.operator()<Trap>(o_trap);
  reg.operator()<Door>(o_door);
  eng::add_pass_hook(eng::Pass::Collision, eng::HookWhen::After, overlap_step);
  for (int victim : {int(obj_player), int(o_animal), int(o_mob_enemy), int(o_forester)})
    eng::on_collision(o_trap, victim, trap_touch);
}
