#pragma once
// Status bar double: every text set on each panel, in order.
#include <string>
#include <vector>

#include "ports/StatusBar.h"

namespace kobaru::testing {

class RecordingStatusBar : public IStatusBar {
public:
    void SetActivityText(const std::string& text) override { activity.push_back(text); }
    void SetProjectText(const std::string& text) override { project.push_back(text); }
    void SetMakeSummary(const std::string& text) override { summary.push_back(text); }

    std::string Activity() const { return activity.empty() ? std::string() : activity.back(); }

    std::vector<std::string> activity;
    std::vector<std::string> project;
    std::vector<std::string> summary;
};

}  // namespace kobaru::testing
