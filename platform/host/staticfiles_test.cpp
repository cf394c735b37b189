/*
 * Builds a small folder tree on disk for each test and asks StaticFiles for answers by method and
 * path, with no HTTP connection involved. The fixture mixes files that may be served with traps:
 * links, a folder named like a script and a file outside both roots. The tests rely on two kinds
 * of refusal. An empty optional means the path is not one this object handles, while a response
 * with an error status means it is handled and refused.
 */
#include "host/staticfiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Folders are created first because ofstream does not create them. The stream is a temporary, so
// the text is flushed and the file closed when the statement ends.
void Write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Compares names with exact case and returns the first match. A header that is absent and one with
// an empty value both give an empty string.
std::string HeaderOf(const HostResponse& answer, std::string_view name) {
  for (const HttpHeader& header : answer.headers) {
    if (header.name == name) return header.value;
  }
  return {};
}

// A server folder with client files and a graphics folder, beside a secret
// outside them.
class StaticFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // and names the real folder only after the call.
    std::string pattern = testing::TempDir() + "staticfiles-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    root_ = base_ / "server";
    Write(root_ / "y/ovtscript.js", "var a;");
    Write(root_ / "light/ovtstyle.css", "b{}");
    graphics_ = base_ / "graphics";
    Write(graphics_ / "quorvane.ico", "ico");
    // Shares the folder name "graphics" with the separate graphics root, so a request shows which
    // of the two was searched.
    Write(root_ / "graphics/stale.ico", "stale");
    Write(root_ / "y/page.htm", "<p>");
    Write(base_ / "secret.js", "secret");
    fs::create_directories(root_ / "y/dir.js");
    fs::create_symlink(base_ / "secret.js", root_ / "y/out.js");
    // A path through this link holds no ".." at all, so /tmp/up/secret.js can be refused only by
    // looking at where the link leads.
    fs::create_symlink(base_, root_ / "up");
    fs::create_symlink(root_ / "y/ovtscript.js", root_ / "y/alias.js");
  }
  // remove_all deletes links themselves and does not follow them, so the link back to base_ causes
  // no loop.
  void TearDown() override { fs::remove_all(base_); }

  StaticFolders Folders() const { return {root_.string(), graphics_.string()}; }

  fs::path base_;
  fs::path root_;
  fs::path graphics_;
};

TEST_F(StaticFilesTest, ServesClientFilesAndNothingElse) {
  const StaticFiles files(Folders());
  struct Case {
    std::string_view method;
    std::string_view path;
    int status;
    std::string_view body;
  };
  // The body column is compared only for status 200. The HEAD row expects the file's text like a
  // GET, so Answer itself keeps the body for HEAD.
  const Case cases[] = {
      {"GET", "/tmp/y/ovtscript.js", 200, "var a;"},
      {"GET", "/ovtasp/content/tmp/y/ovtscript.js", 200, "var a;"},
      {"GET", "/ovtasp/content/tmp/../secret.js", 404, ""},
      {"HEAD", "/tmp/light/ovtstyle.css", 200, "b{}"},
      {"GET", "/graphics/quorvane.ico", 200, "ico"},
      {"GET", "/tmp/y/alias.js", 200, "var a;"},  // a link that stays inside
      {"GET", "/tmp/y/out.js", 404, ""},          // a link that leads out
      {"GET", "/tmp/up/secret.js", 404, ""},
      {"GET", "/tmp/../secret.js", 404, ""},
      {"GET", "/tmp/y/../../secret.js", 404, ""},
      {"GET", "/graphics/../y/ovtscript.js", 404, ""},
      {"GET", "/graphics/../secret.js", 404, ""},
      {"GET", "/graphics/stale.ico", 404, ""},  // the server folder's is not served
      {"GET", "/tmp/graphics/stale.ico", 200, "stale"},
      {"GET", "/tmp/y//ovtscript.js", 404, ""},
      {"GET", "/tmp/./y/ovtscript.js", 404, ""},
      {"GET", "/tmp/y/", 404, ""},  // no listing
      {"GET", "/tmp/y", 404, ""},
      {"GET", "/tmp/y/dir.js", 404, ""},  // a folder, whatever its name
      {"GET", "/tmp/y/page.htm", 404, ""},
      {"GET", "/tmp/y/missing.js", 404, ""},
      {"GET", "/tmp/y/ovtscript.JS", 404, ""},
      {"POST", "/tmp/y/ovtscript.js", 405, ""},
  };
  for (const Case& c : cases) {
    // All rows share the same assertions, so the trace is what names the failing row.
    SCOPED_TRACE(std::string(c.method) + " " + std::string(c.path));
    const std::optional<HostResponse> answer = files.Answer(c.method, c.path);
    // Each row lies under a handled prefix, so even a refusal must be a response. ASSERT also
    // stops the test before the optional is dereferenced.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(answer->body, c.body);
    }
    if (c.status == 405) {
      EXPECT_EQ(HeaderOf(*answer, "Allow"), "GET, HEAD");
    }
  }
}

TEST_F(StaticFilesTest, TypesByExtensionAndOtherPathsGoOn) {
  const StaticFiles files(Folders());
  const std::optional<HostResponse> script = files.Answer("GET", "/tmp/y/ovtscript.js");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(HeaderOf(*script, "Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(HeaderOf(*script, "X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(StaticFiles::ContentType("a.woff2"), "font/woff2");
  EXPECT_EQ(StaticFiles::ContentType("a.png"), "image/png");
  EXPECT_EQ(StaticFiles::ContentType("a.html"), "");
  // Without a dot there is no extension, even if the whole name equals a known one.
  EXPECT_EQ(StaticFiles::ContentType("js"), "");

  // "/tmpx" begins with the letters of "/tmp" but is another path segment, and "/public/tmp" has
  // the segment in the wrong place.
  for (std::string_view path : {"/ovt", "/tmpx/y/ovtscript.js", "/health", "/public/tmp/a.js"}) {
    EXPECT_FALSE(files.Answer("GET", path).has_value()) << path;
  }
  // An empty folder string switches its prefix off: the answer is then an empty optional rather
  // than a 404.
  const StaticFiles graphics_only({"", graphics_.string()});
  EXPECT_FALSE(graphics_only.Answer("GET", "/tmp/y/ovtscript.js").has_value());
  EXPECT_EQ(graphics_only.Answer("GET", "/graphics/quorvane.ico")->status, 200);
  const StaticFiles tmp_only({root_.string(), ""});
  EXPECT_FALSE(tmp_only.Answer("GET", "/graphics/quorvane.ico").has_value());
}

}  // namespace
