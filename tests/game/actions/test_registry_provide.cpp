// Leaf classes that come with the game's classes: provided before the game
// starts, they fill their reserved places whenever the places are made.
#include <gtest/gtest.h>

#include "game/actions/Action.h"
#include "game/actions/ActionRegistry.h"

namespace {

// Both factories ignore their argument and put a fixed number in the interruptible value, so a
// test can tell which of them made an action.
std::unique_ptr<Action> makeSeven(int32_t) { return std::make_unique<Action>(7); }
std::unique_ptr<Action> makeEight(int32_t) { return std::make_unique<Action>(8); }

TEST(RegistryProvide, AProvidedClassFillsItsPlaceEveryTimeThePlacesAreMade) {
  // An empty name or a null factory is accepted without effect, as the checks in the loop show.
  ActionRegistry::provide("", makeSeven);
  ActionRegistry::provide("ProvidedNothing", nullptr);
  ActionRegistry::provide("ProvidedEarly", makeSeven);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ActionRegistry::reserve("Before");
    ActionRegistry::reserve("ProvidedEarly");
    ActionRegistry::reserve("ProvidedNothing");
    ActionRegistry::add("After", makeEight);
    // Three reserved places and one added; index 1 shows that places keep the order in which they
    // were made.
    ASSERT_EQ(ActionRegistry::count(), 4);
    EXPECT_STREQ(ActionRegistry::nameAt(1), "ProvidedEarly");
    std::unique_ptr<Action> made = ActionRegistry::create("ProvidedEarly", 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isInterruptible(), 7);
    EXPECT_FALSE(ActionRegistry::hasFactory("ProvidedNothing"));
    EXPECT_FALSE(ActionRegistry::hasFactory(""));
    // Clearing removes the places but not what was provided, so the second pass finds the class
    // again.
    ActionRegistry::clear();
  }
}

TEST(RegistryProvide, APlaceMadeAlreadyTakesItAtOnceAndAFactoryStays) {
  ActionRegistry::reserve("ProvidedLate");
  ActionRegistry::add("Registered", makeEight);
  ActionRegistry::provide("ProvidedLate", makeSeven);
  ActionRegistry::provide("Registered", makeSeven);
  EXPECT_EQ(ActionRegistry::create("ProvidedLate", 1)->isInterruptible(), 7);
  // The factory registered with add() wins over the one provided later: 8, not 7.
  EXPECT_EQ(ActionRegistry::create("Registered", 1)->isInterruptible(), 8);
  EXPECT_EQ(ActionRegistry::count(), 2);  // providing adds no place
  ActionRegistry::clear();
}

}  // namespace
