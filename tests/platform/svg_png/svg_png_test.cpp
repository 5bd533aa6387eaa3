/*
 * Checks SVG to PNG rendering by decoding the result and comparing chosen pixels with the colours
 * the drawing must have there, so no reference images are kept. Some tests call renderSvgAsPng and
 * stay in memory; others call writeSvgAsPng with a RealFileSystem and a TempDir, then look at the
 * directory for what was written or left behind. Bad input is expected as SvgRenderError, a path
 * that cannot be written as DumpError. The last test looks at the process's own memory map to see
 * when the renderer's libraries come in.
 */
#include "platform/svg_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/loadable_module.h"
#include "platform/real_file_system.h"
#include "platform/snapshot_files.h"
#include "plot/bode_plot.h"
#include "plot/svg_writer.h"
#include "temp_dir.h"

namespace norvek {
namespace {

// A 100 × 50 drawing, white with a red rectangle from (10, 10) to (40, 30).
constexpr std::string_view kRedRect =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
    R"(<rect width="100" height="50" fill="#ffffff"/>)"
    R"(<rect x="10" y="10" width="30" height="20" fill="#ff0000"/></svg>)";

struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Picture {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<std::uint8_t> rgba;
  // Four bytes a pixel, rows without padding: in a picture 200 wide, (21, 21) starts at byte 4 ·
  // (21 · 200 + 21) = 16884. There is no bounds check and a failed decode leaves rgba empty, so
  // the tests assert the width before they read a pixel.
  Rgba at(int x, int y) const {
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Decoded with libpng's own reader.
Picture decode(const std::vector<std::uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  // On failure the size stays 0 × 0, which the callers' size assertions report.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return p;
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from it; libpng then
  // converts whatever the file holds to RGBA. 200 × 100 pixels take 80000 bytes.
  image.format = PNG_FORMAT_RGBA;
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return {};
  p.width = image.width;
  p.height = image.height;
  return p;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

TEST(SvgPng, TheViewBoxIsFittedToTheAskedSize) {
  const Picture p = decode(renderSvgAsPng(kRedRect, 200, 100));
  ASSERT_EQ(p.width, 200u);
  ASSERT_EQ(p.height, 100u);
  // Twice the drawing's size: the rectangle covers x 20..80, y 20..60.
  struct Case {
    int x, y;
    Rgba colour;
  };
  // The first entry names Case to give the list its element type; the bare braces after it convert
  // to that. The points lie just inside and just outside the rectangle, so a drawing left at its
  // own size fails: (50, 40) would be white.
  for (const Case c : {Case{21, 21, kRed},
                       {79, 59, kRed},
                       {50, 40, kRed},
                       {19, 40, kWhite},
                       {81, 40, kWhite},
                       {50, 61, kWhite},
                       {0, 0, kWhite},
                       {199, 99, kWhite}}) {
    EXPECT_EQ(p.at(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

TEST(SvgPng, WritesTheFile) {
  TempDir dir;
  RealFileSystem files;
  const std::string path = dir.file("rect.png");
  writeSvgAsPng(files, kRedRect, path, 100, 50);
  const Picture p = decode(readFile(path));
  ASSERT_EQ(p.width, 100u);
  EXPECT_EQ(p.at(25, 20), kRed);
  // Only the file itself: the temporary one is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SvgPng, ABodePlotRendersWithItsText) {
  BodePlotData d;
  d.title = "Loop";
  d.frequency = {100, 1e3, 1e4, 1e5};
  d.openLoopDb = {40, 10, -20, -60};
  d.openLoopPhase = {-170, -140, -190, -250};
  d.crossover = 3000;
  d.phaseMargin = 40;
  const Picture p = decode(renderSvgAsPng(writeSvg(makeBodePlot(d)), 800, 640));
  ASSERT_EQ(p.width, 800u);
  ASSERT_EQ(p.height, 640u);
  // The title's glyphs darken the band above the first panel.
  int dark = 0;
  // The band is 200 × 26 = 5200 pixels around the middle of the width. Asking for just over 20
  // dark ones tests that text was drawn, without depending on the font.
  for (int y = 8; y < 34; ++y) {
    for (int x = 300; x < 500; ++x) dark += p.at(x, y).r < 128;
  }
  EXPECT_GT(dark, 20);
}

TEST(SvgPng, FailuresLeaveTheFileAsItWas) {
  TempDir dir;
  RealFileSystem files;
  const std::string path = dir.file("plot.png");
  std::ofstream(path) << "old";
  struct Case {
    std::string svg;
    int width, height;
    std::string says;
  };
  // Four texts that are no SVG (cut off, empty, not XML, another root element), then a side of 0
  // and a side one above kMaxPngSide. They share one file, so a case that touched it shows in the
  // content check.
  for (const Case& c :
       {Case{"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", 100, 50, "the SVG cannot be read"},
        {"", 100, 50, "the SVG cannot be read"},
        {"not xml at all", 100, 50, "the SVG cannot be read"},
        {"<html/>", 100, 50, "the SVG cannot be read"},
        {std::string(kRedRect), 0, 50, "the PNG size 0x50"},
        {std::string(kRedRect), 100, kMaxPngSide + 1, "is not within"}}) {
    try {
      writeSvgAsPng(files, c.svg, path, c.width, c.height);
      // Does not leave the test, so the file's content is still checked below.
      ADD_FAILURE() << c.svg << " was rendered";
    } catch (const SvgRenderError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_NE(message.back(), '\n');
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SvgPng, AnUnwritablePathIsAnErrorNamingIt) {
  TempDir dir;
  RealFileSystem files;
  // A directory that does not exist, a path that is itself a directory, and a place where no file
  // can be created.
  for (const std::string& path :
       {dir.file("missing/plot.png"), dir.path().string(), std::string("/proc/plot.png")}) {
    try {
      writeSvgAsPng(files, kRedRect, path, 100, 50);
      ADD_FAILURE() << path << " was written";
    } catch (const DumpError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot write the plot \"" + path + "\""),
                std::string::npos)
          << e.what();
    }
  }
  // Neither a temporary file nor the directory "missing" may have been created on the way.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Linux lists the path of each mapped file in /proc/self/maps, so part of a library's name is
// enough to find it.
bool mapped(std::string_view library) {
  std::ifstream maps("/proc/self/maps");
  const std::string all{std::istreambuf_iterator<char>(maps), {}};
  return all.find(library) != std::string::npos;
}

// librsvg, cairo and the X libraries come in with the first PNG and not
// before: a run that writes no PNG never loads them. Checked in a fresh
// process, whatever the tests before it have loaded.
void loadsOnlyForAPicture() {
  for (const char* library : {"librsvg", "libcairo", "libX11", NORVEK_SVG_PNG_MODULE}) {
    if (mapped(library)) {
      std::fprintf(stderr, "%s is loaded before any PNG\n", library);
      std::exit(1);
    }
  }
  renderSvgAsPng(kRedRect, 10, 5);
  // Exit code 2 tells a renderer that was not loaded from one loaded too early, which exits with
  // 1.
  std::exit(mapped("librsvg") && mapped(NORVEK_SVG_PNG_MODULE) ? 0 : 2);
}

TEST(SvgPng, LoadsTheRendererOnlyWhenAPictureIsAsked) {
  // The threadsafe style starts the test program anew for the child. A plain fork would inherit
  // the libraries already mapped here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(loadsOnlyForAPicture(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace norvek
