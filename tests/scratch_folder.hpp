// A folder of a test's own, removed with all it holds when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testing_support {

class scratch_folder {
public:
    explicit scratch_folder(const std::string& name)
        : path_{testing::TempDir() + name + "-" + std::to_string(::getpid())}
    {
        std::filesystem::create_directories(path_);
    }
    ~scratch_folder() { std::filesystem::remove_all(path_); }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
