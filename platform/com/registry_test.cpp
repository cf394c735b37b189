#include "com/registry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr CLSID kRegistryPage = MakeGuid("9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C");

ClassRegistration Registration(const CLSID& clsid, const std::string& prog_id) {
  return {clsid, prog_id, prog_id + ".1", "/opt/ovt/lib/libovtknav.so", "both", ""};
}

// A registry file of its own in a fresh folder per test.
class ComRegistryTest : public ::testing::Test {
 protected:
  ComRegistryTest()
      : folder_(fs::path(::testing::TempDir()) /
                fmt::format("ovtcom-{}-{}", ::getpid(),
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        path_((folder_ / "registry" / "ovtcom.json").string()) {
    fs::remove_all(folder_);
  }
  ~ComRegistryTest() override { fs::remove_all(folder_); }

  std::string FileText() const {
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  Json Entries() const { return Json::parse(FileText()); }

  fs::path folder_;
  std::string path_;
  ComRegistry registry_{path_};
};

TEST_F(ComRegistryTest, RegisterWritesTheThreeEntries) {
  ClassRegistration page = Registration(kRegistryPage, "RIDUZI.XMLPage");
  page.description = "Page control";
  ASSERT_EQ(registry_.Register(page), S_OK);

  const std::string clsid = "{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}";
  EXPECT_EQ(
      Entries(),
      Json({{"RIDUZI.XMLPage.1", {{"Description", "Page control"}, {"CLSID", clsid}}},
            {"RIDUZI.XMLPage",
             {{"Description", "Page control"}, {"CLSID", clsid}, {"CurVer", "RIDUZI.XMLPage.1"}}},
            {"CLSID\\" + clsid,
             {{"Description", "Page control"},
              {"ProgID", "RIDUZI.XMLPage.1"},
              {"VersionIndependentProgID", "RIDUZI.XMLPage"},
              {"InprocServer32", "/opt/ovt/lib/libovtknav.so"},
              {"ThreadingModel", "both"}}}}));

  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), kRegistryPage);
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage.1"), kRegistryPage);
  EXPECT_EQ(registry_.FindInprocServer(kRegistryPage), "/opt/ovt/lib/libovtknav.so");
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLOther"), std::nullopt);
  EXPECT_EQ(registry_.FindClass("CLSID\\" + clsid), std::nullopt);
}

TEST_F(ComRegistryTest, RegisteringTwiceEqualsOnce) {
  ASSERT_EQ(registry_.Register(Registration(kRegistryPage, "RIDUZI.XMLPage")), S_OK);
  std::string once = FileText();
  ASSERT_EQ(registry_.Register(Registration(kRegistryPage, "RIDUZI.XMLPage")), S_OK);
  EXPECT_EQ(FileText(), once);
}

TEST_F(ComRegistryTest, UnregisterDeletesOnlyItsClass) {
  constexpr CLSID kBase = MakeGuid("CEBDF668-3D2A-428B-89E3-93C7012E493F");
  // Never registered: nothing to delete, nothing written.
  ASSERT_EQ(registry_.Unregister(kRegistryPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1"), S_OK);
  EXPECT_FALSE(fs::exists(path_));

  ASSERT_EQ(registry_.Register(Registration(kRegistryPage, "RIDUZI.XMLPage")), S_OK);
  ASSERT_EQ(registry_.Register(Registration(kBase, "RIDUZI.XMLBase")), S_OK);
  ASSERT_EQ(registry_.Unregister(kRegistryPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1"), S_OK);

  Json entries = Entries();
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries.contains("RIDUZI.XMLBase"));
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), std::nullopt);
  EXPECT_EQ(registry_.FindInprocServer(kRegistryPage), std::nullopt);
  EXPECT_EQ(registry_.FindInprocServer(kBase), "/opt/ovt/lib/libovtknav.so");
}

TEST_F(ComRegistryTest, RefusesMalformedRegistrations) {
  struct Case {
    const char* what;
    ClassRegistration registration;
  };
  ClassRegistration relative = Registration(kRegistryPage, "RIDUZI.XMLPage");
  relative.module_path = "libovtknav.so";
  const Case cases[] = {
      {"empty ProgID", {kRegistryPage, "", "RIDUZI.XMLPage.1", "/lib/x.so", "both", ""}},
      {"backslash", {kRegistryPage, "CLSID\\x", "RIDUZI.XMLPage.1", "/lib/x.so", "both", ""}},
      {"one ProgID for both",
       {kRegistryPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage", "/lib/x.so", "both", ""}},
      {"relative module path", relative},
      {"not UTF-8",
       {kRegistryPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1", "/lib/\xff.so", "both", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry_.Register(c.registration), E_INVALIDARG) << c.what;
  }
  EXPECT_FALSE(fs::exists(path_) && Entries().size() > 0);
  EXPECT_EQ(registry_.Unregister(kRegistryPage, "", "RIDUZI.XMLPage.1"), E_INVALIDARG);
}

TEST_F(ComRegistryTest, UnreadableFileIsNeitherOverwrittenNorBelieved) {
  fs::create_directories(fs::path(path_).parent_path());
  std::ofstream(path_)
      << R"({"RIDUZI.XMLPage": {"CLSID": "{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}")";
  std::string broken = FileText();

  EXPECT_EQ(registry_.Register(Registration(kRegistryPage, "RIDUZI.XMLPage")),
            HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_EQ(FileText(), broken);
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), std::nullopt);
}

TEST_F(ComRegistryTest, ReadersSeeWritesOfOtherProcesses) {
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), std::nullopt);
  ComRegistry other(path_);
  ASSERT_EQ(other.Register(Registration(kRegistryPage, "RIDUZI.XMLPage")), S_OK);
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), kRegistryPage);
  ASSERT_EQ(other.Unregister(kRegistryPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1"), S_OK);
  EXPECT_EQ(registry_.FindClass("RIDUZI.XMLPage"), std::nullopt);
}

TEST_F(ComRegistryTest, ConcurrentProcessesLoseNoRegistration) {
  constexpr int kProcesses = 4;
  constexpr int kClassesEach = 10;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ComRegistry registry(path_);
      bool ok = true;
      for (int c = 0; c < kClassesEach; ++c) {
        CLSID clsid = kRegistryPage;
        clsid.Data1 = static_cast<std::uint32_t>(p * kClassesEach + c);
        ok &= registry.Register(Registration(clsid, fmt::format("Test.Class{}x{}", p, c))) == S_OK;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  EXPECT_EQ(Entries().size(), 3u * kProcesses * kClassesEach);
  for (const fs::directory_entry& file : fs::directory_iterator(fs::path(path_).parent_path())) {
    std::string name = file.path().filename().string();
    EXPECT_TRUE(name == "ovtcom.json" || name == "ovtcom.json.lock") << "left over: " << name;
  }
}

}  // namespace
