// Test support: the library's use cases called as the kernel calls them,
// through the methods model/ovtmosk.json binds, as Anna of the documents
// fixture (juxlib/testing/documents.h). Tests define OVT_MODEL_DIR.
#pragma once

#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace MoskTesting {

class MoskUseCaseTest : public ::testing::Test {
 protected:
  using Documents = JuxLib::Testing::Documents;

  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::Testing::LoadedModels::Get().LoadOnce("ovtmosk.json", [] {
      std::string error;
      ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtmosk.json", error), S_OK)
          << error;
    });
    // The registry forgets the file's bindings between tests: bind its
    // methods again, from a file of them alone.
    std::ifstream in(std::string(OVT_MODEL_DIR) + "/ovtmosk.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    const nlohmann::json methods = {{"format", 1}, {"methods", file["methods"]}};
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelText(methods.dump(), "ovtmosk methods", error), S_OK) << error;
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(Documents::kAnna)), S_OK);
  }

  // Calls `method` ("OVTMOSK@1.1001:Name") on `target` (the user when
  // blank) with `arguments`, which come back as the use case left them.
  HRESULT Call(const char* method, std::vector<JuxLib::CJuxValue>& arguments,
               const JuxLib::CJuxObject& target = JuxLib::CJuxObject()) {
    const JuxLib::CJuxObject on =
        target.GetID() == 0 ? JuxLib::CJuxRuntime::GetCurrentUser() : target;
    return JuxLib::Testing::CallWithArguments(
        on, kernel_, JuxLib::CJuxRuntime::GetObjectA(method, false), arguments);
  }

  JuxLib::CJuxTransaction kernel_{JuxLib::CJuxTransaction::kCreateNew};
};

}  // namespace MoskTesting
