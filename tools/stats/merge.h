#pragma once

#include <string>
#include <vector>

#include "tools/stats/report.h"

namespace velmoria::stats {

// Reads a report that ReportJson wrote; false, with the reason, for anything else.
bool ReadReport(const nlohmann::json& json, TReport& report, std::string& error);

// Reads and adds up the reports of runs over separate seeds, in the order of their seeds.
// Refuses, with a one-line reason naming the file, a file that cannot be read or is no
// report, reports of different players, and runs whose seeds overlap.
bool MergeReportFiles(const std::vector<std::string>& paths, TReport& merged, std::string& error);

// Reads the report in the file at `path`, and the JSON object it is, as MergeReportFiles does.
bool ReadReportAt(const std::string& path, TReport& report, nlohmann::json& object,
                  std::string& error);

// Adds up reports read already, `paths` naming each in the messages (quoted already), as
// MergeReportFiles does.
bool MergeReports(const std::vector<TReport>& reports, const std::vector<std::string>& paths,
                  TReport& merged, std::string& error);

}  // namespace velmoria::stats
