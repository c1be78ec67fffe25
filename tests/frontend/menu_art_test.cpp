// The menu's pictures: registered by name at their numbers with their sizes; the background's ground
// repeats where the menu lays the next copy, and its top fades in from clear.
#include "frontend/menu_art.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "headless_game.h"

namespace {

struct MenuArt : test_game::HeadlessGame {
  MenuArt() : HeadlessGame(1) {}
};

TEST_F(MenuArt, SpritesAreRegisteredByNameWithTheirSizes) {
  register_menu_art();
  eng::assets_run_generators();
  struct Case {
    int number;
    const char* name;
    int frames, w, h;
  };
  const Case cases[] = {{kSprMenuButton, "spr_menu_button", kMenuButtonImages, 48, 48},
                        {kSprMenuItems, "spr_menu_items", kMenuItemsImages, 40, 40},
                        {kSprMenuLine, "spr_menu_line", 1, kMenuLineLength, 14},
                        {kSprPopPart, "spr_pop_part", 1, 760, 600},
                        {kSprSocial, "spr_social", 1, 48, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::sprite_index_of(c.name), c.number);
    EXPECT_EQ(eng::sub_count(c.number), c.frames);
    EXPECT_EQ(eng::sprite_width(c.number), c.w);
    EXPECT_EQ(eng::sprite_height(c.number), c.h);
  }
  EXPECT_EQ(eng::sprite_index_of("spr_gname"), kSprGname);
  EXPECT_EQ(eng::background_index_of("back_menu"), kBgBackMenu);
  EXPECT_EQ(eng::background_width(kBgBackMenu), 1024);
  EXPECT_EQ(eng::background_height(kBgBackMenu), 576);
  EXPECT_TRUE(eng::path_exists(kPathMenuDrift));
}

TEST_F(MenuArt, BackgroundGroundRepeatsAtTheNextCopyAndItsTopFadesIn) {
  const eng::Image img = back_menu_picture();
  constexpr int kNextCopy = 683;  // 1280 units apart at 1.875 times: 1024 / 1.5 pixels, rounded
  for (int y : {420, 500, 560})
    for (int x : {3, 40, 150, 300})
      EXPECT_EQ(img.get(x, y), img.get(x + kNextCopy, y)) << x << "," << y;
  EXPECT_EQ(img.get(500, 0).a, 0);
  EXPECT_EQ(img.get(500, 120).a, 255);
}

}  // namespace
