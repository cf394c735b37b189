/*
 * Builds the menu of a list column's head by writing its entries one after another into a
 * CMenuCtx, choosing each piece by the caller's ColumnMenuFacts. One HRESULT runs through all the
 * writers: Then skips a write once an earlier one has failed, so the first error ends the output
 * and reaches the caller. Nesting follows from call order alone, so a writer that opens a submenu
 * also closes it, and the menu itself is closed last. Most of the helpers differ only in the
 * callback text they compose, either a request with the column key or a browser script.
 */
#include "h/listcolumnmenu.h"

#include "h/columngroupmodes.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "wytgui/escape.h"

#include <string>

using JuxLib::CJuxStringCache;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// A choice is written as type 4 when it is the current one and as type 5 when it is not; type 2 is
// for entries that carry no such state.
constexpr std::int32_t kMarked = 4;
constexpr std::int32_t kUnmarked = 5;
constexpr std::int32_t kPlain = 2;

std::int32_t ChoiceType(bool current) { return current ? kMarked : kUnmarked; }

AnsiStr MenuText(CJuxStringCache* text) { return AnsiStr(text->GetChars()); }

AnsiStr Text(std::string_view text) { return AnsiStr(text); }

std::string Decimal(std::int64_t number) { return std::to_string(number); }

// Writes through `menu` while `hr` succeeds.
template <class Write>
void Then(HRESULT& hr, Write write) {
  // The callable is not run at all after a failure, so the first error stays in `hr` and no later
  // entry is written behind it.
  if (SUCCEEDED(hr)) hr = write();
}

HRESULT OpenSubMenu(CMenuCtx& menu, CJuxStringCache* text) {
  return menu.BeginSubMenu(MenuText(text), AnsiStr(), AnsiStr());
}

// Serves submenus and the menu alike, so each OpenSubMenu and the one BeginMenu need exactly one
// call of it on the successful path.
HRESULT CloseElement(CMenuCtx& menu) { return CmGen::WriteElementAttr17AndClose(menu, ""); }

// ":" and the key, then ":" and the group mode when the column is grouped.
std::string SortSuffix(const ColumnMenuFacts& facts) {
  // With key "stamp" and group mode 203 this gives ":stamp:203"; with mode 0 it gives ":stamp".
  // Each verb put before it therefore has no colon of its own.
  std::string suffix = ":" + std::string(facts.column_key);
  if (facts.group_mode != 0) suffix += ":" + Decimal(facts.group_mode);
  return suffix;
}

struct SortChoice {
  CJuxStringCache* (*text)();
  std::int64_t direction;
  const char* verb;    // the server's verb when not the current direction
  const char* client;  // the browser's notification
};

// The array order is the order of the entries in the menu. `direction` is compared with
// ColumnMenuFacts::direction, so the values must stay 0, 1 and 2 in the facts' meaning.
constexpr SortChoice kSortChoices[] = {
    {JuxStringRef_StrSortAscending, 1, "SORTUP", "notify control:ASCENDING|"},
    {JuxStringRef_StrSortDescending, 2, "SORTDN", "notify control:DESCENDING|"},
    {JuxStringRef_StrRemoveSort, 0, "SORTRM", "notify control:UNORDERED|"},
};

HRESULT WriteSortChoices(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  const std::string suffix = SortSuffix(facts);
  HRESULT hr = OpenSubMenu(menu, JuxStringRef_StrSortMenu());
  for (const SortChoice& choice : kSortChoices) {
    const bool current = facts.direction == choice.direction;
    const AnsiStr text = MenuText(choice.text());
    // In client mode the callback ends in the column's index instead of its key, as in "notify
    // control:ASCENDING|1" for index 1, and the entry has branch id 0 because the browser handles
    // it.
    if (facts.client_sort) {
      const std::string callback = choice.client + Decimal(facts.index);
      Then(hr, [&] {
        return menu.AddEntry(ChoiceType(current), text, Text(callback), AnsiStr(), AnsiStr(), 0,
                             AnsiStr(), false);
      });
    } else {
      // The current direction's own entry sends SORTRM, so choosing it again removes the sort.
      // Sorted ascending with group mode 203, "stamp" gets SORTRM:stamp:203, SORTDN:stamp:203 and
      // SORTRM:stamp:203; the suffix keeps the grouping in the request.
      const std::string callback = (current ? "SORTRM" : choice.verb) + suffix;
      Then(hr, [&] {
        return menu.AddTypedBranchEntry(facts.fed_list, ChoiceType(current), text, Text(callback),
                                        AnsiStr(), AnsiStr());
      });
    }
  }
  Then(hr, [&] { return CloseElement(menu); });
  return hr;
}

HRESULT WriteGroupChoices(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  JuxLib::CJuxValueArray modes;
  JuxLib::CJuxValueArray texts;
  ListGroupModes(facts.attribute, modes, texts, true);
  const std::string key(facts.column_key);
  // A request for a group mode also states a sort direction: descending stays descending, while an
  // ascending or unsorted column asks for ascending. Unsorted "stamp" with mode 203 thus sends
  // "SORTUP:stamp:203".
  const std::string resort = (facts.direction == 2 ? "SORTDN:" : "SORTUP:") + key + ":";
  HRESULT hr = OpenSubMenu(menu, JuxStringRef_StrGroupMenu());
  // `modes` and `texts` are read in step by the same index, so ListGroupModes has to fill them in
  // parallel.
  for (std::uint32_t i = 0; i < modes.GetCount() && SUCCEEDED(hr); ++i) {
    const std::int64_t mode = modes[i].ToInteger();
    const bool current = mode == facts.group_mode;
    // The mode in force is sent as a bare "SORTRM:stamp", without a mode number, so choosing it
    // again does not ask for that mode once more.
    const std::string callback = current ? "SORTRM:" + key : resort + Decimal(mode);
    hr = menu.AddEntry(ChoiceType(current), JuxLib::CJuxString::ToAnsiStr(texts[i]), Text(callback),
                       AnsiStr(), AnsiStr(), CMenuCtx::kBranchId, AnsiStr(), false);
  }
  // The entry for no grouping is marked when the mode is 0. Otherwise its request still names the
  // mode in force, for example "SORTRM:stamp:203".
  Then(hr, [&] {
    return menu.AddBranchEntry(ChoiceType(facts.group_mode == 0),
                               MenuText(JuxStringRef_StrNoGrouping()),
                               Text("SORTRM" + SortSuffix(facts)), AnsiStr(), AnsiStr());
  });
  Then(hr, [&] { return CloseElement(menu); });
  return hr;
}

bool OffersCalculation(const JuxLib::CJuxTransaction& transaction, const ColumnMenuFacts& facts) {
  // The flags come first, so the kernel is asked about the attribute only when they all allow the
  // entries. The column at index 0 is never offered a calculation.
  return facts.object_list && !facts.fuzzy && !facts.fed_list && facts.index > 0 &&
         !JuxTools::IsMultipleAttribute(transaction, facts.attribute);
}

HRESULT WriteCalculationEntries(CMenuCtx& menu, const JuxLib::CJuxTransaction& transaction,
                                const ColumnMenuFacts& facts) {
  // The facts are const, so the fallback menu below is appended to a local array. It is used only
  // when the caller gave no menus, and if the component object cannot be found the action is
  // called with an empty array.
  JuxLib::CJuxValueArray menus = facts.calculation_menus;
  if (menus.GetCount() == 0) {
    const JuxLib::CJuxObject fallback = JuxLib::CJuxRuntime::GetComponentObject(
        *JuxRef_Menu(), "DIVEREV@1.1:MenuNotCalculated", true);
    if (JuxLib::HasValue(fallback)) {
      if (HRESULT hr = menus.Append(fallback); FAILED(hr)) return hr;
    }
  }
  CJuxValue entries;
  // The answer alone decides: without a menu there is no entry.
  DropResult("asking for a column's calculation entries",
             ObjectCallAction_GetCalculationMenu(facts.attribute, transaction, menus, entries));
  // An answer of another type counts as success, so the rest of the column menu is still written.
  if (entries.GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  const std::string pattern = "COLUMN_CALCULATE:" + std::string(facts.column_key) + "|menuobject";
  return ReadMenuEntries(menu, JuxLib::CJuxDictionary::FromValue(entries), true, Text(pattern),
                         CMenuCtx::kBranchId);
}

HRESULT WriteFilterEntry(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  // The script asks for the opposite of the present state: a filtered column gets a marked entry
  // that passes false, an unfiltered one an unmarked entry that passes true.
  const char* script = facts.filtered ? "zirklist.colFilter(false)" : "zirklist.colFilter(true)";
  return menu.AddEntry(ChoiceType(facts.filtered), MenuText(JuxStringRef_StrColumnFilter()),
                       AnsiStr(script), AnsiStr(), AnsiStr(), 0, AnsiStr(), false);
}

HRESULT WriteFixEntry(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  // As with the filter, the entry is marked when the column is fixed and its verb then undoes that
  // state, as in "UNFIX_COLUMN:stamp".
  const std::string callback =
      (facts.fixed ? "UNFIX_COLUMN:" : "FIX_COLUMN:") + std::string(facts.column_key);
  return menu.AddTypedBranchEntry(facts.fed_list, ChoiceType(facts.fixed),
                                  MenuText(JuxStringRef_StrFixColumn()), Text(callback), AnsiStr(),
                                  AnsiStr());
}

HRESULT WriteWidthEntry(CMenuCtx& menu, CJuxStringCache* text, const char* script) {
  return menu.AddEntry(kPlain, MenuText(text), AnsiStr(script), AnsiStr(), AnsiStr(), 0, AnsiStr(),
                       false);
}

// None of these scripts names the column, so the submenu is the same whatever the facts say.
HRESULT WriteWidthEntries(CMenuCtx& menu) {
  HRESULT hr = OpenSubMenu(menu, JuxStringRef_StrColumnWidth());
  Then(hr, [&] {
    return WriteWidthEntry(menu, JuxStringRef_StrAdjustWidthManually(),
                           "zirklist.adjustColSizeManually()");
  });
  Then(hr, [&] {
    return WriteWidthEntry(menu, JuxStringRef_StrAdjustWidth(), "zirklist.adjustColSize()");
  });
  Then(hr, [&] { return menu.AddSeparator(); });
  Then(hr, [&] {
    return WriteWidthEntry(menu, JuxStringRef_StrAdjustAllWidths(), "zirklist.adjustColSize(true)");
  });
  Then(hr, [&] { return CloseElement(menu); });
  return hr;
}

// Here the verb must bring its own colon, unlike in the sort requests: "COLUMN_DEL:" and "stamp"
// give "COLUMN_DEL:stamp".
HRESULT WriteCommandEntry(CMenuCtx& menu, CJuxStringCache* text, const char* verb,
                          const ColumnMenuFacts& facts, const char* icon) {
  return menu.AddBranchEntryEx(facts.fed_list, MenuText(text),
                               Text(verb + std::string(facts.column_key)), AnsiStr(icon),
                               AnsiStr());
}

bool HasLeftNeighbour(const ColumnMenuFacts& facts) { return facts.index > 0; }
// An index past the end is allowed: 3 of 3 has a left neighbour but no right one, and 0 of 0 has
// neither.
bool HasRightNeighbour(const ColumnMenuFacts& facts) { return facts.index + 1 < facts.count; }

// Opens the submenu without a check, so the caller must have found at least one neighbour or the
// submenu would be empty.
HRESULT WriteMoveEntries(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  HRESULT hr = OpenSubMenu(menu, JuxStringRef_StrMoveColumn());
  if (HasLeftNeighbour(facts)) {
    Then(hr, [&] {
      return WriteCommandEntry(menu, JuxStringRef_StrColumnLeft(), "COLUMN_LEFT:", facts, "");
    });
  }
  if (HasRightNeighbour(facts)) {
    Then(hr, [&] {
      return WriteCommandEntry(menu, JuxStringRef_StrColumnRight(), "COLUMN_RIGHT:", facts, "");
    });
  }
  Then(hr, [&] { return CloseElement(menu); });
  return hr;
}

// "zirklist.addCol(null, '<key>'[, '<kind>:<address>'])", each argument
// the body of its string.
std::string AddColumnCall(std::string_view column_key, std::string_view kind,
                          std::string_view address) {
  // Key "stamp" alone gives "zirklist.addCol(null, 'stamp')". `kind` goes in without escaping, so
  // it has to be a fixed word such as "OBJECT", while the key and address are escaped.
  std::string script = "zirklist.addCol(null, '" + WytGuiBase::Escape(column_key) + "'";
  if (!kind.empty()) {
    script += ", '" + std::string(kind) + ":" + WytGuiBase::Escape(address) + "'";
  }
  return script + ")";
}

HRESULT WriteTypedAddEntry(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  if (!JuxLib::HasValue(facts.attribute)) return S_OK;
  const std::string address = JuxLib::CJuxString::ConvertToString(facts.attribute.GetAddress());
  // The aggregate class is tested first and returns, so at most one typed entry is written. An
  // attribute of neither class gets none, which is still a success.
  if (facts.attribute.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
    return menu.AddScriptEntry(MenuText(JuxStringRef_StrAddAggregateColumn()),
                               Text(AddColumnCall(facts.column_key, "AGGREGATE", address)));
  }
  if (facts.attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean()) {
    return menu.AddScriptEntry(MenuText(JuxStringRef_StrAddObjectColumn()),
                               Text(AddColumnCall(facts.column_key, "OBJECT", address)));
  }
  return S_OK;
}

HRESULT WriteColumnCommands(CMenuCtx& menu, const ColumnMenuFacts& facts) {
  HRESULT hr = S_OK;
  const bool can_move = HasLeftNeighbour(facts) || HasRightNeighbour(facts);
  if (facts.view_kind != "cv" && can_move) hr = WriteMoveEntries(menu, facts);
  // The last remaining column cannot be removed, and none can be added at the limit: with a limit
  // of 50, a count of 49 still offers the add entries and 50 does not.
  if (facts.count > 1) {
    Then(hr, [&] {
      return WriteCommandEntry(menu, JuxStringRef_StrColumnRemove(), "COLUMN_DEL:", facts,
                               "JUX.1.1.1.16626");
    });
  }
  if (facts.count < facts.column_limit) {
    Then(hr, [&] {
      return menu.AddScriptEntry(MenuText(JuxStringRef_StrColumnAdd()),
                                 Text(AddColumnCall(facts.column_key, "", "")));
    });
    Then(hr, [&] { return WriteTypedAddEntry(menu, facts); });
  }
  return hr;
}

}  // namespace

HRESULT BuildListColumnMenu(CMenuCtx& menu, const JuxLib::CJuxTransaction& transaction,
                            const ColumnMenuFacts& facts) {
  HRESULT hr = menu.BeginMenu(AnsiStr());
  // Hiding the sort menu hides the group menu as well, because the group choices are tested inside
  // this block.
  if (!facts.hide_sort_menu) {
    Then(hr, [&] { return WriteSortChoices(menu, facts); });
    if (!facts.hide_group_menu && !facts.fed_list) {
      Then(hr, [&] { return WriteGroupChoices(menu, facts); });
    }
  }
  if (OffersCalculation(transaction, facts)) {
    Then(hr, [&] { return WriteCalculationEntries(menu, transaction, facts); });
  }
  // `fed_list` is not tested here, so a fed list's caller has to set `filter_hidden` to keep the
  // filter entry out.
  if (facts.object_list && !facts.fuzzy && !facts.filter_hidden) {
    Then(hr, [&] { return WriteFilterEntry(menu, facts); });
  }
  if (!facts.fed_list) Then(hr, [&] { return menu.AddSeparator(); });
  if (facts.fixable) Then(hr, [&] { return WriteFixEntry(menu, facts); });
  Then(hr, [&] { return WriteWidthEntries(menu); });
  if (facts.columns_changeable && !facts.fuzzy) {
    Then(hr, [&] { return WriteColumnCommands(menu, facts); });
  }
  Then(hr, [&] { return CloseElement(menu); });
  return hr;
}
