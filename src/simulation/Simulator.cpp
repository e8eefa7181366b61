/*
 * Runs the game in a headless host and stops it at each moment when something has to be recorded
 * or restarted. Run loads the content, creates the host and lets StartRun bring up the level with
 * a scripted player and an attached recorder. It then merges samples, checkpoints and restarts
 * into one ordered set of stops and advances from one to the next. The save store and the player's
 * counters belong to the simulator, so they carry on across restarts, while the player is created
 * anew in each run.
 */
#include "simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/ContentSet.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "production/FloorsController.h"
#include "scenes/GameScenes.h"
#include "scenes/Level1Objects.h"
#include "shell/LayoutInitilizeWaiter.h"
#include "shell/SceneName.h"

namespace Game::Simulation {

namespace {

// Income at a checkpoint is measured over the minute before it.
constexpr double kIncomeWindow = 60;
// Enough for the start scene's wait for remote services and the main scene's layout gates.
constexpr double kStartSceneSeconds = 3.2;
// Bounds the wait, so a level that never becomes ready ends in an error and not in an endless
// loop.
constexpr int kMaxFramesToLevel = 600;

}  // namespace

Simulator::Simulator(Options theOptions)
    : options(std::move(theOptions)), recorder([this] { return Now(); }) {}

Simulator::~Simulator() {
    // The recorder is attached to objects of the running level, so it lets go before the host is
    // destroyed.
    recorder.Detach();
    // The runs end while the store and the counters the game uses are still here.
    host.reset();
}

double Simulator::Now() const {
    // Before Run has created the host there is no clock to read, and the time is 0.
    return host ? (host->Clock().UtcNow() - options.startUtc).TotalSeconds() : 0;
}

std::int64_t Simulator::ExecutedFrames() const {
    return host ? host->ExecutedFrames() : 0;
}

std::vector<double> Simulator::CheckpointTimes(double seconds) {
    static constexpr double kSpread[] = {10,     30,     60,     120,    300,    600,   900,
                                         1800,   2700,   3600,   5400,   7200,   10800, 14400,
                                         21600,  28800,  43200,  57600,  72000,  86400, 129600,
                                         172800, 259200, 345600, 432000, 518400, 604800};
    std::vector<double> times;
    for (const double t : kSpread)
        if (t < seconds)
            times.push_back(t);
    if (seconds > 0)
        times.push_back(seconds);
    return times;
}

bool Simulator::StartRun() {
    host->Start();
    host->Advance(kStartSceneSeconds);
    for (int i = 0; i < kMaxFramesToLevel && host->IsRunning(); ++i) {
        const Level1Objects level = Level1Objects::Find(host->App());
        if (level.IsComplete() && level.floorsController->IsInitialized())
            break;
        host->StepFrames(1);
    }
    const Level1Objects level = Level1Objects::Find(host->App());
    // Checked again because the loop also ends when the frames run out or the host stops.
    if (!level.IsComplete() || !level.floorsController->IsInitialized()) {
        Platform::Log::Error("The simulator could not reach a ready Level1");
        return false;
    }
    auto& player = host->App().ActiveScene()->CreateObject("ScriptedPlayer").AddComponent<ScriptedPlayer>();
    player.settings.tapsPerSecond = options.strategy.tapsPerSecond;
    player.settings.decisionPeriod = options.strategy.decisionPeriod;
    player.settings.sleep = options.strategy.sleep;
    player.settings.startUtc = options.startUtc;
    // Each run's player adds to the same counters, so the totals cover the whole simulation.
    player.counters = &counters;
    recorder.Attach(level);
    return true;
}

void Simulator::AdvanceTo(double time) {
    // A stop may already have passed: the window of the 10 second checkpoint opens at 0, before
    // StartRun is done. Then there is nothing to advance.
    const double delta = time - Now();
    if (delta > 0 && host->IsRunning())
        host->Advance(delta);
}

void Simulator::Restart(double closedFor) {
    // Recorded and detached while the old level still exists; StartRun then attaches the recorder
    // to the new one.
    recorder.RecordRestart(closedFor);
    recorder.Detach();
    host->Restart(Platform::TimeSpan::FromSeconds(closedFor));
    StartRun();
}

bool Simulator::Run() {
    // Faults in the content stop the simulation before anything runs, as they stop the game's start.
    if (!Content::ContentSet::LoadOrLog(options.contentFolder)) {
        contentFault = true;
        return false;
    }
    Platform::HeadlessHostOptions hostOptions;
    hostOptions.dataFolder = options.dataFolder;
    hostOptions.seed = options.seed;
    hostOptions.frameRate = options.frameRate;
    hostOptions.startUtc = options.startUtc;
    hostOptions.fastForward = true;
    GameScenes::Options gameOptions;
    gameOptions.contentFolder = options.contentFolder;
    gameOptions.saveStore = &store;
    // The options are captured by value, so the lambda does not depend on locals of Run.
    host = std::make_unique<Platform::HeadlessHost>(
        hostOptions, [gameOptions](Platform::Application& app) { GameScenes::Register(app, gameOptions); },
        kStartSceneName);
    if (!StartRun())
        return false;
    recorder.TakeSample();

    // Every moment something is due, in order: samples for the chart, the checkpoints and the minute
    // before each (where its income window opens), and the restarts.
    const double end = options.seconds;
    // A day gives 86400 / 400 = 216 seconds between samples; stretches under 2000 seconds use the
    // minimum of 5.
    const double sampleEvery = std::max(5.0, end / 400);
    std::set<double> samples;
    for (double t = sampleEvery; t < end; t += sampleEvery)
        samples.insert(t);
    const std::vector<double> checkpoints = CheckpointTimes(end);
    // The checkpoint at 300 gets a sample at 240. One at 30 has only 30 seconds behind it, so its
    // window opens at 0.
    for (const double c : checkpoints)
        samples.insert(std::max(0.0, c - std::min(kIncomeWindow, c)));
    // The set sorts the moments and merges equal ones, so a time that is both sample and
    // checkpoint is visited once.
    std::set<double> stops(samples.begin(), samples.end());
    stops.insert(checkpoints.begin(), checkpoints.end());
    for (const auto& restart : options.restarts.Restarts())
        if (restart.at < end)
            stops.insert(restart.at);

    std::size_t nextRestart = 0;
    const auto& restarts = options.restarts.Restarts();
    for (const double stop : stops) {
        AdvanceTo(stop);
        if (!host->IsRunning())
            break;
        // Exact comparison works here because the stops are copies of the same values. Sample and
        // checkpoint come before a restart due at the same moment, so they show the game before it
        // closes.
        if (samples.contains(stop))
            recorder.TakeSample();
        if (std::binary_search(checkpoints.begin(), checkpoints.end(), stop))
            recorder.Checkpoint(std::min(kIncomeWindow, stop));
        // A loop, since several restarts may share one moment; they are carried out one after
        // another.
        while (nextRestart < restarts.size() && restarts[nextRestart].at <= stop) {
            if (restarts[nextRestart].at >= stop - 1e-9)
                Restart(restarts[nextRestart].closedFor);
            ++nextRestart;
        }
    }
    recorder.Detach();
    host->Quit();
    return true;
}

}  // namespace Game::Simulation
