#include <gtest/gtest.h>
#include "global.h"

TEST(Smoke, GlobalResets) {
  global.reset();
  SUCCEED();
}
