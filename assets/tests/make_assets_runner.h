// Runs the built generator program the way the build does, for the tests of what it writes.
#pragma once

#include <gtest/gtest.h>
#include "platform/testing/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace assets::testing {

// The program's exit code, its error output going to `errors`.
inline int runMakeAssets(const std::string& arguments, const std::filesystem::path& errors)
{
    const std::string command =
        std::string("\"") + MAKE_ASSETS_PATH + "\" " + arguments + " 2>\"" + errors.string() + "\"";
    const int status = std::system(command.c_str());
#ifdef _WIN32
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

inline std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder per test, removed afterwards.
class MakeAssetsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = temp_.path();
    }

    platform::testing::TempFolder temp_{"make_assets"};

    std::filesystem::path dir_;
};

} // namespace assets::testing
