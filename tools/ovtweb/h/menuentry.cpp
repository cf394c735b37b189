#include "h/menuentry.h"

#include "h/juxvaluearray.h"
#include "h/menuctx.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::JuxTag;
using WytGuiBase::AnsiStr;

namespace {

using Menu = CmGen::CommonMenu;

constexpr std::int32_t kTypeEntry = 2;

AnsiStr ReadText(const CJuxDictionary& entry, const char* key) {
  const CJuxValue value = entry.GetEntryValue(key);
  if (value.GetTag() != JuxTag::kString) return AnsiStr();
  return JuxLib::CJuxString::ToAnsiStr(value);
}

std::int32_t ReadInteger(const CJuxDictionary& entry, const char* key) {
  const CJuxValue value = entry.GetEntryValue(key);
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return static_cast<std::int32_t>(value.ToInteger());
    case JuxTag::kBoolean:
      return value.ToBoolean() ? 1 : 0;
    default:
      return 0;
  }
}

bool ReadBoolean(const CJuxDictionary& entry, const char* key) {
  const CJuxValue value = entry.GetEntryValue(key);
  return value.GetTag() == JuxTag::kBoolean && value.ToBoolean();
}

AnsiStr CallbackFromTemplate(const CJuxDictionary& entry, const AnsiStr& callback_template) {
  const CJuxValue object = entry.GetEntryValue("menuobject");
  AnsiStr address;
  if (object.GetTag() == JuxTag::kObject) {
    address = JuxLib::CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(object).GetAddress());
  }
  AnsiStr callback = callback_template;
  callback.Replace("menuobject", address.View());
  return callback;
}

// Closes the open sub-menu entry with its condition.
HRESULT CloseSubMenu(CMenuCtx& menu, const AnsiStr& condition) {
  IElementStackService* stack = menu.GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  if (!condition.IsEmpty()) {
    if (HRESULT hr =
            stack->SetAttribute(Menu::Attribute::kCondition, ElementValue::FromAnsiStr(condition));
        FAILED(hr)) {
      return hr;
    }
  }
  return stack->PopElement(nullptr, true);
}

}  // namespace

HRESULT WriteMenuEntry(CMenuCtx& menu, const CJuxDictionary& entry,
                       const AnsiStr& callback_template, std::int32_t branch_id,
                       const CJuxValue& activities) {
  const AnsiStr text = ReadText(entry, "menutext");
  const AnsiStr description = ReadText(entry, "menudescription");
  const AnsiStr display_effect = ReadText(entry, "menudisplayeffect");
  const AnsiStr check_mark = ReadText(entry, "menucheckmark");
  const AnsiStr app = ReadText(entry, "actapp");
  const AnsiStr act = ReadText(entry, "actact");
  const AnsiStr key = ReadText(entry, "actkey");
  const AnsiStr prototype = ReadText(entry, "actprototype");
  const AnsiStr icon = ReadText(entry, "menumicon");
  AnsiStr callback = ReadText(entry, "callback");
  const AnsiStr condition = ReadText(entry, "condition");
  const AnsiStr state_callback = ReadText(entry, "statecallback");
  std::int32_t type = ReadInteger(entry, "menutype");
  if (!callback_template.IsEmpty()) callback = CallbackFromTemplate(entry, callback_template);
  if (type < 1) type = kTypeEntry;
  if (!callback.IsEmpty()) {
    return menu.AddEntry(type, text, callback, icon, description, branch_id, condition, false);
  }
  return menu.AddEntryFull(type, text, app, act, prototype, icon, description, key,
                           ReadInteger(entry, "targetwindow"), ReadBoolean(entry, "newtransaction"),
                           ReadBoolean(entry, "sametransaction"), display_effect, check_mark,
                           state_callback, condition, activities);
}

HRESULT ReadMenuEntries(CMenuCtx& menu, const CJuxDictionary& menu_entry, bool is_sub_menu,
                        const AnsiStr& callback_template, std::int32_t branch_id) {
  HRESULT hr = S_OK;
  bool opened = false;
  if (menu_entry.HasEntryValue("menutext")) {
    const AnsiStr text = ReadText(menu_entry, "menutext");
    if (is_sub_menu) {
      hr = menu.BeginSubMenu(text, AnsiStr(), AnsiStr());
      opened = SUCCEEDED(hr);
    } else if (IElementStackService* stack = menu.GetElementStack()) {
      hr = stack->SetAttribute(Menu::Attribute::kText, ElementValue::FromAnsiStr(text));
    } else {
      hr = E_UNEXPECTED;
    }
  }
  const CJuxValue entries = menu_entry.GetEntry("menuentries");
  const CJuxValue* items = JuxLib::CJuxValueArray::GetData(entries);
  const std::uint32_t count = items != nullptr ? entries.GetValueCount() : 0;
  const JuxLib::CJuxValueArray no_activities;
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < count; ++i) {
    if (items[i].GetTag() != JuxTag::kDictionary) continue;
    const CJuxDictionary entry = CJuxDictionary::FromValue(items[i]);
    switch (ReadInteger(entry, "menutype")) {
      case CMenuCtx::kTypeSubMenu:
        hr = ReadMenuEntries(menu, entry, true, AnsiStr(), 0);
        break;
      case CMenuCtx::kTypeSeparator:
        hr = menu.AddSeparator();
        break;
      default:
        hr = WriteMenuEntry(menu, entry, callback_template, branch_id, no_activities);
        break;
    }
  }
  if (opened && SUCCEEDED(hr)) hr = CloseSubMenu(menu, ReadText(menu_entry, "condition"));
  return hr;
}
