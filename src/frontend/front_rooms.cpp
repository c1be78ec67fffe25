#include "frontend/front_rooms.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "frontend/o_menu.h"
#include "screens/death_overlay.h"
#include "frontend/settings_widgets.h"
#include "global.h"
#include "kinds.h"
#include "screens/screen_art.h"
#include "world/projection.h"

namespace {

constexpr int kBootKind = 9120;  // the boot room's creation code, a kind of our own outside the table

// The advert unit of each phone platform (the desktop build has none).
constexpr const char* kAdUnitPhoneA = "blockvale-interstitial-a";
constexpr const char* kAdUnitPhoneB = "blockvale-interstitial-b";

// The window size into the view and the GUI scale; returns (W, H).
std::pair<double, double> take_window() {
  const eng::Platform& pf = eng::platform();
  const double W = std::max(1, pf.window_width()), H = std::max(1, pf.window_height());
  set_view_size(0, W, H);
  global.dScale = W / 1280;
  return {W, H};
}

struct BootCode : GameObject {
  void create() override { eng::room_goto_next(); }
};

struct LogoControl : GameObject {
  void create() override {
    take_window();
    global.adsLoaded = 0;
    init_phone_adverts();
    eng::room_goto_next();
  }
};

// A black box with rounded corners behind a text centred on (x, y): (width + 20) x d to each side
// and (height + 10) x d up and down, measured at scale 1.
void text_box(double x, double y, const std::string& text, double alpha) {
  eng::Gfx& g = eng::gfx();
  const double d = global.dScale;
  const double hw = (eng::text_width(text) + 20) * d, hh = (eng::text_height(text) + 10) * d;
  g.set_colour(eng::kBlack);
  g.set_alpha(alpha);
  g.draw_roundrect(x - hw, y - hh, x + hw, y + hh, 8 * d);
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}

class CutScene : public GameObject {
 public:
  void create() override {
    const auto [w, h] = take_window();
    W = w, H = h;
    a1 = 1, a0 = 1, lAlpha = 0, adsShow = 0;
  }

  void draw_gui() override {
    eng::Gfx& g = eng::gfx();
    const double d = global.dScale;
    a1 -= a1 / 20;
    g.draw_sprite_ext(kSprLoadbar, 0, W / 2, H / 2, 2.5 * d, 2.5 * d, 0, eng::kWhite, a1);
    lAlpha += (1 - lAlpha) / 10;
    if (lAlpha > 0.95 && adsShow == 0) {
      eng::services().ad_show();
      adsShow = 1;
    }
    if (lAlpha > 0.98) eng::room_goto("level");
    CutSceneText("...", a1);
    a0 -= a0 / 10;
    g.set_colour(eng::kBlack);
    g.set_alpha(a0);
    g.draw_roundrect(0, 0, W, H, 8 * d);
    g.set_alpha(lAlpha);
    g.draw_rect(0, 0, W, H);
    g.set_colour(eng::kWhite);
    g.set_alpha(1);
    if (global.Survival > -1) {
      g.set_interpolation(true);
      g.draw_sprite_ext(kSprLoadbar, global.lbarImg, W / 2, H / 2, W / 460.8, H / 259.2, 0, eng::rgb(64, 64, 64),
                        lAlpha);
      g.draw_sprite_ext(kSprLoadbar, global.lbarImg, W / 2, H / 2, W / 1024, W / 1024, 0, eng::kWhite, lAlpha);
      g.set_interpolation(false);
      const std::string tip = loading_help(eng::platform().language(), global.Tapmode);
      const std::string title = "Generation Map";
      boxed_text(W / 2, H / 2 - 260 * d, tip, d);
      boxed_text(W / 2, H / 2 + 260 * d, title, 2 * d);
    }
    g.set_halign(eng::HAlign::Left);
    g.set_valign(eng::VAlign::Top);
  }

  double a1 = 1, a0 = 1, lAlpha = 0;
  int adsShow = 0;

 private:
  // A caption near the bottom over its box, both faded by `factor`.
  void CutSceneText(const std::string& caption, double factor) {
    const double d = global.dScale;
    text_box(W / 2, H / 2 + 260 * d, caption, 0.7 * factor);
    draw_shadow_text(W / 2, H / 2 + 260 * d, caption, 2 * d, eng::kWhite, factor);
  }

  // A text of the loading screen in white over its box, both by lAlpha.
  void boxed_text(double x, double y, const std::string& text, double scale) {
    text_box(x, y, text, 0.5 * lAlpha);
    eng::Gfx& g = eng::gfx();
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Middle);
    g.draw_text_colour(x, y, text, scale, scale, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite, lAlpha);
  }

  double W = 1280, H = 720;
};

}  // namespace

void init_phone_adverts() {
  const eng::PlatformType t = eng::platform().type();
  if (t == eng::PlatformType::PhoneA) eng::services().ad_init(kAdUnitPhoneA);
  if (t == eng::PlatformType::PhoneB) eng::services().ad_init(kAdUnitPhoneB);
}

void register_front_kinds() {
  if (!eng::kind_exists(kBootKind)) eng::register_kind<BootCode>(kBootKind, "room_load_code");
  if (!eng::kind_exists(logo_control))
    eng::register_kind<LogoControl>(logo_control, kind_name_of(logo_control), kind_parents(logo_control));
  if (!eng::kind_exists(cut_scene))
    eng::register_kind<CutScene>(cut_scene, kind_name_of(cut_scene), kind_parents(cut_scene));
  register_menu_kind();
}

void register_front_rooms() {
  eng::register_room("room_load", {{kBootKind, 0, 0}});
  eng::register_room("room_logo", {{logo_control, 0, 0}});
  eng::register_room("room_menu", {{o_menu, 0, 0}});
  eng::register_room("room_cutscene", {{cut_scene, 0, 0}});
}
