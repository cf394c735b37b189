// Fuzz entry of the menu use case: every input is cut as a menu argument's
// front pieces, parsed as a menu context (which must read back as it joins)
// and asked of OVTZIRKGetMenu, over the demo model as a signed-in user.
// The use case may fail; it must not crash or leave what it was given.

#include "h/argumentrecord.h"
#include "h/juxvalue.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "menus/menuprefix.h"
#include "menus/menuusecase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr JuxLib::ObjectId kDemoUser = JuxLib::MakeId(2000, 200);

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void LoadFixtureKernel() {
  static const bool loaded = [] {
    for (const char* file : {"meta.json", "ovtzirk.json", "demo.json"}) {
      std::string error;
      if (FAILED(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/" + file, error))) {
        Fail(file, error);
      }
    }
    if (FAILED(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kDemoUser)))) {
      Fail("signing in", "the demo user");
    }
    return true;
  }();
  (void)loaded;
}

// A piece's value and what is left lie within the text, the rest at its end.
void CheckPrefixes(const std::string& text) {
  for (std::string_view prefix : {"[task:", "[menu:", "[create:", "editobjectpointer:"}) {
    std::string_view rest = text;
    const std::string_view value = TakeMenuPrefix(rest, prefix);
    if (!text.ends_with(rest) || value.size() > text.size()) Fail("prefix", text);
  }
}

// A parsed record joins to a text that parses to the same record.
void CheckRecord(const std::string& text) {
  ArgumentRecord record;
  if (FAILED(record.Parse(text.c_str(), ArgumentRecord::kReset))) Fail("parse", text);
  const WytGuiBase::AnsiStr joined = JoinKeyParts(record);
  ArgumentRecord again;
  if (FAILED(again.Parse(joined.GetChars(), ArgumentRecord::kReset)) ||
      JoinKeyParts(again).View() != joined.View()) {
    Fail("record does not read back", std::string(joined.View()));
  }
}

void AskForMenu(const std::string& text) {
  const JuxLib::CJuxValue untouched = JuxLib::CJuxString::FromCStr("untouched");
  JuxLib::CJuxMethod method =
      JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                         {JuxLib::CJuxString::FromCStr(text.c_str()), untouched,
                          JuxLib::CJuxValue(), JuxLib::CJuxValue(), JuxLib::CJuxValue()});
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxObject target;
  const HRESULT hr = OVTZIRKGetMenu(&target, &transaction, &method);
  const JuxLib::CJuxValue answer = JuxLib::GetParameterValue(method, 2);
  if (FAILED(hr) && JuxLib::CJuxString::ToString(answer) != "untouched") {
    Fail("a failed menu call changed its answer", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadFixtureKernel();
  // The kernel's strings end at the first zero byte, as the context does.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string plain = text.substr(0, text.find('\0'));
  CheckPrefixes(text);
  CheckRecord(plain);
  AskForMenu(plain);
  return 0;
}
