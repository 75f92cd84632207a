#pragma once

// The rows of a player's object in the report, and of the deals the greedy player won and
// perfect play did not, with what must hold between them (report_format.h reads the rest).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "tools/stats/report.h"

namespace velmoria::stats {

nlohmann::ordered_json PlayerObject(const TPlayerRun& run, bool solver);
// A player's figures over `runs`, which hold `deals` deals; throws fields::TNotAReport with
// the reason for anything but what PlayerObject writes.
TPlayerRun ReadPlayerObject(const nlohmann::json& object, const std::vector<TSeedRun>& runs,
                            std::int64_t deals, bool solver);

nlohmann::ordered_json GreedyOnlyObject(const TGreedyOnlyWins& wins);
// Those of a report whose players and runs are read already.
TGreedyOnlyWins ReadGreedyOnlyObject(const nlohmann::json& object, const TReport& report);

}  // namespace velmoria::stats
