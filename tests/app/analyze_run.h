// `norvek analyze ...` as main runs it, on an in-memory file system, with
// the hop example's inputs: 900 MHz from a 200 kHz reference, Kv = 20 MHz/V,
// Ip = 5 mA, a 10 kHz loop at 45°, 20 dB from R3C3, a 25 MHz hop to 1 kHz.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "memory_file_system.h"
#include "platform/svg_png.h"

namespace norvek::testing {

using Args = std::vector<std::string_view>;

inline const Args kHopInputs = {"--fv",  "900", "--fr", "200",   "--kv", "20",
                                "--ip",  "5",   "--bw", "10",    "--ph", "45",
                                "--att", "20",  "--fh", "25000", "--fe", "1"};

class AnalyzeRun : public ::testing::Test {
 protected:
  // analyze with the hop example's inputs, then `args`.
  int analyze(const Args& args) {
    Args all{"analyze"};
    all.insert(all.end(), kHopInputs.begin(), kHopInputs.end());
    all.insert(all.end(), args.begin(), args.end());
    return run(all);
  }
  int run(const Args& args) {
    out_.str("");
    err_.str("");
    DisplayOptions display;
    const std::optional<int> status =
        runWithoutDisplay(args, fs_, out_, err_, display, renderSvgAsPng);
    EXPECT_TRUE(status.has_value()) << "no display is run";
    return status.value_or(-1);
  }
  // The JSON of analyze --json with the hop example and `args`.
  nlohmann::json analyzeJson(Args args) {
    args.push_back("--json");
    EXPECT_EQ(analyze(args), 0) << err();
    return nlohmann::json::parse(out());
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  MemoryFileSystem fs_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// The network of that name in the JSON's networks.
inline const nlohmann::json& network(const nlohmann::json& j, std::string_view name) {
  for (const auto& n : j.at("networks"))
    if (n.at("name") == name) return n;
  throw std::out_of_range("no network " + std::string(name));
}

// A line that analyze refuses as a usage error, for a table of them.
struct BadInput {
  const char* name;
  Args args;
  const char* message;  // a part of the refusal
  // A step of the file system that fails, for a path that cannot be written.
  std::optional<MemoryFileSystem::Fault> fault = std::nullopt;
  const char* directory = nullptr;  // made before the run
};

inline void PrintTo(const BadInput& bad, std::ostream* os) {
  *os << bad.name;
}

}  // namespace norvek::testing
