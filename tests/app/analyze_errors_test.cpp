/*
 * Runs analyze on command lines it must refuse and checks the refusal from the outside: the exit
 * status, the text on the error stream, standard output and the paths in the in-memory file
 * system. A table of BadInput rows drives one parameterized test body, and a row may also set up a
 * file system fault or a directory before the run. The set-up has to come before the snapshot of
 * the paths, and the snapshot before the run, as the last check compares the two. A separate test
 * covers --json, where standard output is not empty but carries the error as an object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "analyze_run.h"

namespace norvek {
namespace {

using testing::AnalyzeRun;
using testing::BadInput;
using ::testing::HasSubstr;

// AnalyzeRun already brings the GoogleTest fixture base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second ::testing::Test base.
class AnalyzeBadInput : public AnalyzeRun, public ::testing::WithParamInterface<BadInput> {};

// Each is refused with its reason and exit status 2, and nothing is
// written: not the plots, not a temporary file beside them.
TEST_P(AnalyzeBadInput, ExitsWithTwoAndWritesNothing) {
  const BadInput& bad = GetParam();
  if (bad.fault) fs_.failOn(*bad.fault);
  // The directory bears a plot's name: "plots.svg" passes the check of the extension, so the row
  // reaches the refusal for a directory.
  if (bad.directory) fs_.addDirectory(bad.directory);
  // Taken after the directory is added, so that the row's own set-up does not count as something
  // the command wrote.
  const auto before = fs_.paths();
  EXPECT_EQ(analyze(bad.args), kExitUsage);
  // Matched as a substring, so a row may give only part of the message: the missing directory's
  // text stops at "No such file", before the closing parenthesis.
  EXPECT_THAT(err(), HasSubstr(bad.message));
  EXPECT_THAT(err(), HasSubstr("Run \"norvek analyze --help\" for the usage."));
  // Holds because no row passes --json, which would put the error on standard output too.
  EXPECT_EQ(out(), "");
  EXPECT_EQ(fs_.paths(), before);
}

// The fault names only the --step path, while its row also asks for b.svg. The unchanged paths
// thus show that one bad plot keeps the other from being written as well.
constexpr MemoryFileSystem::Fault kNoDirectory{FileOperation::Create, ENOENT, 0, "gone/s.svg"};
// EACCES is what the row's "Permission denied" comes from; a different errno here would need a
// different message there.
constexpr MemoryFileSystem::Fault kReadOnly{FileOperation::Create, EACCES, 0, "ro/b.png"};

INSTANTIATE_TEST_SUITE_P(
    Analyze, AnalyzeBadInput,
    ::testing::Values(
        BadInput{"negative_part",
                 {"--network", "given", "--c1", "-4.7n", "--c2", "68n", "--r2", "1k", "--c3",
                  "470p", "--r3", "1k"},
                 "--c1 -4.7n: not a positive value"},
        BadInput{"zero_part",
                 {"--network", "given", "--c1", "4.7n", "--c2", "68n", "--r2", "0", "--c3", "470p",
                  "--r3", "1k"},
                 "--r2 0: not a positive value"},
        BadInput{"part_not_a_number",
                 {"--network", "given", "--c1", "4.7x", "--c2", "68n", "--r2", "1k", "--c3", "470p",
                  "--r3", "1k"},
                 "--c1 4.7x: not a positive value"},
        BadInput{"capacitor_given_ohms",
                 {"--network", "given", "--c1", "4.7n", "--c2", "68n", "--r2", "1k", "--c3",
                  "15k\u03a9", "--r3", "1k"},
                 "--c3 15k\u03a9: a resistance; this option takes a capacitance, in F"},
        BadInput{"resistor_given_farads",
                 {"--network", "given", "--c1", "4.7n", "--c2", "68n", "--r2", "4.7nF", "--c3",
                  "470p", "--r3", "1k"},
                 "--r2 4.7nF: a capacitance; this option takes a resistance, in ohms"},
        BadInput{"capacitor_minimum_given_ohms",
                 {"--network", "gamma", "--c3-min", "2R2"},
                 "--c3-min 2R2: a resistance; this option takes a capacitance"},
        BadInput{"ratio_given_a_unit",
                 {"--network", "gamma", "--t31", "0.6F"},
                 "--t31 0.6F: a plain number is asked for, without a unit"},
        BadInput{"ambiguous_prefix_case",
                 {"--network", "given", "--c1", "4.7N", "--c2", "68n", "--r2", "1k", "--c3", "470p",
                  "--r3", "1k"},
                 "--c1 4.7N: not a positive value"},
        BadInput{"missing_parts",
                 {"--network", "given", "--c1", "4.7n", "--c2", "68n", "--r2", "1k"},
                 "--network given needs all five parts; missing --c3, --r3"},
        BadInput{"parts_without_the_given_network",
                 {"--c1", "4.7n"},
                 "--c1 is a part of the given network: add --network given"},
        BadInput{
            "gamma_option_without_gamma", {"--t31", "0.5"}, "--t31 applies to the gamma network"},
        // A refused text waits until its option is judged: in the command's
        // order, whatever the line's, and after whether it applies at all.
        BadInput{"refused_gamma_option_without_gamma",
                 {"--t31", "x"},
                 "--t31 applies to the gamma network"},
        BadInput{"refusals_in_the_commands_order",
                 {"--fit", "closest", "--round", "E13/E24"},
                 "--round E13/E24: not CAPACITORS/RESISTORS"},
        BadInput{"gamma_option_not_positive",
                 {"--network", "gamma", "--gamma", "0"},
                 "--gamma 0: not a positive number"},
        BadInput{"unknown_network",
                 {"--network", "classic,optimal"},
                 "--network optimal: not one of classic, exact, gamma, given"},
        BadInput{
            "unknown_series", {"--round", "E13/E24"}, "--round E13/E24: not CAPACITORS/RESISTORS"},
        BadInput{"one_series", {"--round", "E12"}, "--round E12: not CAPACITORS/RESISTORS"},
        BadInput{"unknown_fit", {"--fit", "closest"}, "--fit closest: not nearest or best"},
        BadInput{"plot_without_extension",
                 {"--bode", "bode"},
                 "--bode bode: the file name must end in .svg or .png"},
        BadInput{"plot_of_another_kind", {"--step", "step.pdf"}, "must end in .svg or .png"},
        BadInput{"both_plots_to_one_file",
                 {"--bode", "p.svg", "--step", "p.svg"},
                 "--bode and --step name the same file p.svg"},
        BadInput{"plot_onto_the_parameter_file",
                 {"--file", "p.svg", "--bode", "p.svg"},
                 "--bode p.svg: that is the parameter file"},
        BadInput{"plots_spelled_apart",
                 {"--bode", "./b.svg", "--step", "b.svg"},
                 "--bode ./b.svg and --step b.svg name the same file"},
        BadInput{"spice_onto_the_parameter_file_spelled_apart",
                 {"--file", "./norvek1.dat", "--spice", "norvek1.dat"},
                 "--file ./norvek1.dat and --spice norvek1.dat name the same file"},
        BadInput{"spice_without_a_name", {"--spice", ""}, "--spice: an empty name names no file"},
        BadInput{"plot_directory_missing",
                 {"--bode", "b.svg", "--step", "gone/s.svg"},
                 "--step gone/s.svg: cannot be written (Path/File access error: No such file",
                 kNoDirectory},
        BadInput{"plot_directory_read_only",
                 {"--bode", "ro/b.png"},
                 "--bode ro/b.png: cannot be written (Path/File access error: Permission denied)",
                 kReadOnly},
        BadInput{"plot_onto_a_directory",
                 {"--bode", "plots.svg"},
                 "--bode plots.svg: cannot be written (Path/File access error: Is a directory)",
                 std::nullopt,
                 "plots.svg"},
        BadInput{"option_of_calc_only", {"--save"}, "unknown option --save"},
        BadInput{"unknown_option", {"--margin", "45"}, "unknown option --margin"},
        BadInput{"refused_value_text", {"--fv", "1,5"}, "--fv 1,5: Redo from start"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// With --json the usage error is also a JSON object on standard output.
TEST_F(AnalyzeRun, WithJsonAUsageErrorIsAlsoAJsonObject) {
  EXPECT_EQ(analyze({"--round", "E7/E24", "--json"}), kExitUsage);
  // Parsing throws on malformed text or on anything after the object, so this also checks that
  // standard output holds nothing but the JSON.
  const auto j = nlohmann::json::parse(out());
  // at() throws when the path is absent, so a missing key fails the test, and the value must be a
  // JSON boolean: the number 1 would not compare equal to true.
  EXPECT_EQ(j.at("/error/usage"_json_pointer), true);
  EXPECT_THAT(j.at("/error/message"_json_pointer).get<std::string>(), HasSubstr("--round E7/E24"));
}

}  // namespace
}  // namespace norvek
