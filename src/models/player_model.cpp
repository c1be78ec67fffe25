/*
 * Draws the humanoid rig dressed in the garments that global.armorBody selects. DrawModelPlayer
 * fills a PlayerStyle with scale, arm spread and skin and passes it to draw_rig; the style's dress
 * override adds each part's garments in that part's own coordinates. The wings are drawn after the
 * rig with a transform chain of their own. Garment lookups go through worn(), whose -1 means that
 * nothing is drawn for that layer.
 */
#include "models/player_model.h"

#include <array>

#include "global.h"
#include "models/humanoid_art.h"
#include "models/model_frame.h"

namespace {

using namespace model;

constexpr int kSizeNormal = 4;
// A double on purpose: the size difference is an int, and dividing it by an int 50 would give 0
// for every size.
constexpr double kSizeStep = 50;
constexpr double kArmsOut = 2;
constexpr int kSecondCut = 8;  // garment values from 8 up are the second cut
constexpr int kBareShoulder = 8;  // skin image of the bare shoulders
constexpr int kFootImage = 6;
constexpr double kWingLift = 1.2;  // world units, not scaled

// The value of a layer while it is worn inside its sheet's range, else -1.
int worn(LookLayer layer) {
  // Two different indexes: the layer picks the row of kLookSheets, and that row's own layer field
  // picks the slot of armorBody.
  const LookSheet& sh = kLookSheets[size_t(layer)];
  const int v = global.armorBody[size_t(sh.layer)];
  return v >= 0 && v < sh.values ? v : -1;
}
eng::Tex layer_tex(LookLayer layer, int image) { return skin(kLookSheets[size_t(layer)].sprite, image); }

struct PlayerStyle : RigStyle {
  int skin_spr = 0;
  void dress(RigPart part, int side) const override;
};

void PlayerStyle::dress(RigPart part, int) const {
  const int pants = worn(LookLayer::Trousers), shirt = worn(LookLayer::Shirt), shoes = worn(LookLayer::Shoes);
  const eng::Tex none{};
  switch (part) {
    case RigPart::Thigh:
      if (pants >= 0) {
        const eng::Tex t = layer_tex(LookLayer::Trousers, pants);
        shell({-1.11, 1.11, -1.11, 1.11, -5.1, 0}, {none, none, t, t, t, t});
      }
      break;
    case RigPart::Shin:
      // Drawn with or without shoes; a first-cut shoe is a box that encloses the whole foot.
      box(0.8, 2.6, -0.9, 0.9, -4, -3, skin(skin_spr, kFootImage));
      if (shoes >= 0) {
        const eng::Tex t = layer_tex(LookLayer::Shoes, shoes);
        if (shoes < kSecondCut) {
          box(-1.07, 2.67, -1.07, 1.07, -4.1, -2.6, t);
        } else {
          // The sole runs the full length but the cap starts at x = 1.2, so the foot shows above
          // the sole between 0.8 and 1.2.
          box(-1.07, 2.67, -1.07, 1.07, -4.1, -3.8, t, 1, 0.1);
          box(1.2, 2.67, -1.07, 1.07, -3.8, -2.6, t);
        }
      }
      if (pants >= 0 && pants < kSecondCut) {
        const eng::Tex t = layer_tex(LookLayer::Trousers, pants);
        shell({-1.1, 1.1, -1.1, 1.1, -3, 0.1}, {none, t, t, t, t, t});
      }
      break;
    case RigPart::Torso: {
      // The tattoo lies on the back at x = -1.21, inside the shirt's -1.31, so a shirt goes over
      // it.
      if (const int tat = worn(LookLayer::Tattoo); tat >= 0)
        wall(-1.21, -2, 7, -1.21, 2, 3, layer_tex(LookLayer::Tattoo, tat));
      if (shirt >= 0) {
        box(-1, 1, -2.4, 2.4, 6.99, 4.99, layer_tex(LookLayer::Shirt, 2 * shirt + 1));
        box(-1.31, 1.31, -2.11, 2.11, 7.05, 1.5, layer_tex(LookLayer::Shirt, 2 * shirt));
      } else {
        box(-1, 1, -2.4, 2.4, 6.99, 4.99, skin(skin_spr, kBareShoulder));
      }
      // Slightly narrower than the shirt body (1.3 against 1.31, 2.1 against 2.11), so the shirt
      // hangs over the waistband from 2.1 down to 1.5.
      if (pants >= 0) box(-1.3, 1.3, -2.1, 2.1, 2.1, 0.5, layer_tex(LookLayer::Trousers, pants), 1, 0.3);
      break;
    }
    case RigPart::Head: {
      if (const int face = worn(LookLayer::Face); face >= 0)
        wall(1.71, -2, 17, 1.71, 2, 13.2, layer_tex(LookLayer::Face, face));
      if (const int hair = worn(LookLayer::Hair); hair >= 0) {
        // Four images per value: hair 2 takes 8 for the front, 9 for both sides, 10 for the back
        // and 11 for the top. The underside stays without a texture and is skipped.
        ShellTex f{};
        f[kEndB] = layer_tex(LookLayer::Hair, 4 * hair);
        f[kSideC] = f[kSideD] = layer_tex(LookLayer::Hair, 4 * hair + 1);
        f[kEndA] = layer_tex(LookLayer::Hair, 4 * hair + 2);
        f[kFloorE] = layer_tex(LookLayer::Hair, 4 * hair + 3);
        shell({-1.72, 1.72, -2.01, 2.01, 17.01, 13.2}, f);
      }
      if (const int hat = worn(LookLayer::Hat); hat >= 0) {
        const eng::Tex t = layer_tex(LookLayer::Hat, hat);
        // The front is left out of the shell. The walls below close it with a brow band and side
        // pieces, leaving an opening 2 wide down to 15.7 and 3 wide below that.
        shell({-1.9, 1.9, -2.2, 2.2, 17.3, 13.5}, {t, none, t, t, t, none});
        wall(1.9, -2.2, 17.3, 1.9, 2.2, 16.2, t, 1, 0.2);
        wall(1.9, -2.2, 16.2, 1.9, -1, 15.7, t, 0.3, 0.3);
        wall(1.9, 2.2, 16.2, 1.9, 1, 15.7, t, 0.3, 0.3);
        wall(1.9, -2.2, 15.7, 1.9, -1.5, 14.9, t, 0.2, 0.2);
        wall(1.9, 2.2, 15.7, 1.9, 1.5, 14.9, t, 0.2, 0.2);
        if (hat >= kSecondCut) {
          cone(-0.4, 0.4, -1.6, -0.8, 17.3, 19, t, 3);
          cone(-0.4, 0.4, 1.6, 0.8, 17.3, 19, t, 3);
          cone(-1, -1.6, -0.3, 0.3, 17.3, 18.7, t, 3);
          cone(0.4, 1.4, -0.5, 0.5, 17.3, 19.6, t, 3);
        }
      }
      break;
    }
    case RigPart::UpperArm:
      // The upper sleeve is longer for the second cut, whose sleeve goes on over the forearm.
      if (shirt >= 0)
        box(-1.1, 1.1, -1.1, 1.1, shirt < kSecondCut ? -2.6 : -3.6, -0.1, layer_tex(LookLayer::Shirt, 2 * shirt + 1));
      break;
    case RigPart::Forearm:
      if (shirt >= kSecondCut) box(-1.08, 1.08, -1.08, 1.08, -3, 0.1, layer_tex(LookLayer::Shirt, 2 * shirt + 1));
      break;
  }
}

}  // namespace

double player_model_scale(double base_scale, int size_value) {
  const int v = size_value >= 0 && size_value < kLookSizes ? size_value : kSizeNormal;
  // Size 7 adds 3 / 50 = 0.06 to the base scale and size 0 takes 0.08 off.
  return base_scale + (v - kSizeNormal) / kSizeStep;
}

void DrawModelPlayer(const GameObject& self, const HumanoidFields& h, int skin_spr) {
  PlayerStyle st;
  st.s = player_model_scale(h._scale, global.armorBody[size_t(kLookSizeLayer)]);
  st.arm_spread = kArmsOut;
  st.skin_spr = skin_spr;
  draw_rig(self.x, self.y, self.z, h, skin_spr, st);
  if (const int wings = worn(LookLayer::Wings); wings >= 0) {
    const double scl = st.s, rot2 = h.rot[1];
    for (double turn : {rot2 + 5, -rot2 + 5}) {
      // The turn comes before the shift, so each wing swings about its inner edge, and dir + 180
      // then points it behind the body. With rot2 at 20 the turns are 25 and -15.
      S(5 * scl), Rz(turn), T(kWingLift, 0, -10 * scl), Rz(h.dir + 180), T(self.x, self.y, self.z + h.hhh);
      wall(4, 0, 8.5, 0, 0, 0, layer_tex(LookLayer::Wings, wings), 0.5, 1);
    }
    reset();
  }
}
