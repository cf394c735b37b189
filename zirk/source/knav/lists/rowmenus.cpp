// The context menu of an object list's rows, carried in the list's own page
// data so that the client opens it without asking: the application entries
// of the menu the list's attribute offers for its rows, and the menu's state
// as a background tip over a short list.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsmenus.h"
#include "lists/listtips.h"
#include "lists/xmllistview.h"
#include "references/menuoptionstring.h"

#include <string>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint64_t kFlagEditMenu = 1ull << 53;
constexpr std::uint64_t kFlagNoEditMenu = 1ull << 61;
constexpr std::int64_t kApplicationEntry = 2;
// The state tip is for a list short enough to leave room for it.
constexpr std::int32_t kStateTipRows = 5;

bool IsApplicationEntry(const CJuxDictionary& entry) {
  return entry.GetEntryValue("menutype").ToInteger() == kApplicationEntry &&
         JuxLib::HasValue(entry.GetEntryValue("actapp"));
}

}  // namespace

// The row menu as the client asks it when a row's menu opens: the same menu
// and context as a context menu ("[ctxmenu:" in place of the weighted
// menu's kind), so that the answer is the menu the page carries.
HRESULT CXMLListView::NameContextMenu(const std::string& option_text) {
  constexpr std::string_view kWeighted = "[weightedmenu:";
  if (!option_text.starts_with(kWeighted)) return S_OK;
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_List::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  const std::string text = "[ctxmenu:" + option_text.substr(kWeighted.size());
  return stack->SetAttribute(CmGen::OVTZIRK_1_1001_List::Attribute::kCtxmenu,
                             ElementValue::FromText(text));
}

HRESULT CXMLListView::WriteRowContextMenus(std::int32_t row_count) {
  const CJuxValue& current = GetCurrentObject();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxObject menu = JuxTools::GetMenu(transaction, current, attribute_definition,
                                            CJuxObject(), JuxTools::kMenuTypeRows);
  if (!JuxLib::HasValue(menu)) return S_OK;
  const std::uint64_t flags = GetFlags();
  const bool edit = (flags & kFlagEditMenu) != 0 && (flags & kFlagNoEditMenu) == 0;
  const std::string option_text = BuildMenuOptionString(*this, attribute_definition, edit, menu);
  JuxLib::CJuxString options;
  options.AssignCStr(option_text.c_str());
  if (HRESULT named = NameContextMenu(option_text); FAILED(named)) return named;
  GetContextNumber();
  CJuxValue answer;
  const CJuxValue unused;
  HRESULT hr = ObjectCallAction_GetObjectMenu(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                              options, answer, unused, unused, unused);
  const auto dictionary = CJuxDictionary::FromValue(answer);
  const CJuxValue entries = dictionary.GetEntry("menuentries");
  const std::uint32_t count = entries.IsArray() ? entries.GetValueCount() : 0;
  if (count == 0) return hr;
  CMenuCtx writer(*this, true);
  const CJuxValue* values = JuxLib::CJuxValueArray::GetData(entries);
  std::int64_t written = 0;
  for (std::uint32_t i = 0; i < count && SUCCEEDED(hr); ++i) {
    const auto entry = CJuxDictionary::FromValue(values[i]);
    if (!IsApplicationEntry(entry)) continue;
    hr = WriteMenuEntry(writer, entry, WytGuiBase::AnsiStr(), 0, JuxLib::CJuxValueArray());
    ++written;
  }
  if ((flags & kFlagDetailedTips) != 0 && row_count < kStateTipRows) {
    WriteStateTip(dictionary, written);
  }
  return hr;
}

void CXMLListView::WriteStateTip(const CJuxDictionary& menu, std::int64_t written) {
  CJuxValue title;
  CJuxValue text;
  // Without the kernel's text the menu's own state text stands.
  DropResult("row menus: state tip",
             ObjectCallAction_GetRowMenuStateTip(
                 CJuxObject::FromValue(GetCurrentObject()), GetTransaction(), title, text,
                 JuxLib::CJuxInteger::FromInt64(written), attribute_definition));
  if (!JuxLib::HasValue(text)) text = menu.GetEntryValue("menustatetext");
  JuxLib::CJuxValueArray lines;
  if (JuxLib::HasValue(text)) DropResult("row menus: state line", lines.Append(text));
  WriteBackgroundTip(*this, title, lines);
}
