// The host's preparation of every client file, through the kernel as
// ovthost boots it: the demo model with a file of the default dispatcher
// and a client library that a control class names.
#include "host/clientfilepreparation.h"

#include "host/hostmodel.h"
#include "host/kernelboot.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file entry of `owner` holding `text`.
std::string FileEntry(const char* owner, const char* name, const char* text) {
  // `owner`, `name` and `text` go into the JSON unescaped, so they must not contain quotes or
  // backslashes.
  return std::string(R"({"filename": ")") + name + R"(", "fileobject": ")" + owner +
         R"(", "filecontent": {"contextension": "js", "contcontent": {"text": ")" + text +
         R"("}, "contdate": "2024-03-01T10:00:00"}})";
}

// The object `shelf` carries the library file, and `usesshelf`, of a class that defines the
// client-library attribute, names it; that value is how the preparation finds the library. The
// file boot.js is added through `settings` to an object this text does not itself create, so the
// demo model has to be loaded first.
const std::string kClientFiles = R"({"format": 1,
  "components": [{"address": "JUX.1.2990.1.1", "name": "HOSTPREP", "version": "1.2990"}],
  "classes": [{"address": "JUX.1.2990.1.5", "name": "ShelfControl", "base": ["JUX.1.1.1.8800"],
               "attributes": ["JUX.1.1001.1.156297"]}],
  "objects": [
    {"address": "JUX.1.2990.1.10", "class": "JUX.1.1.1.8800", "name": "shelf",
     "values": {"JUX.1.1001.1.32517": [)" +
                                 FileEntry("JUX.1.2990.1.10", "shelf.js", "var shelf;") + R"(]}},
    {"address": "JUX.1.2990.1.11", "class": "JUX.1.2990.1.5", "name": "usesshelf",
     "values": {"JUX.1.1001.1.156297": ["JUX.1.2990.1.10"]}}],
  "settings": [{"object": "JUX.1.1001.1.380502", "values": {"JUX.1.1001.1.32517": [)" +
                                 FileEntry("JUX.1.1001.1.380502", "boot.js", "var boot;") +
                                 R"(]}}]})";

// A file that cannot be opened reads as empty, so a missing file shows up as a mismatch with the
// expected text. Binary mode keeps the bytes as written.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClientFilePreparationTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "clientfilepreparation-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    fs::create_directories(base_ / "server");
    // The store is shared by the whole process; resetting it before the boot keeps the objects of
    // an earlier test out of this one.
    JuxLib::Store::Get().Reset();
    HostOptions options;
    options.model_dir = OVT_MODEL_DIR;
    options.model = std::string(OVT_MODEL_DIR) + "/demo.json";
    options.server_dir = (base_ / "server").string();
    std::string error;
    ASSERT_EQ(BootKernel(options, &error), S_OK) << error;
    ASSERT_EQ(JuxLib::LoadModelText(kClientFiles, "client files", error), S_OK) << error;
  }
  void TearDown() override {
    // The shutdown comes before the removal because it waits for the preparation thread, which
    // could otherwise still be writing below base_.
    ShutdownKernelLibraries();
    fs::remove_all(base_);
  }

  // A failed ASSERT in here leaves only this helper; the calling test runs on.
  static void SignIn(const char* name) {
    const JuxLib::Store& store = JuxLib::Store::Get();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(), S_OK);
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(store.MakeObject(store.FindByReference(name))), S_OK);
  }
  // The kernel's action `action` on `target` with `argument`.
  static HRESULT Call(JuxLib::ObjectId action, const JuxLib::CJuxObject& target,
                      JuxLib::CJuxValue argument) {
    JuxLib::CJuxValue* arguments[] = {&argument};
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    return target.CallActionEx(transaction, JuxLib::Store::Get().MakeObject(action), 1, 0,
                               arguments);
  }
  // The handler uses nothing but the transaction of the call, so the value passed here has no
  // effect on what is prepared.
  static HRESULT PrepareAll() {
    return Call(kPrepareClientFiles, JuxLib::Store::Get().MakeObject(HostModel::kWeb),
                JuxLib::CJuxBoolean::FromBool(true));
  }
  static HRESULT HandOver(const std::string& directory) {
    return Call(kSetResourceDirectory, JuxLib::CJuxRuntime::GetCurrentUser(),
                JuxLib::CJuxString::FromCStr(directory.c_str()));
  }

  fs::path base_;
};

// Dispatchers and client libraries land below the server folder, then below
// each folder the engine hands over; an empty folder changes nothing.
TEST_F(ClientFilePreparationTest, PreparesBelowTheFolderLastHandedOver) {
  SignIn("OVTDEMO:anna");
  struct Case {
    std::string handed_over;  // empty: none
    HRESULT hand_over;
    fs::path root;
  };
  // The rows build on each other and must run in this order: the first sees the folder given at
  // boot, the second replaces it, and the third is refused and so still expects the second's
  // folder.
  const Case cases[] = {
      {"", S_OK, base_ / "server"},
      {(base_ / "handed").string(), S_OK, base_ / "handed"},
      {"", E_INVALIDARG, base_ / "handed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root.string());
    // The first and third rows both have an empty folder; the expected E_INVALIDARG is what marks
    // the third as a real hand-over of an empty text.
    if (c.hand_over != S_OK || !c.handed_over.empty()) {
      EXPECT_EQ(HandOver(c.handed_over), c.hand_over);
    }
    EXPECT_EQ(PreparationRoot(), c.root.string());
    // The third row uses the same root as the second, so the old files are removed to prove that
    // this round wrote them.
    fs::remove_all(c.root);
    fs::create_directories(c.root);
    ASSERT_EQ(PrepareAll(), S_OK);
    EXPECT_EQ(Read(c.root / "y/OVTZIRK:DefaultDispatcher/boot.js"), "var boot;");
    // Only the presence of the dispatcher's script is checked here, so other content in this file
    // does not matter.
    EXPECT_NE(Read(c.root / "y/ovtscript.js").find("var boot;"), std::string::npos);
    // The library is expected with a UTF-8 byte order mark and a final newline, which boot.js
    // above does not get. A hex escape runs on over following hex digits; it ends here because `v`
    // is not one.
    EXPECT_EQ(Read(c.root / "lib/HOSTPREP:shelf.js"), "\xEF\xBB\xBFvar shelf;\n");
  }
}

// The clear runs as the named user and prepares on the engine's thread,
// which the shutdown waits for; a name of no active user signs nobody in.
TEST_F(ClientFilePreparationTest, ClearsCachesAsTheNamedUserOnly) {
  std::string error;
  EXPECT_TRUE(FAILED(ClearCachesAs("nobody", &error)));
  EXPECT_NE(error.find("'nobody'"), std::string::npos) << error;
  EXPECT_TRUE(JuxLib::IsNullValue(JuxLib::CJuxRuntime::GetCurrentUser()));
  // No folder appeared, so the failed sign-in started no preparation.
  EXPECT_FALSE(fs::exists(base_ / "server/y"));

  ASSERT_EQ(ClearCachesAs("anna", &error), S_OK) << error;
  // The files are written on another thread, so they can be read only once the shutdown has waited
  // for it. TearDown then calls the shutdown a second time.
  ShutdownKernelLibraries();
  EXPECT_EQ(Read(base_ / "server/y/OVTZIRK:DefaultDispatcher/boot.js"), "var boot;");
  EXPECT_EQ(Read(base_ / "server/lib/HOSTPREP:shelf.js"), "\xEF\xBB\xBFvar shelf;\n");
}

}  // namespace
