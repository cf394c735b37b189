// The list's select tool: the row commands the list offers as branches
// (move up and down, the simple view, add, copy, insert and delete) and,
// for a list of objects, the SelectTool that sets up its quick search.
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "lists/pageposition.h"
#include "lists/xmllistview.h"

#include <string>

using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// Each kFlag constant is one bit of the word GetFlags returns. The ull suffix matters, because
// bits 36, 40, 53 and 61 lie beyond a 32-bit int.
constexpr std::uint64_t kFlagSelectTool = 1ull << 11;
constexpr std::uint64_t kFlagRowOrder = 1ull << 15;
constexpr std::uint64_t kFlagDeleteRows = 1ull << 16;
constexpr std::uint64_t kFlagAddRows = 1ull << 17;
constexpr std::uint64_t kFlagQuickSearch = 1ull << 36;
constexpr std::uint64_t kFlagFixedRows = 1ull << 40;
constexpr std::uint64_t kFlagSearchable = 1ull << 53;
constexpr std::uint64_t kFlagNoSearch = 1ull << 61;
constexpr std::int64_t kSearchCheck = 2;
constexpr std::int32_t kSearchMode = 2;
constexpr char kOwnSearch[] = "ovt";
constexpr char kEnterpriseSearch[] = "quellbrook";

// A row command of the select tool: its first text is its text, the empty
// text or none.
struct RowCommand {
  enum FirstText { kNone, kAlways, kWhenFixedRows };
  const char* name;
  const char* verb;
  // Getters are stored instead of cached objects, so the tables stay constant expressions and a
  // command's address and text are looked up when OfferRowCommand runs.
  JuxLib::CJuxObjectCache* (*command)();
  JuxLib::CJuxStringCache* (*text)();
  FirstText first;
  const char* mode;
};

constexpr RowCommand kUp{
    "Up", "ITEM_UP", JuxRef_SymbolItemUp, JuxStringRef_StrItemUp, RowCommand::kAlways, "c"};
constexpr RowCommand kDown{
    "Down", "ITEM_DOWN", JuxRef_SymbolItemDown, JuxStringRef_StrItemDown, RowCommand::kAlways, "c"};
constexpr RowCommand kSimple{
    "Simple",          "SIMPLE", JuxRef_SymbolSimpleView, JuxStringRef_StrSimpleView,
    RowCommand::kNone, "!"};
constexpr RowCommand kAdd{
    "Add", "ADD", JuxRef_SymbolAddRow, JuxStringRef_StrAddRow, RowCommand::kWhenFixedRows, "!"};
constexpr RowCommand kCopy{
    "Copy", "COPY", JuxRef_SymbolCopyRow, JuxStringRef_StrCopyRow, RowCommand::kNone, "c"};
constexpr RowCommand kInsert{
    "Insert", "INSERT", JuxRef_SymbolInsertRow, JuxStringRef_StrInsertRow, RowCommand::kNone, "!"};
constexpr RowCommand kDelete{"Delete",
                             "ITEM_DEL",
                             JuxRef_SymbolDeleteRow,
                             JuxStringRef_StrDeleteRow,
                             RowCommand::kWhenFixedRows,
                             "!"};

// Writes one command as a branch that is opened and closed again at once. The text goes into the
// second text slot, and into the first as well when command.first asks for it: kAdd on fixed rows
// sends "Add row" twice, on other rows a blank and then "Add row".
HRESULT OfferRowCommand(UICtx& context, const RowCommand& command, bool fixed_rows) {
  const std::string text = ToTextWithoutAmpersands(command.text()->GetString());
  const CJuxValue second = CJuxString::FromCStr(text.c_str());
  CJuxValue first;
  if (command.first == RowCommand::kAlways) first = second;
  if (command.first == RowCommand::kWhenFixedRows && fixed_rows) first = second;
  const HRESULT hr = context.AddBranch(
      CJuxString::FromCStr(command.name), CJuxString::FromCStr(command.verb),
      command.command()->GetAddress(), first, second, CJuxValue(), command.mode, 0);
  return SUCCEEDED(hr) ? context.CloseBranch() : hr;
}

// The user may search in lists unless the environment switches it off: an
// unset switch leaves it on.
bool IsUserSearchEnabled(const JuxLib::CJuxTransaction& transaction) {
  const CJuxValue enabled = JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(
      transaction, *JuxRef_envusersearch());
  return !JuxLib::HasValue(enabled) || enabled.ToBoolean();
}

// The search kind the user chose for the list of `attribute`: the user
// settings' "ox" entry of the list, its "qskey"; empty at any missing level.
std::string StoredSearchKind(const JuxLib::CJuxTransaction& transaction,
                             const CJuxValue& attribute) {
  const CJuxValue settings = JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(
      transaction, *JuxRef_envsettings());
  if (!settings.IsDictionary()) return {};
  const CJuxValue lists = JuxLib::CJuxDictionary::FromValue(settings).GetEntryValue("ox");
  if (!lists.IsDictionary()) return {};
  // The lists are keyed by the address text of the attribute's definition, so each list attribute
  // has a stored choice of its own.
  const std::string address = CJuxObject::FromValue(attribute).GetAddress().GetChars();
  const CJuxValue list = JuxLib::CJuxDictionary::FromValue(lists).GetEntryValue(address.c_str());
  if (!list.IsDictionary()) return {};
  return CJuxString::ToString(JuxLib::CJuxDictionary::FromValue(list).GetEntryValue("qskey"));
}

// The web configuration prefers the platform's own search.
bool PrefersOwnSearch(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue preferred;
  const HRESULT hr = ObjectCallAction_GetConfigurationValue(
      *JuxRef_DefaultWebConfiguration(), transaction, *JuxRef_preferownsearch(), preferred);
  // A configuration that cannot be read counts as no preference, so FindQuickSearch goes on to its
  // default.
  return SUCCEEDED(hr) && preferred.ToBoolean();
}

}  // namespace

bool CXMLListView::FindsSearchCandidates(const CJuxObject& target) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  if (!JuxLib::HasImplementation(target, transaction, JuxId_KeepHeldAccessTypes)) return false;
  // The local documents go into the action as its candidates and are replaced there by those it
  // keeps; what counts is what remains in this variable, not the separate answer.
  CJuxValue candidates =
      JuxLib::CJuxRuntime::SearchLocalObjects(transaction, *JuxRef_GeneratedDocument());
  CJuxValue answer;
  // A failed query finds none.
  DropResult("list view: search candidates",
             ObjectCallAction_KeepHeldAccessTypes(target, transaction, attribute_definition,
                                                  JuxLib::CJuxEnum::FromInt64(kSearchCheck),
                                                  candidates, answer));
  return candidates.GetValueCount() > 0;
}

// Compares the classes the attribute allows with the configured search classes, pair by pair, and
// stops at the first match whose entry is not marked as skipped.
bool CXMLListView::IsSearchableClass(const CJuxObject& target) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const JuxLib::CJuxValueArray allowed =
      JuxTools::GetAllowedClasses(transaction, target, attribute_definition, kSearchMode);
  CJuxValue entries;
  const CJuxValue blank;
  // Without the configured classes no class is searched there.
  DropResult("list view: enterprise search classes",
             ObjectCallAction_GetConfigurationList(*JuxRef_EnterpriseSearchConfiguration(),
                                                   transaction, *JuxRef_searchclasses(), entries,
                                                   blank, blank, blank, blank));
  const CJuxValue* configured = JuxLib::CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; i < allowed.GetCount(); ++i) {
    const CJuxObject allowed_class = CJuxObject::FromValue(allowed[i]);
    for (std::uint32_t j = 0; j < entries.GetValueCount(); ++j) {
      const CJuxObject entry = CJuxObject::FromValue(configured[j]);
      if (ObjectGetBoolean_searchclassskipped(entry, transaction).ToBoolean()) continue;
      if (allowed_class.IsClass(ObjectGetObject_searchclass(entry, transaction))) return true;
    }
  }
  return false;
}

// Decides whether the enterprise search applies and which kind the element names. A stored choice
// wins, then the configuration's preference, then the default. The early returns come before the
// stored choice is read, so a stored "custom" has no effect when qbk_search is 0.
CXMLListView::QuickSearch CXMLListView::FindQuickSearch() {
  if (qbk_search == 0) return {false, kOwnSearch};
  GetContextNumber();
  const CJuxValue& current = GetCurrentObject();
  const CJuxObject target = JuxLib::HasValue(current) ? CJuxObject::FromValue(current)
                                                      : JuxLib::CJuxRuntime::GetCurrentUser();
  // The class comparison runs only when no candidates were found; found is kept because it also
  // picks the default kind below.
  const bool found = FindsSearchCandidates(target);
  if (!found && !IsSearchableClass(target)) return {false, kOwnSearch};
  std::string kind = StoredSearchKind(GetTransaction(), attribute_definition);
  if (kind.empty() && PrefersOwnSearch(GetTransaction())) kind = kOwnSearch;
  // With nothing stored or preferred, local candidates give kEnterpriseSearch; a match through the
  // classes alone gives kOwnSearch, though the search is still reported as available.
  if (kind.empty()) kind = found ? kEnterpriseSearch : kOwnSearch;
  return {true, kind};
}

HRESULT CXMLListView::WriteSelectTool(std::int32_t, std::int32_t simple_allowed) {
  // The edit state must be read before ResetState, which ends it. Read afterwards, a list put in
  // edit mode by a request would lose add, insert and delete.
  const bool edit = IsEditState();
  GetContextNumber();
  // A failed reset is not returned on the spot: hr is carried along and keeps the loop and the
  // element below from writing.
  HRESULT hr = ResetState(0, 0, nullptr, false, true);
  const std::uint64_t flags = GetFlags();
  if (!edit && (flags & kFlagSelectTool) == 0) return hr;
  const bool fixed_rows = (flags & kFlagFixedRows) != 0;
  // Bit 61 overrides bit 53, and the result gates the moves as well as the quick search.
  const bool searchable = (flags & kFlagSearchable) != 0 && (flags & kFlagNoSearch) == 0;
  // A list of objects gets neither the simple view nor add, copy, insert and delete; of the table
  // below, the moves alone are left to it.
  const bool rows = is_object_list == 0;
  const bool adds = rows && (flags & kFlagAddRows) != 0;
  // The order of this table is the order of the branches. In edit mode with bits 16 and 17 set and
  // rows not fixed it gives add, copy, insert and delete; fixed rows take copy and insert away.
  const struct {
    bool offered;
    const RowCommand& command;
  } offers[] = {
      {fixed_rows && (flags & kFlagRowOrder) != 0 && searchable, kUp},
      {fixed_rows && (flags & kFlagRowOrder) != 0 && searchable, kDown},
      {simple_allowed != 0 && rows, kSimple},
      {adds && edit, kAdd},
      {adds && !fixed_rows, kCopy},
      {adds && edit && !fixed_rows, kInsert},
      {rows && (flags & kFlagDeleteRows) != 0 && edit, kDelete},
  };
  for (const auto& offer : offers) {
    if (SUCCEEDED(hr) && offer.offered) hr = OfferRowCommand(*this, offer.command, fixed_rows);
  }
  // The moves need fixed rows and the SelectTool needs rows that are not fixed, so one call never
  // writes both. A failure or a list without objects is settled before the user's environment is
  // read.
  if (FAILED(hr) || rows || !IsUserSearchEnabled(GetTransaction()) ||
      (flags & kFlagQuickSearch) == 0 || fixed_rows || !searchable) {
    return hr;
  }
  const QuickSearch search = FindQuickSearch();
  // The embedded flag is passed on independently: it can be 1 while isqbksearch is 0, as when no
  // class matched.
  hr = WriteElement(ListElem::kSelectTool, nullptr,
                    {{ListAttr::kIsqbksearch, ElementValue::Boolean(search.enterprise)},
                     {ListAttr::kIsqbkembedded, ElementValue::Boolean(qbk_embedded != 0)},
                     {ListAttr::kQskey, ElementValue::Text(search.kind.c_str())}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

// Nothing is left to end, since WriteSelectTool closes its branches and its element itself.
HRESULT CXMLListView::EndSelectTool() { return S_OK; }
