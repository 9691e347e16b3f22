// The test programs' entry: every test runs in a home folder of its own, however it is started.
#include <gtest/gtest.h>

#include "tests/private_home.h"

int main(int argc, char** argv) {
  const zq8::test::PrivateHome home;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
