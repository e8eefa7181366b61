/*
 * Scrolls by moving the content's position while the viewport stays put. Each axis is reduced to
 * the two lower edges and a travel range, and reading and setting the normalized position are
 * inverse formulas over these. Both public movers turn their request into a bounded delta for
 * MoveContent, which shifts the content and raises onValueChanged. MoveContent uses content
 * unchecked, so callers must test it for null first.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

struct Axis {
    float viewMin;
    float contentMin;
    float range;  // how far the content can move
};

Axis AxisOf(const Rect& view, const Rect& content, bool x) {
    const float viewMin = x ? view.x : view.y;
    const float contentMin = x ? content.x : content.y;
    const float range = x ? content.width - view.width : content.height - view.height;
    return {viewMin, contentMin, std::max(0.0f, range)};
}

float Normalized(const Axis& a) {
    return a.range > 0 ? std::clamp((a.viewMin - a.contentMin) / a.range, 0.0f, 1.0f) : 0.0f;
}

// std::clamp would return a NaN unchanged, because every comparison with it fails, so it is caught
// first and becomes 0.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

const RectTransform* ScrollRect::Viewport() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = Viewport();
    if (!content || !view)
        return {};
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    return {Normalized(AxisOf(v, c, true)), Normalized(AxisOf(v, c, false))};
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (delta.x == 0 && delta.y == 0)
        return;
    const Vector2 before = normalizedPosition();
    content->SetPosition(content->position() + delta);
    const Vector2 after = normalizedPosition();
    // Compares clamped positions: content brought back from beyond its edge reads 1 both before
    // and after, so it moves without raising the event.
    if (!(after == before))
        onValueChanged.Invoke(after);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = Viewport();
    if (!content || !view)
        return;
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    Vector2 delta;
    const Axis ax = AxisOf(v, c, true);
    const Axis ay = AxisOf(v, c, false);
    // Solves Normalized for contentMin: with viewMin 0, range 200 and position 0.25, the content's
    // edge goes to -50.
    if (ax.range > 0)
        delta.x = (ax.viewMin - Clamp01(position.x) * ax.range) - ax.contentMin;
    if (ay.range > 0)
        delta.y = (ay.viewMin - Clamp01(position.y) * ay.range) - ay.contentMin;
    MoveContent(delta);
}

void ScrollRect::ScrollBy(Vector2 delta) {
    const RectTransform* view = Viewport();
    if (!content || !view)
        return;
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    const auto clampedMove = [](const Axis& a, float d) {
        if (a.range <= 0 || std::isnan(d))
            return 0.0f;
        // The content's edge may lie between viewMin - range and viewMin. With viewMin 0, range
        // 200 and contentMin -150, a d of -80 stops at -200, so the move returned is -50.
        return std::clamp(a.contentMin + d, a.viewMin - a.range, a.viewMin) - a.contentMin;
    };
    MoveContent({horizontal ? clampedMove(AxisOf(v, c, true), delta.x) : 0.0f,
                 vertical ? clampedMove(AxisOf(v, c, false), delta.y) : 0.0f});
}

}  // namespace Platform
