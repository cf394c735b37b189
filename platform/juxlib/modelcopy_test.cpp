/*
 * Tests the copying of model files on disk, each test in a temporary folder of its own. The first
 * copies the real demo model both ways and compares the results with the originals, the second
 * checks the error texts and that a refused copy leaves no trace, and the third covers files that
 * already lie beside the target. Small models are written inline as JSON.
 */
#include "juxlib/modelcopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace JuxLib {
namespace {

namespace fs = std::filesystem;

// Follows symbolic links, so copied and linked files are compared alike; a file that cannot be
// opened reads as empty.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ModelCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name keeps the folders of the tests apart.
    folder_ =
        fs::path(testing::TempDir()) /
        ("modelcopy-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left; a missing folder is no error.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// The demo's model names its client's files, themes among them; each copy
// holds every one, and the copied model names what the original names.
TEST_F(ModelCopyTest, ACopyOfTheDemoHoldsEveryFileItsObjectsName) {
  const fs::path source = fs::path(OVT_MODEL_DIR) / "demo.json";
  std::vector<NamedFile> named;
  std::string error;
  ASSERT_EQ(ListNamedFiles(ReadAll(source), named, error), S_OK) << error;
  ASSERT_FALSE(named.empty());
  // A sample from a nested folder, to show that the search reaches the theme files and that the
  // loop below checks them as well.
  const bool names_theme = std::any_of(named.begin(), named.end(), [](const NamedFile& file) {
    return file.path == "client/light/look.css";
  });
  EXPECT_TRUE(names_theme);

  for (const NamedFiles files : {NamedFiles::kCopied, NamedFiles::kLinked}) {
    // Each way of copying gets its own folder; in a shared one the second pass would meet the
    // files of the first.
    const fs::path target =
        folder_ / (files == NamedFiles::kCopied ? "copied" : "linked") / "changed.json";
    ASSERT_EQ(CopyModelFile(source, target, files, error), S_OK) << error;
    // The same text names the same files, so `named` from the original also serves for the copy.
    EXPECT_EQ(ReadAll(target), ReadAll(source));
    for (const NamedFile& file : named) {
      const fs::path copy = target.parent_path() / file.path;
      EXPECT_EQ(ReadAll(copy), ReadAll(source.parent_path() / file.path)) << file.path;
      EXPECT_EQ(fs::is_symlink(copy), files == NamedFiles::kLinked) << file.path;
    }
  }
}

// A named file the source folder lacks, or one outside it, fails the copy
// by its name and entry before anything is written.
TEST_F(ModelCopyTest, ACopyThatCannotHoldANamedFileSaysWhichAndWritesNothing) {
  const fs::path source_folder = folder_ / "source";
  fs::create_directories(source_folder / "client");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(source_folder / "client" / "render.js") << "render();";
  struct Case {
    const char* file;
    const char* error;
  };
  for (const Case& c : {
           Case{"client/missing.js",
                "objects[1] (JUX.1.500.1.8): content file 'client/missing.js' is missing in"},
           Case{"../outside.js",
                "objects[1] (JUX.1.500.1.8): content file '../outside.js' leaves the model "
                "file's folder"},
       }) {
    // The first object names a file that exists, so the error has to come from the second,
    // "objects[1]". There the named file sits in an array behind a plain text value, which the
    // search must pass over.
    const std::string model = std::string(R"({"format": 1, "objects": [
        {"address": "JUX.1.500.1.7", "values": {"script": {"file": "client/render.js"}}},
        {"address": "JUX.1.500.1.8", "values": {"scripts": [{"text": "x"}, {"file": ")") +
                              c.file + R"("}]}}]})";
    const fs::path target = folder_ / "target" / "model.json";
    std::string error;
    EXPECT_EQ(WriteModelCopy(model, source_folder, target, NamedFiles::kCopied, error), E_FAIL);
    // Tests for a prefix: the message about a missing file goes on with the source folder, which
    // differs between machines.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // Even the target's folder must be absent, as the checks come before it is made.
    EXPECT_FALSE(fs::exists(target.parent_path())) << c.file;
  }
  std::string error;
  // Cut-off JSON has to come back as an error text, not as an exception.
  EXPECT_EQ(WriteModelCopy("[1, 2", source_folder, folder_ / "target" / "model.json",
                           NamedFiles::kCopied, error),
            E_FAIL);
  EXPECT_EQ(error, "the model is no JSON object");
}

// A copy into the model's own folder leaves the named files in place, and a
// file its caller wrote beside the target stays as written.
TEST_F(ModelCopyTest, ACopyKeepsTheFilesAlreadyBesideIt) {
  fs::create_directories(folder_ / "client");
  std::ofstream(folder_ / "client" / "render.js") << "render();";
  const std::string model =
      R"({"format": 1, "objects": [{"address": "JUX.1.500.1.7", "values": {"script": {"file": "client/render.js"}}}]})";
  std::string error;
  for (const NamedFiles files : {NamedFiles::kCopied, NamedFiles::kLinked}) {
    // Source and target folder are the same here. If PlaceFile did not notice, it would remove
    // render.js and then have nothing left to copy, or link the file to itself.
    ASSERT_EQ(WriteModelCopy(model, folder_, folder_ / "beside.json", files, error), S_OK) << error;
    EXPECT_EQ(ReadAll(folder_ / "client" / "render.js"), "render();");
    EXPECT_FALSE(fs::is_symlink(folder_ / "client" / "render.js"));
  }
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directories(elsewhere / "client");
  // Differs from the "render();" used above, so a file that was replaced would show.
  std::ofstream(elsewhere / "client" / "render.js") << "written();";
  // The folder "empty" is never made, so render.js is found only beside the target; that is enough
  // for the copy to succeed.
  ASSERT_EQ(WriteModelCopy(model, folder_ / "empty", elsewhere / "model.json", NamedFiles::kCopied,
                           error),
            S_OK)
      << error;
  EXPECT_EQ(ReadAll(elsewhere / "client" / "render.js"), "written();");
}

}  // namespace
}  // namespace JuxLib
