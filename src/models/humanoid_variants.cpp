#include "models/humanoid_variants.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "engine/mathx.h"
#include "models/creature_skins.h"
#include "models/model_demo_rows.h"

namespace {

using namespace model;
using namespace rig;

constexpr RigBox kThickUpperArm{-1.5, 1.5, -1.5, 1.5, -2.5, -0.2};

// ---- the wound overlay and the styles on the rig ------------------------------------------------

struct WoundedStyle : RigStyle {
  int stage = 0;
  void dress(RigPart part, int /*side*/) const override {
    if (part == RigPart::Torso) wall(-2, -5, 11, -2, 5, 1, skin(kSprWounds, stage));
  }
};

struct YetiStyle : WoundedStyle {
  int spr = 0;
  void dress(RigPart part, int side) const override {
    WoundedStyle::dress(part, side);
    if (part == RigPart::Head) box(-1, 1, -1, 1, 18.5, 17, skin(spr, kThigh));  // the tuft
  }
};

constexpr RigBox kGolemTorso[] = {{-1.2, 1.2, -2.5, 2.5, 7, 4}, {-1, 1, -1, 1, 4, 1}};  // chest, waist

struct WitchStyle : RigStyle {
  int spr = 0;
  void dress(RigPart part, int /*side*/) const override {
    if (part != RigPart::Torso) return;
    cone(-4, 4, -4, 4, -8, 15, skin(spr, kTorso), 4);  // the robe, its apex above the head
    cone(-4, 4, -4, 4, 10, 13, skin(spr, kTorso), 5);  // the hat
  }
};

constexpr double kWitchToastRadius = 40;
constexpr const char* kWitchName = "Wizard Forest";

// ---- the forester ------------------------------------------------------------------------------

enum ForesterImage : int { kBark = 0, kFacePanel, kLeaves };

constexpr double kDrop = 10;  // the trunk and crowns hang from 10s below their chain's end
constexpr double kLeavesLift = 0.05;

// A leg hangs from `offset` to the side of the hip (signed, in s) and spreads outward by `spread`.
struct ForesterLeg {
  int side;
  double offset, spread;
  RigBox thigh, shin;
};
constexpr ForesterLeg kForesterLegs[] = {
    {1, 12, 20, {-0.7, 0.7, -0.7, 0.6, -5, 2}, {-0.4, 0.5, -0.3, 0.4, -4, 0}},
    {-1, -6, 10, {-0.8, 0.8, -0.9, 0.9, -5, -0.2}, {-0.6, 0.6, -0.7, 0.7, -4, 0}},
};

// The trunk, then the four crowns: T(0, 0, -10s) > Rx(rx) > Ry(ry + lean rotKick) > Rz(dir + turn,
// plus rot7 for the upper crowns) > T(x, y, hip + lift s); a bark block with the leaves just above its
// top, the trunk also the face on its front.
struct ForesterBlock {
  double rx, ry, lean, turn;
  bool with_arm, face;
  double lift;
  RigBox block;
};
constexpr ForesterBlock kForesterBlocks[] = {
    {0, 0, 0.25, 180, false, true, 0, {-1.5, 1.5, -1.5, 1.5, 14, -1.5}},
    {5, 0, 0, 170, false, false, 0, {-2, 2, -2, 2, 11, 1.5}},
    {0, -20, 0, 175, false, false, 0, {-2, 2, -2, 2, 11, 1.5}},
    {-35, 0, 0, 178, true, false, 8, {-1.2, 1.5, -1.3, 1.5, 10, 2}},
    {33, 10, 0, 178, true, false, 8, {-1.5, 1.3, -1.42, 1.2, 13, 2}},
};

// An arm hangs from `offset` to the side (signed, in s) and `lift` above the rig's shoulder; its
// forearm spreads outward by `fore_spread` more.
struct ForesterArm {
  int side;
  double offset, lift, fore_spread;
  RigBox upper, band, fore;
};
constexpr ForesterArm kForesterArms[] = {
    {1, 17.5, 2, 15,
     {-0.5, 0.5, -0.5, 0.5, -2.5, -0.2}, {-0.5, 0.5, -0.5, 0.5, -3.5, -2.5}, {-0.5, 0.5, -0.5, 0.5, -6, 3}},
    {-1, -30, 10, 10,
     {-0.5, 0.5, -0.5, 0.4, -2.5, -0.2}, {-0.5, 0.4, -0.5, 0.5, -3.5, -2.5}, {-0.4, 0.5, -0.5, 0.4, -5, 4}},
};

}  // namespace

int wound_stage(double hp, double hpmax) {
  constexpr int kWorst = kWoundStages - 1;
  if (!(hpmax > 0)) return 0;
  const double k = (hpmax - hp) * kWorst / hpmax;
  if (!(k > 0)) return 0;
  return k >= kWorst ? kWorst : static_cast<int>(k);
}

void DrawYeti(const GameObject& self, const HumanoidFields& h, const CreatureFields& life, int skin_spr) {
  YetiStyle st;
  st.s = h._scale;
  st.upper_arm = kThickUpperArm;
  st.kick_both = true;
  st.stage = wound_stage(life.hp, life.hpmax);
  st.spr = skin_spr;
  draw_rig(self.x, self.y, self.z, h, skin_spr, st);
}

void DrawGolem(const GameObject& self, const HumanoidFields& h, int skin_spr) {
  RigStyle st;
  st.s = h._scale;
  st.leg_spread = 10, st.arm_spread = 20;
  st.shin = {-2, 2, -2, 2, -4, 0};
  st.torso = kGolemTorso;
  st.head_half_width = 1;
  st.upper_arm = kThickUpperArm;
  st.forearm = {-2, 2, -2, 2, -4, 0};
  st.kick_both = true;
  draw_rig(self.x, self.y, self.z, h, skin_spr, st);
}

void DrawWitch(const GameObject& self, const HumanoidFields& h, int skin_spr, const Onlooker& viewer) {
  name_toast(self.x, self.y, self.z, kWitchToastRadius, kWitchName, viewer);
  WitchStyle st;
  st.s = h._scale;
  st.torso_turn = h.rot[4];
  st.kick_both = true;
  st.spr = skin_spr;
  draw_rig(self.x, self.y, self.z, h, skin_spr, st);
}

void DrawPhantom(const GameObject& self, const HumanoidFields& h, const CreatureFields& life, int skin_spr) {
  WoundedStyle st;
  st.s = h._scale;
  st.stage = wound_stage(life.hp, life.hpmax);
  draw_rig(self.x, self.y, self.z, h, skin_spr, st);
}

void DrawForester(const GameObject& self, const HumanoidFields& h, int skin_spr) {
  const double s = h._scale, zh = h.zheight, x = self.x, y = self.y, hip = self.z + h.hhh;
  const eng::Tex bark = skin(skin_spr, kBark), leaves = skin(skin_spr, kLeaves);
  for (const ForesterLeg& l : kForesterLegs) {
    const double thigh = h.rot[l.side > 0 ? 0 : 2], shin = h.rot[l.side > 0 ? 1 : 3];
    const double splay = -l.side * (3 * zh + l.spread);
    S(5 * s), T(0, l.offset * s, 0), Rx(splay), Ry(thigh), Rz(h.dir), T(x, y, hip);
    rig_box(l.thigh, bark);
    S(5 * s), Ry(shin), T(0, l.offset * s, -h.leg_length * s), Rx(splay), Ry(thigh), Rz(h.dir), T(x, y, hip);
    rig_box(l.shin, bark);
  }
  for (const ForesterBlock& b : kForesterBlocks) {
    const RigBox& k = b.block;
    S(5 * s), T(0, 0, -kDrop * s), Rx(b.rx), Ry(b.ry + b.lean * h.rotKick),
        Rz(h.dir + b.turn + (b.with_arm ? h.rot[6] : 0)), T(x, y, hip + b.lift * s);
    rig_box(k, bark);
    floor(k.x1, k.y1, k.x2, k.y2, k.z1 + kLeavesLift, leaves);
    if (b.face) wall(k.x1 - kLeavesLift, k.y1, k.z1, k.x1 - kLeavesLift, k.y2, k.z1 - 3, skin(skin_spr, kFacePanel));
  }
  for (const ForesterArm& a : kForesterArms) {
    const double upper = h.rot[a.side > 0 ? 4 : 6], fore = h.rot[a.side > 0 ? 5 : 7];
    const double shoulder = hip + (a.lift + h.shoulder_height) * s;
    S(5 * s), T(0, a.offset * s, 0), Rx(-a.side * 3 * zh), Ry(upper + 2 * zh + h.rotKick + h.stRot), Rz(h.dir),
        T(x, y, shoulder);
    rig_box(a.upper, bark);
    rig_box(a.band, bark);
    S(5 * s), T(0, a.offset * s, 0), Ry(fore), T(0, 0, -h.arm_length * s), Rx(-a.side * (3 * zh + a.fore_spread)),
        Ry(upper + 2 * zh + h.rotKick + 2 * h.stRot), Rz(h.dir), T(x, y, shoulder);
    rig_box(a.fore, bark);
  }
  reset();
}

// ---- the model room's rows ---------------------------------------------------------------------

namespace {

struct Figure : GameObject, HumanoidFields, CreatureFields {};

enum class Act { Walking, Striking };

struct RowFigure {
  const char* name;
  void (*draw)(const Figure& f, const Onlooker& viewer);
  int skin;
  double scale, hhh;
  const char* weapon;  // DrawNPC's; "" for the variants
  double wounds;       // the share of the hit points lost
};

constexpr double kSpacing = 70;       // between man-sized figures; larger ones take more
constexpr double kManSize = 0.35;
constexpr double kRowWalk = 0.5;      // the walk speed the row's phase follows
constexpr double kStrikeRate = 0.15;  // radians of the swing a frame
constexpr double kPhantomRowScale = 0.8;  // the phantom stands 2 in the world: too tall for a row
constexpr double kLabelDrop = 16;         // the names below the rows' origin, as the animals'

void npc(const Figure& f, const Onlooker&) { DrawNPC(f, f, f.texture); }
void yeti(const Figure& f, const Onlooker&) { DrawYeti(f, f, f, f.texture); }
void golem(const Figure& f, const Onlooker&) { DrawGolem(f, f, f.texture); }
void forester(const Figure& f, const Onlooker&) { DrawForester(f, f, f.texture); }
void witch(const Figure& f, const Onlooker& v) { DrawWitch(f, f, f.texture, v); }
void phantom(const Figure& f, const Onlooker&) { DrawPhantom(f, f, f, f.texture); }

constexpr RowFigure kArmed[] = {
    {"DrawNPC sword", npc, kSkinDragontamer, 0.35, 3, "sword", 0},
    {"DrawNPC crossbow", npc, kSkinBanditFirst, 0.35, 0, "crossbow", 0},
};
constexpr RowFigure kVariants[] = {
    {"DrawYeti", yeti, kSkinKing, 0.6, 8, "", 0},
    {"DrawGolem", golem, kSkinGolem, 0.35, 3, "", 0},
    {"DrawGolem boss", golem, kSkinGolemBoss, 0.6, 10, "", 0},
    {"DrawForester", forester, kSkinForester, 0.35, 0, "", 0},
    {"DrawForester boss", forester, kSkinForester, 0.5, 6, "", 0},
    {"DrawWitch", witch, kSkinWitch, 0.35, 3, "", 0},
    {"DrawPhantom", phantom, kSkinHades, kPhantomRowScale, 0, "", 0},
};
constexpr RowFigure kWounded[] = {
    {"DrawYeti half hurt", yeti, kSkinKing, 0.6, 8, "", 0.5},
    {"DrawPhantom nearly beaten", phantom, kSkinZeus, kPhantomRowScale, 0, "", 0.95},
};

// Each figure of a row stands at the row's origin height as a creature stands on its floor, faces the
// viewer and walks in place or strikes, its pose taken straight from the row's frame.
void draw_figures(std::span<const RowFigure> figures, Act act, double x0, double y0, double z0, int frame,
                  const Onlooker& viewer) {
  double x = x0;
  for (const RowFigure& r : figures) {
    Figure f;
    f.texture = r.skin;
    f._scale = r.scale, f.hhh = r.hhh;
    f.x = x, f.y = y0, f.z = z0;
    f.war = r.weapon[0] ? 1 : 0, f.warType = r.weapon;
    f.hpmax = 100, f.hp = 100 * (1 - r.wounds);
    f.dir = eng::bearing(f.x, f.y, viewer.x, viewer.y);
    if (act == Act::Walking) {
      f.i = std::fmod(frame * kRowWalk / 3, 2 * std::numbers::pi);
      f.normal_sin = std::sin(f.i), f.inverse_sin = -f.normal_sin;
      set_walking(f);
    } else {
      set_standing(f);
      f.rotKick = 70 - 60 * std::cos(frame * kStrikeRate);  // 10 to 130 and back
    }
    f.rot = f.destrot;
    r.draw(f, viewer);
    model_demo_label(x, y0, z0 - kLabelDrop, r.name);
    x += kSpacing * std::max(1.0, r.scale / kManSize);
  }
}

struct RowSpec {
  const char* name;
  std::span<const RowFigure> figures;
  Act act;
};
constexpr RowSpec kRows[] = {
    {"Humanoids with sword and crossbow", kArmed, Act::Walking},
    {"Humanoid variants walking", kVariants, Act::Walking},
    {"Humanoid variants striking", kVariants, Act::Striking},
    {"Wounded yeti and phantom", kWounded, Act::Walking},
};

template <size_t N>
void draw_row(double x0, double y0, double z0, int frame, const Onlooker& viewer) {
  draw_figures(kRows[N].figures, kRows[N].act, x0, y0, z0, frame, viewer);
}
template <size_t... N>
void add_rows(std::index_sequence<N...>) {
  (add_model_demo_row({kRows[N].name, draw_row<N>}), ...);
}

}  // namespace

void register_humanoid_rows() { add_rows(std::make_index_sequence<std::size(kRows)>{}); }
