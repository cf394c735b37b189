#include "references/xmlmenubar.h"

#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/valueconvert.h"
#include "references/menuoptionstring.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using MenubarAttribute = CmGen::OVTZIRK_1_1001_Menubar::Attribute;
using MenubarElement = CmGen::OVTZIRK_1_1001_Menubar::Element;

namespace {

constexpr std::uint64_t kBarFlagExplore = 1ull << 56;
constexpr std::uint64_t kBarFlagMenusByUser = 1ull << 59;
// The view option that lets the user environment hide a bar's menus.
constexpr std::int32_t kUserMenusOption = 1;

// True for an integer or enumeration other than 0 and a true boolean.
bool IsSwitchedOn(const CJuxValue& value) {
  const JuxLib::JuxTag tag = value.Scalar().GetTag();
  if (tag == JuxLib::JuxTag::kBoolean || tag == JuxLib::JuxTag::kInteger ||
      tag == JuxLib::JuxTag::kEnum) {
    return value.Scalar().ToInteger() != 0;
  }
  return false;
}

std::string MenuAddress(const CJuxObject& object) {
  return JuxLib::HasValue(object) ? CJuxString::ToString(object.GetAddress()) : std::string();
}

// Whether the user's combined-menu setting puts the whole menu's entries
// first; an action that fails or answers nothing counts as off.
bool CombinedMenus(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue combined;
  const HRESULT called = ObjectCallAction_GetPagePositionStyle(
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), transaction, combined);
  return SUCCEEDED(called) && IsSwitchedOn(combined);
}

}  // namespace

HRESULT CXMLMenubar::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLMenubar");
  const HRESULT reset = ResetState(0, 0, nullptr, false, true);
  CJuxValue edit_menu = value != nullptr ? *value : CJuxValue();
  bool search_result = false;
  if (edit_menu.IsDictionary()) {
    const CJuxDictionary arguments = CJuxDictionary::FromValue(edit_menu);
    edit_menu = arguments.GetEntry("iseditmenu");
    search_result = IsSwitchedOn(arguments.GetEntryValue("issearchresult"));
  }
  bool show_menus = true;
  const std::uint64_t flags = GetFlags();
  if (HasDispatcherOption(kUserMenusOption).ToBoolean() &&
      ((flags & kBarFlagMenusByUser) != 0 || search_result) && (flags & kBarFlagExplore) != 0) {
    GetContextNumber();
    show_menus = JuxLib::CJuxRuntime::GetCurrentUserEnvironment()
                     .GetAttributeValue(GetTransaction(), *JuxRef_searchresultmenus(), 0)
                     .ToBoolean();
  }
  if (FAILED(reset)) return reset;
  return WriteMenubar(edit_menu, show_menus);
}

HRESULT CXMLMenubar::WriteMenubar(const CJuxValue& edit_menu, bool show_menus) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject menu = JuxTools::GetMenu(transaction, GetCurrentObject(), attribute_definition,
                                            CJuxValue(), JuxTools::kMenuTypeBar);
  if (!JuxLib::HasValue(menu)) return S_OK;
  HRESULT status = WriteElement(MenubarElement::kMenubar, nullptr, {});
  CJuxValueArray bar_menus;
  CJuxValueArray buttons;
  const CJuxValueArray menus = GetMenubarMenus(menu);
  for (std::uint32_t i = 0; i < menus.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(menus[i]);
    const bool button =
        entry.GetAttributeValue(transaction, *JuxRef_menukind(), 0).ToInteger() == kButtonKind;
    DropResult("sorting a menu of the bar", (button ? buttons : bar_menus).Append(entry));
  }
  const std::string option =
      BuildMenuOptionString(*this, attribute_definition, edit_menu.ToBoolean(), CJuxValue());
  GetContextNumber();
  const bool combined = SUCCEEDED(status) && CombinedMenus(transaction);
  if (combined && SUCCEEDED(status)) status = WriteMenuButtons(MenuAddress(menu), option);
  for (std::uint32_t i = 0; show_menus && i < bar_menus.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(bar_menus[i]);
    const std::string name = CJuxString::ToString(entry.GetStr(transaction, *JuxRef_objcaption()));
    const std::string address = MenuAddress(entry);
    if (FAILED(status)) continue;
    status = WriteElement(MenubarElement::kMenubarEntry, nullptr,
                          {{MenubarAttribute::kMenutext, ElementValue::FromText(name)},
                           {MenubarAttribute::kMenuroot, ElementValue::FromText(address)}});
    if (!combined && SUCCEEDED(status)) status = WriteMenuButtons(address, option);
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*this);
  }
  for (std::uint32_t i = 0; i < buttons.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(buttons[i]);
    const std::string icon = MenuAddress(
        CJuxObject::FromValue(entry.GetAttributeValue(transaction, *JuxRef_objicon(), 0).Scalar()));
    const std::string address = MenuAddress(entry);
    const std::string name = CJuxString::ToString(entry.GetStr(transaction, *JuxRef_objcaption()));
    if (FAILED(status)) continue;
    status = WriteElement(MenubarElement::kButtonbarEntry, nullptr,
                          {{MenubarAttribute::kMenutext, ElementValue::FromText(name)},
                           {MenubarAttribute::kMenuroot, ElementValue::FromText(address)},
                           {MenubarAttribute::kMenuicon, ElementValue::FromText(icon)}});
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*this);
  }
  if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*this);
  return status;
}
