// The large generated campaign the campaign benchmarks work on, in a folder of its own, and a
// loading report that only speaks up on a fatal message.
#pragma once

#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "platform/testing/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {

// A process takes its memory new from the system the first time, which touches every page once:
// on the virtual machines we measure on, that costs more than the loading itself and varies
// with what the allocator happened to keep from the run before. After this call the allocator
// keeps what is freed, so that every run but the first times our own work.
inline void keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

class QuietReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { std::fprintf(stderr, "fatal: %s\n", text.c_str()); }
};

// About 1000 × 1000 tiles and 199 regions (or, asked for, the campaign sized like a released
// mod), written under a new temporary folder that goes when this does, so that benchmarks of
// several trees can run at once.
class LargeCampaign {
public:
    // Nothing, after a message on standard error, when the campaign cannot be made.
    static std::optional<LargeCampaign> make(const char* name, assets::ModSize size = assets::ModSize::Large)
    {
        LargeCampaign made(std::make_unique<platform::testing::TempFolder>(name));
        std::string failed;
        if (!assets::writeExampleMod(made.mod(), size, failed)) {
            std::fprintf(stderr, "cannot write %s\n", failed.c_str());
            return std::nullopt;
        }
        made.files_ = campaign::checkGameFiles(made.mod().string());
        if (!made.files_.ok()) {
            std::fprintf(stderr, "%s\n", made.files_.missing.c_str());
            return std::nullopt;
        }
        return made;
    }

    std::filesystem::path mod() const { return *folder_ / "mod"; }
    const campaign::ResolvedFiles& files() const { return files_.paths; }
    // The campaign loaded as the editor loads it; false after a fatal message on standard error.
    bool load(campaign::CampaignData& data) const
    {
        data.modFolder = mod().string();
        QuietReport report;
        return campaign::runLoading(data, files(), report);
    }

private:
    explicit LargeCampaign(std::unique_ptr<platform::testing::TempFolder> folder) : folder_(std::move(folder)) {}

    std::unique_ptr<platform::testing::TempFolder> folder_;
    campaign::GameFilesCheck files_;
};

} // namespace bench
