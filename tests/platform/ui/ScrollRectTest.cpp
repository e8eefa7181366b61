#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::RectTransform;
using Platform::ScrollRect;
using Platform::Vector2;
using UiTest::UiScene;

// A 400 x 400 viewport over a 400 x 1200 list that starts at its top.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest()
        : ui_([this](Platform::Scene&, Platform::Canvas& canvas) {
              view_ =
                  &UiScene::Rect(canvas.gameObject(), "view", {0, 0}, {0, 0}, {0, 0}, {100, 300}, {400, 400});
              content_ =
                  &UiScene::Rect(view_->gameObject(), "content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1200});
              scroll_ = &view_->gameObject().AddComponent<ScrollRect>();
              scroll_->content = content_;
          }) {
        scroll_->onValueChanged.Add([this](Vector2 v) { changes_.push_back(v); });
    }

    float ContentTop() const { return content_->WorldRect().Max().y; }

    RectTransform* view_ = nullptr;
    RectTransform* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    std::vector<Vector2> changes_;
    // Last: building the scene fills the members above.
    UiScene ui_;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsRange) {
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
    scroll_->ScrollBy({0, 300});
    EXPECT_FLOAT_EQ(ContentTop(), 700 + 300);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 500.0f / 800.0f);

    scroll_->ScrollBy({0, 10000});
    EXPECT_FLOAT_EQ(content_->WorldRect().y, 300);  // the list's bottom meets the viewport's
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);

    scroll_->ScrollBy({0, 50});  // nothing left to scroll: no change reported
    scroll_->ScrollBy({0, -10000});
    EXPECT_FLOAT_EQ(ContentTop(), 700);
    ASSERT_EQ(changes_.size(), 3u);
    EXPECT_FLOAT_EQ(changes_[2].y, 1);
}

TEST_F(ScrollRectTest, AxesThatFitOrAreOffDoNotMove) {
    const float left = content_->WorldRect().x;
    scroll_->ScrollBy({120, 0});  // the content is as wide as the viewport
    EXPECT_FLOAT_EQ(content_->WorldRect().x, left);
    EXPECT_FLOAT_EQ(scroll_->horizontalNormalizedPosition(), 0);

    scroll_->vertical = false;
    scroll_->ScrollBy({0, 100});
    EXPECT_FLOAT_EQ(ContentTop(), 700);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentTop(), 700 + 400);
    scroll_->SetNormalizedPosition({0, -3});
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content_->WorldRect().y, 300);

    // Under a scaled parent the content moves in canvas units all the same.
    view_->transform().SetLocalScale({2, 2, 1});
    scroll_->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(ContentTop(), view_->WorldRect().Max().y);
}

}  // namespace
