#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "presentation/Alert.h"
#include "presentation/AlertsManager.h"
#include "presentation/ScaleAppearAnimation.h"
#include "presentation/SetActiveAppearAnimation.h"
#include "presentation/TutorialManager.h"

namespace PresentationTests {

// An alert that writes what happens to it into a shared journal.
class ProbeAlert : public UI::Alerts::Alert {
public:
    std::vector<std::string>* journal = nullptr;
    Platform::GameObject* panel = nullptr;
    // What the panel looked like when OnShow ran.
    bool panelActiveAtShow = false;
    Platform::Vector3 panelScaleAtShow{};

    void OnShow() override {
        Alert::OnShow();
        if (panel) {
            panelActiveAtShow = panel->activeSelf();
            panelScaleAtShow = panel->transform().localScale();
        }
        Write("OnShow");
    }
    void OnDisappear() override {
        Alert::OnDisappear();
        Write("OnDisappear");
    }
    void Write(const std::string& what) {
        if (journal)
            journal->push_back(gameObject().name() + "." + what);
    }
};

// A scene with a tutorial manager and the alert queue, at 100 frames per second so that every duration
// of the alerts is a whole number of 10 ms frames. Alerts are built into it with injection, the way the
// composition root gives them their services.
class AlertsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::HeadlessHostOptions options;
        options.frameRate = 100;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.RegisterScene("S", [this](Platform::Scene& s) {
                    tutorial = &s.CreateObject("Tutorial").AddComponent<UI::TutorialManager>();
                    manager = &s.CreateObject("Alerts").AddComponent<UI::Alerts::AlertsManager>();
                    tutorial->OnPauseSet.Add(
                        [this](bool paused) { journal.push_back(paused ? "pause on" : "pause off"); });
                    s.SetInjector([this](Platform::GameObject& o) {
                        for (auto* alert : o.GetComponents<UI::Alerts::Alert>())
                            alert->Construct(tutorial, manager);
                    });
                });
            },
            "S");
        host->Start();
    }

    Platform::Application& App() { return host->App(); }
    Platform::Scene& TheScene() { return *App().ActiveScene(); }
    void Frames(int n) { host->StepFrames(n); }

    // An alert whose panel (a child object) pops open by scale; the panel starts hidden.
    ProbeAlert& ScaleAlert(const std::string& name, bool obeysQueue = true) {
        return TheScene().Instantiate([&](Platform::Scene& s) -> ProbeAlert& {
            Platform::GameObject& root = s.CreateObject(name);
            Platform::GameObject& panel = s.CreateObject("Panel", &root);
            auto& animation = root.AddComponent<UI::ScaleAppearAnimation>();
            animation.alert = &panel;
            animation.ResetView();
            auto& alert = root.AddComponent<ProbeAlert>();
            alert.obeysQueue = obeysQueue;
            alert.journal = &journal;
            alert.panel = &panel;
            return alert;
        });
    }

    // An alert that shows and hides its panel at once.
    ProbeAlert& InstantAlert(const std::string& name) {
        return TheScene().Instantiate([&](Platform::Scene& s) -> ProbeAlert& {
            Platform::GameObject& root = s.CreateObject(name);
            Platform::GameObject& panel = s.CreateObject("Panel", &root);
            panel.SetActive(false);
            root.AddComponent<UI::SetActiveAppearAnimation>().target = &panel;
            auto& alert = root.AddComponent<ProbeAlert>();
            alert.journal = &journal;
            alert.panel = &panel;
            return alert;
        });
    }

    static bool Shown(const ProbeAlert& alert) { return alert.panel->activeSelf(); }
    static Platform::Vector3 Scale(const ProbeAlert& alert) { return alert.panel->transform().localScale(); }

    // Callers' callbacks that write into the journal.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { journal.push_back(what); };
    }

    std::unique_ptr<Platform::HeadlessHost> host;
    UI::TutorialManager* tutorial = nullptr;
    UI::Alerts::AlertsManager* manager = nullptr;
    std::vector<std::string> journal;
};

}  // namespace PresentationTests
