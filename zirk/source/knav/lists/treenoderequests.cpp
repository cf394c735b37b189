// The tree's node requests: a node reference read as the client sent it,
// the open state changed as the request's verb says, and the node, or the
// group of children it names, written again through the walk.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "lists/clientobjects.h"
#include "lists/textfields.h"
#include "lists/xmltreecontrol.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <optional>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::size_t kNodeReferenceFields = 8;

// One node reference, its objects those the user may read.
struct NodeReference {
  std::string path_text;
  std::uint32_t level = 0;
  std::string key;
  // Only a request that changes the open state names a group ("key|start").
  std::optional<std::int64_t> group_start;
  CJuxObject node_object;
  CJuxObject parent_object;
  CJuxObject view_object;
  std::string parent_key;
  CJuxObject value_object;
};

// A level that is no number, or a negative one, is the root's.
std::uint32_t ReadLevel(std::string_view text) {
  std::int32_t level = 0;
  if (WytGuiBase::Str2Long(text, level) != 0) level = 0;
  return static_cast<std::uint32_t>(std::max<std::int32_t>(level, 0));
}

std::int64_t ReadGroupStart(std::string_view text) {
  std::int64_t start = 0;
  if (WytGuiBase::Str2Hyper(text, start) != 0) start = 0;
  return start;
}

NodeReference ReadNodeReference(UICtx& tree, std::string_view text, bool names_group) {
  const auto fields = SplitFields<kNodeReferenceFields>(text, ';');
  NodeReference reference;
  reference.path_text = fields[0];
  reference.level = ReadLevel(fields[1]);
  const std::size_t bar = fields[2].find('|');
  if (names_group && bar != std::string_view::npos) {
    reference.key = fields[2].substr(0, bar);
    reference.group_start = ReadGroupStart(fields[2].substr(bar + 1));
  } else {
    reference.key = fields[2];
  }
  reference.node_object = ClientReadableObject(tree, fields[3], "a tree node's object");
  reference.parent_object = ClientReadableObject(tree, fields[4], "a tree node's parent");
  reference.view_object = ClientReadableObject(tree, fields[5], "a tree node's view object");
  reference.parent_key = fields[6];
  reference.value_object = ClientReadableObject(tree, fields[7], "a tree node's value object");
  return reference;
}

// A node record's arguments: a dictionary holding "ox" (and "vx" when
// given).
CJuxDictionary NodeArguments(const CJuxObject& object, const CJuxObject& view, HRESULT* status) {
  CJuxDictionary args = JuxLib::CJuxRuntime::CreateDictionary();
  if (SUCCEEDED(*status)) *status = args.SetEntryValue("ox", object);
  if (SUCCEEDED(*status) && JuxLib::HasValue(view)) *status = args.SetEntryValue("vx", view);
  return args;
}

}  // namespace

HRESULT CXMLTree::HandleNodeRequest(CJuxDictionary& parameters, const CJuxValue& child_cache,
                                    std::string_view node_reference, NodeRequestFlags flags) {
  // A part of "#" that names nothing changes nothing: an empty key would
  // close, or open, every node of the tree.
  if (node_reference.empty()) return S_OK;
  const NodeReference reference = ReadNodeReference(*this, node_reference, flags.save);
  HRESULT status = S_OK;
  if (flags.save && !reference.key.empty()) {
    if (reference.group_start.has_value()) {
      SetOpenGroup(reference.key, JuxLib::CJuxInteger::FromInt64(*reference.group_start), false);
    } else if (flags.collapse) {
      status = CollapseOpenNodes(reference.key);
    } else {
      UpdateOpenNodes(reference.key, flags.expand);
    }
  }
  if (!JuxLib::HasValue(reference.node_object)) return status;

  IndexPath path;
  ParseIndexPath(&path, reference.path_text.c_str());
  GetContextNumber();
  CJuxObject error;
  TreeWalk walk;
  walk.path = &path;
  walk.child_cache = child_cache;
  walk.error = &error;
  if (reference.group_start.has_value()) {
    const CJuxDictionary args = NodeArguments(reference.node_object, CJuxObject(), &status);
    TreeNodeRecord record;
    record.Init(nullptr, args, false);
    if (SUCCEEDED(status)) {
      status = WriteChildRange(walk, reference.node_object, *reference.group_start, reference.level,
                               reference.key, &record, reference.value_object);
    }
  } else {
    const CJuxDictionary parent_args =
        NodeArguments(reference.parent_object, CJuxObject(), &status);
    TreeNodeRecord parent;
    parent.Init(nullptr, parent_args, false);
    CJuxDictionary args = NodeArguments(reference.node_object, reference.view_object, &status);
    const CJuxObject node_action = GetNodeActionOption();
    if (JuxLib::HasValue(node_action) && SUCCEEDED(status)) {
      status = ApplyNodeAction(&args, node_action, reference.node_object, reference.view_object);
    }
    open_all_visited.Clear();
    walk.level_base = reference.level;
    walk.value_to_open = reference.value_object;
    walk.partial = true;
    // Field 6 names the parent: the walk starts there and writes only the
    // node of field 2 below it.
    const bool below_parent = !reference.parent_key.empty();
    TreeNodeCall call;
    call.args = args;
    call.level = reference.level;
    call.parent_key = below_parent ? reference.parent_key : reference.key;
    call.parent_record = &parent;
    call.target_key = below_parent ? reference.key : std::string();
    call.open_all = flags.expand;
    call.keep_on_expand = flags.keep_on_expand;
    if (SUCCEEDED(status)) status = WriteTreeNode(walk, call);
  }
  if (!JuxLib::HasValue(error)) return status;
  DropResult(
      "tree: the caption of a stopped expansion",
      parameters.SetEntryValue("sys_errorcaption", JuxStringRef_StrTreeExpand()->GetString()));
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrTreeExpandLimit());
}
