// Writes the parts of the documentation that are made from the option
// tables, at build time:
//
//   norvek_doc_parts man TEMPLATE OUT   the manual page's scdoc source
//   norvek_doc_parts bash OUT           the bash completion script
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/program/doc/bash_completion.h"
#include "app/program/doc/manual_page.h"

namespace {

int usage() {
  std::cerr << "usage: norvek_doc_parts man TEMPLATE OUT | bash OUT\n";
  return 2;
}

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "norvek_doc_parts: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "bash" && argc == 3) return write(argv[2], norvek::bashCompletionScript()) ? 0 : 1;
  if (what != "man" || argc != 4) return usage();
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream pageTemplate;
  pageTemplate << in.rdbuf();
  if (!in) {
    std::cerr << "norvek_doc_parts: cannot read " << argv[2] << "\n";
    return 1;
  }
  return write(argv[3], norvek::manualPageSource(pageTemplate.str())) ? 0 : 1;
}
