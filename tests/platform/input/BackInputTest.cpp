/*
 * Registers back-press handlers and checks who gets asked. Press walks them from the newest to the
 * oldest until one returns true, and reports whether any did. Add hands out the handle that Remove
 * needs, and HandlerCount shows what is still registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BackInput.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::BackInput;

TEST(BackInput, TheNewestHandlerThatWantsThePressTakesIt) {
    UiTest::UiScene ui(nullptr);
    std::vector<std::string> asked;
    bool shopOpen = true;
    const auto screen = BackInput::Add([&] {
        asked.push_back("screen");
        return true;
    });
    const auto shop = BackInput::Add([&] {
        asked.push_back("shop");
        return shopOpen;
    });
    const auto toast = BackInput::Add([&] {
        asked.push_back("toast");
        return false;  // listens, never closes
    });

    EXPECT_TRUE(BackInput::Press());
    EXPECT_EQ(asked, (std::vector<std::string>{"toast", "shop"}));

    // With the shop now declining, the same press travels on to the oldest handler.
    shopOpen = false;
    asked.clear();
    EXPECT_TRUE(BackInput::Press());
    EXPECT_EQ(asked, (std::vector<std::string>{"toast", "shop", "screen"}));

    BackInput::Remove(screen);
    BackInput::Remove(toast);
    asked.clear();
    // Only the shop is left and it still declines, so nobody takes the press.
    EXPECT_FALSE(BackInput::Press());
    EXPECT_EQ(asked, (std::vector<std::string>{"shop"}));
    BackInput::Remove(shop);
    EXPECT_EQ(BackInput::HandlerCount(), 0u);
}

TEST(BackInput, APanelClosingItselfOnBackPassesNoPressOn) {
    UiTest::UiScene ui(nullptr);
    int under = 0;
    BackInput::Add([&] {
        ++under;
        return true;
    });
    // Declared before Add so that the lambda can capture it by reference; the real handle is in
    // place before the first press reads it.
    Platform::EventHandle self = 0;
    self = BackInput::Add([&] {
        BackInput::Remove(self);  // the panel closes and stops listening
        return true;
    });
    EXPECT_TRUE(BackInput::Press());
    EXPECT_EQ(under, 0);
    EXPECT_EQ(BackInput::HandlerCount(), 1u);
    EXPECT_TRUE(BackInput::Press());
    EXPECT_EQ(under, 1);
}

TEST(BackInput, HandlersEndWithTheRun) {
    UiTest::UiScene ui(nullptr);
    BackInput::Add([] { return true; });
    EXPECT_EQ(BackInput::HandlerCount(), 1u);
    // Quitting drops the remaining handlers without a Remove call.
    ui.Host().Quit();
    EXPECT_EQ(BackInput::HandlerCount(), 0u);
    EXPECT_FALSE(BackInput::Press());
    EXPECT_EQ(BackInput::Add(nullptr), 0u);
}

}  // namespace
