/*
 * Starts a host with an empty scene and checks that three steps count three frames.
 */
#include <gtest/gtest.h>

#include "platform/host/HeadlessHost.h"

TEST(Smoke, HostRuns) {
    Platform::HeadlessHost host({}, [](Platform::Application& app) { app.RegisterScene("S", [](Platform::Scene&) {}); }, "S");
    host.Start();
    host.StepFrames(3);
    EXPECT_EQ(host.App().GetTime().frameCount, 3);
}
