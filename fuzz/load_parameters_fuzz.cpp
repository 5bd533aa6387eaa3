// Loads the parameter file from arbitrary bytes through the in-memory file
// system, then saves and reloads what was loaded:
//   - the load gives the same record or the same error whatever the size of
//     the chunks the file is read in;
//   - every loaded value can be saved, and each value read back from the
//     saved text is the nearest value of its type to that text;
//   - doubles and N keep their text across a save and a load; a single may
//     move once, next to a power of ten where singles lie further apart than
//     seven digits (1E+28 reads back as the single nearest to it, which is
//     written 9.999999E+27), and a second cycle changes nothing at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "memory_file_system.h"
#include "params/parameter_file.h"

namespace {

using norvek::LoopParameters;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

struct Outcome {
  LoopParameters record{};
  std::optional<int> error;
  int point = 0;
};

Outcome load(const std::string& content, std::size_t chunk) {
  norvek::MemoryFileSystem fs;
  fs.setReadChunkSize(chunk);
  fs.addFile("norvek1.dat", content);
  Outcome outcome;
  try {
    norvek::loadParameters(outcome.record, fs);
  } catch (const norvek::RuntimeError& e) {
    outcome.error = e.number();
    outcome.point = e.location().point;
  }
  check(fs.openHandles() == 0);
  return outcome;
}

std::string save(const LoopParameters& p) {
  norvek::MemoryFileSystem fs;
  norvek::saveParameters(p, fs);  // every loaded value is finite: no error
  return *fs.contents("norvek1.dat");
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line.substr(0, line.size() - 2)) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c == 'D' ? 'E' : c;
    }
  }
  return fields;
}

// The saved text read back by the C library, independently of the loader.
void checkNearest(const LoopParameters& p, const std::string& line) {
  check(line.size() >= 2 && line.substr(line.size() - 2) == "\r\n");
  const std::vector<std::string> f = fieldsOf(line);
  check(f.size() == 10);
  check(p.fv == std::strtod(f[0].c_str(), nullptr));
  check(p.fr == std::strtod(f[1].c_str(), nullptr));
  check(p.Att == std::strtof(f[2].c_str(), nullptr));
  check(p.Ip == std::strtof(f[3].c_str(), nullptr));
  check(p.B == std::strtof(f[4].c_str(), nullptr));
  check(p.N == std::strtol(f[5].c_str(), nullptr, 10));
  check(p.Kv == std::strtof(f[6].c_str(), nullptr));
  check(p.ph == std::strtof(f[7].c_str(), nullptr));
  check(p.fe == std::strtof(f[8].c_str(), nullptr));
  check(p.fh == std::strtof(f[9].c_str(), nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const Outcome whole = load(content, 4096);
  const Outcome pieces = load(content, 1 + (size == 0 ? 0 : data[0] % 7));
  check(whole.error == pieces.error && whole.point == pieces.point);
  check(whole.record == pieces.record);
  if (whole.error) return 0;

  const std::string first = save(whole.record);
  const Outcome reloaded = load(first, 4096);
  check(!reloaded.error);
  checkNearest(reloaded.record, first);

  const std::string second = save(reloaded.record);
  const std::vector<std::string> a = fieldsOf(first);
  const std::vector<std::string> b = fieldsOf(second);
  for (int i : {0, 1, 5}) check(a[i] == b[i]);

  const Outcome again = load(second, 4096);
  check(!again.error);
  check(save(again.record) == second);
  return 0;
}
