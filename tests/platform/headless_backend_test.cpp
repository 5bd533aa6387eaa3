/*
 * Drives the backend from key scripts and compares what it dumps with the encoders called directly
 * on the same pages. A script mixes keys with {Snap} steps; a snap is carried out on the way to
 * the next key and captures the page last passed to show, so the order of show and key calls
 * decides what each dump holds. The final dumps are written separately, by writeFinalDumps.
 */
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "console/grid_readback.h"
#include "platform/png_writer.h"
#include "platform/real_file_system.h"
#include "temp_dir.h"

namespace norvek {
namespace {

// Binary mode keeps PNG data and line ends unchanged. A file that cannot be opened reads as empty.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Three pages that read back differently: a stray pixel, a filled cell row,
// a blank page.
std::unique_ptr<Page> pageNumbered(int n) {
  auto page = std::make_unique<Page>();
  if (n == 1) page->at(3, 5) = 9;
  if (n == 2) {
    for (int x = 0; x < kPageWidth; ++x) page->at(x, 20) = 4;
  }
  return page;
}

// Entry 0 changes with n, its blue being 10, 20 or 30, so a PNG written with another page's
// palette does not match.
Palette paletteNumbered(int n) {
  Palette palette{};
  palette[0] = {0, 0, static_cast<std::uint8_t>(10 * n)};
  palette[4] = {40, 0, 0};
  palette[9] = {0, 63, 0};
  return palette;
}

TEST(HeadlessBackend, DeliversTheScriptsKeysInOrderThenEnds) {
  std::ostringstream out;
  RealFileSystem files;
  HeadlessBackend backend(parseKeyScript("5{F7}{Ctrl+Break}x"), {}, files, out);
  EXPECT_EQ(backend.pollKey(), "5");
  EXPECT_EQ(backend.waitKey(), std::string({'\0', 65}));
  EXPECT_EQ(backend.pollKey(), kBreakKey);
  EXPECT_FALSE(backend.scriptUsedUp());
  EXPECT_EQ(backend.waitKey(), "x");
  EXPECT_TRUE(backend.scriptUsedUp());
  // Polling a used-up script keeps giving the empty string, while waiting throws, since no key can
  // come any more.
  EXPECT_EQ(backend.pollKey(), "");
  EXPECT_EQ(backend.pollKey(), "");
  EXPECT_THROW(backend.waitKey(), InputEnded);
  backend.bell();
  backend.bell();
  EXPECT_EQ(backend.bellCount(), 2);
  EXPECT_TRUE(out.str().empty());
}

TEST(HeadlessBackend, EachSnapWritesNumberedFilesOfThePageAsLastShown) {
  TempDir dir;
  const DumpTargets targets{dir.file("main.png"), dir.file("main.txt"), dir.file("main.cells")};
  std::ostringstream out;
  RealFileSystem files;
  HeadlessBackend backend(parseKeyScript("a{Snap}b{Snap}{Snap}"), targets, files, out);
  const std::array<std::unique_ptr<Page>, 3> page = {pageNumbered(1), pageNumbered(2),
                                                     pageNumbered(3)};

  backend.show(*page[0], paletteNumbered(1));
  EXPECT_EQ(backend.pollKey(), "a");
  backend.show(*page[1], paletteNumbered(2));
  EXPECT_EQ(backend.pollKey(), "b");  // snap 1: page 2
  EXPECT_EQ(backend.snapCount(), 1);
  backend.show(*page[2], paletteNumbered(3));
  // No key is left, but both remaining snaps are still taken before the wait throws.
  EXPECT_THROW(backend.waitKey(), InputEnded);  // snaps 2 and 3: page 3
  EXPECT_EQ(backend.snapCount(), 3);
  // The name without a number belongs to the final dumps, which have not been written yet.
  EXPECT_FALSE(std::filesystem::exists(dir.file("main.png")));
  backend.show(*page[0], paletteNumbered(1));
  backend.writeFinalDumps();

  struct Expected {
    std::string suffix;
    int pageIndex;
  };
  // Page 0 was shown first but replaced before any snap, so it appears only in the final dumps,
  // after being shown again.
  for (const Expected& e : {Expected{"-1", 1}, {"-2", 2}, {"-3", 2}, {"", 0}}) {
    const Page& shown = *page[e.pageIndex];
    const Palette palette = paletteNumbered(e.pageIndex + 1);
    EXPECT_EQ(contents(dir.file("main" + e.suffix + ".png")), asText(encodePng(shown, palette)))
        << e.suffix;
    EXPECT_EQ(contents(dir.file("main" + e.suffix + ".txt")), textDump(readGrid(shown)))
        << e.suffix;
    EXPECT_EQ(contents(dir.file("main" + e.suffix + ".cells")), cellsDump(readGrid(shown)))
        << e.suffix;
  }
  // Guards against the comparisons above passing merely because different pages dump alike.
  EXPECT_NE(contents(dir.file("main-1.cells")), contents(dir.file("main.cells")));
  // Three snaps and the final dumps, each in three formats, make 12 files and nothing else.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 12);
  EXPECT_TRUE(out.str().empty());
}

TEST(HeadlessBackend, DumpsToStandardOutputFollowOneAnother) {
  std::ostringstream out;
  RealFileSystem files;
  HeadlessBackend backend(parseKeyScript("{Snap}k{Snap}"),
                          {"", std::string(kStandardOutput), std::string(kStandardOutput)}, files,
                          out);
  const auto first = pageNumbered(1);
  const auto second = pageNumbered(2);
  backend.show(*first, {});
  EXPECT_EQ(backend.pollKey(), "k");
  backend.show(*second, {});
  EXPECT_EQ(backend.pollKey(), "");
  backend.writeFinalDumps();

  const GridReading one = readGrid(*first);
  const GridReading two = readGrid(*second);
  // The second page comes twice, once from the last snap and once from the final dumps. The empty
  // PNG name adds nothing.
  EXPECT_EQ(out.str(), textDump(one) + cellsDump(one) + textDump(two) + cellsDump(two) +
                           textDump(two) + cellsDump(two));
}

TEST(HeadlessBackend, UnwritableSnapIsReportedAtTheSnap) {
  TempDir dir;
  std::ostringstream out;
  RealFileSystem files;
  HeadlessBackend backend(parseKeyScript("{Snap}"), {dir.file("missing/x.png"), "", ""}, files,
                          out);
  // The directory named missing is never created, so the file cannot be opened, and the error
  // comes out of the poll that reaches the snap.
  EXPECT_THROW(backend.pollKey(), DumpError);
}

}  // namespace
}  // namespace norvek
