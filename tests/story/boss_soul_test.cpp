// A boss's soul goes into the bag, and the toast claims it only when it fitted.
#include "story/boss_soul.h"

#include <gtest/gtest.h>

#include "items/inventory.h"
#include "items/item_ref.h"
#include "player/obj_player.h"

namespace {

TEST(BossSoul, TheToastNamesTheSoulOnlyWhenItFitted) {
  ObjPlayer p;
  EXPECT_TRUE(give_boss_soul(p, 55, "Yeti Soul added"));
  EXPECT_EQ(p.txtT, "Yeti Soul added");
  EXPECT_EQ(find_stack(bag_panel(p), kSheetItems, 55), 0);

  // A full bag with no stack of the soul: lost, and said so.
  for (int i = 0; i < kBagUsed; ++i) AddToInventory(p, kSheetItems, i, 1);
  EXPECT_FALSE(give_boss_soul(p, 54, "Sand Golem Soul added"));
  EXPECT_EQ(p.txtT, "Inventory full");
  EXPECT_EQ(find_stack(bag_panel(p), kSheetItems, 54), -1);

  // A stack of the same soul still takes one more.
  EXPECT_TRUE(give_boss_soul(p, 55, "Zeus Soul added"));
  EXPECT_EQ(p.txtT, "Zeus Soul added");
}

}  // namespace
