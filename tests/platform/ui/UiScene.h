/*
 * Builds a single scene with a canvas on a headless host and gives a test access to both. The
 * constructor sets the screen size, starts the host and steps one frame; on the way the registered
 * builder makes the canvas and runs the test's own build function. After that the test changes the
 * screen size or steps further frames through the host.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UiTest {

// Runs one scene made by the test on the headless host, with a canvas to put the interface on.
class UiScene {
public:
    using Build = std::function<void(Platform::Scene&, Platform::Canvas&)>;

    // The host's lambdas keep this, so the object must not be copied or moved. Start waits for the
    // body because Make reads build_, which is initialised after host_.
    explicit UiScene(Build build, int screenWidth = 1080, int screenHeight = 1920)
        : host_(
              {},
              [this](Platform::Application& app) {
                  app.RegisterScene("UI", [this](Platform::Scene& s) { Make(s); });
              },
              "UI"),
          build_(std::move(build)) {
        host_.Backend().screenWidth = screenWidth;
        host_.Backend().screenHeight = screenHeight;
        host_.Start();
        host_.StepFrames(1);
    }

    Platform::HeadlessHost& Host() { return host_; }
    Platform::Canvas& Canvas() { return *canvas_; }
    void SetScreen(int width, int height) {
        host_.Backend().screenWidth = width;
        host_.Backend().screenHeight = height;
    }

    // A child rect with the given anchors, pivot, position and size.
    static Platform::RectTransform& Rect(Platform::GameObject& parent, std::string name,
                                         Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                         Platform::Vector2 pivot, Platform::Vector2 anchoredPosition,
                                         Platform::Vector2 sizeDelta) {
        auto& rect = Platform::RectTransform::Create(parent, std::move(name));
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = sizeDelta;
        return rect;
    }

private:
    void Make(Platform::Scene& scene) {
        canvas_ = &Platform::Canvas::Create(scene);
        // An empty build function is allowed and leaves a bare canvas; calling it would throw.
        if (build_)
            build_(scene, *canvas_);
    }

    Platform::HeadlessHost host_;
    Build build_;
    Platform::Canvas* canvas_ = nullptr;
};

}  // namespace UiTest
