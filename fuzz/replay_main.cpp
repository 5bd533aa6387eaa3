// Replays inputs through a fuzz target without libFuzzer, under any
// compiler, so that every test run (the sanitized one included) goes
// through the seed corpora: each argument is a file, or a folder whose
// files are each one input, in the order of their names. An input is
// handed over in a buffer of exactly its size, so that a read past its end
// is caught where a sanitizer runs. No input at all is a failure: a corpus
// that is not found must not pass.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& path) {
  if (!std::filesystem::is_directory(path)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::ranges::copy(inputsIn(argv[i]), std::back_inserter(inputs));
  }
  if (inputs.empty()) {
    std::cerr << "no inputs to replay\n";
    return 1;
  }
  for (const std::filesystem::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
      std::cerr << input.string() << ": cannot be read\n";
      return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto buffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::ranges::copy(bytes, buffer.get());
    LLVMFuzzerTestOneInput(buffer.get(), bytes.size());
  }
  std::cout << "replayed " << inputs.size() << " inputs\n";
  return 0;
}
