// Test support for client-file preparation: the four preparing use cases
// bound to the engine library and called through the kernel, a fresh root
// directory per test and listings of what landed there (PreparationTest);
// over it the fixture model of testdata/clientfiles (dispatchers B, D over
// B, E, F over D, G with bad names, H with hostile archives, two themes of
// D) with its grant (ClientFilesTest).
#pragma once

#include "juxlib/action.h"
#include "juxlib/modelfile.h"
#include "resources/testing/resourcestest.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class PreparationTest : public ResourcesTest {
 protected:
  static constexpr JuxLib::ObjectId kPrepareDispatcher = JuxLib::MakeId(2600, 900);
  static constexpr JuxLib::ObjectId kPrepareTheme = JuxLib::MakeId(2600, 901);
  static constexpr JuxLib::ObjectId kPrepareClientLibrary = JuxLib::MakeId(2600, 902);
  static constexpr JuxLib::ObjectId kPrepareSymbol = JuxLib::MakeId(2600, 903);

  // The engine's model with the model file `model` over it.
  void SetUpWithModel(const std::string& model) {
    ResourcesTest::SetUp();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(model, error), S_OK) << error;
    auto& registry = JuxLib::ActionRegistry::Get();
    registry.BindUseCase(kPrepareDispatcher, "ovtzirk", "OVTZIRKPrepareDispatcher");
    registry.BindUseCase(kPrepareTheme, "ovtzirk", "OVTZIRKPrepareTheme");
    registry.BindUseCase(kPrepareClientLibrary, "ovtzirk", "OVTZIRKPrepareClientLibrary");
    registry.BindUseCase(kPrepareSymbol, "ovtzirk", "OVTZIRKPrepareSymbol");
    root_ = (Dir() / "tmp").string();
    std::filesystem::create_directories(root_);
  }

  // Calls the use case `action` on `object` with `root` as parameter 1.
  static HRESULT Prepare(JuxLib::ObjectId action, JuxLib::ObjectId object,
                         const JuxLib::CJuxValue& root) {
    JuxLib::CJuxValue argument = root;
    JuxLib::CJuxValue* arguments[] = {&argument};
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    return Object(object).CallActionEx(transaction, Object(action), 1, 0, arguments);
  }
  HRESULT Prepare(JuxLib::ObjectId action, JuxLib::ObjectId object) const {
    return Prepare(action, object, JuxLib::CJuxString::FromCStr(root_.c_str()));
  }

  // One line per entry below `directory`, sorted: its relative path (a
  // directory with "/"), then for a file its size and link count.
  static std::string Listing(const std::string& directory) {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
      std::string line = std::filesystem::relative(entry.path(), directory).string();
      struct stat status;
      if (lstat(entry.path().c_str(), &status) != 0) continue;
      if (S_ISDIR(status.st_mode)) {
        line += "/";
      } else {
        line += " " + std::to_string(status.st_size) + " " + std::to_string(status.st_nlink);
      }
      lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Testdata(const char* name) {
    return std::string(OVT_RESOURCES_DIR) + "/testdata/clientfiles/" + name;
  }

  std::string root_;
};

class ClientFilesTest : public PreparationTest {
 protected:
  static constexpr JuxLib::ObjectId kLibs = JuxLib::MakeId(2600, 5);
  static constexpr JuxLib::ObjectId kDispatcherB = JuxLib::MakeId(2600, 10);
  static constexpr JuxLib::ObjectId kDispatcherD = JuxLib::MakeId(2600, 11);
  static constexpr JuxLib::ObjectId kDispatcherE = JuxLib::MakeId(2600, 12);
  static constexpr JuxLib::ObjectId kDispatcherF = JuxLib::MakeId(2600, 13);
  static constexpr JuxLib::ObjectId kDispatcherG = JuxLib::MakeId(2600, 14);
  static constexpr JuxLib::ObjectId kDispatcherH = JuxLib::MakeId(2600, 15);
  static constexpr JuxLib::ObjectId kBlue = JuxLib::MakeId(2600, 20);
  static constexpr JuxLib::ObjectId kGreen = JuxLib::MakeId(2600, 21);
  static constexpr JuxLib::ObjectId kGrant = JuxLib::MakeId(2600, 80);

  void SetUp() override {
    SetUpWithModel(Testdata("model.json"));
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder builder;
    builder.Grant(kGrant, {kAnna},
                  {kDispatcherB, kDispatcherD, kDispatcherE, kDispatcherF, kDispatcherG,
                   kDispatcherH, JuxId_DefaultDispatcher, kBlue, kGreen, JuxId_BuiltInTheme},
                  {JuxLib::Meta::kRightRead, JuxId_AccessSelectTheme});
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    Login(kAnna);
  }
};
