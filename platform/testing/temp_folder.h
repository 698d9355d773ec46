// A folder of its own for one test: made unique by the system (mkdtemp), so copies of a test
// program running side by side in several trees never share one, and removed with everything in
// it when the test ends.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <cstdlib>
#endif

namespace platform::testing {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "test")
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
#ifndef _WIN32
        std::string pattern = (base / (std::string(prefix) + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path_ = pattern;
#else
        // create_directory fails on an existing folder, which makes the choice as unique as
        // mkdtemp's.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / (std::string(prefix) + "_" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("cannot make a temporary folder");
#endif
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace platform::testing
