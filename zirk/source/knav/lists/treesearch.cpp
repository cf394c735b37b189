// The tree's search (treesearch.h): the search path trimmed to the start
// node, the descent that finds the hit and opens the way to it, and the
// answer.
//
// The keys the search opens are made as the walk makes them
// (treenodekeys.cpp), so that a rendering after the search shows open what
// the search opened.
#include "lists/treesearch.h"

#include "h/cmgenbasexml.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "lists/clientobjects.h"
#include "lists/textfields.h"
#include "lists/treenodeoutput.h"
#include "wytgui/numbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using TreeElem = CmGen::OVTZIRK_1_1001_Tree::Element;
using TreeAttr = CmGen::OVTZIRK_1_1001_Tree::Attribute;

// The fields of the start node's reference the search reads.
struct StartNode {
  IndexPath path;           // field 0
  std::uint32_t level = 0;  // field 1
  std::string key;          // field 2
  TreeNodeObjects objects;  // fields 3, 5 and 7
};

StartNode ReadStartNode(CXMLTree& tree, std::string_view reference) {
  std::vector<std::string_view> fields = SplitAllFields(reference, ';');
  fields.resize(8);
  StartNode start;
  ParseIndexPath(&start.path, std::string(fields[0]).c_str());
  std::int32_t level = 0;
  if (WytGuiBase::Str2Long(fields[1], level) == 0 && level > 0) {
    start.level = static_cast<std::uint32_t>(level);
  }
  start.key = std::string(fields[2]);
  start.objects.node_object = ClientReadableObject(tree, fields[3], "a search's start object");
  start.objects.view_object = ClientReadableObject(tree, fields[5], "a search's start view");
  start.objects.value_object = ClientReadableObject(tree, fields[7], "a search's start value");
  return start;
}

bool IsSearchRoot(const CJuxValue& entry) {
  const CJuxObject object = AggregateGetObject_startobject(CJuxAggregate::FromValue(entry));
  return JuxLib::HasValue(object) && object.GetClass() == *JuxRef_SearchResult();
}

// The path from its last root on: the kernel proposes the way to the entry
// after that root, and the entries after that one follow. A path that ends
// at a root stays as it is.
CJuxValueArray TrimAtLastRoot(const CJuxValueArray& path) {
  std::uint32_t after_root = 0;
  for (std::uint32_t i = 0; i < path.GetCount(); ++i) {
    if (IsSearchRoot(path[i])) after_root = i + 1;
  }
  if (after_root == 0 || after_root >= path.GetCount()) return path;
  const CJuxObject first =
      AggregateGetObject_startobject(CJuxAggregate::FromValue(path[after_root]));
  CJuxValue proposed = CJuxValueArray();
  const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  if (TreeCanAsk(first, fresh, JuxId_ProposeBreadcrumb)) {
    DropResult(
        "tree search: the proposed way to the path's first entry",
        ObjectCallAction_ProposeBreadcrumb(first, fresh, proposed, CJuxValue(), CJuxValue()));
  }
  CJuxValueArray trimmed;
  DropResult("tree search: the proposed way",
             trimmed.AssignOrEmpty(proposed, JuxLib::CJuxType::AGGREGATE));
  for (std::uint32_t i = after_root + 1; i < path.GetCount(); ++i) {
    DropResult("tree search: a path entry", trimmed.Append(path[i]));
  }
  return trimmed;
}

bool IsStartEntry(const CJuxValue& entry, const TreeNodeObjects& start) {
  const auto aggregate = CJuxAggregate::FromValue(entry);
  if (AggregateGetObject_startobject(aggregate) != start.node_object) return false;
  return !JuxLib::HasValue(start.value_object) ||
         AggregateGetObject_startview(aggregate) == start.value_object;
}

// Whether the kernel folds a repeated path entry of `object` into the one
// before it: the object answers its default view.
bool FoldsRepeatedEntry(CXMLTree& tree, const CJuxObject& object) {
  const JuxLib::CJuxTransaction& transaction = tree.GetTransaction();
  if (!TreeCanAsk(object, transaction, JuxId_GetDefaultView)) return false;
  CJuxValue first;
  CJuxValue folds = CJuxBoolean::FromBool(0);
  CJuxValue third;
  DropResult("tree search: the default view of a path entry",
             ObjectCallAction_GetDefaultView(object, transaction, first, folds, third));
  return folds.ToBoolean();
}

// The path from the start node's entry on, repeated entries folded; empty
// when the start node is not on it.
CJuxValueArray TrimAboveStart(CXMLTree& tree, const CJuxValueArray& path,
                              const TreeNodeObjects& start) {
  CJuxValueArray kept;
  CJuxObject last;
  for (std::uint32_t i = 0; i < path.GetCount(); ++i) {
    if (kept.GetCount() == 0 && !IsStartEntry(path[i], start)) continue;
    const CJuxObject object = AggregateGetObject_startobject(CJuxAggregate::FromValue(path[i]));
    const bool repeated = kept.GetCount() > 0 && object == last;
    if (repeated && FoldsRepeatedEntry(tree, object)) continue;
    DropResult("tree search: a path entry", kept.Append(path[i]));
    last = object;
  }
  return kept;
}

// One search: what every node it looks at shares.
class TreeSearch {
 public:
  TreeSearch(CXMLTree& tree, const TreeSearchRequest& request, CJuxValueArray search_path,
             IndexPath start_path, bool* save_flag)
      : tree_(tree),
        request_(request),
        text_(FieldValue(request.text)),
        search_path_(std::move(search_path)),
        path_(start_path),
        save_flag_(save_flag) {}

  // A node the search looks at, with what its children take from it.
  struct SearchedNode {
    TreeNodeObjects objects;
    std::string key;        // its own key: its groups are named by it
    std::string child_key;  // the key its children are named under
    std::uint32_t level = 0;
    std::int64_t depth = 0;
    std::int64_t count = 0;
  };

  // Whether `node` (an object node) or one below it is the hit; opens the
  // node when the hit lies below it.
  bool SearchNode(const SearchedNode& node, const CJuxValue& node_text);
  // Whether one of `children` of `parent` or one below them is the hit.
  bool SearchChildren(const SearchedNode& parent, const CJuxValueArray& children);
  // The start node as a value node: the kernel's node of its value.
  bool SearchValueNode(const SearchedNode& node);

  const IndexPath& Path() const { return path_; }
  const CJuxObject& Error() const { return error_; }
  const CJuxValue& Cache() const { return cache_; }

  static SearchedNode FromStart(CXMLTree& tree, const StartNode& start) {
    SearchedNode node;
    node.objects = start.objects;
    node.key = start.key;
    node.child_key = tree.MakeChildParentKey(start.key, start.level, start.objects);
    node.level = start.level;
    return node;
  }

 private:
  bool FollowsPath() const { return search_path_.GetCount() > 0; }

  // The open-path test of the kernel: whether `object` at `level` lies on
  // the search path.
  bool OnSearchPath(const CJuxObject& object, const CJuxObject& view, std::int64_t level);
  bool HasStopMark(const CJuxObject& view) const;
  // The kernel's text match of a node.
  bool MatchesText(const CJuxObject& object, const CJuxValue& node_text,
                   const CJuxValue& extra) const;
  bool IsObjectHit(const CJuxObject& object) const;

  // Names child `index` of `count` at `position` of the path, by its index
  // within its group.
  void SetChildEntry(std::uint32_t position, std::int64_t index, std::int64_t count);
  void Opened(bool changed) {
    if (changed) *save_flag_ = true;
  }
  // Makes child `index` of `parent` visible and the child itself open.
  void OpenWayThrough(const SearchedNode& parent, std::int64_t index, std::int64_t count,
                      const std::string& child_key);

  CXMLTree& tree_;
  const TreeSearchRequest& request_;
  const CJuxValue text_;
  const CJuxValueArray search_path_;
  IndexPath path_;
  bool* save_flag_;
  CJuxValue cache_ = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxObject error_;
};

bool TreeSearch::OnSearchPath(const CJuxObject& object, const CJuxObject& view,
                              std::int64_t level) {
  const JuxLib::CJuxTransaction& transaction = tree_.GetTransaction();
  if (!TreeCanAsk(object, transaction, JuxId_TestTreeOpenPath)) return false;
  CJuxValue level_value = CJuxInteger::FromInt64(level);
  CJuxValue on_path = CJuxBoolean::FromBool(0);
  CJuxValue path_end = CJuxBoolean::FromBool(0);
  DropResult("tree search: the open-path test",
             ObjectCallAction_TestTreeOpenPath(object, transaction, level_value, object, view,
                                               search_path_, on_path, path_end));
  return on_path.ToBoolean();
}

bool TreeSearch::HasStopMark(const CJuxObject& view) const {
  return JuxLib::HasValue(view) &&
         view.GetAttributeValue(tree_.GetTransaction(), *JuxRef_attrstopopen()).ToBoolean();
}

bool TreeSearch::MatchesText(const CJuxObject& object, const CJuxValue& node_text,
                             const CJuxValue& extra) const {
  const JuxLib::CJuxTransaction& transaction = tree_.GetTransaction();
  if (!TreeCanAsk(object, transaction, JuxId_MatchTreeNodeText)) return false;
  CJuxValue match = CJuxBoolean::FromBool(0);
  DropResult(
      "tree search: the text match",
      ObjectCallAction_MatchTreeNodeText(object, transaction, match, text_, node_text, extra));
  return match.ToBoolean();
}

bool TreeSearch::IsObjectHit(const CJuxObject& object) const {
  return JuxLib::HasValue(object) && CJuxString::ToString(object.GetAddress()) == request_.text;
}

void TreeSearch::SetChildEntry(std::uint32_t position, std::int64_t index, std::int64_t count) {
  const CJuxValue group_start = tree_.GetGroupStart(index, count);
  const std::int64_t entry =
      JuxLib::HasValue(group_start) ? index - group_start.ToInteger() : index;
  path_.entries[position] = static_cast<std::uint32_t>(entry);
  path_.count = position + 1;
}

void TreeSearch::OpenWayThrough(const SearchedNode& parent, std::int64_t index, std::int64_t count,
                                const std::string& child_key) {
  Opened(tree_.OpenGroupOfIndex(parent.key, index, count));
  Opened(tree_.UpdateOpenNodes(child_key, true));
}

bool TreeSearch::SearchNode(const SearchedNode& node, const CJuxValue& node_text) {
  const CJuxObject& object = node.objects.node_object;
  if (!JuxLib::HasValue(object)) return false;
  bool on_path = false;
  bool stop = false;
  if (FollowsPath()) {
    on_path = OnSearchPath(object, node.objects.view_object, node.depth + 1);
    stop = HasStopMark(node.objects.view_object);
  }
  if (request_.by_object) {
    if (IsObjectHit(object)) return true;
    // Without a path only the start node and its children are asked.
    if (!FollowsPath() && node.depth >= 1) return false;
  } else if (MatchesText(object, node_text, object)) {
    return true;
  }
  if (stop) return false;
  if (!on_path && (!tree_.CheckOpenAllDepth(node.depth, true, &error_) ||
                   !tree_.CheckOpenAllCount(node.count, true, &error_))) {
    return false;
  }
  CJuxValueArray children;
  CJuxObject filter;
  CJuxBoolean more = CJuxBoolean::FromBool(0);
  DropResult("tree search: a node's children",
             tree_.GetNodeChildren(cache_, &children, object, CJuxObject(), &filter, &more, false));
  if (!SearchChildren(node, children)) return false;
  Opened(tree_.UpdateOpenNodes(node.key, true));
  return true;
}

bool TreeSearch::SearchChildren(const SearchedNode& parent, const CJuxValueArray& children) {
  const std::int64_t count = children.GetCount();
  const std::uint32_t position = path_.count;
  // No answer could name a child below a full path; a kernel whose path
  // test never ends must not take the search with it.
  if (position >= IndexPath::kMaxEntries) return false;
  CJuxValueArray siblings;
  for (std::int64_t i = 0; i < count; ++i) {
    SetChildEntry(position, i, count);
    const auto child = CJuxDictionary::FromValue(children[static_cast<std::uint32_t>(i)]);
    const auto own_object = CJuxObject::FromValue(child.GetEntry("ox"));
    const auto own_view = CJuxObject::FromValue(child.GetEntry("vx"));
    CJuxValueArray grandchildren;
    DropResult("tree search: a child's children",
               grandchildren.AssignOrEmpty(child.GetEntry("cx"), JuxLib::CJuxType::DICTIONARY));
    const bool object_child = JuxLib::HasValue(own_object);

    // The child's objects as the walk resolves them: a value child shows
    // its value under the parent's object.
    SearchedNode node;
    if (object_child) {
      node.objects.node_object = own_object;
      node.objects.view_object = own_view;
    } else {
      node.objects.node_object = parent.objects.node_object;
      node.objects.view_object = parent.objects.view_object;
      node.objects.value_object =
          JuxLib::HasValue(own_view) ? own_view : parent.objects.value_object;
    }
    node.objects.parent_object = parent.objects.node_object;
    node.level = parent.level + 1;
    node.depth = parent.depth + 1;
    node.count = parent.count + i + 1;
    node.key = tree_.MakeNodeKey(path_, 0, parent.child_key, true, node.objects, &siblings);
    node.child_key = tree_.MakeChildParentKey(node.key, node.level, node.objects);

    bool on_path = false;
    if (FollowsPath()) {
      const CJuxObject& tested = object_child ? own_object : parent.objects.node_object;
      const CJuxObject tested_view =
          object_child && grandchildren.GetCount() == 0 ? CJuxObject() : own_view;
      if (JuxLib::HasValue(tested)) on_path = OnSearchPath(tested, tested_view, parent.depth + 2);
      if (on_path && HasStopMark(tested_view)) return true;
    }
    if (FollowsPath() && !on_path) continue;

    if (object_child) {
      const std::string id = CJuxString::ToString(own_object.GetIdentification());
      // An object of its own ancestry: searching it again would not end.
      if (parent.child_key.find("-" + id + "-") != std::string::npos ||
          parent.child_key.find("-" + id + ":") != std::string::npos) {
        continue;
      }
      if (SearchNode(node, CJuxString::FromValue(child.GetEntry("sx")))) {
        Opened(tree_.OpenGroupOfIndex(parent.key, i, count));
        return true;
      }
      if (!on_path) continue;
      // The way opens as far as the path leads, also when the hit lies
      // beyond it; the answer names the child.
      path_.count = position + 1;
      OpenWayThrough(parent, i, count, node.key);
      return true;
    }
    if (!JuxLib::HasValue(own_view)) continue;
    const bool hit =
        request_.by_object
            ? IsObjectHit(own_view)
            : MatchesText(own_view, CJuxString::FromValue(child.GetEntry("sx")), CJuxValue());
    if (hit) {
      Opened(tree_.OpenGroupOfIndex(parent.key, i, count));
      return true;
    }
    if (SearchChildren(node, grandchildren) || on_path) {
      OpenWayThrough(parent, i, count, node.key);
      return true;
    }
  }
  return false;
}

bool TreeSearch::SearchValueNode(const SearchedNode& node) {
  const CJuxObject& value = node.objects.value_object;
  if (HasStopMark(value)) return false;
  CJuxValueArray children;
  CJuxObject filter;
  CJuxBoolean more = CJuxBoolean::FromBool(0);
  DropResult("tree search: the value node's children",
             tree_.GetNodeChildren(cache_, &children, node.objects.node_object, value, &filter,
                                   &more, false));
  const JuxLib::CJuxTransaction& transaction = tree_.GetTransaction();
  if (!TreeCanAsk(value, transaction, JuxId_GetValueNodeChildren)) return false;
  CJuxValue result;
  CJuxValue index = CJuxInteger::FromInt64(0);
  DropResult(
      "tree search: the value's node",
      ObjectCallAction_GetValueNodeChildren(value, transaction, result, children, value, index));
  const auto found = CJuxDictionary::FromValue(result);
  if (!JuxLib::HasValue(found)) return false;
  if (!request_.by_object &&
      MatchesText(value, CJuxString::FromValue(found.GetEntry("sx")), CJuxValue())) {
    return true;
  }
  CJuxValueArray value_children;
  DropResult("tree search: the value's children",
             value_children.AssignOrEmpty(found.GetEntry("cx"), JuxLib::CJuxType::DICTIONARY));
  if (!SearchChildren(node, value_children)) return false;
  Opened(tree_.OpenGroupOfIndex(node.key, index.ToInteger(), children.GetCount()));
  Opened(tree_.UpdateOpenNodes(node.key, true));
  return true;
}

// The answer of a search that found its hit.
HRESULT WriteSearchResult(CXMLTree& tree, const TreeSearch& search,
                          const TreeStartNodeWriter& write_start_node, bool save_flag) {
  const CmGen::OVTZIRK_1_1001_Tree& schema = tree;
  HRESULT status = CmGen::OpenSchemaElement(schema, TreeElem::kTreeSearchResult, nullptr, true);
  const std::string id(FormatIndexPath(search.Path(), 0, '_').View());
  if (SUCCEEDED(status) && !id.empty()) {
    status = schema.GetElementStack()->SetAttribute(TreeAttr::kId, ElementValue::Text(id.c_str()));
  }
  if (SUCCEEDED(status) && save_flag) status = write_start_node(search.Cache());
  if (SUCCEEDED(status)) status = CmGen::CloseSchemaElement(schema);
  return status;
}

// What a "SEARCH" that found nothing answers: the caption for the client
// and the error that says why.
HRESULT NothingFound(CXMLTree& tree, CJuxDictionary parameters, const TreeSearch& search,
                     std::string_view text) {
  DropResult(
      "tree search: the error caption",
      parameters.SetEntry("sys_errorcaption",
                          CJuxValueArray::FromValue(JuxStringRef_StrTreeSearch()->GetString())));
  const CJuxObject& error = search.Error();
  JuxLib::CJuxResult result;
  if (!JuxLib::HasValue(error)) return result.SetError(*JuxRef_ErrTreeSearchNotFound(), text);
  if (error == *JuxRef_ErrOpenAllTooDeep()) {
    return result.SetError(error, text, std::to_string(tree.open_all_max_depth.ToInteger()));
  }
  if (error == *JuxRef_ErrOpenAllTooMany()) return result.SetError(error, text);
  return S_OK;
}

}  // namespace

HRESULT SearchTree(CXMLTree& tree, CJuxDictionary parameters, CJuxValue* search_path,
                   const TreeSearchRequest& request, const TreeStartNodeWriter& write_start_node,
                   bool* save_flag) {
  const StartNode start = ReadStartNode(tree, request.node_reference);
  CJuxValueArray path;
  DropResult("tree search: the search path",
             path.AssignOrEmpty(*search_path, JuxLib::CJuxType::AGGREGATE));
  path = TrimAtLastRoot(path);
  if (request.no_trim != "1") path = TrimAboveStart(tree, path, start.objects);
  *search_path = path;

  TreeSearch search(tree, request, path, start.path, save_flag);
  const TreeSearch::SearchedNode node = TreeSearch::FromStart(tree, start);
  const bool value_node = JuxLib::HasValue(start.objects.value_object);
  const bool hit = value_node && JuxLib::HasValue(start.objects.node_object)
                       ? search.SearchValueNode(node)
                       : search.SearchNode(node, CJuxValue());
  if (hit) return WriteSearchResult(tree, search, write_start_node, *save_flag);
  if (request.by_object) return S_OK;
  return NothingFound(tree, parameters, search, request.text);
}
