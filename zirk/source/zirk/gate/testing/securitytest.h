// Test support for the request checks and security headers: InputTest's
// kernel with the engine's model, a request control over a fake host whose
// server variables a test sets, the server's web address as the kernel
// answers it, and the kernel event log.
#pragma once

#include "gate/settingscache.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/testing/inputtest.h"
#include "input/webconfig.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What a test content-security entry sets besides its directive and
// sources; unset fields mean enforced, every type, active.
struct CspEntryOptions {
  bool report_only = false;
  std::int64_t type = 0;
  bool inactive = false;
};

class SecurityTest : public InputTest {
 protected:
  static constexpr JuxLib::ObjectId kCspEntryType = JuxLib::MakeId(1001, 156383);
  // Directive values of the model.
  static constexpr std::int64_t kDefaultSrc = 1;
  static constexpr std::int64_t kScriptSrc = 2;
  static constexpr std::int64_t kStyleSrc = 3;
  static constexpr std::int64_t kImgSrc = 4;
  static constexpr std::int64_t kFrameAncestors = 6;
  static constexpr std::int64_t kReportUri = 140;
  static constexpr JuxLib::ObjectId kTestEntryType = JuxLib::MakeId(1001, 990100);
  // Fields of friendly-URL settings and of Internet Explorer exceptions.
  inline static const std::vector<JuxLib::ObjectId> kTestEntryFields = {
      JuxId_callurlnocsrfcheck, JuxId_callurldefaultcsp, JuxId_callurlcsptype,
      JuxId_ieexceptionapplication, JuxId_entryinactive};

  void SetUp() override {
    InputTest::SetUp();
    ResetSettingsCachesForTesting();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    events_ = Dir() / "kernelevents.log";
    SetSetting("OVT_KERNEL_EVENTLOG", events_.string());
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetServerAddress, [this](JuxLib::ActionContext& call) {
          if (web_address_.empty()) return E_FAIL;
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                      JuxLib::CJuxString::FromCStr(web_address_.c_str()));
        });
    control_->AttachRequest(host_.Get());
    JuxLib::ModelBuilder builder;
    builder.AggregateType(kTestEntryType, "TestEntry", kTestEntryFields);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  void TearDown() override {
    control_->DetachRequest(nullptr);
    InputTest::TearDown();
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }

  static JuxLib::CJuxValue Strings(std::initializer_list<const char*> texts) {
    JuxLib::CJuxValueArray list;
    for (const char* text : texts) list.Append(JuxLib::CJuxString::FromCStr(text));
    return list;
  }

  // A test aggregate for the entries of lists whose type the engine does
  // not name (friendly-URL settings, exception entries), with `fields`.
  static JuxLib::CJuxAggregate MakeEntry(
      std::initializer_list<std::pair<JuxLib::ObjectId, JuxLib::CJuxValue>> fields) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kTestEntryType));
    for (const auto& [field, value] : fields) {
      EXPECT_EQ(entry.SetAttributeValue(Object(field), value), S_OK);
    }
    return entry;
  }

  // A content-security entry.
  static JuxLib::CJuxAggregate MakeCspEntry(std::int64_t directive, const char* sources,
                                            CspEntryOptions options = {}) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kCspEntryType));
    auto set = [&entry](JuxLib::ObjectId field, const JuxLib::CJuxValue& value) {
      EXPECT_EQ(entry.SetAttributeValue(Object(field), value), S_OK);
    };
    set(JuxId_cspdirective, JuxLib::CJuxEnum::FromInt64(directive));
    set(JuxId_cspsources, JuxLib::CJuxString::FromCStr(sources));
    if (options.report_only) set(JuxId_cspreportonly, JuxLib::CJuxBoolean::FromBool(true));
    if (options.type != 0) set(JuxId_csptype, JuxLib::CJuxEnum::FromInt64(options.type));
    if (options.inactive) set(JuxId_entryinactive, JuxLib::CJuxBoolean::FromBool(true));
    return entry;
  }

  // Lets the kernel run `use_case` for `action`.
  template <class UseCase>
  static void BindUseCase(JuxLib::ObjectId action, UseCase use_case) {
    JuxLib::ActionRegistry::Get().BindBuiltIn(action, [use_case](JuxLib::ActionContext& call) {
      JuxLib::CJuxObject target = call.target;
      JuxLib::CJuxTransaction transaction = call.transaction;
      return use_case(&target, &transaction, &call.method);
    });
  }

  void ConfigureFlag(JuxLib::ObjectId key, bool on) {
    Configure(key, JuxLib::CJuxBoolean::FromBool(on));
  }

  // The records of the kernel event log, oldest first.
  std::vector<nlohmann::json> KernelEvents() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(events_);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  // The request's server variables ("HTTP_ORIGIN", ...) and query text.
  void SetVariable(const std::string& name, const std::string& value) {
    host_->variables[name] = value;
  }
  void SetQuery(const std::string& query) {
    host_->query = query;
    host_->variables["QUERY_STRING"] = query;
  }

  std::string web_address_ = "https://www.example.com/ovt/";
  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  const JuxLib::CJuxObject user_ = Object(JuxLib::MakeId(1, 445));
  const JuxLib::CJuxObject configuration_ = Object(JuxId_DefaultWebConfiguration);

 private:
  std::filesystem::path events_;
};
