/*
 * Checks the generated pictures and sounds of the game's screens against what drawing code relies
 * on: numbers, names, frame counts, sizes, origins and a few telling pixels. The art is painted
 * once for the suite and copied into a map, while the engine's registry keeps the same art for
 * lookups by number or name. Tests read from both, so the registry must stay filled until the
 * suite is torn down. One test repaints everything and compares it with the first copies; another
 * registers again and expects no change.
 */
#include "screens/screen_art.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "items/gui_art.h"

namespace {

// Builds the art from an empty registry and returns copies of the frames, so a later call can
// clear and repaint without touching an earlier result.
std::map<int, std::vector<eng::Image>> make_art() {
  // Without the clear, a second call would find the art already registered and paint nothing new.
  eng::assets_clear();
  register_screen_art();
  eng::assets_run_generators();
  std::map<int, std::vector<eng::Image>> out;
  // Of the four portal colours only the first and the last are collected.
  for (int n : {kSprRingSegment, kSprTabIcons, kSprPortalFirst, kSprPortalFirst + 3, kSprStatBlack, kSprHeart,
                kSprBoss, kSprCross, kSprCraftCycle, kSprBlood, kSprUnderwater, kSprLoadbar, kSprPpButton,
                kSprButtonArrow, kSprButtonUse, kSprPause, kSprFaces, kSprSave, kSprSaveSlot, kSprStatIco, kSprMath})
    if (const eng::Sprite* s = eng::sprite_get(n)) out[n] = s->frames;
  // Backgrounds are stored under negated numbers, which keeps them apart from sprites with the
  // same number.
  for (int bg : {kBgVign, kBgVignBlue}) out[-bg] = {eng::background_image(bg)};
  return out;
}

// Painting is done per suite and not per test, so the tests share one set of images and must not
// modify it.
class ScreenArt : public ::testing::Test {
 protected:
  // The art is made once for the suite and stays registered while it runs.
  static void SetUpTestSuite() { art_ = new std::map<int, std::vector<eng::Image>>(make_art()); }
  // The registry is emptied as well, so that suites run later in the same program do not start
  // with this art in place.
  static void TearDownTestSuite() {
    delete art_;
    art_ = nullptr;
    eng::assets_clear();
  }

  // at() throws for a number that make_art did not collect, where operator[] would quietly add an
  // empty list and let the loops over it pass.
  static const std::vector<eng::Image>& frames(int n) { return art_->at(n); }

  // Static because GoogleTest creates a new fixture object for every test.
  static std::map<int, std::vector<eng::Image>>* art_;
};

std::map<int, std::vector<eng::Image>>* ScreenArt::art_ = nullptr;

TEST_F(ScreenArt, EverySpriteHasItsNameFramesSizeAndOrigin) {
  // No real origin in the table is negative, so -1 is free to mean half the size: the 1024 x 576
  // loading bar is expected at (512, 288).
  constexpr int kCentre = -1;  // origin at the centre of the image
  struct Case {
    int number;
    const char* name;
    int frames, w, h, xorig, yorig;
  };
  const Case cases[] = {
      {kSprStatBlack, "spr_statblack", 1, 128, 64, 0, 0},
      {kSprHeart, "spr_heart", kHeartImages, 16, 16, kCentre, kCentre},
      {kSprBoss, "spr_boss", kBossImages, 64, 64, 0, 32},
      {kSprCross, "spr_cross", 1, 24, 24, kCentre, kCentre},
      {kSprCraftCycle, "spr_craft_cycle", 1, 224, 224, kCentre, kCentre},
      {kSprRingSegment, "spr_ring_segment", 1, 10, 16, kCentre, kCentre},
      {kSprBlood, "txBlood", kBloodImages, 64, 64, kCentre, kCentre},
      {kSprUnderwater, "spr_underwater", kUnderwaterImages, 96, 60, 0, 0},
      {kSprPortalFirst, "tx_portal_violet", kPortalImages, 64, 64, kCentre, kCentre},
      {kSprPortalFirst + 3, "tx_portal_orange", kPortalImages, 64, 64, kCentre, kCentre},
      {kSprLoadbar, "spr_loadbar", kLoadbarImages, 1024, 576, kCentre, kCentre},
      {kSprPpButton, "spr_pp_button", kPpButtonImages, 44, 44, 44, 0},
      {kSprButtonArrow, "spr_button_arrow", kButtonArrowImages, 48, 48, kCentre, kCentre},
      {kSprButtonUse, "spr_button_use", kButtonUseImages, 48, 48, kCentre, kCentre},
      {kSprTabIcons, "spr_tab_icons", kTabIconImages, 72, 72, kCentre, kCentre},
      {kSprPause, "spr_pause", kPauseImages, 64, 64, kCentre, kCentre},
      {kSprFaces, "spr_faces", kFacesImages, 64, 64, kCentre, kCentre},
      {kSprSave, "spr_save", 1, 64, 64, kCentre, kCentre},
      {kSprSaveSlot, "spr_save_slot", kSaveSlotImages, 168, 36, kCentre, kCentre},
      {kSprStatIco, "spr_stat_ico", kStatIcoImages, 64, 64, kCentre, kCentre},
      {kSprMath, "spr_math", kMathImages, 64, 64, kCentre, kCentre},
  };
  // Two rows are not centred: spr_boss hangs from the middle of its left edge (0, 32), and
  // spr_pp_button from its top right corner (44, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::sprite_index_of(c.name), c.number);
    EXPECT_EQ(eng::sub_count(c.number), c.frames);
    EXPECT_EQ(eng::sprite_width(c.number), c.w);
    EXPECT_EQ(eng::sprite_height(c.number), c.h);
    EXPECT_EQ(eng::sprite_xorigin(c.number), c.xorig == kCentre ? c.w / 2 : c.xorig);
    EXPECT_EQ(eng::sprite_yorigin(c.number), c.yorig == kCentre ? c.h / 2 : c.yorig);
    // No frame is left blank.
    for (const eng::Image& f : frames(c.number)) {
      bool drawn = false;
      // Pixels are four bytes with alpha last, so the scan starts at byte 3, steps by 4 and stops
      // at the first pixel that is not fully transparent.
      for (size_t i = 3; i < f.rgba.size() && !drawn; i += 4) drawn = f.rgba[i] != 0;
      EXPECT_TRUE(drawn);
    }
  }
  // The two middle portal colours are checked by name only; their numbers follow the first one
  // without a gap.
  EXPECT_EQ(eng::sprite_index_of("tx_portal_blue"), kSprPortalFirst + 1);
  EXPECT_EQ(eng::sprite_index_of("tx_portal_green"), kSprPortalFirst + 2);
}

TEST_F(ScreenArt, VignettesAreDarkInTheMiddleAndBrightAtTheEdges) {
  for (int bg : {kBgVign, kBgVignBlue}) {
    const eng::Image& img = eng::background_image(bg);
    ASSERT_EQ(img.w, 48);
    ASSERT_EQ(img.h, 32);
    // Drawn additively, so black adds nothing: the whole middle third is black.
    for (int y = 11; y < 21; ++y)
      for (int x = 16; x < 32; ++x) {
        // Columns 16 to 31 of 48 and rows 11 to 20 of 32 make up the middle third. A sum of 0
        // means that each channel is 0.
        const eng::Rgba p = img.get(x, y);
        EXPECT_EQ(p.r + p.g + p.b, 0) << bg << " at " << x << "," << y;
      }
    // Blue is bright in both images, near white in one and blue in the other, so one check serves
    // all four corners of each.
    for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 31}, {47, 31}}) EXPECT_GT(img.get(x, y).b, 200) << bg;
  }
  // The red flash tints vign, so its edge is near white; the blue one is blue already.
  const eng::Rgba red_edge = eng::background_image(kBgVign).get(0, 16);
  // Row 16 is halfway down the left edge. Here the two are told apart: vign needs strong red and
  // green as well, vign_blue more than twice as much blue as red.
  const eng::Rgba blue_edge = eng::background_image(kBgVignBlue).get(0, 16);
  EXPECT_GT(red_edge.r, 100);
  EXPECT_GT(red_edge.g, 100);
  EXPECT_GT(blue_edge.b, 2 * blue_edge.r);
  EXPECT_EQ(eng::background_index_of("vign"), kBgVign);
  EXPECT_EQ(eng::background_index_of("vign_blue"), kBgVignBlue);
}

TEST_F(ScreenArt, PaintingIsDeterministic) {
  // This clears and refills the registry, but art_ holds its own copies, so the first painting is
  // still there to compare with.
  const auto again = make_art();
  // Equal sizes, together with the lookup of every new key in frames(), prove that both maps hold
  // the same numbers. A background has a negative key here too.
  ASSERT_EQ(again.size(), art_->size());
  for (const auto& [n, imgs] : again) {
    ASSERT_EQ(imgs.size(), frames(n).size()) << n;
    for (size_t i = 0; i < imgs.size(); ++i) EXPECT_EQ(imgs[i].rgba, frames(n)[i].rgba) << n << "/" << i;
  }
}

TEST_F(ScreenArt, ASecondRegistrationLeavesTheArtAlone) {
  // Suite setup has already registered the art, so the calls below are the repeat. An unchanged
  // revision shows that they neither added nor replaced anything.
  const uint64_t before = eng::assets_revision();
  register_screen_art();
  eng::assets_run_generators();
  EXPECT_EQ(eng::assets_revision(), before);
}

// Compares each pair once, byte for byte. A list of one image or none gives true, so it says
// nothing about sprites with a single frame.
bool all_differ(const std::vector<eng::Image>& imgs) {
  for (size_t i = 0; i < imgs.size(); ++i)
    for (size_t j = i + 1; j < imgs.size(); ++j)
      if (imgs[i].rgba == imgs[j].rgba) return false;
  return true;
}

// Two equal pictures in a sheet would make two states look the same on screen, such as an empty
// and a used save slot.
TEST_F(ScreenArt, PicturesOfOneSheetDifferFromEachOther) {
  for (int n : {kSprLoadbar, kSprHeart, kSprBoss, kSprBlood, kSprFaces, kSprTabIcons, kSprPpButton, kSprButtonArrow,
                kSprButtonUse, kSprPause, kSprSaveSlot, kSprStatIco, kSprMath, kSprUnderwater, kSprPortalFirst})
    EXPECT_TRUE(all_differ(frames(n))) << n;
}

TEST_F(ScreenArt, HalfBarsAreTheFullBarOnTheLeftAndTheEmptyOneOnTheRight) {
  const auto& hearts = frames(kSprHeart);
  for (int bar = 0; bar < 3; ++bar) {
    SCOPED_TRACE(bar);
    // Each bar takes three images in the order empty, half, full, so bar 2 uses images 6, 7 and 8.
    const eng::Image &empty = hearts[3 * bar], &half = hearts[3 * bar + 1], &full = hearts[3 * bar + 2];
    // These counters keep the test from passing on identical pictures: if empty and full were the
    // same, every pixel comparison would hold and both would stay at 0.
    int left_filled = 0, right_empty = 0;
    for (int y = 0; y < half.h; ++y)
      for (int x = 0; x < half.w; ++x) {
        // For a 16 pixel wide heart, columns 0 to 7 must match the full image and columns 8 to 15
        // the empty one.
        if (x < half.w / 2) {
          EXPECT_EQ(half.get(x, y), full.get(x, y)) << x << "," << y;
          left_filled += half.get(x, y) != empty.get(x, y);
        } else {
          EXPECT_EQ(half.get(x, y), empty.get(x, y)) << x << "," << y;
          right_empty += half.get(x, y) != full.get(x, y);
        }
      }
    // Each half has 8 x 16 = 128 pixels, and more than 10 of them must really differ.
    EXPECT_GT(left_filled, 10);
    EXPECT_GT(right_empty, 10);
  }
}

TEST_F(ScreenArt, UnderwaterIsClearAboveTheSurfaceAndTintedBelowIt) {
  for (const eng::Image& f : frames(kSprUnderwater)) {
    // Low rows of the image belong to the bottom of the screen, so row 5 of 60 is under water and
    // row 55 above the surface. Column 48 is the middle of the 96.
    EXPECT_GT(f.get(48, 5).b, 40);   // the bottom of the screen is tinted
    EXPECT_EQ(f.get(48, 55).a, 0);  // above the surface, nothing
  }
}

TEST_F(ScreenArt, SoundsAreRegisteredByName) {
  // The GUI art is registered on top of the screen art before the sounds are looked up.
  register_gui_art();
  const std::pair<int, const char*> sounds[] = {{kSndUnderwater, "sfx_underwater"},
                                                {kSndAir, "sfx_air"},
                                                {kSndAirLong, "sfx_air_long"},
                                                {kSndSplash1, "sfxSplash1"},
                                                {kSndWeapon, "sfxWeapon"},
                                                {kSndAlmaz, "sfx_almaz"}};
  for (const auto& [number, name] : sounds) {
    // Two separate things are checked: the name leads to the right number, and a sound has really
    // been made under that number.
    EXPECT_EQ(eng::sound_index(name), number) << name;
    EXPECT_TRUE(eng::audio().sound_made(number)) << name;
  }
  // The breath after surfacing is the longer one; the loop lasts a few seconds.
  EXPECT_GT(eng::audio().sound_length_frames(kSndAirLong), eng::audio().sound_length_frames(kSndAir));
  EXPECT_GE(eng::audio().sound_length_frames(kSndUnderwater), 60);
}

}  // namespace
