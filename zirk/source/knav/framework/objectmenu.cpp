#include "framework/objectmenu.h"

#include "h/argumentrecord.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/uictx.h"

namespace {

std::string AddressText(const JuxLib::CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  const JuxLib::CJuxString address = JuxLib::CJuxObject::FromValue(value).GetAddress();
  return std::string(JuxLib::CJuxString::GetChars(address));
}

}  // namespace

std::string ObjectMenuOptions(const JuxLib::CJuxValue& menu, const JuxLib::CJuxValue& current,
                              const JuxLib::CJuxValue& second, bool explore) {
  std::string options = "[menu:" + AddressText(menu) + "]";
  options += "[widgettask:1]";
  if (explore) options += "[explore:1]";
  // The engine's menu use case reads the objects by their parts.
  ArgumentRecord record;
  record.object = WytGuiBase::AnsiStr(AddressText(current).c_str());
  record.view = WytGuiBase::AnsiStr(AddressText(second).c_str());
  return options + std::string(JoinKeyParts(record).View());
}

HRESULT WriteObjectMenuActions(const std::int32_t*, const JuxLib::CJuxTransaction& transaction,
                               UICtx& context, const JuxLib::CJuxValue& menu,
                               const JuxLib::CJuxValue& current, const JuxLib::CJuxValue& second,
                               bool explore) {
  CMenuCtx writer(context, false);
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  const std::string options = ObjectMenuOptions(menu, current, second, explore);
  JuxLib::CJuxString option_text;
  option_text.AssignCStr(options.c_str());
  JuxLib::CJuxValue dictionary;
  const JuxLib::CJuxValue blank;
  const HRESULT called = ObjectCallAction_GetObjectMenu(user, transaction, option_text, dictionary,
                                                        blank, blank, blank);
  if (FAILED(called)) return called;
  HRESULT result = writer.BeginMenu(WytGuiBase::AnsiStr());
  if (SUCCEEDED(result)) {
    result = ReadMenuEntries(writer, JuxLib::CJuxDictionary::FromValue(dictionary), true,
                             WytGuiBase::AnsiStr(), 0);
  }
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(writer);
  return result;
}
