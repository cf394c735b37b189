// The tree object: its siting, parameters, node actions, select path and
// the limits of "OpenAll".
#include "lists/xmltreecontrol.h"

#include "framework/controlparametertext.h"
#include "framework/optionreaders.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"

#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The node argument keys a node action hands back, with the type each is
// read as.
enum class TreeNodeArgumentKind { kObject, kString };
struct TreeNodeArgumentKey {
  const char* key;
  TreeNodeArgumentKind kind;
};
// Only these keys are taken over from an action's result; others, such as "ix", "cx" or "nx", are
// ignored even when the action sets them.
constexpr TreeNodeArgumentKey kNodeActionKeys[] = {
    {"ox", TreeNodeArgumentKind::kObject}, {"vx", TreeNodeArgumentKind::kObject},
    {"sx", TreeNodeArgumentKind::kString}, {"ca", TreeNodeArgumentKind::kString},
    {"bx", TreeNodeArgumentKind::kString},
};

CJuxValue ReadNodeArgument(const JuxLib::CJuxDictionary& result, const TreeNodeArgumentKey& key) {
  const CJuxValue entry = result.GetEntry(key.key);
  if (key.kind == TreeNodeArgumentKind::kObject) return CJuxObject::FromValue(entry);
  return JuxLib::CJuxString::FromValue(entry);
}

}  // namespace

CJuxValue CXMLTree::ControlParameter(const char* name) {
  CJuxValue value;
  GetControlParameter(*this, &value, WytGuiBase::AnsiStr(name));
  return value;
}

HRESULT CXMLTree::SetSite(IUnknown* new_site) {
  // The framework's siting comes first, and its failure returns before the patch service is asked
  // for.
  if (HRESULT sited = CXMLTreeBase::SetSite(new_site); FAILED(sited)) return sited;
  // A site without the service leaves the nodes without their click template.
  DropResult("fetching the patch service", GetPatchService(patch_service));
  return S_OK;
}

// Both name a method: an object, or its address or component reference as
// the option text gives it.
CJuxObject CXMLTree::GetActionOption() {
  return GetObjectControlParameter(*this, "Action", *JuxRef_Action());
}

CJuxObject CXMLTree::GetNodeActionOption() {
  return GetObjectControlParameter(*this, "NodeAction", *JuxRef_Action());
}

JuxLib::CJuxBoolean CXMLTree::GetHideRootOption() {
  return JuxLib::CJuxBoolean::FromValue(ControlParameter("HideRoot"));
}

// Parameter 2 carries the argument in and parameter 1 brings the dictionary out. The method is
// looked up on `object` itself, so the same `method` can be bound for one node and unbound for
// another.
HRESULT CXMLTree::ApplyNodeAction(JuxLib::CJuxDictionary* args, const CJuxObject& method,
                                  const CJuxObject& object, const CJuxValue& argument) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  JuxLib::CJuxMethod call = JuxLib::GetMethod(object, transaction, method);
  // A method the model leaves unbound answers no dictionary.
  if (call.GetImp() == nullptr) return S_OK;
  HRESULT status = JuxLib::SetParameter(call, 2, *JuxRef_ObjectRef(), argument);
  if (SUCCEEDED(status)) status = JuxLib::CallMethod(object, transaction, call);
  if (FAILED(status)) return status;
  const JuxLib::CJuxDictionary result =
      JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(call, 1, *JuxRef_Dictionary()));
  if (!result.IsDictionary()) return S_OK;
  for (const TreeNodeArgumentKey& key : kNodeActionKeys) {
    const CJuxValue value = ReadNodeArgument(result, key);
    // A blank entry never overwrites: if `args` holds "sx" and the result only "bx", the text
    // stays and just the icon changes.
    if (!JuxLib::HasValue(value)) continue;
    // Stops at the first failure; keys merged before it remain in `args`.
    if (HRESULT set = args->SetEntryValue(key.key, value); FAILED(set)) return set;
  }
  return S_OK;
}

HRESULT CXMLTree::LoadSelectObjPath() {
  const JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(ControlParameter("SelectObjPath"));
  if (!JuxLib::HasValue(text)) return S_OK;
  JuxLib::CJuxValueArray objects;
  // A view into `text`, which therefore has to outlive the loop.
  std::string_view rest = text.GetChars();
  while (true) {
    const std::size_t end = rest.find('|');
    // Copied because the lookup takes a null-terminated text, and a piece inside the view ends at
    // "|" instead. Without a further "|", `end` is npos and the piece is the whole rest.
    const std::string piece(rest.substr(0, end));
    if (piece.size() > 3 && piece.starts_with("JUX.")) {
      GetContextNumber();
      const CJuxObject object = JuxLib::CJuxRuntime::GetObjectA(piece.c_str(), true);
      if (JuxLib::HasValue(object))
        DropResult("collecting the select path", objects.Append(object));
    }
    // Tested after the piece was handled, so the last address, which has no separator behind it,
    // is still collected.
    if (end == std::string_view::npos) break;
    // Skips the separator too. "a|" leaves an empty rest, which makes one more pass with an empty
    // piece that the prefix test rejects.
    rest.remove_prefix(end + 1);
  }
  // Kept as objects: the select-path test compares them with node objects.
  DropResult("taking the select path", select_path.Assign(objects, JuxLib::CJuxType::OBJECT));
  return S_OK;
}

bool CXMLTree::CheckOpenAllDepth(std::int64_t depth, bool open_all, CJuxObject* error) {
  // Comes before the "OpenAll" test, so the fixed limit holds for every walk and leaves `error`
  // untouched. A caller can get false without an error object.
  if (depth > kMaxOpenDepth) return false;
  // The limit itself is allowed: with a maximum of 10, depth 10 opens and depth 11 sets the error.
  if (!open_all || open_all_max_depth.ToInteger() >= depth) return true;
  if (error != nullptr) *error = *JuxRef_ErrOpenAllTooDeep();
  return false;
}

bool CXMLTree::CheckOpenAllCount(std::int64_t count, bool open_all, CJuxObject* error) {
  // Inclusive like the depth test: with a maximum of 1000, the 1001st node is refused. There is no
  // fixed ceiling here, so an ordinary walk passes with whatever count it has.
  if (!open_all || open_all_max_nodes.ToInteger() >= count) return true;
  if (error != nullptr) *error = *JuxRef_ErrOpenAllTooMany();
  return false;
}

bool CXMLTree::IsActiveNode(std::uint32_t node_flags) {
  // Passive outranks inheriting: a node with both flags (4 + 8 = 12) is inactive even when the
  // control has bit 10 set.
  if ((node_flags & kNodePassive) != 0) return false;
  return (node_flags & kNodeInherits) == 0 || (GetFlags() & kFlagGroups) != 0;
}
