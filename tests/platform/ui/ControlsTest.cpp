/*
 * Exercises buttons, progress bars, images, canvas groups and toggles from code, without
 * simulating taps. The tests that need a hierarchy hand a builder lambda to UiScene, which creates
 * the objects and stores raw pointers to them. The test then changes public fields or calls
 * setters and reads the result back from the same component. The scene owns the objects, so those
 * pointers are good only while it lives and the objects are not destroyed. Fixtures keep UiScene
 * as a member, while the other tests hold it as a local.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::Button;
using Platform::CanvasGroup;
using Platform::GameObject;
using Platform::Image;
using Platform::ProgressBar;
using Platform::Text;
using Platform::Toggle;
using Platform::ToggleGroup;
using UiTest::UiScene;

// One combination of the switches that can stop a press. The flags are applied to a button inside
// a panel that carries a CanvasGroup, and expectClick covers both the return value of Press and
// the click count.
struct PressCase {
    const char* name;
    bool interactable;
    bool enabled;
    bool active;
    bool parentActive;
    bool groupInteractable;
    bool expectClick;
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenItCouldBeTapped) {
    const PressCase& c = GetParam();
    Button* button = nullptr;
    GameObject* panel = nullptr;
    // The button sits one level below the panel so that the parent's active state and the group's
    // interactable flag can be tested apart from the button's own.
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        panel = &canvas.gameObject().CreateChild("panel");
        panel->AddComponent<CanvasGroup>();
        button = &panel->CreateChild("button").AddComponent<Button>();
    });
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    button->gameObject().SetActive(c.active);
    panel->SetActive(c.parentActive);
    panel->GetComponent<CanvasGroup>()->interactable = c.groupInteractable;

    EXPECT_EQ(button->Press(), c.expectClick);
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
    // Only the two interactable flags decide the colour. The Disabled, Inactive and ParentInactive
    // rows refuse the press but still expect normalColor, while NotInteractable and GroupLocked
    // expect disabledColor.
    const bool interactable = c.interactable && c.groupInteractable;
    EXPECT_EQ(button->CurrentColor(),
              interactable ? button->transition.normalColor : button->transition.disabledColor);
}

// After Ready, each row turns off exactly one of the five conditions, so a failing row names the
// condition that is no longer honoured.
INSTANTIATE_TEST_SUITE_P(Button, ButtonPress,
                         ::testing::Values(PressCase{"Ready", true, true, true, true, true, true},
                                           PressCase{"NotInteractable", false, true, true, true, true, false},
                                           PressCase{"Disabled", true, false, true, true, true, false},
                                           PressCase{"Inactive", true, true, false, true, true, false},
                                           PressCase{"ParentInactive", true, true, true, false, true, false},
                                           PressCase{"GroupLocked", true, true, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// expectedValue is the value after clamping to 0..1, and expectedText is the label as a percentage
// with one decimal.
struct BarCase {
    const char* name;
    float value;
    float expectedValue;
    const char* expectedText;
};

class ProgressBarValue : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBarValue, ClampsFillsAndLabels) {
    const BarCase& c = GetParam();
    ProgressBar* bar = nullptr;
    ProgressBar* bare = nullptr;
    // Two bars are built: one wired to a fill image and a label, the other left with neither, so
    // the same inputs also run through the path without targets.
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        GameObject& object = canvas.gameObject().CreateChild("bar");
        bar = &object.AddComponent<ProgressBar>();
        bar->fillImage = &object.CreateChild("fill").AddComponent<Image>();
        bar->text = &object.CreateChild("label").AddComponent<Text>();
        bare = &canvas.gameObject().CreateChild("bare").AddComponent<ProgressBar>();
    });
    // One SetValue call has to update three things: the stored value, the fill amount and the
    // label text.
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->Value(), c.expectedValue);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), c.expectedValue);
    EXPECT_EQ(bar->text->text, c.expectedText);
    // Without an image or a text the value is still kept.
    bare->SetValue(c.value);
    EXPECT_FLOAT_EQ(bare->Value(), c.expectedValue);
}

// The stored value keeps its precision and only the label is rounded: 0.12345 stays as it is but
// reads 12.3%. Rounding may carry into the whole part, as 0.9996 is 99.96 percent and reads
// 100.0%. A tie goes away from zero, so 0.0025, or 0.25 percent, reads 0.3% where rounding to even
// would give 0.2%. NaN ends at 0 and infinity at 1.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, ProgressBarValue,
    ::testing::Values(BarCase{"Empty", 0, 0, "0.0%"}, BarCase{"Half", 0.5f, 0.5f, "50.0%"},
                      BarCase{"Full", 1, 1, "100.0%"}, BarCase{"OneDecimal", 0.456f, 0.456f, "45.6%"},
                      BarCase{"RoundsDown", 0.12345f, 0.12345f, "12.3%"},
                      BarCase{"RoundsUpToNextWhole", 0.9996f, 0.9996f, "100.0%"},
                      BarCase{"HalfTenthAwayFromZero", 0.0025f, 0.0025f, "0.3%"},
                      BarCase{"AboveOne", 1.7f, 1, "100.0%"}, BarCase{"BelowZero", -0.2f, 0, "0.0%"},
                      BarCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0, "0.0%"},
                      BarCase{"Infinity", std::numeric_limits<float>::infinity(), 1, "100.0%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBar, UsesTheDecimalSeparatorOfTheNumberFormat) {
    ProgressBar* bar = nullptr;
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        GameObject& object = canvas.gameObject().CreateChild("bar");
        bar = &object.AddComponent<ProgressBar>();
        bar->text = &object.CreateChild("label").AddComponent<Text>();
    });
    // The format is set before the value so that the label is written with it. The second string
    // is the one that shows up between 45 and 6.
    ui.Host().App().GetLocalization().SetNumberFormat({" ", ","});
    bar->SetValue(0.456f);
    EXPECT_EQ(bar->text->text, "45,6%");
}

TEST(Image, FillAmountIsClamped) {
    Image image;
    image.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    image.SetFillAmount(3);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
    // NaN compares false with every number, so a clamp built on plain comparisons can let it
    // through. The expected result is 0, the same as the progress bar gives.
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

// A chain of root, middle and leaf below the canvas. Only root and leaf start with a CanvasGroup,
// so middle shows what an object without its own group inherits.
class CanvasGroupChain : public ::testing::Test {
protected:
    CanvasGroupChain()
        : ui_([this](Platform::Scene&, Platform::Canvas& canvas) {
              root_ = &canvas.gameObject().CreateChild("root");
              middle_ = &root_->CreateChild("middle");
              leaf_ = &middle_->CreateChild("leaf");
              rootGroup_ = &root_->AddComponent<CanvasGroup>();
              leafGroup_ = &leaf_->AddComponent<CanvasGroup>();
          }) {}

    // These null initialisers run in declaration order before ui_ is constructed. Were ui_
    // declared above them, they would wipe the pointers the builder had just stored.
    GameObject* root_ = nullptr;
    GameObject* middle_ = nullptr;
    GameObject* leaf_ = nullptr;
    CanvasGroup* rootGroup_ = nullptr;
    CanvasGroup* leafGroup_ = nullptr;
    // Last: building the scene fills the members above.
    UiScene ui_;
};

TEST_F(CanvasGroupChain, AlphaMultipliesDownTheHierarchy) {
    rootGroup_->alpha = 0.5f;
    leafGroup_->alpha = 0.5f;
    // Root gives 0.5, middle has no group and inherits that 0.5, and leaf multiplies its own in:
    // 0.5 x 0.5 = 0.25. The canvas lies above both groups and stays at 1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*root_), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*middle_), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf_), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(ui_.Canvas().gameObject()), 1);

    // A second group on the same object counts too.
    middle_->AddComponent<CanvasGroup>().alpha = 0.5f;
    // Middle now has a group too, so three factors apply: 0.5 x 0.5 x 0.5 = 0.125.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf_), 0.125f);

    // Ignoring the parents cuts the chain at leaf, which leaves only its own 0.5. The flag is
    // reset so that the next steps see the full chain again.
    leafGroup_->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf_), 0.5f);
    leafGroup_->ignoreParentGroups = false;

    // A disabled group drops out of the product instead of counting as zero: middle 0.5 x leaf 0.5
    // = 0.25.
    rootGroup_->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf_), 0.25f);

    // An alpha above 1 counts as 1. With root still disabled the result is middle's 0.5, not 3.5.
    leafGroup_->alpha = 7;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf_), 0.5f);
}

TEST_F(CanvasGroupChain, AnyGroupAboveCanLockOrLetTapsThrough) {
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf_));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*leaf_));
    // Leaf's own group still has both flags on, so the false results come from root. One group
    // that says no is enough for everything below it.
    rootGroup_->interactable = false;
    rootGroup_->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(*leaf_));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*middle_));
    // The same flag that cuts the alpha chain also cuts these two, so leaf answers from its own
    // group alone.
    leafGroup_->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf_));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*leaf_));
}

// Three toggles under one group object, with the values each one reports recorded in changes_ at
// the same index. SetGroup is left to JoinGroup, so a test can choose the toggles' state before
// they join.
class ToggleTest : public ::testing::Test {
protected:
    ToggleTest()
        : ui_([this](Platform::Scene&, Platform::Canvas& canvas) {
              group_ = &canvas.gameObject().CreateChild("group").AddComponent<ToggleGroup>();
              for (int i = 0; i < 3; ++i) {
                  toggles_.push_back(
                      &group_->gameObject().CreateChild("t" + std::to_string(i)).AddComponent<Toggle>());
                  changes_.emplace_back();
              }
          }) {
        // The listeners look up changes_[i] when they are called, so they hold no reference into
        // the vector.
        for (std::size_t i = 0; i < toggles_.size(); ++i)
            toggles_[i]->onValueChanged.Add([this, i](bool on) { changes_[i].push_back(on); });
    }

    void JoinGroup() {
        for (Toggle* t : toggles_)
            t->SetGroup(group_);
    }

    ToggleGroup* group_ = nullptr;
    std::vector<Toggle*> toggles_;
    std::vector<std::vector<bool>> changes_;
    // Last: building the scene fills the members above.
    UiScene ui_;
};

TEST_F(ToggleTest, NotifiesOnlyRealChanges) {
    Toggle& t = *toggles_[0];
    t.SetIsOn(true);
    t.SetIsOn(true);
    // The silent switch to off makes the next Press a real change to on. Of the five calls only
    // the first SetIsOn and the first Press notify, which gives the two true entries.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t.isOn());
    EXPECT_TRUE(t.Press());
    EXPECT_TRUE(t.isOn());
    t.interactable = false;
    EXPECT_FALSE(t.Press());
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(changes_[0], (std::vector<bool>{true, true}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    JoinGroup();
    toggles_[0]->SetIsOn(true);
    toggles_[1]->Press();
    EXPECT_FALSE(toggles_[0]->isOn());
    EXPECT_TRUE(toggles_[1]->isOn());
    EXPECT_EQ(group_->ActiveToggle(), toggles_[1]);
    // The toggle that the group switched off reports it through its own listener, just as if it
    // had been set directly.
    EXPECT_EQ(changes_[0], (std::vector<bool>{true, false}));

    // The one that is on cannot be switched off by itself.
    toggles_[1]->Press();
    toggles_[1]->SetIsOn(false);
    EXPECT_TRUE(toggles_[1]->isOn());

    group_->allowSwitchOff = true;
    toggles_[1]->Press();
    EXPECT_FALSE(group_->AnyTogglesOn());

    // Taking the permission away while no toggle is on does not switch one on by itself.
    group_->allowSwitchOff = false;
    toggles_[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes_[2].empty());
    // Clearing the whole group works although allowSwitchOff is false, and it leaves that flag as
    // it was. Toggle 2 was switched on silently, so its only recorded change is the false from
    // here.
    group_->SetAllTogglesOff();
    EXPECT_FALSE(group_->AnyTogglesOn());
    EXPECT_FALSE(group_->allowSwitchOff);
    EXPECT_EQ(changes_[2], (std::vector<bool>{false}));
}

TEST_F(ToggleTest, JoiningWhileOnTurnsTheOthersOff) {
    toggles_[0]->SetIsOn(true);
    toggles_[1]->SetIsOn(true);
    // The toggles join in index order. Toggle 0 is on when toggle 1 joins, also on, and the
    // newcomer wins.
    JoinGroup();
    EXPECT_FALSE(toggles_[0]->isOn());
    EXPECT_TRUE(toggles_[1]->isOn());
}

TEST_F(ToggleTest, GroupAndTogglesMayDieInEitherOrder) {
    JoinGroup();
    Platform::Destroy(toggles_[0]->gameObject());
    // A frame is stepped after each Destroy, before the checks, so that they look at the state
    // once the removal has been carried out.
    ui_.Host().StepFrames(1);
    EXPECT_EQ(group_->Toggles().size(), 2u);
    Platform::Destroy(*group_);
    ui_.Host().StepFrames(1);
    EXPECT_EQ(toggles_[1]->group(), nullptr);
    toggles_[1]->SetIsOn(true);
    // With the group gone, switching toggle 2 on must leave toggle 1 on. Both being on at once
    // shows that no exclusion remains.
    toggles_[2]->SetIsOn(true);
    EXPECT_TRUE(toggles_[1]->isOn());
}

}  // namespace
