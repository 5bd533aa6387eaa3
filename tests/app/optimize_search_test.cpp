// norvek optimize on the README's jitter example over B and ph with a limit
// on the lock time, against a dense sweep of the same inputs. The lock time
// jumps where its lobes do, so the feasible set is a few thin valleys that
// a coarse grid steps over, and the optimum sits where a valley's edge
// meets the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyze_run.h"

namespace norvek {
namespace {

using nlohmann::json;
using testing::Args;

const Args kExample = {"--fv",       "900",
                       "--fr",       "200",
                       "--kv",       "20",
                       "--ip",       "5",
                       "--bw",       "10",
                       "--ph",       "45",
                       "--att",      "20",
                       "--fh",       "25000",
                       "--fe",       "1",
                       "--fom",      "-225",
                       "--flicker",  "-115",
                       "--vco",      "10k:-90,100k:-115,1M:-137,10M:-155",
                       "--ref",      "100:-130,1k:-150,10k:-160",
                       "--ref-freq", "10",
                       "--leakage",  "1n"};

struct Point {
  double jitter, lock;
};

class OptimumOfTheExample : public testing::AnalyzeRun {
 protected:
  int withExample(Args args) {
    Args all{args.front()};
    all.insert(all.end(), kExample.begin(), kExample.end());
    all.insert(all.end(), args.begin() + 1, args.end());
    return run(all);
  }
  // Jitter and lock time over a sweep of B and ph, fine in ph, where every
  // point with a lock time below 370 µs lies (a sweep of the whole ranges
  // finds none outside it): the optimum lies on a valley's edge in ph.
  std::vector<Point> denseSweep() {
    EXPECT_EQ(withExample({"sweep", "--vary", "bw=20:30:101", "--vary", "ph=41.5:47.5:301",
                           "--figures", "jitter,lock"}),
              0);
    std::vector<Point> points;
    const std::string text = out();
    std::size_t start = text.find('\n') + 1;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string row = text.substr(start, end - start);
      const std::size_t lock = row.rfind(','), jitter = row.rfind(',', lock - 1);
      if (lock - jitter > 1 && end - start > lock + 1)
        points.push_back({std::stod(row.substr(jitter + 1)), std::stod(row.substr(lock + 1))});
    }
    return points;
  }
  json optimize(const std::string& require) {
    withExample({"optimize", "--vary", "bw=1:30", "--vary", "ph=35:70", "--minimize", "jitter",
                 "--require", require, "--json"});
    return json::parse(out());
  }
};

TEST_F(OptimumOfTheExample, MatchesADenseSweepAtEveryLimitOnTheLockTime) {
  const std::vector<Point> sweep = denseSweep();
  ASSERT_GT(sweep.size(), 25000u);
  double leastLock = std::numeric_limits<double>::infinity();
  for (const Point& p : sweep) leastLock = std::min(leastLock, p.lock);

  const struct {
    std::string require;
    double limit;
  } kLimits[] = {{"lock<=340u", 340e-6}, {"lock<=345u", 345e-6},     {"lock<=350u", 350e-6},
                 {"lock<=360u", 360e-6}, {"lock<=367.5u", 367.5e-6}, {"lock<=368u", 368e-6},
                 {"lock<=370u", 370e-6}};
  for (const auto& [require, limit] : kLimits) {
    SCOPED_TRACE(require);
    double best = std::numeric_limits<double>::infinity();
    for (const Point& p : sweep)
      if (p.lock <= limit) best = std::min(best, p.jitter);
    const json j = optimize(require);
    ASSERT_LT(best, 1) << "the sweep has feasible points";
    EXPECT_TRUE(j.at("feasible").get<bool>());
    if (!j.at("feasible").get<bool>()) continue;
    EXPECT_LE(j.at("/objective/value"_json_pointer).get<double>(), best * (1 + 1e-4));
    // The limit stops it, and the optimum is on it.
    const double lock = j.at("/optimum/networks/0/analysis/lock/time"_json_pointer).get<double>();
    EXPECT_LE(lock, limit);
    EXPECT_GE(lock, limit * (1 - 1e-4));
    EXPECT_EQ(j.at("active"), json::array({require}));
  }

  // Below the least lock time anywhere, the best reached is at least the
  // sweep's least, not the coarse grid's.
  const json none = optimize("lock<=300u");
  EXPECT_FALSE(none.at("feasible").get<bool>());
  EXPECT_LE(none.at("/requirements/0/best"_json_pointer).get<double>(), leastLock);
}

TEST_F(OptimumOfTheExample, RoundedSearchesTheRoundedNetworksFigures) {
  // Rounded parts change in steps with B and ph, and so does the jitter: a
  // sweep of the rounded network finds a better one than a simplex, which
  // stalls in the first cell, finds.
  const Args limits{"--round", "E12/E24", "--require", "PM>=40", "--require", "spur<=-100"};
  Args sweep{"sweep",       "--vary",    "bw=1:30:59",    "--vary",
             "ph=35:70:71", "--figures", "jitter,PM,spur"};
  sweep.insert(sweep.end(), limits.begin(), limits.begin() + 2);
  ASSERT_EQ(withExample(sweep), 0) << err();
  double best = std::numeric_limits<double>::infinity();
  const std::string text = out();
  std::size_t start = text.find('\n') + 1;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    // The rounded network's three figures end the row.
    std::string row = text.substr(start, end - start);
    double figures[3];
    bool all = true;
    for (int k = 2; k >= 0; --k) {
      const std::size_t comma = row.rfind(',');
      all = all && comma + 1 < row.size();
      if (all) figures[k] = std::stod(row.substr(comma + 1));
      row.resize(comma);
    }
    if (all && figures[1] >= 40 && figures[2] <= -100) best = std::min(best, figures[0]);
  }
  ASSERT_LT(best, 1);

  Args optimize{"optimize", "--vary",     "bw=1:30", "--vary",
                "ph=35:70", "--minimize", "jitter",  "--json"};
  optimize.insert(optimize.end(), limits.begin(), limits.end());
  withExample(optimize);
  const json j = json::parse(out());
  ASSERT_TRUE(j.at("feasible").get<bool>());
  EXPECT_LE(j.at("/objective/value"_json_pointer).get<double>(), best);
  EXPECT_EQ(j.at("/optimum/networks/1/name"_json_pointer), "classic E12/E24 best");
  EXPECT_GE(j.at("/optimum/networks/1/analysis/phaseMargin"_json_pointer).get<double>(), 40);
}

}  // namespace
}  // namespace norvek
