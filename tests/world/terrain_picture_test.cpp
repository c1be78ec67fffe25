/*
 * Runs the asset generators on the data folder found from the executable's directory and expects a
 * 256x256 terrain sprite.
 */
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/files.h"
#include "world/terrain_create.h"

TEST(TerrainPicture, ShippedPictureBecomesSprite185) {
  // The data root outlives this test, so the old one is kept for the last line.
  const std::string before = eng::data_root();
  eng::assets_clear();
  eng::set_data_root(eng::find_data_root(eng::executable_dir()));
  register_terrain_picture();
  eng::assets_run_generators();
  ASSERT_TRUE(eng::sprite_exists(kTerrainPictureAsset));
  EXPECT_EQ(eng::sprite_width(kTerrainPictureAsset), 256);
  EXPECT_EQ(eng::sprite_height(kTerrainPictureAsset), 256);
  eng::assets_clear();
  eng::set_data_root(before);
}
