// The tree walk: IViewValue::ViewValue, WriteTreeNode and WriteChildRange.
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "h/cmgenbasexml.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "lists/treenodeoutput.h"
#include "lists/xmltreecontrol.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using TreeElem = CmGen::OVTZIRK_1_1001_Tree::Element;

// The engine's transaction variables the walk reads and writes: the
// breadcrumb path that the tree follows open, and the mark that a node's
// kernel calls run inside a walk.
constexpr std::uint32_t kOpenPathVariable = 10;
constexpr std::uint32_t kWalkingVariable = 12;
// An "opengroups" entry that closes every group of its node.
constexpr std::int64_t kNoOpenGroup = -1;

// SetVariable cannot be called on the const parameter, so the call goes through a local copy. The
// mark works only as long as that copy refers to the same underlying transaction.
HRESULT MarkWalking(const JuxLib::CJuxTransaction& transaction) {
  const CJuxValue on = CJuxBoolean::FromBool(1);
  JuxLib::CJuxTransaction writable = transaction;
  return writable.SetVariable(*JuxRef_TxVarEngine(), kWalkingVariable, *JuxRef_Boolean(),
                              CJuxValueArray::FromValue(on));
}

// The mark holds no nesting count. A child that finishes its own WriteTreeNode clears it for the
// parent as well, so steps after the child loop must not depend on it.
HRESULT ClearWalking(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxTransaction writable = transaction;
  return writable.ClearVariable(*JuxRef_TxVarEngine(), kWalkingVariable);
}

// One node of the walk: its arguments, what the tests decided and what it
// passes to its children.
struct WalkedNode {
  CJuxDictionary args;
  CJuxValueArray children;
  TreeNodeRecord record;
  TreeNodeObjects objects;
  std::uint32_t flags = 0;
  // Becomes true from the node's flag, from children in the arguments, from "nx", or in
  // LoadChildren just before the kernel is asked. Below the root, a node where it stays false is
  // written with the verb "Fill".
  bool loaded = false;
  bool open = false;
  // Starts as the call's level plus one and can be replaced by the kernel in TestOpenPath. The
  // children take their level from it, so a replaced value shifts the whole subtree.
  std::int64_t level_index = 0;
  std::string key;
  std::string child_key;
  CJuxObject path_object;
  // Handed to the children as follow_open_path, so the kernel is not asked about nodes below one
  // that is off the path.
  bool on_path = false;
  bool path_end = false;
  // Kept as the kernel's raw value because CloseTreeNode receives it in that form; OnSelectPath
  // converts it for decisions inside the walk.
  CJuxValue on_select_path;
  bool stop_mark = false;
  CJuxObject filter;
  CJuxBoolean more_children = CJuxBoolean::FromBool(0);
};

// Steps 2 and 3: the arguments with the node's texts and flags, and its
// record.
void ReadNodeArguments(CXMLTree& tree, const CXMLTree::TreeNodeCall& call, WalkedNode& node,
                       TreeNodeView& view) {
  node.args = CJuxDictionary::FromValue(call.args);
  // The result is not passed on, so a "cx" that cannot be taken as a list of dictionaries does not
  // stop the walk.
  DropResult("tree: the node's children",
             node.children.AssignOrEmpty(node.args.GetEntry("cx"), JuxLib::CJuxType::DICTIONARY));
  view.text = CJuxString::FromValue(node.args.GetEntry("sx"));
  view.icon = CJuxObject::FromValue(node.args.GetEntry("bx"));
  view.index_text = CJuxString::FromValue(node.args.GetEntry("ix"));
  view.client_action = CJuxString::FromValue(node.args.GetEntry("ca"));
  node.flags = node.args.GetFlags();
  node.open = (node.flags & CXMLTree::kNodeOpen) != 0;
  node.loaded = (node.flags & CXMLTree::kNodeLoaded) != 0;
  view.active = tree.IsActiveNode(node.flags);
  node.record.Init(call.parent_record, call.args, (node.flags & CXMLTree::kNodeInherits) != 0);
}

// Step 7: whether the node lies on the open path, and the level index the
// kernel gives it there. A failed test leaves it off the path.
void TestOpenPath(CXMLTree& tree, WalkedNode& node) {
  // The kernel writes into locals that reach the node only after success, so a failed call cannot
  // leave a changed level with an old path mark.
  CJuxValue level = CJuxInteger::FromInt64(node.level_index);
  CJuxValue on_path = CJuxBoolean::FromBool(0);
  CJuxValue path_end = CJuxBoolean::FromBool(0);
  const TreeNodeObjects& objects = node.objects;
  if (!TreeCanAsk(objects.node_object, tree.GetTransaction(), JuxId_TestTreeOpenPath)) return;
  if (FAILED(ObjectCallAction_TestTreeOpenPath(objects.node_object, tree.GetTransaction(), level,
                                               objects.node_object, objects.value_object,
                                               tree.open_path, on_path, path_end)
                 .GetStatus())) {
    return;
  }
  node.level_index = level.ToInteger();
  node.on_path = on_path.ToBoolean();
  node.path_end = path_end.ToBoolean();
}

// Step 8: whether the node lies on the select path.
void TestSelectPath(CXMLTree& tree, WalkedNode& node) {
  // The level goes in by value here, unlike in TestOpenPath. Since that test runs first, this one
  // already sees a level the kernel may have replaced.
  CJuxValue on_path = CJuxBoolean::FromBool(0);
  const TreeNodeObjects& objects = node.objects;
  if (!TreeCanAsk(objects.node_object, tree.GetTransaction(), JuxId_TestTreeSelectPath)) return;
  if (SUCCEEDED(ObjectCallAction_TestTreeSelectPath(
                    objects.node_object, tree.GetTransaction(), on_path,
                    CJuxInteger::FromInt64(node.level_index), objects.node_object, tree.select_path)
                    .GetStatus())) {
    node.on_select_path = on_path;
  }
}

bool OnSelectPath(const WalkedNode& node) { return node.on_select_path.ToBoolean(); }

// Step 10, item 3: what opens a closed node of a tree that keeps an open
// state.
bool OpensByState(CXMLTree& tree, const CXMLTree::TreeWalk& walk,
                  const CXMLTree::TreeNodeCall& call, WalkedNode& node) {
  const TreeNodeObjects& objects = node.objects;
  const CJuxValue key = CJuxString::FromCStr(node.key.c_str());
  // Only nodes without a value object are guarded against repetition. A node with a value object
  // is never recorded as visited, so "OpenAll" does not hold it back here.
  const bool object_node = !JuxLib::HasValue(objects.value_object);
  const bool visited =
      object_node && ValueArrayContainsObject(tree.open_all_visited, objects.node_object);
  // An object that is its own descendant opens once a rendering: also when
  // the user opened it, else every rendering would open one level more.
  auto visit = [&] {
    if (call.open_all && object_node && !visited) {
      DropResult("tree: an opened object", tree.open_all_visited.Append(objects.node_object));
    }
  };
  // A stored key wins over every other test and returns before UpdateOpenNodes, since the key is
  // already in the list. The visit is still recorded, so the same object deeper down stays closed
  // under "OpenAll" unless its own key is stored.
  if (JuxLib::ValueArrayFindString(tree.open_keys, key, 0) != JuxLib::kNotFound) {
    visit();
    return true;
  }
  bool opens = false;
  if (call.open_all) {
    // Under "OpenAll" a repeated object stays closed at once; the value and path tests in the
    // other branch are not tried for it.
    if (visited) return false;
    visit();
    opens = true;
  } else {
    const bool by_value =
        JuxLib::HasValue(walk.value_to_open) && walk.value_to_open == objects.value_object;
    // The last entry of the path is where it ends, so a node there opens only if the kernel set
    // path_end. With three entries, a node at level index 2 opens because 2 < 3, while one at 3
    // needs path_end. The stop mark blocks this way of opening only.
    const bool by_open_path =
        JuxLib::HasValue(node.path_object) && objects.node_object == node.path_object &&
        node.on_path && !node.stop_mark &&
        (node.level_index < static_cast<std::int64_t>(tree.open_path.GetCount()) || node.path_end);
    // There is no path_end here: a select path of three entries opens the nodes at level indexes 1
    // and 2, and the node at 3 is not opened by this test.
    const bool by_select_path =
        call.follow_select_path && OnSelectPath(node) &&
        node.level_index < static_cast<std::int64_t>(tree.select_path.GetCount());
    opens = by_value || by_open_path || by_select_path;
  }
  if (opens) tree.UpdateOpenNodes(node.key, call.open_all);
  return opens;
}

// Step 10: the open decision of a node that its flag leaves closed.
void DecideOpen(CXMLTree& tree, const CXMLTree::TreeWalk& walk, const CXMLTree::TreeNodeCall& call,
                WalkedNode& node) {
  if (node.open) return;
  // Depth counts from where the walk began, not from the tree's root. WriteChildRange called for
  // level 2 sets the base to 3; its children have level 3 and level index 4, so their depth is 1
  // unless the kernel changes the index.
  const std::int64_t depth = node.level_index - walk.level_base;
  // A reached limit returns before the rule for level 0 below, so it can keep even the root
  // closed.
  if (!tree.CheckOpenAllDepth(depth, call.open_all, walk.error) ||
      !tree.CheckOpenAllCount(walk.node_count, call.open_all, walk.error)) {
    return;
  }
  if (tree.open_state_active != 0) node.open = OpensByState(tree, walk, call, node);
  // The root opens whatever the state says. OpensByState still runs first, because it also records
  // visited objects and open keys.
  if (call.level == 0) node.open = true;
}

// Step 11: the children of the node, loaded by the kernel when it is open
// and came without them.
HRESULT LoadChildren(CXMLTree& tree, const CXMLTree::TreeWalk& walk,
                     const CXMLTree::TreeNodeCall& call, WalkedNode& node) {
  // Children passed in the arguments take precedence, and the kernel is not asked again. With no
  // children but a true "nx", the node counts as loaded and open, so below the root it is written
  // as "Empty" instead of "Fill".
  if (node.children.GetCount() > 0) {
    node.loaded = true;
  } else if (JuxLib::CJuxBoolean::FromValue(node.args.GetEntry("nx")).ToBoolean()) {
    node.loaded = true;
    node.open = true;
  }
  if (!node.open || node.loaded) return S_OK;
  // With neither an action nor an application view the kernel is not asked. The node stays
  // unloaded, which WriteTreeNode shows as "Fill" below the root.
  if (!JuxLib::HasValue(tree.GetActionOption()) &&
      !JuxLib::HasValue(GetApplicationViewOption(tree))) {
    return S_OK;
  }
  // Set before the answer is known: an empty answer then means a node without children, and a
  // failure ends the walk through the returned status.
  node.loaded = true;
  return tree.GetNodeChildren(walk.child_cache, &node.children, node.objects.node_object,
                              node.objects.value_object, &node.filter, &node.more_children,
                              call.level == 0);
}

// Where a group of `size` children from `start` ends, the last index held
// in 64 bits.
std::int64_t GroupEnd(std::int64_t start, std::int64_t size) {
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  // The comparison comes before the addition because signed overflow is undefined. Start 20 with
  // size 10 gives 30; a start 5 below the maximum with size 10 gives the maximum. The size must
  // not be negative, or the subtraction itself could overflow.
  return start > kLast - size ? kLast : start + size;
}

// The range of children an open group shows: [first, end).
struct OpenRange {
  // The default of two zeros is an empty range that holds no index; FindOpenGroup returns it when
  // all groups are closed.
  std::int64_t first = 0;
  std::int64_t end = 0;
  bool Holds(std::int64_t index) const { return index >= first && index < end; }
};

// Step 14: the open group of a node with groups, from "opengroups"; a node
// without an entry (or with all groups closed, under "OpenAll") gets an
// empty one and shows its first group.
OpenRange FindOpenGroup(CXMLTree& tree, const std::string& key, bool open_all) {
  const std::int64_t size = tree.GroupSize();
  auto groups = CJuxDictionary::FromValue(tree.open_groups);
  if (!groups.IsDictionary()) groups = JuxLib::CJuxRuntime::CreateDictionary();
  if (groups.HasEntryValue(key.c_str())) {
    const std::int64_t start = groups.GetEntryValue(key.c_str()).ToInteger();
    // The stored start is used as it is, without a check against the number of children. With
    // start 20, size 10 and 25 children the range is [20, 30), and the caller's loop stops at 25.
    if (start != kNoOpenGroup) return {start, GroupEnd(start, size)};
    if (!open_all) return {};
  }
  DropResult("tree: a node's group entry", groups.SetEntry(key.c_str(), CJuxValue()));
  // The dictionary may have been created just above, so it is written back both to the member and
  // to the tree state; otherwise the two would disagree about the open groups.
  tree.open_groups = groups;
  DropResult("tree: storing the open groups",
             CJuxDictionary::FromValue(tree.tree_state)
                 .SetEntry("opengroups", CJuxValueArray::FromValue(groups)));
  return {0, size};
}

// The child's level: the node's level index within the range of levels.
std::uint32_t ChildLevel(std::int64_t level_index) {
  // The level index can come from the kernel, and a plain cast would wrap: -1 would become
  // 4294967295. Clamping turns it into 0.
  return static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(level_index, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Sets the path's entry below a node whose path holds `count` entries.
HRESULT EnterChild(IndexPath& path, std::uint32_t count, std::int64_t index) {
  // The limit is tested before the write, since entries has room for kMaxEntries only. For count 2
  // and index 5, entries[2] becomes 5 and the path's count 3. Callers pass their own saved count,
  // so each sibling overwrites the same slot instead of making the path longer.
  if (count >= IndexPath::kMaxEntries) return E_FAIL;
  path.entries[count] = static_cast<std::uint32_t>(index);
  path.count = count + 1;
  return S_OK;
}

}  // namespace

HRESULT CXMLTree::ViewValue(const JuxLib::CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLTree");
  HRESULT status = ResetState(0, 0, nullptr, false, true);
  links_enabled = 1;
  if (value == nullptr || !JuxLib::HasValue(*value)) return status;
  if (SUCCEEDED(status)) status = LoadSelectObjPath();
  if (SUCCEEDED(status)) status = LoadOpenState(CJuxValue(), false);
  CJuxDictionary args;
  // An object becomes a root node of its own, with new arguments holding it under "ox" and the
  // node action applied. Other values are taken as a ready dictionary of node arguments.
  const CJuxValue& scalar = value->Scalar();
  if (scalar.GetTag() == JuxLib::JuxTag::kObject) {
    const auto root = CJuxObject::FromValue(scalar);
    args = JuxLib::CJuxRuntime::CreateDictionary();
    if (SUCCEEDED(status)) status = args.SetEntryValue("ox", root);
    const CJuxObject node_action = GetNodeActionOption();
    if (JuxLib::HasValue(node_action) && SUCCEEDED(status)) {
      status = ApplyNodeAction(&args, node_action, root, CJuxValue());
    }
  } else {
    args = CJuxDictionary::FromValue(*value);
  }
  if (!JuxLib::HasValue(args)) return status;
  // The list covers one rendering. Without clearing it, an object opened by "OpenAll" last time
  // would count as visited and stay closed now.
  open_all_visited.Clear();
  IndexPath path;
  ParseIndexPath(&path, GetFieldName());
  DropResult(
      "tree: the open path",
      open_path.AssignOrEmpty(GetTransaction().GetVariable(*JuxRef_TxVarEngine(), kOpenPathVariable,
                                                           *JuxRef_BreadcrumbEntry()),
                              JuxLib::CJuxType::AGGREGATE));
  selection_written = 0;
  const bool open_all = TreeParameterIsTrue(*this, "OpenAll");
  if (FAILED(status)) return status;
  CJuxObject error;  // a limit of "OpenAll" is not reported by a rendering
  TreeWalk walk;
  walk.path = &path;
  walk.path_start = path.count;
  walk.error = &error;
  TreeNodeCall root;
  root.args = args;
  // The select path takes precedence: the open path is followed only when there is no select path,
  // so the root never starts with both.
  root.follow_open_path = open_path.GetCount() > 0 && select_path.GetCount() == 0;
  root.follow_select_path = select_path.GetCount() > 0;
  root.open_all = open_all;
  return WriteTreeNode(walk, root);
}

// Writes one node and, by recursion, its open children. Arguments, objects, path tests, the open
// decision and the loading of children all come before the first element, because the node's state
// and verb depend on them. A node that is not the target writes nothing itself but still leads the
// walk to its children.
HRESULT CXMLTree::WriteTreeNode(TreeWalk& walk, const TreeNodeCall& call) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  IndexPath& path = *walk.path;
  const std::uint32_t own_count = path.count;
  HRESULT status = MarkWalking(transaction);
  WalkedNode node;
  TreeNodeView view;
  ReadNodeArguments(*this, call, node, view);
  if (SUCCEEDED(status))
    status = node.record.Resolve(*GetContextNumber(), transaction, &node.objects);
  if (SUCCEEDED(status)) status = node.record.GetDefaultText(transaction, &view.text);
  const TreeNodeObjects& objects = node.objects;

  const auto path_entry = JuxLib::CJuxAggregate::FromValue(open_path[call.level]);
  node.path_object = AggregateGetObject_startobject(path_entry);
  node.level_index = static_cast<std::int64_t>(call.level) + 1;
  // Counted before the limits are tested in DecideOpen, and also for nodes that write no output,
  // so the "OpenAll" limit covers nodes walked, not nodes written.
  ++walk.node_count;
  // The key needs the resolved objects and the path as it stands for this node, so it is made
  // after Resolve and before a child changes the path.
  node.key = MakeNodeKey(path, walk.path_start, call.parent_key, call.is_child_call, objects,
                         call.sibling_objects);
  node.child_key = MakeChildParentKey(node.key, call.level, objects);
  const bool has_object = JuxLib::HasValue(objects.node_object);
  if (call.follow_open_path && has_object) TestOpenPath(*this, node);
  if (call.follow_select_path && has_object) TestSelectPath(*this, node);
  node.stop_mark =
      JuxLib::HasValue(objects.value_object) &&
      objects.value_object.GetAttributeValue(transaction, *JuxRef_attrstopopen()).ToBoolean();
  DecideOpen(*this, walk, call, node);
  if (SUCCEEDED(status)) status = LoadChildren(*this, walk, call, node);
  // This method has opened no element yet, so a failure up to this point leaves nothing to close.
  if (FAILED(status)) return status;

  const std::uint32_t child_count = node.children.GetCount();
  bool matches = call.target_key.empty() || call.target_key == node.key;
  bool walk_children = false;
  bool write_tree = false;
  if (call.level == 0) {
    view.state = 1;
    walk_children = child_count > 0;
    // A hidden root without children matches nothing, which also turns write_tree off: neither the
    // node nor the frame is written.
    if (child_count == 0 && GetHideRootOption().ToBoolean()) matches = false;
    write_tree = !walk.partial && (matches || walk_children);
  } else if (!node.loaded) {
    // This must be tested before the empty case, because a node that was not loaded has no
    // children either and would appear as "Empty".
    view.state = 2;
    view.verb = "Fill";
  } else if (child_count == 0) {
    view.state = 5;
    view.verb = "Empty";
  } else if (node.open) {
    view.state = 3;
    view.verb = "Close";
    walk_children = true;
  } else {
    view.state = 4;
    view.verb = "Open";
  }

  view.record = &node.record;
  view.objects = &node.objects;
  view.path = &path;
  view.key = node.key;
  view.open = node.open;
  view.children_walked = walk_children;
  view.level = call.level;
  view.filter = node.filter;
  view.more_children = &node.more_children;
  view.keep_on_expand = matches && call.keep_on_expand;
  if (write_tree) status = OpenTreeFrame(*this);
  if (SUCCEEDED(status) && matches) status = OpenTreeNode(*this, view);

  if (SUCCEEDED(status) && walk_children) {
    if (matches) status = CmGen::OpenSchemaElement(*this, TreeElem::kChildren, nullptr, true);
    // Groups apply only where this node is written. A walk still looking for its target passes
    // over the full range, so a target inside a closed group is found too.
    const bool groups = matches && HasGroups(child_count);
    const OpenRange range = groups ? FindOpenGroup(*this, node.key, call.open_all)
                                   : OpenRange{0, static_cast<std::int64_t>(child_count)};
    const std::int64_t size = GroupSize();
    CJuxValueArray siblings;
    TreeNodeCall child;
    child.follow_open_path = node.on_path;
    child.follow_select_path = OnSelectPath(node);
    // Taken from the level index and not from call.level + 1, so that a level set by the kernel
    // carries on below.
    child.level = ChildLevel(node.level_index);
    child.parent_key = node.child_key;
    // Points into this call's node, which outlives the loop and so every child that reads from it.
    child.parent_record = &node.record;
    child.sibling_objects = &siblings;
    child.is_child_call = true;
    // Once a node matches, its children get no target, and an empty target matches every node, so
    // the subtree is written in full.
    if (!matches) child.target_key = call.target_key;
    child.keep_on_expand = matches ? false : call.keep_on_expand;
    for (std::int64_t i = 0; i < child_count && SUCCEEDED(status); ++i) {
      // With 25 children and size 10, group nodes come at 0, 10 and 20 and end at 9, 19 and 24. If
      // the open range is [10, 20), only children 10 to 19 follow their group node. HasGroups has
      // to be false for size 0, or the remainder would divide by zero.
      if (groups && i % size == 0) {
        status =
            WriteTreeGroupNode(*this, node.children, i,
                               std::min<std::int64_t>(i + size, child_count) - 1, range.Holds(i));
      }
      if (FAILED(status) || !range.Holds(i)) continue;
      status = EnterChild(path, own_count, i);
      if (FAILED(status)) break;
      child.args = node.children[static_cast<std::uint32_t>(i)];
      // Asked again for each child, since the subtrees of earlier siblings have raised the node
      // count in the meantime.
      child.open_all = call.open_all && CheckOpenAllCount(walk.node_count, true, walk.error);
      status = WriteTreeNode(walk, child);
    }
    // The path is shared by the whole walk, so it goes back to this node's length, also after a
    // failed child, before the node is closed or the caller goes on.
    path.count = own_count;
    if (SUCCEEDED(status) && matches) status = CmGen::CloseSchemaElement(*this);
  }
  if (SUCCEEDED(status) && matches) {
    status = CloseTreeNode(*this, {node.on_path, node.on_select_path, node.level_index});
  }
  if (SUCCEEDED(status) && write_tree) status = CmGen::CloseSchemaElement(*this);
  if (SUCCEEDED(status)) status = ClearWalking(transaction);
  return status;
}

HRESULT CXMLTree::WriteChildRange(TreeWalk& walk, const JuxLib::CJuxObject& node_object,
                                  std::int64_t start, std::uint32_t level,
                                  std::string_view parent_key, const TreeNodeRecord* parent_record,
                                  const JuxLib::CJuxObject& value_object) {
  CJuxValueArray children;
  CJuxObject filter;
  CJuxBoolean more = CJuxBoolean::FromBool(0);
  HRESULT status = GetNodeChildren(walk.child_cache, &children, node_object, value_object, &filter,
                                   &more, false);
  const bool structure_given = JuxLib::HasValue(GetIsCTLStructureOption(*this));
  const bool actions_given =
      JuxLib::HasValue(GetActionOption()) || JuxLib::HasValue(GetNodeActionOption());
  // The value object is asked unless both a structure option and an action are given. Its "cx"
  // then replaces the children from GetNodeChildren, while the status of that first call still
  // decides whether anything is written.
  if (JuxLib::HasValue(value_object) && (!structure_given || !actions_given)) {
    CJuxValue result;
    CJuxValue count = CJuxInteger::FromInt64(0);
    // A model without the action keeps the children the node has.
    if (TreeCanAsk(value_object, GetTransaction(), JuxId_GetValueNodeChildren) &&
        SUCCEEDED(ObjectCallAction_GetValueNodeChildren(value_object, GetTransaction(), result,
                                                        children, value_object, count)
                      .GetStatus())) {
      DropResult("tree: the value's children",
                 children.AssignOrEmpty(CJuxDictionary::FromValue(result).GetEntry("cx"),
                                        JuxLib::CJuxType::DICTIONARY));
    }
  }
  if (FAILED(status) || children.GetCount() == 0) return status;
  ++walk.node_count;
  const std::int64_t count = children.GetCount();
  const std::int64_t size = GroupSize();
  // A group size of 0 means no groups, so everything from start on is written. With start 20, size
  // 10 and 25 children, the end is 25.
  const std::int64_t end = size > 0 ? std::min(count, GroupEnd(start, size)) : count;
  walk.path_start = 0;
  walk.level_base = static_cast<std::int64_t>(level) + 1;
  // Keeps WriteTreeNode from writing a tree frame, as this output is a part of a tree and not a
  // whole one.
  walk.partial = true;
  IndexPath& path = *walk.path;
  const std::uint32_t own_count = path.count;
  CJuxValueArray siblings;
  TreeNodeCall child;
  child.level = level + 1;
  child.parent_key = std::string(parent_key);
  child.parent_record = parent_record;
  child.sibling_objects = &siblings;
  child.is_child_call = true;
  // A negative start is raised to 0 because the index is cast to unsigned below. A start at or
  // past the end writes nothing and returns the status reached so far.
  for (std::int64_t i = std::max<std::int64_t>(start, 0); i < end && SUCCEEDED(status); ++i) {
    status = EnterChild(path, own_count, i);
    if (FAILED(status)) break;
    child.args = children[static_cast<std::uint32_t>(i)];
    status = WriteTreeNode(walk, child);
  }
  path.count = own_count;
  return status;
}
