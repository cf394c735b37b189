/*
 * Drives UploadStore through its Begin, Write and Finish sequence and then looks at the folders
 * and files it leaves on disk. The Store helper runs the whole sequence, while the check built by
 * Recording notes each name and size the store asks about, so a test can compare what was asked
 * with what was stored. The cases cover where folders go and who may open them, how client names
 * are reduced, refusals before and after the size is known, the kernel's size limit, and the
 * removal of folders.
 */
#include "input/uploadstore.h"

#include "input/testing/inputtest.h"
#include "juxlib/juxtoolsimport.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Checked = std::vector<std::pair<std::string, std::uint64_t>>;

class UploadStoreTest : public InputTest {
 protected:
  // Stores `content` as the client's `clientName`: the result, and the path
  // in `path`.
  static HRESULT Store(UploadStore& store, std::string_view client_name, std::string_view content,
                       std::string& path) {
    // Each step runs only if the one before succeeded, so after a refusal `path` was never handed
    // to Finish and still holds what the caller put there.
    HRESULT result = store.Begin(client_name);
    if (SUCCEEDED(result)) result = store.Write(content);
    if (SUCCEEDED(result)) result = store.Finish(path);
    return result;
  }

  // The returned check captures `this`, so a store holding it must not outlive the fixture. A call
  // is recorded before it is answered, so refused files appear in the list too.
  UploadStore::ImportCheck Recording(HRESULT answer = S_OK) {
    return [this, answer](std::uint64_t size, std::string_view name) {
      checked_.emplace_back(std::string(name), size);
      return answer;
    };
  }

  // Name first and size second, the reverse of the check's arguments; calls from every recording
  // store of a test gather here in order.
  Checked checked_;
};

TEST_F(UploadStoreTest, EachFileGetsAFolderOfItsOwnBelowTheRuntimeDirectory) {
  UploadStore store(Recording());
  std::string first;
  std::string second;
  ASSERT_EQ(Store(store, "C:\\dir\\x.txt", "one", first), S_OK);
  ASSERT_EQ(Store(store, "a/b.pdf", "two", second), S_OK);
  ASSERT_EQ(store.GetDirectories().size(), 2u);
  EXPECT_EQ(first, store.GetDirectories()[0] + "/x.txt");
  EXPECT_EQ(second, store.GetDirectories()[1] + "/b.pdf");
  for (const std::string& directory : store.GetDirectories()) {
    EXPECT_EQ(fs::path(directory).parent_path(), runtime_);
    EXPECT_TRUE(fs::path(directory).filename().string().starts_with("zirk-")) << directory;
    // Masking with perms::all drops the set-id and sticky bits, so the comparison demands exactly
    // read, write and search for the owner and nothing for group or others.
    EXPECT_EQ(fs::status(directory).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_EQ(ReadFile(first), "one");
  EXPECT_EQ(ReadFile(second), "two");
  // Two checks per file: one with size 0 and one with the bytes written, so "one" gives 0 and then
  // 3. The name passed is already the reduced one, x.txt and not the client's path.
  EXPECT_EQ(checked_, (Checked{{"x.txt", 0}, {"x.txt", 3}, {"b.pdf", 0}, {"b.pdf", 3}}))
      << "checked before anything is made, and with the size stored";
}

TEST_F(UploadStoreTest, WithoutARuntimeDirectoryFilesGoBelowTheBaseDirectory) {
  SetSetting("OVT_RUNTIME_DIR", std::nullopt);
  UploadStore store(Recording());
  std::string path;
  ASSERT_EQ(Store(store, "x", "1", path), S_OK);
  // The first parent_path strips the file name and the second the file's own folder, which leaves
  // the base directory.
  EXPECT_EQ(fs::path(path).parent_path().parent_path(), Dir() / "base");
}

TEST_F(UploadStoreTest, StoredNamesStayInsideTheirFolder) {
  // Either slash ends a directory part, whatever mix the client sends. A name that is empty or
  // ".." after that becomes "_", since joined to the folder it would name the folder itself or its
  // parent. A leading dot is kept, and a control byte is replaced one for one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\dir\\x.txt", "x.txt"},
      {"a/b.pdf", "b.pdf"},
      {"..", "_"},
      {"dir/..", "_"},
      {"", "_"},
      {"a\\b/c\\d.e", "d.e"},
      {".profile", ".profile"},
      {"bad\x01name.txt", "bad_name.txt"}};
  // One store takes all the cases, so back() must be the folder of the file stored last.
  UploadStore store(Recording());
  for (const auto& [given, stored] : cases) {
    std::string path;
    ASSERT_EQ(Store(store, given, "x", path), S_OK) << given;
    EXPECT_EQ(path, store.GetDirectories().back() + "/" + stored) << given;
  }
}

TEST_F(UploadStoreTest, ARefusedFileLeavesNothing) {
  UploadStore refusing(Recording(E_ACCESSDENIED));
  std::string path;
  EXPECT_EQ(refusing.Begin("x.exe"), E_ACCESSDENIED);
  EXPECT_TRUE(refusing.GetDirectories().empty());
  EXPECT_TRUE(RuntimeEntries().empty()) << "refused before anything is made";

  // Size 0 passes this check, so Begin succeeds and the refusal comes only once the 3 bytes of
  // "abc" are counted. The refusal also closes the file, which the Write below relies on.
  UploadStore sizing([](std::uint64_t size, std::string_view) { return size > 2 ? E_FAIL : S_OK; });
  EXPECT_EQ(Store(sizing, "big", "abc", path), E_FAIL) << "refused once its size is known";
  EXPECT_EQ(sizing.Write("more"), E_UNEXPECTED) << "no file is open any more";
}

TEST_F(UploadStoreTest, TheKernelsImportLimitHolds) {
  JuxLib::ModelBuilder b;
  b.SetEntry("import settings");
  b.Set(JuxTools::kImportSettings, JuxTools::kImportSizeLimit, JuxLib::CJuxInteger::FromInt64(4));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The braces matter: with parentheses this line would declare a function. Built from a blank
  // value instead of a check function, the store applies the limit committed above, which is
  // inclusive: 4 bytes pass and 5 are refused.
  UploadStore store{JuxLib::CJuxValue()};
  std::string path;
  EXPECT_EQ(Store(store, "small.txt", "1234", path), S_OK);
  const HRESULT refused = Store(store, "large.txt", "12345", path);
  EXPECT_EQ(refused, JuxLib::GetErrorCode(JuxTools::kErrImportTooLarge));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxTools::kErrImportTooLarge);
}

TEST_F(UploadStoreTest, FoldersGoWithTheirStore) {
  std::string kept;
  {
    // Declared outside the inner block so that it outlives `store`; the folders must survive the
    // end of the moved-from store and go with this one.
    UploadStore moved(Recording());
    {
      UploadStore store(Recording());
      ASSERT_EQ(Store(store, "kept", "1", kept), S_OK);
      // A file begun but not finished already has its folder, which is why two are counted after
      // the move; it has to be removed as well.
      ASSERT_EQ(store.Begin("unfinished"), S_OK);
      ASSERT_EQ(store.Write("half"), S_OK);
      moved = std::move(store);
    }
    EXPECT_TRUE(fs::exists(kept)) << "the folders moved with the store";
    EXPECT_EQ(moved.GetDirectories().size(), 2u);
  }
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(RuntimeEntries().empty());

  UploadStore emptied(Recording());
  ASSERT_EQ(Store(emptied, "x", "1", kept), S_OK);
  // RemoveAll empties the list and the disk while the store is still alive, without waiting for
  // its destructor.
  emptied.RemoveAll();
  EXPECT_TRUE(emptied.GetDirectories().empty());
  EXPECT_TRUE(RuntimeEntries().empty());
}

}  // namespace
