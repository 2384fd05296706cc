#include "main/AppWiring.h"

#include "app/AppHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Every call of the lower layers into the upper ones reaches its operation; an unset hook would quietly
// do nothing.
TEST(AppWiring, SetsEveryHook) {
    wireApp();
    EXPECT_THAT(AppHooks::get().unset(), ::testing::IsEmpty());
}

} // namespace
