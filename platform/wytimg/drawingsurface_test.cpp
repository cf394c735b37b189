/*
 * Draws scripts, writes the picture as a JPEG and reads the file back with libjpeg, so the tests
 * judge the pixels that reach the disk. Render makes that round trip on a surface of its own;
 * tests of failures read the error text right after the failing call, as it is fetched without
 * naming a surface. JPEG is lossy and glyphs depend on the fonts installed, so the tests allow a
 * tolerance for colours and count dark pixels instead of matching whole images.
 */
#include "wytimg/drawingsurface.h"

#include "wytimg/drawscript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace WytOssImg {
namespace {

using ::testing::HasSubstr;

struct Rgb {
  int red, green, blue;
};

// Rows run from the top with three bytes a pixel and no padding. A default picture has no pixels,
// and At does not check its coordinates.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  Rgb At(int x, int y) const {
    // In a picture 210 wide, pixel (200, 76) starts at byte (76 * 210 + 200) * 3 = 48480.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // Pixels inside [x0, x1) x [y0, y1) darker than `level` in every channel.
  int CountDarker(int x0, int y0, int x1, int y1, int level) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        // The comparison adds 0 or 1. One bright channel keeps a pixel out, so pure red does not
        // count as dark.
        count += c.red < level && c.green < level && c.blue < level;
      }
    }
    return count;
  }
};

// JPEG compression shifts colours a little.
MATCHER_P(NearColour, expected, "") {
  // For the dark gray 169 this accepts 146 to 192.
  return std::abs(arg.red - expected.red) < 24 && std::abs(arg.green - expected.green) < 24 &&
         std::abs(arg.blue - expected.blue) < 24;
}

// Gives an empty picture, with width 0, when the file cannot be opened.
Picture ReadJpeg(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  // The standard handler ends the process on a file that libjpeg cannot decode, so such a file
  // stops the run instead of failing one expectation.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // This has to stand between the two calls: reading the header sets a default colour space, and
  // starting the decompression fixes the choice along with the output size.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Picture picture{static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  while (info.output_scanline < info.output_height) {
    // Each read moves output_scanline on, so the row's address is worked out anew.
    JSAMPROW row = &picture.rgb[static_cast<std::size_t>(info.output_scanline) * picture.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return picture;
}

class DrawingSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the string must be writable and holds the real
    // directory name only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "wytimg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Draws `script` on a fresh surface and reads back the JPEG it writes.
  Picture Render(int width, int height, std::string_view script) {
    // A function that returns a value cannot use ASSERT, so a failed step is recorded and the rest
    // still runs; the picture may then be empty.
    DrawingSurface surface;
    const std::string path = (dir_ / "picture.jpg").string();
    EXPECT_TRUE(surface.Init(width, height)) << RasterImage::GetLastErrorMessage();
    EXPECT_TRUE(surface.Draw(script)) << RasterImage::GetLastErrorMessage();
    EXPECT_TRUE(surface.Write(path, true)) << RasterImage::GetLastErrorMessage();
    return ReadJpeg(path);
  }

  std::filesystem::path dir_;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kDarkGray{169, 169, 169};

TEST_F(DrawingSurfaceTest, DrawsPlaceholderTextImage) {
  // The shape of the scattered-text pictures: settings and shapes share lines,
  // texts hold any byte, the zigzag lines run forth and back.
  const std::string script =
      "fill 'darkgray' rectangle 0, 0 210, 80 font-family 'TimesNewRoman' font-size 45 fill 'gray' "
      "stroke 'gray'\r\n"
      "gravity northwest\r\n"
      "text 13, 4 'W'\r\ntext 58, 21 '''\r\ntext 103, 9 ' '\r\ntext 151, 17 ','\r\n"
      "translate 10, 26\r\nstroke 'lightgray'\r\nstroke-width 3\r\n"
      "polyline -5, 3 40, -10 85, 8 130, 0 175, 5 175, 5 130, 0 85, 8 40, -10 -5, 3 \r\n"
      "translate 0, 27\r\n"
      "polyline -2, -4 43, 9 88, -9 133, 2 178, 0 178, 0 133, 2 88, -9 43, 9 -2, -4 \r\n";
  const Picture picture = Render(210, 80, script);
  ASSERT_EQ(picture.width, 210);
  ASSERT_EQ(picture.height, 80);
  // The translations add up to (10, 53), so the lower line ends at x = 188 and dips to about y =
  // 62 plus half its width. This pixel shows the bare rectangle.
  EXPECT_THAT(picture.At(200, 76), NearColour(kDarkGray));
  // The text's gray is 128, under the level of 150, while the background at 169 and the light gray
  // lines at 211 are not counted.
  EXPECT_GT(picture.CountDarker(13, 4, 58, 60, 150), 50) << "the W at the top left";
}

TEST_F(DrawingSurfaceTest, FillsAndTranslates) {
  const Picture picture = Render(
      40, 40, "fill Red rectangle 0,0 10,10 translate 20, 20 fill '#00f' rectangle 0,0 10,10");
  // The blue rectangle covers 20 to 30 both ways, as translate moves only what follows it. The
  // last two points lie outside both rectangles.
  EXPECT_THAT(picture.At(4, 4), NearColour(kRed));
  EXPECT_THAT(picture.At(24, 24), NearColour(kBlue));
  EXPECT_THAT(picture.At(34, 34), NearColour(kWhite));
  EXPECT_THAT(picture.At(4, 24), NearColour(kWhite));
}

TEST_F(DrawingSurfaceTest, GravityPlacesTextAgainstItsCorner) {
  const Picture picture =
      Render(120, 80, "fill black font-size 40 gravity southeast text 4, 4 'M'");
  // Moved inwards by 4, 4, the text's box has its corner at (116, 76), where the counted area
  // ends. The opposite quarter must stay empty.
  EXPECT_GT(picture.CountDarker(60, 40, 116, 76, 100), 100);
  EXPECT_EQ(picture.CountDarker(0, 0, 60, 40, 100), 0);
}

TEST_F(DrawingSurfaceTest, StrokesPolyline) {
  const Picture picture =
      Render(40, 40, "fill none stroke blue stroke-width 4 polyline 0, 20 40, 20");
  // The line is centred on y = 20 and 4 wide, so it covers 18 to 22.
  EXPECT_THAT(picture.At(20, 20), NearColour(kBlue));
  EXPECT_THAT(picture.At(20, 5), NearColour(kWhite));
}

TEST(DrawScript, QuotedTextsMayHoldQuotesAndSpaces) {
  const DrawScript script =
      ParseDrawScript("text 1, 2 '''\r\ntext 1,2 'a b' text 1 2 \"it's\" text 1 2 ','");
  ASSERT_EQ(script.error, "");
  std::vector<std::string> texts;
  // std::get throws on any other kind of command, so this also shows that no piece of a text was
  // taken for a command.
  for (const DrawCommand& command : script.commands)
    texts.push_back(std::get<DrawText>(command).text);
  EXPECT_THAT(texts, ::testing::ElementsAre("'", "a b", "it's", ","));
}

TEST_F(DrawingSurfaceTest, BadScriptDrawsNothingAndSaysWhy) {
  struct Case {
    std::string script;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"bogus 1", "line 1: 'bogus': unknown drawing command"},
      {"fill red\r\nrectangle 1, 2", "line 2: 'rectangle': expects a number"},
      {"fill 'nocolour'", "unknown colour 'nocolour'"},
      {"fill #12345", "unknown colour"},
      {"text 1, 2", "'text': expects a text"},
      {"text 1, 2 'open", "line 1: unclosed quote"},
      {"stroke-width -1", "expects a number of 0 or more"},
      {"font-size 0", "expects a number above 0"},
      {"translate 1, nan", "expects a number"},
      {"polyline 1, 2", "expects two or more points"},
      {"polyline 1, 2 3", "expects a number"},
      {"gravity up", "expects a gravity"},
  };
  const std::string path = (dir_ / "bad.jpg").string();
  for (const Case& c : cases) {
    DrawingSurface surface;
    ASSERT_TRUE(surface.Init(20, 20));
    // Every script starts with a valid black rectangle. The pixel that is still white below proves
    // that commands before the error were not drawn either.
    EXPECT_FALSE(surface.Draw("fill black rectangle 0, 0 20, 20 " + c.script)) << c.script;
    EXPECT_THAT(RasterImage::GetLastErrorMessage(), HasSubstr(c.error)) << c.script;
    // All the cases share one path, so the file of the case before has to be overwritten.
    ASSERT_TRUE(surface.Write(path, true));
    EXPECT_THAT(ReadJpeg(path).At(10, 10), NearColour(kWhite)) << c.script;
  }
}

TEST_F(DrawingSurfaceTest, RefusesUnusableSurfaces) {
  DrawingSurface surface;
  EXPECT_FALSE(surface.Draw("fill red"));
  EXPECT_THAT(RasterImage::GetLastErrorMessage(), HasSubstr("not initialised"));
  EXPECT_FALSE(surface.Write((dir_ / "none.jpg").string(), true));
  EXPECT_THAT(RasterImage::GetLastErrorMessage(), HasSubstr("no picture"));
  // A refused Write must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none.jpg"));
  EXPECT_FALSE(surface.Init(0, 10));
  EXPECT_THAT(RasterImage::GetLastErrorMessage(), HasSubstr("invalid picture size 0 x 10"));
}

TEST_F(DrawingSurfaceTest, OverwritesOnlyWhenAsked) {
  DrawingSurface surface;
  ASSERT_TRUE(surface.Init(8, 8));
  const std::string path = (dir_ / "picture.jpg").string();
  EXPECT_TRUE(surface.Write(path, false)) << RasterImage::GetLastErrorMessage();
  EXPECT_FALSE(surface.Write(path, false));
  // The message has to name the file that was in the way.
  EXPECT_THAT(RasterImage::GetLastErrorMessage(), HasSubstr(path));
  EXPECT_TRUE(surface.Write(path, true)) << RasterImage::GetLastErrorMessage();
  EXPECT_EQ(ReadJpeg(path).width, 8);
}

TEST_F(DrawingSurfaceTest, NeverWritesThroughSymbolicLink) {
  const auto target = dir_ / "target.txt";
  // The temporary stream closes at the end of the statement, so the four bytes are on disk before
  // the link is made.
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, dir_ / "link.jpg");
  DrawingSurface surface;
  ASSERT_TRUE(surface.Init(8, 8));
  // Permission to overwrite does not extend to links: the call must fail and the target keep its 4
  // bytes.
  EXPECT_FALSE(surface.Write((dir_ / "link.jpg").string(), true));
  EXPECT_EQ(std::filesystem::file_size(target), 4u);
}

}  // namespace
}  // namespace WytOssImg
