#include "menus/pasteentry.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsallowed.h"
#include "juxlib/juxtoolsclasses.h"
#include "menus/menuentrydictionary.h"
#include "menus/menutreebuilder.h"
#include "wytgui/escape.h"
#include "wytgui/fmtargs.h"

#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

CJuxValue ClipboardObject(const MenuTreeBuilder& builder) {
  if (JuxLib::HasValue(builder.clipboard_objects)) return builder.clipboard_objects;
  CJuxValue object;
  if (builder.client_clipboard) return object;
  if (FAILED(ObjectCallAction_ReadUserValue(
          JuxLib::CJuxRuntime::GetCurrentUser(), builder.transaction, object,
          CJuxString::FromCStr("clipboard_objects"), CJuxValue(), CJuxValue()))) {
    return CJuxValue();
  }
  return object;
}

std::string Quoted(const CJuxValue& text) {
  return WytGuiBase::ExtendedQuote(CJuxString::ToString(text), '\'', 0);
}

}  // namespace

HRESULT AddClipboardPasteEntry(const MenuTreeBuilder& builder, JuxLib::CJuxValueArray& entries) {
  if (!builder.paste) return S_OK;
  const CJuxObject object = CJuxObject::FromValue(ClipboardObject(builder));
  const CJuxObject class_object = object.GetClass();
  if (!JuxLib::HasValue(object) || !JuxLib::HasValue(class_object)) return S_OK;
  const JuxLib::CJuxBoolean readable =
      object.CheckAccess(builder.transaction, *JuxRef_AccessRead());
  if (FAILED(readable.GetResult()) || !readable.ToBoolean()) return S_OK;
  const std::int32_t mode = builder.kind_is_2 ? 3 : 2;
  if (FAILED(JuxTools::IsAllowedClass(builder.transaction, class_object, builder.menu_object,
                                      builder.view, mode, object)) ||
      FAILED(JuxTools::TestAllowedObjects(
          builder.transaction, JuxLib::CJuxValueArray::FromObject(object), builder.menu_object,
          builder.view, mode, nullptr, CJuxObject()))) {
    return S_OK;
  }
  const CJuxString name = object.GetName(builder.transaction);
  const std::string text = std::string(JuxStringRef_StrPasteEntry()->GetChars()) + ": " +
                           CJuxString::ToString(class_object.GetName(builder.transaction)) + " [ " +
                           CJuxString::ToString(name) + " ]";
  const std::string address = Quoted(object.GetAddress());
  const std::string quoted_name = Quoted(name);
  const std::string icon =
      Quoted(JuxTools::GetObjectIcon(builder.transaction, object).GetAddress());
  const std::string callback = WytGuiBase::FmtArgs(
      "zirksb.paste(%s, %s, %s)",
      {std::string_view(address), std::string_view(quoted_name), std::string_view(icon)});
  return AddMenuEntryDictionary(entries,
                                {.menu_type = JuxLib::CJuxInteger::FromInt64(kMenuTypeEntry),
                                 .menu_text = CJuxString::FromCStr(text.c_str()),
                                 .callback = CJuxString::FromCStr(callback.c_str())},
                                0);
}
