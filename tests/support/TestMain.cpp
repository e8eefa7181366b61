#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests capture what they assert on; keep the console to real problems.
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    return RUN_ALL_TESTS();
}
