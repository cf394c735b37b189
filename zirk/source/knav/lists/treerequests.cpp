// The tree's client requests: the verb table of IControlRequest with the
// loading and saving of the open state around it, the tree's menu, its
// default action and the limits its binding reads.
#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "lists/readableapplication.h"
#include "lists/requestverb.h"
#include "lists/settingskey.h"
#include "lists/textfields.h"
#include "lists/treesearch.h"
#include "lists/xmltreecontrol.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// A limit of the walk the web configuration may set, into `member`.
void ReadLimit(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObjectCache& setting,
               CJuxValue& member, std::int64_t fallback) {
  DropResult("tree: a limit of the web configuration",
             ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                                    setting, member));
  if (JuxLib::IsNullValue(member)) member = JuxLib::CJuxInteger::FromInt64(fallback);
}

// The menu's entries that are the tree's own verbs.
struct TreeMenuEntry {
  JuxLib::CJuxStringCache* (*text)();
  const char* callback;
};
constexpr TreeMenuEntry kTreeMenuEntries[] = {
    {JuxStringRef_StrTreeExpand, "'EXPAND'"},
    {JuxStringRef_StrTreeCollapse, "'COLLAPSE'"},
    {JuxStringRef_StrTreeSearch, "'SEARCH'"},
};

// The node verbs that change the open state: all but a refresh.
bool SavesOpenState(std::string_view verb) { return verb != "UPDATE" && verb != "ITEM_MOVE"; }

}  // namespace

HRESULT CXMLTree::BindAttribute(const CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  const HRESULT bound = CXMLTreeBase::BindAttribute(attribute, name, reserved);
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ReadLimit(transaction, *JuxRef_treegroupsize(), group_size, 500);
  ReadLimit(transaction, *JuxRef_treeopenalldepth(), open_all_max_depth, 10);
  ReadLimit(transaction, *JuxRef_treeopenallnodes(), open_all_max_nodes, 1000);
  return bound;
}

HRESULT CXMLTree::HandleRequest(const CJuxDictionary* request, const CJuxValue*, std::uint8_t*) {
  CJuxDictionary parameters = request != nullptr ? *request : CJuxDictionary();
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  RequestVerb named;
  if (SUCCEEDED(status)) named = ReadRequestVerb(parameters, &status);
  const std::string& verb = named.verb;
  if (verb == "MENU") return SUCCEEDED(status) ? WriteTreeMenu(named.argument) : status;
  std::string argument = named.argument;
  if (verb == "ITEM_MOVE") {
    std::string refresh;
    if (SUCCEEDED(status)) status = MoveTreeItem(argument, &refresh);
    if (refresh.empty()) return status;
    argument = refresh;
  }
  GetContextNumber();
  const auto parts = SplitFields<5>(argument, '|');
  if (SUCCEEDED(status)) status = LoadOpenState(FieldValue(parts[0]), parts[4] == "1");
  bool save = false;
  if (verb == "REDUCEHOME") {
    save = true;
  } else if (verb.starts_with("SEARCH")) {
    status = SearchTreeNode(parameters, verb, parts, status, &save);
  } else {
    save = SavesOpenState(verb);
    if (SUCCEEDED(status)) status = HandleNodeRequests(parameters, verb, argument);
  }
  if (save) SaveTreeState(parameters);
  return status;
}

HRESULT CXMLTree::SearchTreeNode(CJuxDictionary& parameters, std::string_view verb,
                                 const std::array<std::string_view, 5>& parts, HRESULT status,
                                 bool* save) {
  CJuxValue search_path = JuxLib::CJuxValueArray();
  CJuxValue unread;
  GetContextNumber();
  DropResult("tree: the search path", ObjectCallAction_RestoreBreadcrumb(
                                          JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(),
                                          FieldValue(parts[2]), search_path, unread));
  if (FAILED(status)) return status;
  const TreeSearchRequest search{.text = parts[0],
                                 .node_reference = parts[1],
                                 .no_trim = parts[3],
                                 .by_object = verb == "SEARCHOBJECT"};
  return SearchTree(
      *this, parameters, &search_path, search,
      [&](const CJuxValue& cache) {
        return HandleNodeRequest(parameters, cache, parts[1], NodeRequestFlags());
      },
      save);
}

HRESULT CXMLTree::HandleNodeRequests(CJuxDictionary& parameters, std::string_view verb,
                                     std::string_view argument) {
  NodeRequestFlags flags;
  flags.save = SavesOpenState(verb);
  flags.expand = verb == "EXPAND";
  flags.collapse = verb == "COLLAPSE";
  flags.keep_on_expand =
      verb == "HANDLENODE" && JuxLib::HasValue(GetIsCTLStructureOption(*this)) &&
      (JuxLib::HasValue(GetActionOption()) || JuxLib::HasValue(GetNodeActionOption()));
  const CJuxValue child_cache;
  HRESULT status = S_OK;
  for (const std::string_view reference : SplitAllFields(argument, '#')) {
    status = HandleNodeRequest(parameters, child_cache, reference, flags);
    if (FAILED(status)) break;
  }
  return status;
}

void CXMLTree::SaveTreeState(const CJuxDictionary& parameters) {
  if (!JuxLib::HasValue(tree_state)) return;
  const CJuxValue branch_field =
      JuxLib::CJuxString::FromValue(parameters.GetEntryValue("sys_branchfield"));
  CJuxValue key;
  DropResult("tree: the settings key", GetSettingsKey(&key, *this, parameters));
  if (!JuxLib::HasValue(branch_field) || !JuxLib::HasValue(key)) return;
  GetContextNumber();
  DropResult(
      "tree: saving the open state",
      ObjectCallAction_SaveUserSettings(JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(),
                                        JuxLib::CJuxEnum::FromInt64(0), tree_state, branch_field,
                                        key, CJuxValue(), CJuxValue()));
}

HRESULT CXMLTree::WriteTreeMenu(std::string_view argument) {
  CMenuCtx menu(*this, false);
  GetContextNumber();
  CJuxValue entries;
  const CJuxValue blank;
  HRESULT status =
      ObjectCallAction_GetObjectMenu(JuxLib::CJuxRuntime::GetCurrentUser(), GetTransaction(),
                                     FieldValue(argument), entries, blank, blank, blank);
  if (SUCCEEDED(status)) status = menu.BeginMenu(AnsiStr());
  for (const TreeMenuEntry& entry : kTreeMenuEntries) {
    if (FAILED(status)) break;
    status = menu.AddEntry(CMenuCtx::kTypeBranchEx, AnsiStr(entry.text()->GetChars()),
                           AnsiStr(entry.callback), AnsiStr(), AnsiStr(), 0, AnsiStr(), false);
  }
  if (SUCCEEDED(status)) status = menu.AddSeparator();
  if (SUCCEEDED(status)) {
    status = ReadMenuEntries(menu, CJuxDictionary::FromValue(entries), false, AnsiStr(), 0);
  }
  if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(menu);
  return status;
}

HRESULT CXMLTree::DoDefault(const CJuxDictionary* request, CJuxValue* command, CJuxValue* object) {
  if (request == nullptr || object == nullptr) return E_POINTER;
  CJuxDictionary entries = *request;
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  if (FAILED(status)) return status;
  GetContextNumber();
  status =
      NameReadableApplication(*this, entries, command != nullptr ? *command : CJuxValue(), object);
  if (SUCCEEDED(status) && JuxLib::HasValue(*object)) {
    status = entries.SetEntryValue("mosk_isexplore", JuxLib::CJuxBoolean::FromBool(true));
  }
  return status;
}
