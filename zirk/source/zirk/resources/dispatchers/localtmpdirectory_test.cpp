#include "resources/dispatchers/localtmpdirectory.h"

#include "resources/dispatchers/tmpdirectory.h"
#include "resources/testing/resourcestest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using JuxLib::CJuxValue;

// The kernel action that takes the directory answers `result`.
class LocalTmpDirectoryTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    JuxLib::ActionRegistry::Get().Script(JuxId_SetResourceDirectory,
                                         [this](JuxLib::ActionContext&) { return action_result_; });
  }

  std::size_t ActionCalls() const {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetResourceDirectory).size();
  }
  std::string Expected() const { return (Dir() / "base" / "ovtvtmp" / "tmp").string(); }
  static std::string Text(const CJuxValue& value) {
    return JuxLib::IsNullValue(value) ? "<blank>" : JuxLib::CJuxString::GetChars(value);
  }

  HRESULT action_result_ = S_OK;
};

TEST_F(LocalTmpDirectoryTest, ComputedOnceAndHandedToTheKernelOnce) {
  Login(kAnna);
  action_result_ = S_FALSE;
  CJuxValue directory;
  EXPECT_EQ(GetTmpDirectory(S_OK, directory), S_FALSE);
  EXPECT_EQ(Text(directory), Expected());
  EXPECT_TRUE(std::filesystem::is_directory(Expected()));
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), Expected());
  ASSERT_EQ(ActionCalls(), 1u);
  EXPECT_EQ(
      Text(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetResourceDirectory)[0].arguments.at(0)),
      Expected());

  CJuxValue again;
  EXPECT_EQ(GetTmpDirectory(E_FAIL, again), S_FALSE) << "the first result, whatever comes later";
  EXPECT_EQ(Text(again), Expected());
  EXPECT_EQ(ActionCalls(), 1u);
}

TEST_F(LocalTmpDirectoryTest, FailedKernelStartStillStoresTheDirectory) {
  CJuxValue directory;
  EXPECT_EQ(GetTmpDirectory(E_ABORT, directory), E_ABORT);
  EXPECT_EQ(Text(directory), Expected());
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), Expected());
  EXPECT_EQ(GetTmpDirectory(S_OK, directory), E_ABORT) << "every caller gets the first failure";
  EXPECT_EQ(ActionCalls(), 0u);
}

TEST_F(LocalTmpDirectoryTest, WithoutAUserTheActionIsNotCalled) {
  CJuxValue directory;
  EXPECT_TRUE(FAILED(GetTmpDirectory(S_OK, directory)));
  EXPECT_EQ(Text(directory), Expected());
  EXPECT_EQ(ActionCalls(), 0u);
}

TEST_F(LocalTmpDirectoryTest, FailedCreationIsReturnedToEveryCaller) {
  std::filesystem::create_directories(Dir() / "base");
  std::filesystem::permissions(Dir() / "base", std::filesystem::perms::owner_all);
  std::ofstream(Dir() / "base" / "ovtvtmp") << "a file in the way";
  Login(kAnna);
  CJuxValue directory;
  const HRESULT first = GetTmpDirectory(S_OK, directory);
  EXPECT_TRUE(FAILED(first));
  EXPECT_EQ(LastEngineError(), "cannot create resource directory: " + Expected());
  EXPECT_EQ(Text(directory), "<blank>");
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), "");
  for (int call = 0; call < 3; ++call) {
    CJuxValue later = JuxLib::CJuxString::FromCStr("stale");
    EXPECT_EQ(GetTmpDirectory(S_OK, later), first);
    EXPECT_EQ(Text(later), "<blank>");
  }
  EXPECT_EQ(ActionCalls(), 0u);
}

TEST_F(LocalTmpDirectoryTest, BaseDirectoryThatOthersMayChangeCannotBeAppendedTo) {
  const std::filesystem::path open = Dir() / "open";
  std::filesystem::create_directories(open);
  std::filesystem::permissions(open, std::filesystem::perms::all);
  SetSetting("OVT_TEMP_DIR", open.string());
  Login(kAnna);
  CJuxValue directory;
  const HRESULT first = GetTmpDirectory(S_OK, directory);
  EXPECT_TRUE(FAILED(first));
  EXPECT_EQ(LastEngineError(), "cannot append resource directory: ");
  EXPECT_EQ(GetTmpDirectory(S_OK, directory), first);
  EXPECT_EQ(ActionCalls(), 0u);
}

}  // namespace
