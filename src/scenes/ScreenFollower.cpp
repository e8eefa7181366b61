/*
 * Projects a world point to the screen and from there into canvas coordinates to place a rect.
 * Update takes a snapshot of the inputs each frame and calls Refresh only when it differs from the
 * one last placed for.
 */
#include "scenes/ScreenFollower.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Game {

void ScreenFollower::Start() {
    rect = GetComponent<Platform::RectTransform>();
    if (!rect)
        Platform::Log::Error("The screen follower on '{}' has no rect to move", gameObject().name());
    if (!camera)
        camera = Platform::Camera::main();
    Refresh();
}

bool ScreenFollower::CurrentView(View& view) const {
    if (!rect || !target || !camera || camera->IsDestroyed())
        return false;
    // The world offset is not part of the snapshot, so after changing it on a still target Refresh
    // has to be called directly.
    view.target = target->localPosition();
    view.camera = camera->transform().localPosition();
    view.cameraSize = camera->orthographicSize;
    view.screen = camera->ScreenSize();
    return true;
}

void ScreenFollower::Refresh() {
    View view;
    if (!CurrentView(view))
        return;
    // Leaving without a canvas does not set placed, so before the first placement Update tries
    // again every frame.
    Platform::Canvas* canvas = rect->RootCanvas();
    if (!canvas)
        return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(target->position() + worldOffset);
    rect->SetPosition(canvas->ScreenToCanvasPoint(screen.XY()));
    placedFor = view;
    placed = true;
}

void ScreenFollower::Update() {
    View view;
    if (!CurrentView(view))
        return;
    if (placed && view == placedFor)
        return;
    Refresh();
}

}  // namespace Game
