#include "app/calc_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace norvek {
namespace {

namespace fs = std::filesystem;

class CalcCommand : public ::testing::Test {
 protected:
  std::string file() const { return dir_.file("norvek1.dat"); }

  int run(std::initializer_list<std::string_view> extra) {
    std::vector<std::string> storage{"--file", file()};
    storage.insert(storage.end(), extra.begin(), extra.end());
    std::vector<std::string_view> args(storage.begin(), storage.end());
    out_.str("");
    err_.str("");
    return runCalcCommand(args, out_, err_);
  }

  std::string fileContent() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempDir dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CalcCommand, DefaultsGiveTheWorkedExample) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out_.str(),
            "C1     28.90n\n"
            "C2    495.33n\n"
            "R2     2.41k\n"
            "R3    43.84k\n"
            "C3    2.89n\n"
            "z   z  =   0.775 \n"
            "fc  fc =     332 Hz\n"
            "fn  fn =     206 Hz\n"
            "Ts  -> Ts =   5.044 ms\n");
  EXPECT_FALSE(fs::exists(file())) << "nothing is written without --save";
}

TEST_F(CalcCommand, JsonReportsParametersDesignResultsAndTheLoadError) {
  EXPECT_EQ(run({"--json"}), 0);
  const std::string json = out_.str();
  for (const char* part :
       {"\"fv\": 500,", "\"fr\": 12.5,", "\"N\": 40000,", "\"Kv\": 11.8,",
        "\"loaded\": {\n    \"number\": 53,\n    \"message\": \"File not found\"\n  }",
        "\"phi\": 0.78539824,", "\"C1\": 2.890028e-08,", "\"Ts\": 0.0050441674,",
        "\"decayRate\": 1003.8479", "\"guardPassed\": true,", "\"   28.90n\",",
        "\"-> Ts =   5.044 ms\"", "\"error\": null"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\nin\n" << json;
  }
}

TEST_F(CalcCommand, OptionsAreAppliedInOrderAndCoupleTheGrid) {
  EXPECT_EQ(run({"--fv", "145.1", "--json"}), 0);
  EXPECT_NE(out_.str().find("\"fv\": 145.0875,"), std::string::npos);
  EXPECT_NE(out_.str().find("\"N\": 11607,"), std::string::npos);

  EXPECT_EQ(run({"--n", "40001", "--fr=25", "--json"}), 0);
  // N first moves fv to 500.0125; then fr = 25 gives N = floor(500.0125 / 25 × 1000).
  EXPECT_NE(out_.str().find("\"N\": 20000,"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\"fv\": 500,"), std::string::npos);
}

TEST_F(CalcCommand, GuardFailureIsNoErrorButShowsNoResults) {
  EXPECT_EQ(run({"--ph", "70"}), 0);
  EXPECT_EQ(out_.str(), "Overdamped, z > 0.99\n");
  EXPECT_EQ(run({"--ph", "70", "--json"}), 0);
  EXPECT_NE(out_.str().find("\"guardPassed\": false"), std::string::npos);
  EXPECT_NE(out_.str().find("\"results\": []"), std::string::npos);
}

TEST_F(CalcCommand, RunTimeErrorsExitWithOneAndNameTheStep) {
  EXPECT_EQ(run({"--bw", "0", "--json"}), 1);
  EXPECT_NE(out_.str().find("\"number\": 11,\n    \"message\": \"Division by zero\",\n"
                            "    \"operation\": \"synthesizeFilter\",\n    \"step\": 4"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(err_.str().find("Division by zero"), std::string::npos);

  EXPECT_EQ(run({"--fr", "0"}), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("Division by zero (error 11) in ratioFromFrequencies"),
            std::string::npos)
      << err_.str();
}

TEST_F(CalcCommand, RejectedTextsAndUnknownOptionsAreUsageErrors) {
  struct Row {
    std::initializer_list<std::string_view> args;
    const char* message;
  };
  const Row rows[] = {
      {{"--fv", "1,5"}, "--fv 1,5: Redo from start"},
      {{"--kv", "1e39"}, "--kv 1e39: Overflow"},
      {{"--n", "1.5%"}, "--n 1.5%: Type mismatch"},
      {{"--colour", "3"}, "unknown option --colour"},
      {{"--ph"}, "--ph needs a value"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(run(row.args), 2) << row.message;
    EXPECT_NE(err_.str().find(row.message), std::string::npos) << err_.str();
  }
  // 1e39 fits a double, so the entry takes it; the division ratio then overflows.
  EXPECT_EQ(run({"--fv", "1e39"}), 1);
  EXPECT_NE(err_.str().find("Overflow (error 6) in ratioFromFrequencies"), std::string::npos)
      << err_.str();
}

TEST_F(CalcCommand, HelpPrintsTheUsage) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(out_.str().rfind("usage: norvek calc", 0), 0u) << out_.str();
}

TEST_F(CalcCommand, SaveWritesTheFileWhateverTheOutcome) {
  EXPECT_EQ(run({"--save"}), 0);
  EXPECT_EQ(fileContent(), "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");

  EXPECT_EQ(run({"--bw", "0", "--save"}), 1);
  EXPECT_EQ(fileContent(), "500,12.5,20,3,0,40000,11.8,45,1,100\r\n");

  // The saved B = 0 is loaded back and fails the synthesis again.
  EXPECT_EQ(run({"--json"}), 1);
  EXPECT_NE(out_.str().find("\"loaded\": true"), std::string::npos);
  EXPECT_NE(out_.str().find("\"B\": 0,"), std::string::npos);
}

// The largest double is saved so that the next run loads it (its N
// overflows, which is reported, and the file is saved all the same).
TEST_F(CalcCommand, TheLargestValueIsSavedSoThatItLoadsBack) {
  EXPECT_EQ(run({"--fv", "1.7976931348623157E308", "--save"}), 1);
  EXPECT_EQ(fileContent(), "1.79769313486231D+308,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  EXPECT_EQ(run({"--json"}), 0);
  EXPECT_NE(out_.str().find("\"loaded\": true"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\"fv\": 1.79769313486231e+308,"), std::string::npos) << out_.str();
}

TEST_F(CalcCommand, SaveKeepsAFileThatCouldNotBeLoadedAside) {
  std::ofstream(file(), std::ios::binary) << "1,2,3,4,5,6,7,8,9\r\n";
  EXPECT_EQ(run({"--save"}), 0);
  EXPECT_EQ(fileContent(), "500,12.5,20,3,1,40000,11.8,45,1,100\r\n");
  std::ifstream bad(file() + ".bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), "1,2,3,4,5,6,7,8,9\r\n");
}

TEST_F(CalcCommand, FailedSaveIsARunTimeError) {
  fs::create_directory(file());  // a directory where the file should be
  EXPECT_EQ(run({"--save", "--json"}), 1);
  EXPECT_NE(out_.str().find("\"operation\": \"saveParameters\""), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\"number\": 75"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace norvek
