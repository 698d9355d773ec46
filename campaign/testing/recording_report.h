// A loading report for tests: progress ignored, warnings and fatal messages kept in order.
#pragma once

#include "campaign/loading.h"

#include <string>
#include <vector>

namespace campaign::testing {

struct RecordingReport : LoadingReport {
    void progress(int) override {}
    void warning(const std::string& text) override { warnings.push_back(text); }
    void fatal(const std::string& text) override { fatals.push_back(text); }
    std::vector<std::string> warnings;
    std::vector<std::string> fatals;
};

} // namespace campaign::testing
