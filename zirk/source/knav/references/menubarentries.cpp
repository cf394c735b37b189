// The entries of one menu of a bar: asked of the engine's menu use case and
// written as Button elements, each holding one common-menu entry.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "references/xmlmenubar.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using MenubarAttribute = CmGen::OVTZIRK_1_1001_Menubar::Attribute;
using MenubarElement = CmGen::OVTZIRK_1_1001_Menubar::Element;

namespace {

constexpr std::string_view kAddressMark = "%s";

std::string ButtonEntryText(const CJuxDictionary& entry, const char* key) {
  return CJuxString::ToString(entry.GetEntryValue(key));
}

// The tooltip the entry is written with: its text, and " \n" and its
// description when it has one.
void SetTooltip(CJuxDictionary& entry) {
  const std::string text = ButtonEntryText(entry, "menutext");
  const std::string description = ButtonEntryText(entry, "menudescription");
  const std::string tooltip = description.empty() ? text : text + " \n" + description;
  DropResult(
      "setting the entry's tooltip",
      entry.SetEntryValue("menudescription",
                          tooltip.empty() ? CJuxValue() : CJuxString::FromCStr(tooltip.c_str())));
}

}  // namespace

std::string FillMenuAddress(const std::string& option, const std::string& address) {
  // The mark belongs to the kind prefix, the first bracket of the text.
  const std::size_t mark = option.find(kAddressMark);
  if (mark == std::string::npos || mark > option.find(']')) return option;
  std::string filled = option;
  filled.replace(mark, kAddressMark.size(), address);
  return filled;
}

HRESULT CXMLMenubar::WriteMenuButtons(const std::string& address, const std::string& option) {
  CMenuCtx writer(*this, true);
  const std::string text = FillMenuAddress(option, address);
  GetContextNumber();
  CJuxValue answer;
  const CJuxValue blank;
  HRESULT status = ObjectCallAction_GetObjectMenu(
      JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(), CJuxString::FromCStr(text.c_str()),
      answer, blank, blank, blank);
  const CJuxValue entries =
      SUCCEEDED(status) ? CJuxDictionary::FromValue(answer).GetEntry("menuentries") : CJuxValue();
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    // A copy: the use case may keep its answer (its menu cache), which the
    // tooltip must not change.
    CJuxDictionary entry = CJuxDictionary::FromValue(JuxLib::GetListElement(entries, i)).Copy();
    if (ButtonEntryText(entry, "actact").empty() && ButtonEntryText(entry, "callback").empty())
      continue;
    const CJuxObject menu_object =
        CJuxObject::FromValue(entry.GetEntryValue("menuobject").Scalar());
    const std::string selection = ButtonEntryText(entry, "selectionrequired");
    SetTooltip(entry);
    if (FAILED(status)) continue;
    const std::string root =
        JuxLib::HasValue(menu_object) ? CJuxString::ToString(menu_object.GetAddress()) : "";
    status =
        WriteElement(MenubarElement::kButton, nullptr,
                     {{MenubarAttribute::kMenuroot, ElementValue::FromText(root)},
                      {MenubarAttribute::kSelectionrequired, ElementValue::FromText(selection)}});
    if (SUCCEEDED(status)) {
      status = WriteMenuEntry(writer, entry, WytGuiBase::AnsiStr(), 0, JuxLib::CJuxValueArray());
    }
    if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(*this);
  }
  return status;
}
