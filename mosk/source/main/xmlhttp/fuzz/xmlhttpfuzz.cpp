// Fuzz entry of the browser's menu requests: every input is handed, as the
// request text, to both use cases through the kernel as the environment
// library's model file binds them, on the fixture kernel (the engine's
// model and the demo, the demo user signed in) with the engine's menu
// action scripted to answer a small menu. A use case may fail; it must not
// crash, and whatever it answers must be strict JSON.

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr JuxLib::ObjectId kDemoUser = JuxLib::MakeId(2000, 200);

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

HRESULT AnswerMenu(JuxLib::ActionContext& call) {
  JuxLib::CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
  if (FAILED(menu.Split()) ||
      FAILED(menu.SetEntryValue("menutext", JuxLib::CJuxString::FromCStr("Menu")))) {
    return E_FAIL;
  }
  return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), menu);
}

void LoadFixtureKernel() {
  static const bool loaded = [] {
    for (const char* file : {"meta.json", "ovtzirk.json", "ovtmosk.json", "demo.json"}) {
      std::string error;
      if (FAILED(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/" + file, error))) {
        Fail(file, error);
      }
    }
    JuxLib::ActionRegistry::Get().BindBuiltIn(JuxId_GetObjectMenu, AnswerMenu);
    if (FAILED(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kDemoUser)))) {
      Fail("signing in", "the demo user");
    }
    return true;
  }();
  (void)loaded;
}

void Ask(const char* method, const std::string& text) {
  JuxLib::CJuxValue request = JuxLib::CJuxString::FromCStr(text.c_str());
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue* arguments[] = {&request, &answer};
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const HRESULT result = JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
      transaction, JuxLib::CJuxRuntime::GetObjectA(method, false), 2, 0b10, arguments);
  if (FAILED(result)) return;
  const std::string document = JuxLib::CJuxString::GetChars(answer);
  if (document.empty()) return;
  if (!nlohmann::json::accept(document)) Fail(method, document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadFixtureKernel();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;
  Ask("OVTMOSK@1.1001:GetMenuXMLHTTP", text);
  Ask("OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP", text);
  return 0;
}
