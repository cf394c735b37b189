// CXMLTree ("RIDUZI.XMLTree"): a tree of kernel objects in a view, such as
// an explorer or a structure tree. The engine hands it the item's whole
// value once per rendering through IViewValue: the root object, or the node
// argument dictionary of the root. The walk (treewalk.cpp) decides for every
// node whether it is open, which children it has (treechildren.cpp) and in
// which state it is shown, and writes the visible part in the Tree schema
// (treenodeoutput.cpp); the nodes the user opened and the groups shown are
// kept in the view item's customisation dictionary (treeopenstate.cpp).
//
// Node argument dictionary: "ox" the node's object, "vx" its second object
// (the view object of an object node, the value object of a value node),
// "sx" its text, "bx" its icon, "ix" its index text, "ca" its client
// action, "cx" its children (a list of node argument dictionaries), "nx"
// true when it has no children to load. The dictionary's flag word carries
// the node flags below.
//
// Node keys name a node across requests: without an open state the index
// key "[" + the index path from `path_start` on, joined by "," + "]"; with
// one the object key, the parent's key + "-" + the node object's
// identification (+ ":" n for the n-th earlier sibling with that object)
// (+ "-" + the view object's identification on an object node with a view
// object).
//
// The operations return the first failure of a kernel or element call; the
// members are the rendering's state and live with the control.
#pragma once

#include "framework/controlclasses.h"
#include "h/indexpath.h"
#include "h/juxvaluearray.h"
#include "lists/treenoderecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Whether ValueArrayFindObject finds `object` in `list` from its first
// element on (the objects "OpenAll" already opened).
inline bool ValueArrayContainsObject(const JuxLib::CJuxValue& list,
                                     const JuxLib::CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

class CXMLTree : public CXMLTreeBase {
 public:
  // Node flags: bits of a node argument dictionary's flag word.
  static constexpr std::uint32_t kNodeLoaded = 1u << 0;
  static constexpr std::uint32_t kNodeOpen = 1u << 1;
  static constexpr std::uint32_t kNodePassive = 1u << 2;
  static constexpr std::uint32_t kNodeInherits = 1u << 3;
  // Bit 10 of the control's flag word: children in groups, inheriting nodes
  // active, argument records written.
  static constexpr std::uint64_t kFlagGroups = 1ull << 10;
  // Deepest level any walk opens, whatever "OpenAll" asks.
  static constexpr std::int64_t kMaxOpenDepth = 100;

  // The framework's siting, then the patch service into `patch_service`
  // (none when the site has none).
  [[nodiscard]] HRESULT SetSite(IUnknown* new_site) override;

  // ---- IViewValue (the walk, treewalk.cpp)

  // Renders the tree of `value`: a root object (with "NodeAction" turned
  // into its node arguments) or the root's node argument dictionary. A
  // blank, unset or null value writes nothing and answers the reset's
  // status.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

  // ---- IControl, IControlRequest and IDoDefault (treerequests.cpp)

  // The framework's binding, then the walk's limits from the web
  // configuration: `group_size` (JuxRef_treegroupsize, 500),
  // `open_all_max_depth` (JuxRef_treeopenalldepth, 10) and
  // `open_all_max_nodes` (JuxRef_treeopenallnodes, 1000), each its default
  // when the configuration holds none (a configured 0 stays). The
  // binding's result.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  // One request of the browser-side tree, named by the verb of
  // "sys_branchexpr" ("verb:argument"; a text without ":" is the empty
  // verb), answered with the elements it writes:
  //   "MENU:<menu key>"     the tree's menu (WriteTreeMenu)
  //   "ITEM_MOVE:<move>"    moves an object inside a list attribute, then
  //                         writes the moved nodes again (MoveTreeItem)
  //   "REDUCEHOME:<home>||||1"  reduces the open state to one home
  //   "SEARCH...", "SEARCHOBJECT"  the search (treesearch.h)
  //   any other verb        node references separated by "#", each handled
  //                         by HandleNodeRequest: "EXPAND" opens, "COLLAPSE"
  //                         closes with the subtree, the others toggle
  // Every verb but "MENU" first loads the open state (part 0 of the "|"
  // parts the home value, part 4 "1" to reduce). The open state is saved
  // for the user (JuxRef_SaveUserSettings under "sys_branchfield" and the
  // settings key) after "REDUCEHOME", a search that changed it and the node
  // verbs but "UPDATE" and the refresh of a move. The status of the last
  // step that ran; the first failing node reference ends the request.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // Names the application that `command` (the call value) holds for the
  // engine to call next, only when the user may read it
  // (lists/readableapplication.h), and then sets "mosk_isexplore" in
  // `request`. The first failure.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;

  // The answer of "MENU": a Menu with the entries "'EXPAND'", "'COLLAPSE'"
  // and "'SEARCH'", a separator, and the entries the kernel's menu action
  // (JuxRef_GetObjectMenu) answers for `argument`, its option text. The
  // action's failure writes nothing and is returned.
  [[nodiscard]] HRESULT WriteTreeMenu(std::string_view argument);

  // ---- Node requests (treenoderequests.cpp)

  // What a node request does beside writing the node.
  struct NodeRequestFlags {
    // The open state changes: a key with "|" and a group start switches the
    // node's group, else `collapse` closes the node with its subtree, else
    // the node opens (`expand`) or toggles.
    bool save = false;
    // The node opens with its subtree, within the "OpenAll" limits.
    bool expand = false;
    bool collapse = false;
    // The written node is marked "keeponexpand".
    bool keep_on_expand = false;
  };

  // One node reference: up to eight ";"-separated fields, 0 the node's
  // index path ("_"), 1 its level, 2 its key (with `save`, "key|start"
  // names a group), 3 the node object, 4 the parent's object, 5 the view
  // object, 6 the parent's key, 7 the value object; an object field is an
  // address, and one the user may not read counts as none. Changes the open
  // state as `flags` say, then writes the node with its visible subtree
  // (only the node whose key is field 2 below the parent's key, when field
  // 6 names one), or the children of the group; without a node object it
  // writes nothing. Children come from `child_cache`. A limit that stopped
  // "EXPAND" sets "sys_errorcaption" in `parameters` and answers
  // JuxRef_ErrTreeExpandLimit; else the first failure.
  [[nodiscard]] HRESULT HandleNodeRequest(JuxLib::CJuxDictionary& parameters,
                                          const JuxLib::CJuxValue& child_cache,
                                          std::string_view node_reference, NodeRequestFlags flags);

  // ---- The tree object: parameters, node actions, select path, limits
  // (xmltreecontrol.cpp)

  // The typed readers of the control parameters; missing or not
  // convertible reads blank.
  JuxLib::CJuxObject GetActionOption();
  JuxLib::CJuxObject GetNodeActionOption();
  JuxLib::CJuxBoolean GetHideRootOption();

  // Calls `method` of `object` in the control's transaction with
  // `argument` as parameter 2 and merges the dictionary of parameter 1 into
  // `args`: "ox" and "vx" as objects, "sx", "ca" and "bx" as strings, each
  // only when set. No dictionary leaves `args` as it was; S_OK or the
  // kernel's failure.
  [[nodiscard]] HRESULT ApplyNodeAction(JuxLib::CJuxDictionary* args,
                                        const JuxLib::CJuxObject& method,
                                        const JuxLib::CJuxObject& object,
                                        const JuxLib::CJuxValue& argument);

  // Replaces `select_path` by the objects that the "|"-separated addresses
  // of "SelectObjPath" name, skipping what names none; a blank parameter
  // keeps it. Always S_OK.
  HRESULT LoadSelectObjPath();

  // Whether the walk may open a node at `depth`: never above
  // kMaxOpenDepth (no error); with `open_all` only down to
  // `open_all_max_depth`, else `error` = JUX.1.1001.1.116752.
  bool CheckOpenAllDepth(std::int64_t depth, bool open_all, JuxLib::CJuxObject* error);
  // With `open_all`, whether `count` nodes stay within `open_all_max_nodes`,
  // else `error` = JUX.1.1001.1.116753; without it true.
  bool CheckOpenAllCount(std::int64_t count, bool open_all, JuxLib::CJuxObject* error);

  // Whether a node with these flags gets an argument record and a click
  // branch: not passive, and not inheriting unless bit 10 is set.
  bool IsActiveNode(std::uint32_t node_flags);

  // ---- Node keys (treenodekeys.cpp)

  // "[" + the entries of `path` from `path_start` on, joined by "," + "]".
  static std::string IndexNodeKey(const IndexPath& path, std::uint32_t path_start);

  // The key of a node: the index key without an open state; with one the
  // start key `parent_key` of a walk that starts at this node (not a child
  // call), else the object key under `parent_key`. The object key counts
  // the node object among `sibling_objects` (may be null) and appends it
  // there.
  std::string MakeNodeKey(const IndexPath& path, std::uint32_t path_start,
                          std::string_view parent_key, bool is_child_call,
                          const TreeNodeObjects& objects, JuxLib::CJuxValueArray* sibling_objects);

  // The key a node passes to its children as their parent key: its own,
  // with one more "-" on a level above 0 without a view object in a tree
  // without "IsCTLStructure".
  std::string MakeChildParentKey(std::string_view key, std::uint32_t level,
                                 const TreeNodeObjects& objects);

  // ---- Children with their cache, class filter and sort mode
  // (treechildren.cpp)

  // The children of a node, from `child_cache` (a dictionary, or blank for
  // none) or produced by "Action" or "ApplicationView" and then cached.
  // `filter` comes back with them; `more_children` is set when the node
  // object holds more values of the common value object than children came
  // (structure trees only, never from the cache). S_OK from the cache, else
  // the status of the cached entry's dictionary.
  [[nodiscard]] HRESULT GetNodeChildren(const JuxLib::CJuxValue& child_cache,
                                        JuxLib::CJuxValueArray* children,
                                        const JuxLib::CJuxObject& node_object,
                                        const JuxLib::CJuxObject& value_object,
                                        JuxLib::CJuxObject* filter,
                                        JuxLib::CJuxBoolean* more_children, bool top_level);

  // "SortMode" as an enumeration, defaulting to GetObjectSortMode(object).
  JuxLib::CJuxEnum GetSortMode(const JuxLib::CJuxObject& object);
  // The object's enumeration attribute JUX.1.1.1.5974; 1 when blank.
  JuxLib::CJuxEnum GetObjectSortMode(const JuxLib::CJuxObject& object);

  // ---- Open state (treeopenstate.cpp)

  // Whether the tree keeps an open state ("GenericOpen", "Action",
  // "NodeAction" or "ApplicationView"); when it does, loads the peek values,
  // `tree_state`, `open_keys` ("open") and `open_groups` ("opengroups").
  // With `reduce`, four-part keys under another home than `home_value` are
  // dropped and "open" is written back.
  [[nodiscard]] HRESULT LoadOpenState(const JuxLib::CJuxValue& home_value, bool reduce);

  // Opens `key` when closed; closes it when open unless `open_only`. True
  // when `open_keys` changed ("open" is then written).
  bool UpdateOpenNodes(std::string_view key, bool open_only);

  // Opens the group of `key` that starts at `start`; when it is already the
  // open one, closes it (-1) unless `no_close`. True when `open_groups`
  // changed ("opengroups" is then written).
  bool SetOpenGroup(std::string_view key, const JuxLib::CJuxValue& start, bool no_close);

  // Closes `key` and its descendants (the keys that begin with it followed
  // by "-") in "open" and "opengroups"; the first failure of writing them.
  [[nodiscard]] HRESULT CollapseOpenNodes(std::string_view key);

  // The children per group; 0 or less means no groups.
  std::int64_t GroupSize() const;
  // Whether `child_count` children are shown in groups: bit 10 set, a
  // positive group size and more children than it.
  bool HasGroups(std::int64_t child_count);
  // The start of the group that holds child `index` as an integer; blank
  // without groups.
  JuxLib::CJuxValue GetGroupStart(std::int64_t index, std::int64_t child_count);
  // Opens the group that holds child `index` without closing an open one;
  // true when `open_groups` changed.
  bool OpenGroupOfIndex(std::string_view key, std::int64_t index, std::int64_t child_count);

  // ---- The walk (treewalk.cpp)

  // What every node of one walk shares.
  struct TreeWalk {
    // The node's index path; each level sets its own entry.
    IndexPath* path = nullptr;
    // Children lists by node (GetNodeChildren); blank for none.
    JuxLib::CJuxValue child_cache;
    // First path position shown in index keys.
    std::uint32_t path_start = 0;
    // Receives the error object of an "OpenAll" limit; may be null.
    JuxLib::CJuxObject* error = nullptr;
    // Nodes visited so far.
    std::int64_t node_count = 0;
    // The level at which the walk started.
    std::int64_t level_base = 0;
    // A node whose value object equals it is opened; may be blank.
    JuxLib::CJuxObject value_to_open;
    // The answer is a part of a tree: no Tree element.
    bool partial = false;
  };

  // What the walk asks of one node.
  struct TreeNodeCall {
    JuxLib::CJuxValue args;
    bool follow_open_path = false;
    bool follow_select_path = false;
    std::uint32_t level = 0;
    std::string parent_key;
    const TreeNodeRecord* parent_record = nullptr;
    // Objects of the earlier siblings; may be null.
    JuxLib::CJuxValueArray* sibling_objects = nullptr;
    bool is_child_call = false;
    // Empty writes every node visited; else only from this key down.
    std::string target_key;
    bool open_all = false;
    bool keep_on_expand = false;
  };

  // Writes one node and the visible part of its subtree; E_FAIL when the
  // path would grow beyond its last entry.
  [[nodiscard]] HRESULT WriteTreeNode(TreeWalk& walk, const TreeNodeCall& call);

  // Writes the children of a node from child `start` on, at most a group,
  // without the node itself.
  [[nodiscard]] HRESULT WriteChildRange(TreeWalk& walk, const JuxLib::CJuxObject& node_object,
                                        std::int64_t start, std::uint32_t level,
                                        std::string_view parent_key,
                                        const TreeNodeRecord* parent_record,
                                        const JuxLib::CJuxObject& value_object);

 protected:
  ~CXMLTree() override = default;

 private:
  // The control parameter `name`; blank when not given.
  JuxLib::CJuxValue ControlParameter(const char* name);

  // ---- Children (treechildren.cpp)

  // The cache key: the node object's address, "-" and the value object's.
  static std::string ChildCacheKey(const JuxLib::CJuxObject& node_object,
                                   const JuxLib::CJuxObject& value_object);
  // "Action" on the node object: the children of parameter 1.
  void CallActionMethod(const JuxLib::CJuxObject& action, const JuxLib::CJuxObject& node_object,
                        const JuxLib::CJuxObject& value_object, JuxLib::CJuxObject* filter,
                        JuxLib::CJuxValueArray* children);
  // Method JUX.1.1001.1.32561 of "ApplicationView": parameter 4 the
  // children, parameter 10 the filter.
  void CallApplicationViewMethod(const JuxLib::CJuxObject& application_view,
                                 const JuxLib::CJuxObject& node_object,
                                 const JuxLib::CJuxObject& value_object, JuxLib::CJuxObject* filter,
                                 JuxLib::CJuxValueArray* children);
  // The "vx" shared by the first children, blank at the first difference.
  static JuxLib::CJuxObject FindCommonValueObject(const JuxLib::CJuxValueArray& children);
  // Whether the node object holds more values of `common` than children
  // came.
  bool HasMoreValues(const JuxLib::CJuxObject& node_object, const JuxLib::CJuxObject& common,
                     const JuxLib::CJuxValueArray& children);
  // Numbers every child ("ix") and drops those whose "vx" has a configured
  // filter class.
  void FilterChildren(JuxLib::CJuxValueArray* children);
  // Stores children and filter under `key` of `child_cache`; the status of
  // the new entry's dictionary.
  [[nodiscard]] HRESULT StoreChildren(const JuxLib::CJuxValue& child_cache, const std::string& key,
                                      const JuxLib::CJuxValueArray& children,
                                      const JuxLib::CJuxObject& filter);

  // ---- Requests (treerequests.cpp, treeitemmove.cpp)

  // "SEARCH..." and "SEARCHOBJECT": the kernel's search path for part 2,
  // then the search (treesearch.h) from the node of part 1, which writes
  // that node again through HandleNodeRequest. `*save` is set when the
  // search changed the open state.
  [[nodiscard]] HRESULT SearchTreeNode(JuxLib::CJuxDictionary& parameters, std::string_view verb,
                                       const std::array<std::string_view, 5>& parts, HRESULT status,
                                       bool* save);
  // The node references of a node request, each handled in turn until one
  // fails.
  [[nodiscard]] HRESULT HandleNodeRequests(JuxLib::CJuxDictionary& parameters,
                                           std::string_view verb, std::string_view argument);
  // Stores `tree_state` for the user under "sys_branchfield" and the
  // settings key, when the tree keeps one and both are known.
  void SaveTreeState(const JuxLib::CJuxDictionary& parameters);
  // "ITEM_MOVE": the move dictionary that the kernel decodes from
  // `argument` moves "srcobj" from "srcidx" to the place of "dstobj" at
  // "dstidx" in the list attribute "attrdef" of "parentobj", in a
  // transaction of its own that is committed only when the kernel prepared
  // the change and the list was written. `*refresh` receives "refreshexpr"
  // after a committed move. A move that does not apply (an object missing
  // or not readable, the user may not change the parent, equal indexes, a
  // list that changed meanwhile) changes nothing and answers S_OK; a failed
  // preparation, write or commit changes nothing and is returned.
  [[nodiscard]] HRESULT MoveTreeItem(std::string_view argument, std::string* refresh);

  // ---- Open state (treeopenstate.cpp)

  // Whether "open" keeps `entry` when reduced to the home `home_value`.
  bool KeepsOpenKey(const JuxLib::CJuxValue& entry, const JuxLib::CJuxValue& home_value);
  // Writes `open_keys` into "open"; the result of setting it.
  [[nodiscard]] HRESULT StoreOpenKeys();
  // Writes `open_groups` into "opengroups"; the result of setting it.
  [[nodiscard]] HRESULT StoreOpenGroups();
};
