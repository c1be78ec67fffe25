#include "world/sky.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "world/sky_art.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;
constexpr double kWaterLine = 28;  // at or below this height the player is under water

constexpr int kFanRim = 33;  // rim points of the night and cloud fans: d = 0..32, 11.25 degrees apart

// Cloud pictures by style: the HD picture, then its pixel version.
struct CloudPair {
  int hd, pixel;
};
constexpr CloudPair kCloudPairs[] = {{2, 3}, {4, 5}, {6, 7}, {8, 9}};
constexpr int kLandClouds[] = {2, 4, 6};
constexpr int kHellClouds = 8;

double safe_range(double r) { return (std::isfinite(r) && r > 0) ? r : 1; }

// A fan over the player: centre point, then the rim at radius `rim` and height `rim_z`, with texture
// coordinates 0.5 + rep * (cos a, -sin a) on the rim, everything shifted by `shift`.
std::array<eng::FanVertex, kFanRim + 1> sky_fan(const SkyFrame& f, double centre_z, double rim, double rim_z,
                                               double rep, double shift) {
  std::array<eng::FanVertex, kFanRim + 1> pts{};
  pts[0] = {f.x, f.y, centre_z, 0.5 + shift, 0.5 + shift};
  for (int d = 0; d < kFanRim; ++d) {
    const double a = 11.25 * d * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    pts[static_cast<size_t>(d) + 1] = {f.x + rim * c, f.y - rim * s, rim_z, 0.5 + rep * c + shift,
                                       0.5 - rep * s + shift};
  }
  return pts;
}

void apply_fog(const FogSetting& fog) { eng::gfx().set_fog(true, fog.colour, fog.start, fog.end); }

}  // namespace

int pick_cloud_texture(bool hell) {
  if (hell) return kHellClouds;
  return kLandClouds[eng::rng().below(std::size(kLandClouds))];
}

int cloud_background(int setting, int cldTxtName, bool hell) {
  if (hell) cldTxtName = kHellClouds;
  for (const CloudPair& p : kCloudPairs)
    if (p.hd == cldTxtName) return setting == 0 ? p.hd : p.pixel;
  return setting == 0 ? kLandClouds[0] : kCloudPairs[0].pixel;
}

FogSetting sky_fog(const SkyFrame& f, std::uint32_t fog_colour, bool for_clouds) {
  if (f.z <= kWaterLine) {
    auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return {eng::rgb(ch(f.r / 10), ch(f.g / 2), ch(f.b)), -50, 200};
  }
  const double R = safe_range(f.range);
  return {fog_colour & 0xFFFFFF, (f.r - 127.5) * 4 * R / 1000, for_clouds ? R : 2 * R};
}

void draw_sky(const SkyFrame& f, std::uint32_t fog_colour, SkyDrift& drift) {
  eng::Gfx& g = eng::gfx();
  const double R = safe_range(f.range);
  const bool hd = f.setting == 0;

  // Behind everything: only pixels that nothing has covered yet take the sky.
  g.set_backdrop(true);
  g.set_alpha_test(false);
  g.set_culling(false);
  g.set_fog_enabled(false);
  g.set_colour(eng::kWhite);
  g.set_blend(eng::Blend::Normal);

  // Dome: a flattened sphere around the player, fading out as the light falls.
  g.set_alpha(f.r / 255);
  g.transform_identity();
  g.transform_add_rotation_z(-125);
  g.transform_add_translation(f.x, f.y, f.z);
  g.draw_ellipsoid(-R, -R, -R / 2, R, R, R / 2, eng::Tex::background(kBgSkyDome), 1, 1, 36);

  // From here on the pixel style keeps its pictures blocky.
  g.set_interpolation(hd);
  const double turn = f.time * 3 / 32;

  // Glow around the sun's side of the horizon, strongest while the light is at a third of full day.
  // A piece at alpha 0 adds nothing, so it is not drawn.
  const double grey = (f.r + f.g + f.b) / 3;
  const double glow = (50 - std::abs(200 - grey)) / 30;
  if (glow > 0) {
    g.set_blend(eng::Blend::Additive);
    g.set_colour(eng::rgb(255, 160, 64));
    g.set_alpha(glow);
    g.transform_identity();
    g.transform_add_rotation_z(turn + 180);
    g.transform_add_translation(f.x, f.y, f.z + 10);
    g.draw_wall(-50, -120, 90, -50, 120, -90, eng::Tex::background(kBgGlow));
  }

  // Sun and moon on one frame tilted by the light and turned by the time: the light's tilt lifts the
  // -x side by day and the +x side at night.
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
  g.transform_identity();
  g.transform_add_rotation_y(grey);
  g.transform_add_rotation_z(turn);
  g.transform_add_translation(f.x, f.y, f.z + 10);
  const double night_half = hd ? 8 : 14;
  g.set_blend(eng::Blend::Additive);
  g.draw_wall(45, -night_half, night_half, 45, night_half, -night_half,
              eng::Tex::background(hd ? kBgMoonHd : kBgMoonPixel));
  g.set_blend(hd ? eng::Blend::Additive : eng::Blend::Normal);
  g.draw_wall(-45, -12, 12, -45, 12, -12, eng::Tex::background(hd ? kBgSunHd : kBgSunPixel));

  // Night layer: a wide, low cone of stars that shows as the light falls.
  g.transform_identity();
  g.set_blend(eng::Blend::Normal);
  g.set_texture_repeat(true);
  const double night = (255 - f.r) / 20;
  if (night > 0) {
    g.set_alpha(night);
    const auto stars = sky_fan(f, f.z + 0.3 * R, 1.2 * R, f.z + 0.05 * R, 2, drift.SkyV / 10);
    g.draw_fan(stars, eng::Tex::background(kBgNightSky));
  }

  // Clouds, under the fog that thins them into the horizon. A new cloud picture is chosen every
  // frame while the light is nearly black, so each day brings its own sky.
  if (f.r < 10) drift.cldTxtName = pick_cloud_texture(f.hell);
  if (f.setting == 0 || f.setting == 1) {
    apply_fog(sky_fog(f, fog_colour, true));
    const double alpha = f.r / 255;
    if (alpha > 0) {
      g.set_alpha(alpha);
      const eng::Tex clouds = eng::Tex::background(cloud_background(f.setting, drift.cldTxtName, f.hell));
      const double rim = 1.16 * R, rim_z = f.z + R / 30;
      g.draw_fan(sky_fan(f, f.z + 4 * R / 15, rim, rim_z, 3, drift.SkyV), clouds);
      g.draw_fan(sky_fan(f, f.z - 2 * R / 3, rim, rim_z, 3, drift.SkyV), clouds);
    }
    drift.SkyV += f.dayspeed / 5;
  }

  // The fog the world is drawn in.
  apply_fog(sky_fog(f, fog_colour, false));
  g.set_backdrop(false);
  g.set_interpolation(true);
  g.set_alpha(1);
  g.set_blend(eng::Blend::Normal);
  g.set_colour(eng::kWhite);
}
