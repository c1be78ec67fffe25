#include "frontend/menu_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets.h"

namespace {

using eng::Image;
using eng::Rgba;
using eng::rgba;

constexpr double kPi = 3.14159265358979323846;

// A square block of `s` pixels: its colour with a lit top-left edge, a dark bottom-right edge and a
// little speckle, so a wall of them reads as cubes.
void block(Image& img, int x, int y, int s, Rgba c, uint32_t seed) {
  img.rect(x, y, s, s, c);
  const int e = std::max(1, s / 8);
  img.rect(x, y, s, e, eng::mix(c, rgba(0xFFFFFF), 0.35));
  img.rect(x, y, e, s, eng::mix(c, rgba(0xFFFFFF), 0.2));
  img.rect(x, y + s - e, s, e, eng::mix(c, rgba(0x000000), 0.35));
  img.rect(x + s - e, y, e, s, eng::mix(c, rgba(0x000000), 0.25));
  for (int k = 0; k < s / 3; ++k) {
    const int px = x + e + int(eng::hash_unit(k, 1, seed) * (s - 2 * e));
    const int py = y + e + int(eng::hash_unit(k, 2, seed) * (s - 2 * e));
    img.rect(px, py, std::max(1, s / 10), std::max(1, s / 10), eng::mix(c, rgba(0x000000), 0.15));
  }
}

// A disc button: a dark rim, the face in `face` lit from above.
Image round_button(Rgba face) {
  Image img(48, 48);
  img.disc(24, 25, 22, rgba(0x000000, 0.45));
  img.disc(24, 24, 22, rgba(0x202020));
  img.disc(24, 24, 20, eng::mix(face, rgba(0x000000), 0.2));
  img.disc(24, 23, 18, face);
  img.disc(20, 17, 8, eng::mix(face, rgba(0xFFFFFF), 0.25));
  img.disc(24, 23, 15, face);
  return img;
}

// A thick line of discs from (x0, y0) to (x1, y1).
void stroke(Image& img, double x0, double y0, double x1, double y1, double r, Rgba c) {
  const int n = int(std::hypot(x1 - x0, y1 - y0)) + 1;
  for (int i = 0; i <= n; ++i) img.disc(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, r, c);
}

// A triangle pointing right, from x0 (half-height h) to its tip at x1, on the line y = 23.
void play_triangle(Image& img, double x0, double x1, double h, Rgba c) {
  for (double x = x0; x <= x1; x += 0.5) {
    const double half = h * (x1 - x) / (x1 - x0);
    stroke(img, x, 23 - half, x, 23 + half, 0.8, c);
  }
}

// A small cloud of blocks (pixelated) or of discs (smooth).
void cloud(Image& img, double cx, double cy, double s, bool blocky, Rgba c) {
  if (blocky) {
    const int b = int(s / 3);
    img.rect(int(cx - 4 * b), int(cy - b), 8 * b, 2 * b, c);
    img.rect(int(cx - 2 * b), int(cy - 2 * b), 4 * b, b, c);
    return;
  }
  img.disc(cx - s, cy, s * 0.7, c);
  img.disc(cx + s, cy, s * 0.7, c);
  img.disc(cx, cy - s * 0.4, s, c);
  img.rect(int(cx - s), int(cy), int(2 * s), int(s * 0.7), c);
}

// 5 x 7 letters of the title, one row of five bits each, the top row first.
struct Glyph {
  char c;
  std::array<uint8_t, 7> rows;
};
constexpr std::array<Glyph, 8> kTitleGlyphs = {{
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
}};

const Glyph* glyph_of(char c) {
  for (const Glyph& g : kTitleGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

constexpr const char* kTitle = "BLOCKVALE";
constexpr int kTitleCell = 12;

}  // namespace

// The menu lays copies 1280 units apart at 1.875 times across and 700 apart at 2.22 down, so they
// overlap: the landscape repeats every 1024 / 1.5 pixels across (20 block columns), and the top 70
// rows fade in from clear, so the lower copy's edge lies over the upper one's ground as a mist.
Image back_menu_picture() {
  constexpr int W = 1024, H = 576, kFade = 70, kColsPerPeriod = 20;
  constexpr double kPeriod = W / 1.5;
  Image img(W, H);
  img.gradient_v(0, 0, W, H, rgba(kMenuSkyTop), rgba(0xCDE8FA));
  for (int x = 0; x < W; ++x) {
    const double t = 2 * kPi * x / kPeriod;
    const int top = int(205 + 16 * std::sin(2 * t) + 10 * std::sin(3 * t + 1.3));
    img.gradient_v(x, top, 1, H - top, rgba(0x86B7C9), rgba(0x9CC7B0));
  }
  for (int k = 0; k < 3; ++k)
    for (int copy = 0; copy < 2; ++copy)
      cloud(img, 90 + 230 * k + kPeriod * copy, 100 + 40 * eng::hash_unit(k, 1, 77), 16, k % 2 == 1,
            rgba(0xFFFFFF, 0.85));
  for (int col = 0; col * kPeriod / kColsPerPeriod < W; ++col) {
    const int kc = col % kColsPerPeriod;
    const int x0 = int(std::lround(col * kPeriod / kColsPerPeriod));
    const int B = int(std::lround((col + 1) * kPeriod / kColsPerPeriod)) - x0;
    const double t = 2 * kPi * kc / kColsPerPeriod;
    const int top = 250 - 26 * int(std::lround(1.3 * std::sin(t) + 0.9 * std::sin(3 * t + 0.7)));
    for (int y = top, r = 0; y < H; y += 26, ++r) {
      const Rgba c = r == 0 ? rgba(0x5DA63A) : r < 3 ? rgba(0x8A5A32) : rgba(0x7C7C84);
      block(img, x0, y, B, c, uint32_t(kc * 31 + r));
    }
    if (kc % 7 == 3) {
      for (int k = 1; k <= 3; ++k) block(img, x0, top - 26 * k, B, rgba(0x6B4A2A), uint32_t(kc + 100 * k));
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = 4; dy <= 5; ++dy) block(img, x0 + dx * B, top - 26 * dy, B, rgba(0x3F8A2E), uint32_t(kc * 7 + dx + dy));
      block(img, x0, top - 26 * 6, B, rgba(0x46962F), uint32_t(kc * 13));
    }
  }
  for (int y = 0; y < kFade; ++y)
    for (int x = 0; x < W; ++x) {
      Rgba c = img.get(x, y);
      c.a = uint8_t(c.a * y / kFade);
      img.set(x, y, c);
    }
  return img;
}

Image title_picture() {
  constexpr int kGap = 1;  // letter columns between letters
  const int letters = 9, cols = letters * (5 + kGap) - kGap;
  const int s = kTitleCell;
  Image img(cols * s + 2 * s, 7 * s + 2 * s);
  for (int i = 0; i < letters; ++i) {
    const Glyph* g = glyph_of(kTitle[i]);
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int bit = 0; bit < 5; ++bit) {
        if (!(g->rows[size_t(row)] & (0x10 >> bit))) continue;
        const int x = s + (i * (5 + kGap) + bit) * s, y = s + row * s;
        img.rect(x + 3, y + 4, s, s, rgba(0x000000, 0.45), true);  // drop shadow
        const bool grass = row == 0 || !(g->rows[size_t(row - 1)] & (0x10 >> bit));
        block(img, x, y, s, grass ? rgba(0x62B63E) : row > 4 ? rgba(0x80808A) : rgba(0x94623A), uint32_t(i * 50 + row * 5 + bit));
      }
  }
  return img;
}

std::vector<Image> menu_items_frames() {
  std::vector<Image> frames(kMenuItemsImages, Image(40, 40));
  // 0 a pickaxe: a handle and an iron head.
  stroke(frames[0], 10, 33, 28, 13, 2.5, rgba(0x7A5230));
  stroke(frames[0], 12, 10, 32, 8, 3, rgba(0x9AA3AD));
  stroke(frames[0], 30, 8, 34, 26, 3, rgba(0x9AA3AD));
  stroke(frames[0], 12, 10, 10, 20, 2.5, rgba(0xB8C0C8));
  // 1 a cog.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    stroke(frames[1], 20, 20, 20 + 15 * std::cos(a), 20 + 15 * std::sin(a), 3.5, rgba(0x6E7780));
  }
  frames[1].disc(20, 20, 11, rgba(0x8A939C));
  frames[1].disc(20, 20, 5, rgba(0x000000, 0));
  frames[1].disc(20, 20, 4, rgba(0x3A3F44));
  // 2 a cup.
  frames[2].rect(11, 6, 18, 4, rgba(0xE8B422));
  frames[2].disc(20, 12, 9, rgba(0xF0C030));
  frames[2].rect(18, 20, 4, 9, rgba(0xC8961C));
  frames[2].rect(12, 29, 16, 5, rgba(0xB0841A));
  frames[2].circle(9, 13, 4, rgba(0xE8B422));
  frames[2].circle(31, 13, 4, rgba(0xE8B422));
  return frames;
}

Image social_picture() {
  Image img = round_button(rgba(0x3B6FD0));
  img.disc(24, 22, 10, rgba(0xFFFFFF));
  stroke(img, 18, 28, 14, 34, 2, rgba(0xFFFFFF));
  img.disc(20, 22, 1.6, rgba(0x3B6FD0));
  img.disc(24, 22, 1.6, rgba(0x3B6FD0));
  img.disc(28, 22, 1.6, rgba(0x3B6FD0));
  return img;
}

Image pop_part_picture() {
  constexpr int W = 760, H = 600, R = 18;
  Image img(W, H);
  const Rgba rim = rgba(0x2A1C10), face = rgba(0x1E2530, 0.86), edge = rgba(0xC9A36A);
  // Rounded corners by discs, the rest by rectangles.
  for (const auto& [x, y] : {std::pair{R, R}, {W - R - 1, R}, {R, H - R - 1}, {W - R - 1, H - R - 1}})
    img.disc(x, y, R, rim);
  img.rect(R, 0, W - 2 * R, H, rim);
  img.rect(0, R, W, H - 2 * R, rim);
  img.rect(8, 8, W - 16, H - 16, edge);
  img.rect(12, 12, W - 24, H - 24, rim);
  Image inner(W - 32, H - 32);
  inner.noise(23, 40, rgba(0x222A36, 0.9), rgba(0x2C3646, 0.9));
  img.rect(16, 16, W - 32, H - 32, face);
  img.blit(inner, 16, 16, false);
  return img;
}

std::vector<Image> menu_button_frames() {
  std::vector<Image> f(kMenuButtonImages, round_button(rgba(0x8A939C)));
  const Rgba white = rgba(0xFFFFFF);
  // 4 off, 5 on.
  f[4] = round_button(rgba(0xC0392B));
  stroke(f[4], 17, 16, 31, 30, 2.5, white);
  stroke(f[4], 31, 16, 17, 30, 2.5, white);
  f[5] = round_button(rgba(0x3FA34D));
  stroke(f[5], 15, 24, 21, 30, 2.5, white);
  stroke(f[5], 21, 30, 33, 16, 2.5, white);
  // 6 the slider knob.
  f[6] = Image(48, 48);
  f[6].disc(24, 25, 9, rgba(0x000000, 0.5));
  f[6].disc(24, 24, 9, rgba(0xEDEDED));
  f[6].circle(24, 24, 9, rgba(0x505050));
  f[6].disc(24, 24, 3, rgba(0x9A9A9A));
  // 11 one tap, 12 two taps: finger marks.
  f[11] = round_button(rgba(0x2E86C1));
  f[11].disc(24, 23, 6, white);
  f[11].circle(24, 23, 10, white);
  f[12] = round_button(rgba(0x2E86C1));
  for (double cx : {18.0, 30.0}) {
    f[12].disc(cx, 23, 4.5, white);
    f[12].circle(cx, 23, 7.5, white);
  }
  // The pause menu: 0 settings (a cog), 1 play (a triangle), 7 resume (a play arrow), 8 back to the
  // menu (a house).
  f[0] = round_button(rgba(0x7F8C8D));
  f[0].disc(24, 23, 11, white);
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265 / 4;
    f[0].disc(24 + 12 * std::cos(a), 23 + 12 * std::sin(a), 3.5, white);
  }
  f[0].disc(24, 23, 5, rgba(0x7F8C8D));
  f[1] = round_button(rgba(0x3FA34D));
  play_triangle(f[1], 18, 33, 9, white);
  f[7] = round_button(rgba(0x27AE60));
  play_triangle(f[7], 19, 31, 8, white);
  f[8] = round_button(rgba(0xC0392B));
  stroke(f[8], 14, 23, 24, 13, 2, white);
  stroke(f[8], 24, 13, 34, 23, 2, white);
  f[8].rect(17, 23, 14, 10, white);
  f[8].rect(22, 27, 4, 6, rgba(0xC0392B));
  // 15 sky HD (smooth cloud and sun), 16 pixelated, 17 off.
  for (int k = 15; k <= 17; ++k) f[size_t(k)] = round_button(rgba(0x5DADE2));
  f[15].disc(30, 17, 6, rgba(0xF7DC6F));
  cloud(f[15], 22, 27, 6, false, white);
  f[16].rect(27, 12, 10, 10, rgba(0xF7DC6F));
  cloud(f[16], 22, 27, 7, true, white);
  cloud(f[17], 24, 26, 6, false, rgba(0xD6DBDF));
  stroke(f[17], 13, 35, 35, 13, 2.5, rgba(0xC0392B));
  return f;
}

Image menu_line_picture() {
  Image img(kMenuLineLength, 14);
  img.disc(7, 7, 6.5, rgba(0x101010));
  img.disc(kMenuLineLength - 8, 7, 6.5, rgba(0x101010));
  img.rect(7, 0, kMenuLineLength - 14, 14, rgba(0x101010));
  img.gradient_v(6, 3, kMenuLineLength - 12, 8, rgba(0xE0E0E0), rgba(0x9A9A9A));
  return img;
}

std::vector<eng::PathPoint> menu_drift_points() {
  return {{120, 50}, {200, 70}, {210, 110}, {150, 120}, {60, 100}, {40, 60}};
}

void register_menu_art() {
  auto centred = [](std::vector<Image> frames) {
    eng::SpriteDef def;
    def.xorig = frames.front().w / 2;
    def.yorig = frames.front().h / 2;
    def.frames = std::move(frames);
    return def;
  };
  eng::register_background_generator(kBgBackMenu, "back_menu", back_menu_picture);
  eng::register_sprite_generator(kSprGname, "spr_gname", [=] { return centred({title_picture()}); });
  eng::register_sprite_generator(kSprMenuItems, "spr_menu_items", [=] { return centred(menu_items_frames()); });
  eng::register_sprite_generator(kSprSocial, "spr_social", [=] { return centred({social_picture()}); });
  eng::register_sprite_generator(kSprPopPart, "spr_pop_part", [=] { return centred({pop_part_picture()}); });
  eng::register_sprite_generator(kSprMenuButton, "spr_menu_button", [=] { return centred(menu_button_frames()); });
  eng::register_sprite_generator(kSprMenuLine, "spr_menu_line", [=] { return centred({menu_line_picture()}); });
  eng::path_set(kPathMenuDrift, menu_drift_points(), true);
}
