/*
 * Tests finding, opening and querying a shared library at run time. The good path opens the
 * renderer module from the search directories and looks up its entry point; the failing paths
 * check that a ModuleError names the module or symbol concerned and, for a failed load, carries
 * the loader's own words.
 */
#include "platform/loadable_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/svg_png_module.h"
#include "temp_dir.h"

namespace norvek {
namespace {

TEST(LoadableModule, LooksBesideTheExecutableThenInTheInstallDirectory) {
  const auto directories = LoadableModule::searchDirectories();
  ASSERT_EQ(directories.size(), 3u);
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(directories[0], beside.string());
  // An executable in /opt/x/bin gives /opt/x/lib/norvek.
  EXPECT_EQ(directories[1], (beside.parent_path() / "lib" / "norvek").string());
  EXPECT_EQ(std::filesystem::path(directories[2]).filename(), "norvek");

  // The build puts the renderer beside this test.
  const LoadableModule module = LoadableModule::open(NORVEK_SVG_PNG_MODULE);
  EXPECT_EQ(module.path(), directories[0] + "/" + NORVEK_SVG_PNG_MODULE);
  EXPECT_NE(module.symbol<NorvekSvgToPng>(kSvgToPngSymbol), nullptr);
}

TEST(LoadableModule, ErrorsNameTheModuleAndWhatTheLoaderSaid) {
  TempDir dir;
  // Longer than an ELF header, so the loader gets as far as rejecting the content and does not
  // stop at a file that is too short.
  std::ofstream(dir.file("libbroken.so")) << std::string(256, 'x');  // not an ELF file
  struct Case {
    std::string file;
    std::string says;
  };
  for (const Case& c :
       {Case{"libnorvek_absent.so", "No such file"}, Case{"libbroken.so", "invalid ELF header"}}) {
    try {
      // Searches the temporary directory, where libbroken.so lies and the absent module does not.
      LoadableModule::open(c.file, {dir.path().string()});
      ADD_FAILURE() << c.file << " was opened";
    } catch (const ModuleError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("cannot load the module " + c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(LoadableModule, AMissingSymbolIsAnErrorNamingIt) {
  const LoadableModule module = LoadableModule::open(NORVEK_SVG_PNG_MODULE);
  try {
    // The module itself opens, so the error can come only from the lookup.
    module.symbol<void (*)()>("norvek_no_such_function");
    ADD_FAILURE() << "the symbol was found";
  } catch (const ModuleError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("norvek_no_such_function"), std::string::npos) << message;
    EXPECT_NE(message.find(module.path()), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace norvek
