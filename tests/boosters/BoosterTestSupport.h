#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterFactory.h"
#include "boosters/BoosterSettings.h"
#include "boosters/IBoosterApplicator.h"
#include "boosters/ReloadableBooster.h"
#include "boosters/ReloadableBoosterSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "shell/LocalGameSave.h"
#include "support/TempFolder.h"

namespace Platform {
inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToIsoString();
}
}  // namespace Platform

namespace BoosterTest {

using Game::Boosters::Booster;
using Game::Boosters::BoosterFactory;
using Game::Boosters::BoosterSettings;
using Game::Boosters::BoosterType;
using Game::Boosters::IBooster;
using Game::Boosters::IReloadableBooster;
using Game::Boosters::ReloadableBooster;
using Game::Boosters::ReloadableBoosterSettings;
using Platform::DateTime;
using Platform::TimeSpan;

inline DateTime At(int hour, int minute, int second = 0) {
    return DateTime::FromCivil(2026, 3, 14, hour, minute, second);
}

inline BoosterSettings Settings(float value, float duration, BoosterType type = BoosterType::Profit) {
    BoosterSettings s;
    s.id = "Profit2x";
    s.data.BoosterType = type;
    s.data.Value = value;
    s.data.DurationSeconds = duration;
    s.data.description = "Profit x2";
    s.icon = "boost_profit";
    s.notificationData = std::make_shared<Game::Notifications::NotificationData>();
    s.notificationData->id = "BoostOver";
    return s;
}

inline ReloadableBoosterSettings Reloadable(float value, float duration, float reload) {
    ReloadableBoosterSettings s;
    static_cast<BoosterSettings&>(s) = Settings(value, duration, BoosterType::LoadingSpeed);
    s.id = "ManagerSpeed";
    s.reloadTimeSeconds = reload;
    return s;
}

// Records what a booster asks of its applicator, in one journal shared with the test's event listeners,
// and counts every Cancel that comes without a matching Apply.
class RecordingApplicator final : public Game::Boosters::IBoosterApplicator {
public:
    explicit RecordingApplicator(std::vector<std::string>& journal) : journal_(journal) {}

    void Apply(Booster& booster) override {
        ++applies;
        values.push_back(booster.Data().Value);
        if (applied_[booster.ID()]++ != 0)
            ++doubleApplies;
        journal_.push_back(
            fmt::format("apply {} x{} {}s", booster.ID(), booster.Data().Value, booster.LeftTimeSeconds()));
    }
    void Cancel(Booster& booster) override {
        ++cancels;
        if (applied_[booster.ID()]-- != 1)
            ++unmatchedCancels;
        journal_.push_back(fmt::format("cancel {} x{}", booster.ID(), booster.Data().Value));
    }

    // Effects of the ended run are gone with its scene; a new run starts with none applied.
    void NewRun() { applied_.clear(); }
    [[nodiscard]] int Applied(const std::string& id) const {
        auto it = applied_.find(id);
        return it == applied_.end() ? 0 : it->second;
    }

    int applies = 0;
    int cancels = 0;
    int unmatchedCancels = 0;
    int doubleApplies = 0;
    std::vector<float> values;

private:
    std::vector<std::string>& journal_;
    std::map<std::string, int> applied_;
};

// The scene object that owns the factory, as the composition root does, and recreates the configured
// boosters when the scene starts.
class BoosterOwner final : public Platform::Component {
public:
    struct Request {
        std::string id;
        const BoosterSettings* settings;
    };

    std::vector<Request> requests;
    Game::Boosters::IBoosterApplicator* applicator = nullptr;
    std::unique_ptr<BoosterFactory> factory;
    std::map<std::string, std::shared_ptr<IBooster>> boosters;

    void Awake() override {
        factory = std::make_unique<BoosterFactory>(Platform::FindObjectOfType<Game::LocalGameSave>());
        for (const auto& r : requests)
            boosters[r.id] = factory->Create(r.id, *r.settings, applicator);
    }
};

// A headless game whose scene recreates the boosters of `requests` at every start, with a journal of the
// applicator's calls and of the events the test listens to.
class BoosterHostTest : public testing::Test {
protected:
    explicit BoosterHostTest(DateTime startUtc = At(10, 0)) {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.startUtc = startUtc;
        // 50 frames a second step the clock by exactly 20 ms, so moments compare exactly.
        options.frameRate = 50;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.SetProjectInstaller(
                    [](Platform::Scene& s) { s.CreateObject("Save").AddComponent<Game::LocalGameSave>(); });
                app.RegisterScene("Level", [this](Platform::Scene& s) {
                    auto& owner = s.CreateObject("Boosters").AddComponent<BoosterOwner>();
                    owner.requests = requests;
                    owner.applicator = &applicator;
                });
            },
            "Level");
    }

    void Start() { host->Start(); }
    void Restart(TimeSpan closedFor = TimeSpan::Zero()) {
        applicator.NewRun();
        host->Restart(closedFor);
    }
    void Advance(double seconds) { host->AdvanceFrameByFrame(seconds); }

    BoosterOwner& Owner() { return *Platform::FindObjectOfType<BoosterOwner>(); }
    IBooster& Get(const std::string& id) { return *Owner().boosters.at(id); }
    IReloadableBooster& GetReloadable(const std::string& id) {
        return dynamic_cast<IReloadableBooster&>(*Owner().boosters.at(id));
    }
    Game::LocalGameSave& Save() { return *Platform::FindObjectOfType<Game::LocalGameSave>(); }
    DateTime Now() { return host->Clock().UtcNow(); }

    // The stored booster record, if any.
    std::optional<Booster::SaveData> Record(const std::string& id) {
        Booster::SaveData data;
        if (!Save().TryLoadState(id, data))
            return std::nullopt;
        return data;
    }
    std::optional<ReloadableBooster::SaveData> ReloadRecord(const std::string& id) {
        ReloadableBooster::SaveData data;
        if (!Save().TryLoadState(id + "Reloadable", data))
            return std::nullopt;
        return data;
    }

    // Journals the end and change events of a booster of this run.
    void Listen(IBooster& booster) {
        booster.AddOnEnds([this](IBooster& b) {
            ++ends;
            journal.push_back(fmt::format("ends {} {}s", b.ID(), b.LeftTimeSeconds()));
        });
        booster.AddOnChanged([this](IBooster& b) {
            ++changes;
            journal.push_back(fmt::format("changed {}s", b.LeftTimeSeconds()));
        });
    }

    TestSupport::TempFolder folder;
    std::vector<std::string> journal;
    RecordingApplicator applicator{journal};
    std::vector<BoosterOwner::Request> requests;
    int ends = 0;
    int changes = 0;
    std::unique_ptr<Platform::HeadlessHost> host;
};

}  // namespace BoosterTest
