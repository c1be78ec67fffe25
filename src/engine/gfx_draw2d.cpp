// 2D/GUI drawing: sprites, backgrounds, shapes and text, in the pixel space of the frame or the current target.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"

namespace eng {

namespace {

// Splits a colour with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are
// dropped. Alpha is clamped to 0..1 and rounded, so 0.5 becomes 128, and a NaN or infinite alpha
// counts as 0.
void rgba_of(Colour c, double alpha, uint8_t (&out)[4]) {
  out[0] = static_cast<uint8_t>(c >> 16);
  out[1] = static_cast<uint8_t>(c >> 8);
  out[2] = static_cast<uint8_t>(c);
  out[3] = static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0) * 255.0));
}

// Scale, then turn counter-clockwise on screen (y down), then move to (x, y).
struct Place2d {
  double x, y, xs, ys, c, s;
  // The sine and cosine are computed once here, so one Place2d can place many points cheaply, as
  // the text loop does.
  Place2d(double px, double py, double sx, double sy, double deg)
      : x(px), y(py), xs(sx), ys(sy), c(std::cos(deg * std::numbers::pi / 180)), s(std::sin(deg * std::numbers::pi / 180)) {}
  glm::vec2 operator()(double lx, double ly) const {
    // Scaling must come before the turn so that xs and ys act along the image's own axes. With xs
    // = 2 and 90 degrees, local (10, 0) becomes (20, 0) and lands at (x, y - 20), straight up on
    // screen.
    lx *= xs;
    ly *= ys;
    return glm::vec2(static_cast<float>(x + lx * c + ly * s), static_cast<float>(y - lx * s + ly * c));
  }
};

// Used for both binding and logging, so the two name the same texture.
const Tex kFontTex{Tex::Kind::Internal, 1, 0};

}  // namespace

// Appends one quad as two triangles sharing the diagonal from corner 0 to corner 2. Corners, uv
// and colours must use the same order around the outline. Callers select the texture with `use`
// first, since nothing here does.
void Gfx::quad2d(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const uint8_t (&c)[4][4]) {
  uint32_t base;
  GfxVertex* out = reserve(4, 6, base);
  for (int k = 0; k < 4; ++k) {
    GfxVertex& v = out[k];
    v.x = p[k].x;
    v.y = p[k].y;
    v.z = 0;
    v.u = uv[k].x;
    v.v = uv[k].y;
    v.r = c[k][0];
    v.g = c[k][1];
    v.b = c[k][2];
    v.a = c[k][3];
    v.nx = v.ny = v.nz = 0;
    v.own = 1;
  }
  // ni_ already counts the six indices just reserved, so they start six before it. Adding `base`
  // makes them point at this quad's vertices in the shared buffer.
  uint32_t* ix = idx_.data() + ni_ - 6;
  const uint32_t q[6] = {0, 1, 2, 0, 2, 3};
  for (int k = 0; k < 6; ++k) ix[k] = base + q[k];
}

// Fills the outline as a fan around the average of its points, so the shape must be convex or at
// least fully visible from that centre. Fewer than three points draw nothing. A triangle takes 4
// vertices and 9 indices.
void Gfx::poly2d(std::span<const glm::vec2> pts, const uint8_t (&c)[4]) {
  if (pts.size() < 3) return;
  glm::vec2 centre(0);
  for (const glm::vec2& p : pts) centre += p;
  centre /= static_cast<float>(pts.size());
  uint32_t base;
  size_t n = pts.size();
  GfxVertex* out = reserve(n + 1, n * 3, base);
  auto put = [&](GfxVertex& v, glm::vec2 p) {
    v = GfxVertex{p.x, p.y, 0, 0, 0, c[0], c[1], c[2], c[3], 0, 0, 0, 1};
  };
  put(out[0], centre);
  for (size_t i = 0; i < n; ++i) put(out[1 + i], pts[i]);
  uint32_t* ix = idx_.data() + ni_ - n * 3;
  for (size_t i = 0; i < n; ++i) {
    ix[i * 3] = base;
    ix[i * 3 + 1] = base + 1 + static_cast<uint32_t>(i);
    // The modulo joins the last point back to the first and closes the fan.
    ix[i * 3 + 2] = base + 1 + static_cast<uint32_t>((i + 1) % n);
  }
}

void Gfx::draw_sprite(int spr, double sub, double x, double y) { draw_sprite_ext(spr, sub, x, y, 1, 1, 0, kWhite, st_.alpha); }

void Gfx::draw_sprite_ext(int spr, double sub, double x, double y, double xs, double ys, double rot, Colour c,
                          double alpha) {
  Tex t{Tex::Kind::Sprite, spr, 0};
  // The clamp keeps the cast within int range, and a NaN or infinite `sub` leaves frame 0.
  // Fractions round down: 1.7 picks 1 and -0.5 picks -1.
  if (std::isfinite(sub)) t.sub = static_cast<int>(std::clamp(std::floor(sub), -1e9, 1e9));
  use(resolve(t), false, true);
  const double w = sprite_width(spr), h = sprite_height(spr);
  const double xo = sprite_xorigin(spr), yo = sprite_yorigin(spr);
  Place2d pl(x, y, xs, ys, rot);
  // Corners are taken relative to the origin, so the origin lands on (x, y) and is the pivot for
  // scale and turn. A 16 x 16 sprite with origin (8, 8) drawn at (100, 100) unscaled covers 92 to
  // 108.
  const glm::vec2 p[4] = {pl(-xo, -yo), pl(w - xo, -yo), pl(w - xo, h - yo), pl(-xo, h - yo)};
  image_quad2d("sprite", Tex{Tex::Kind::Sprite, spr, sub_wrap(spr, sub)}, p, c, alpha);
}

// A whole texture on a GUI quad in one colour, logged with that colour and alpha.
void Gfx::image_quad2d(const char* prim, const Tex& logged, const glm::vec2 (&p)[4], Colour c, double alpha) {
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  uint8_t col[4][4];
  for (auto& k : col) rgba_of(c, alpha, k);
  quad2d(p, uv, col);
  // log_draw is handed no colour, so the draw's own colour and alpha are put into st_ for the call
  // and then restored.
  if (log_on_) {
    Colour keep_c = st_.colour;
    double keep_a = st_.alpha;
    st_.colour = c & 0xFFFFFF;
    st_.alpha = std::clamp(alpha, 0.0, 1.0);
    log_draw(prim, logged, {glm::vec3(p[0], 0), glm::vec3(p[1], 0), glm::vec3(p[2], 0), glm::vec3(p[3], 0)});
    st_.colour = keep_c;
    st_.alpha = keep_a;
  }
}

void Gfx::draw_background(int bg, double x, double y) { draw_background_ext(bg, x, y, 1, 1, 0, kWhite, st_.alpha); }

void Gfx::draw_background_ext(int bg, double x, double y, double xs, double ys, double rot, Colour c, double alpha) {
  Tex t{Tex::Kind::Background, bg, 0};
  use(resolve(t), false, true);
  const double w = background_width(bg), h = background_height(bg);
  // Backgrounds have no origin offset: the top left corner sits on (x, y) and the image turns
  // around it.
  Place2d pl(x, y, xs, ys, rot);
  const glm::vec2 p[4] = {pl(0, 0), pl(w, 0), pl(w, h), pl(0, h)};
  image_quad2d("background", t, p, c, alpha);
}

void Gfx::draw_rect_colour(double x1, double y1, double x2, double y2, Colour tl, Colour tr, Colour br, Colour bl,
                           bool outline) {
  use(resolve(Tex::none()), false, true);
  // Colours swap along with the coordinates, so each stays at the point the caller gave it. With
  // x1 = 10 and x2 = 0, the colour passed as `tl` belongs to x = 10 and ends up on the right.
  if (x1 > x2) std::swap(x1, x2), std::swap(tl, tr), std::swap(bl, br);
  if (y1 > y2) std::swap(y1, y2), std::swap(tl, bl), std::swap(tr, br);
  const glm::vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  uint8_t col[4][4];
  rgba_of(tl, st_.alpha, col[0]);
  rgba_of(tr, st_.alpha, col[1]);
  rgba_of(br, st_.alpha, col[2]);
  rgba_of(bl, st_.alpha, col[3]);
  auto fx = [](double v) { return static_cast<float>(v); };
  if (!outline) {
    glm::vec2 p[4] = {{fx(x1), fx(y1)}, {fx(x2), fx(y1)}, {fx(x2), fx(y2)}, {fx(x1), fx(y2)}};
    quad2d(p, uv, col);
  } else {
    // Four one-pixel bands inside the rectangle's edges, each with the colours of its two corners.
    double t = std::min({1.0, x2 - x1, y2 - y1});
    // The last four arguments index `col` (0 top left, 1 top right, 2 bottom right, 3 bottom left)
    // for the band's corners in that same order. A horizontal band thus blends left to right and a
    // vertical one top to bottom.
    auto band = [&](double a1, double b1, double a2, double b2, int c0, int c1, int c2, int c3) {
      glm::vec2 p[4] = {{fx(a1), fx(b1)}, {fx(a2), fx(b1)}, {fx(a2), fx(b2)}, {fx(a1), fx(b2)}};
      uint8_t cc[4][4];
      const int pick[4] = {c0, c1, c2, c3};
      for (int k = 0; k < 4; ++k) std::copy(col[pick[k]], col[pick[k]] + 4, cc[k]);
      quad2d(p, uv, cc);
    };
    band(x1, y1, x2, y1 + t, 0, 1, 1, 0);
    band(x1, y2 - t, x2, y2, 3, 2, 2, 3);
    // The side bands stop short of the top and bottom ones, so translucent corners are not blended
    // twice. In a rectangle 5 high they run from 1 to 4.
    band(x1, y1 + t, x1 + t, y2 - t, 0, 0, 3, 3);
    band(x2 - t, y1 + t, x2, y2 - t, 1, 1, 2, 2);
  }
  if (log_on_)
    log_draw(outline ? "rect_outline" : "rect", Tex::none(),
             {glm::vec3(x1, y1, 0), glm::vec3(x2, y1, 0), glm::vec3(x2, y2, 0), glm::vec3(x1, y2, 0)});
}

void Gfx::draw_rect(double x1, double y1, double x2, double y2, bool outline) {
  draw_rect_colour(x1, y1, x2, y2, st_.colour, st_.colour, st_.colour, st_.colour, outline);
}

void Gfx::draw_roundrect(double x1, double y1, double x2, double y2, double radius) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Limits the radius to half the shorter side so the arcs cannot overlap: a 20 x 10 box asked for
  // 8 gets 5.
  double r = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
  use(resolve(Tex::none()), false, true);
  std::vector<glm::vec2>& pts = poly_tmp_;
  pts.clear();
  const int seg = 8;
  // Corner centres counter-clockwise on screen, starting top right; each arc spans 90 degrees.
  const double cx[4] = {x2 - r, x1 + r, x1 + r, x2 - r}, cy[4] = {y1 + r, y1 + r, y2 - r, y2 - r};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= seg; ++i) {
      // Both ends of each arc are included, giving 9 points a corner and 36 in all; the straight
      // edges come from joining one arc's end to the next one's start. The sine is subtracted
      // below because y runs down.
      double a = (k * 90.0 + 90.0 * i / seg) * std::numbers::pi / 180;
      pts.emplace_back(static_cast<float>(cx[k] + r * std::cos(a)), static_cast<float>(cy[k] - r * std::sin(a)));
    }
  uint8_t col[4];
  current_rgba(col);
  poly2d(pts, col);
  if (log_on_)
    log_draw("roundrect", Tex::none(),
             {glm::vec3(x1, y1, 0), glm::vec3(x2, y1, 0), glm::vec3(x2, y2, 0), glm::vec3(x1, y2, 0)});
}

void Gfx::draw_line(double x1, double y1, double x2, double y2, double width) {
  double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
  // Also guards the divisions by `len` below.
  if (len <= 0 || width <= 0) return;
  use(resolve(Tex::none()), false, true);
  // Half the width along the line's normal, applied to both sides. From (0, 0) to (10, 0) with
  // width 4 this is (0, 2), so the quad spans y -2 to 2 and does not extend past the end points.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  glm::vec2 p[4] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
  const glm::vec2 uv[4] = {};
  uint8_t col[4][4];
  for (auto& k : col) current_rgba(k);
  quad2d(p, uv, col);
  if (log_on_) log_draw("line", Tex::none(), {glm::vec3(x1, y1, 0), glm::vec3(x2, y2, 0)});
}

void Gfx::draw_arrow(double x1, double y1, double x2, double y2, double head, double width) {
  double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  // An arrow shorter than its head becomes all head, with the shaft shrunk to nothing.
  head = std::clamp(head, 0.0, len);
  double ux = dx / len, uy = dy / len;
  double bx = x2 - ux * head, by = y2 - uy * head;
  bool keep = log_on_;
  // Silences the shaft's own entry, so the whole arrow is logged once, as "arrow".
  log_on_ = false;
  draw_line(x1, y1, bx, by, width);
  log_on_ = keep;
  // Needed even after draw_line, which returns before selecting a texture when the shaft has no
  // length or width.
  use(resolve(Tex::none()), false, true);
  uint8_t col[4];
  current_rgba(col);
  // The head's base is as wide as the head is long: a head of 4 ending at (10, 0) has its base
  // corners at (6, 2) and (6, -2).
  double nx = -uy * head / 2, ny = ux * head / 2;
  const glm::vec2 head_pts[] = {glm::vec2(x2, y2), glm::vec2(bx + nx, by + ny), glm::vec2(bx - nx, by - ny)};
  poly2d(head_pts, col);
  if (log_on_) log_draw("arrow", Tex::none(), {glm::vec3(x1, y1, 0), glm::vec3(x2, y2, 0)});
}

void Gfx::draw_healthbar(double x1, double y1, double x2, double y2, double amount, Colour back_c, Colour min_c,
                         Colour max_c, bool show_back, bool show_border) {
  // `amount` is a percentage; NaN or infinity shows as an empty bar.
  amount = std::clamp(std::isfinite(amount) ? amount : 0.0, 0.0, 100.0);
  bool keep = log_on_;
  Colour keep_c = st_.colour;
  // The parts are plain draw_rect calls, which take their colour from st_. Their logging is off so
  // that the bar gives one entry, and both settings are restored afterwards. Back, fill and border
  // go in that order so that later parts cover earlier ones.
  log_on_ = false;
  if (show_back) {
    st_.colour = back_c;
    draw_rect(x1, y1, x2, y2);
  }
  if (amount > 0) {
    st_.colour = merge_colour(min_c, max_c, amount / 100);
    // The fill grows from x1 towards x2: at 25 a bar from 0 to 200 is filled up to 50, a quarter
    // of the way from min_c to max_c.
    draw_rect(x1, y1, x1 + (x2 - x1) * amount / 100, y2);
  }
  if (show_border) {
    st_.colour = kBlack;
    draw_rect(x1, y1, x2, y2, true);
  }
  st_.colour = keep_c;
  log_on_ = keep;
  // The entry carries the fill colour, even at amount 0 where no fill is drawn. Its fifth point
  // marks where the fill ends.
  if (log_on_) {
    st_.colour = merge_colour(min_c, max_c, amount / 100);
    log_draw("healthbar", Tex::none(),
             {glm::vec3(x1, y1, 0), glm::vec3(x2, y1, 0), glm::vec3(x2, y2, 0), glm::vec3(x1, y2, 0),
              glm::vec3(x1 + (x2 - x1) * amount / 100, y2, 0)});
    st_.colour = keep_c;
  }
}

void Gfx::draw_text(double x, double y, std::string_view s, double xs, double ys, double angle) {
  draw_text_colour(x, y, s, xs, ys, st_.colour, st_.colour, st_.colour, st_.colour, st_.alpha, angle);
}

void Gfx::draw_text_colour(double x, double y, std::string_view s, double xs, double ys, Colour tl, Colour tr,
                           Colour br, Colour bl, double alpha, double angle) {
  Font& font = font0();
  // layout only appends, so quads of the previous text must go first.
  glyph_tmp_.clear();
  TextBox box;
  // The casts need the stored alignments to follow the enum order: 0 Left or Top, 1 Centre or
  // Middle, 2 Right or Bottom.
  font.layout(s, static_cast<HAlign>(st_.halign), static_cast<VAlign>(st_.valign), glyph_tmp_, &box);
  // Logged before the empty check, so text made only of spaces still leaves an entry. Of the four
  // colours only `tl` is recorded.
  if (log_on_) {
    Colour keep_c = st_.colour;
    double keep_a = st_.alpha;
    st_.colour = tl;
    st_.alpha = std::clamp(alpha, 0.0, 1.0);
    Place2d pl(x, y, xs, ys, angle);
    log_draw("text", kFontTex,
             {glm::vec3(pl(box.left, box.top), 0), glm::vec3(pl(box.right, box.top), 0),
              glm::vec3(pl(box.right, box.bottom), 0), glm::vec3(pl(box.left, box.bottom), 0)},
             std::string(s));
    st_.colour = keep_c;
    st_.alpha = keep_a;
  }
  if (glyph_tmp_.empty()) return;
  use(resolve(kFontTex), false, true);
  Place2d pl(x, y, xs, ys, angle);
  const bool flat = tl == tr && tr == br && br == bl;
  uint8_t one[4];
  rgba_of(tl, alpha, one);
  // Keeps the divisions in colour_at from hitting zero when the box has no width or height.
  const float bw = std::max(box.right - box.left, 1e-6f), bh = std::max(box.bottom - box.top, 1e-6f);
  auto colour_at = [&](float px, float py, uint8_t (&out)[4]) {
    if (flat) {
      std::copy(one, one + 4, out);
      return;
    }
    // Blends across the top and bottom edges, then between them, over the whole text box rather
    // than each glyph. In a box from -50 to 50, a corner at x = 0 gets tx = 0.5. Positions are
    // taken before placement, so the gradient scales and turns with the text.
    double tx = (px - box.left) / bw, ty = (py - box.top) / bh;
    rgba_of(merge_colour(merge_colour(tl, tr, tx), merge_colour(bl, br, tx), ty), alpha, out);
  };
  for (const GlyphQuad& q : glyph_tmp_) {
    glm::vec2 p[4] = {pl(q.x0, q.y0), pl(q.x1, q.y0), pl(q.x1, q.y1), pl(q.x0, q.y1)};
    const glm::vec2 uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
    uint8_t col[4][4];
    colour_at(q.x0, q.y0, col[0]);
    colour_at(q.x1, q.y0, col[1]);
    colour_at(q.x1, q.y1, col[2]);
    colour_at(q.x0, q.y1, col[3]);
    quad2d(p, uv, col);
  }
}

}  // namespace eng
