/*
 * Makes a folder whose name joins the process id, a counter and a random number, so tests running
 * side by side get separate ones, and deletes it with its contents.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <random>
#include <system_error>

#include <unistd.h>

namespace TestSupport {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tycoon-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code a failed removal does not throw, which would end the program from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace TestSupport
