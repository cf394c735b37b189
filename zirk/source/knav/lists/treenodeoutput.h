// What the tree control writes for the nodes its walk decided on
// (treewalk.cpp), in the Tree schema:
//
//   Tree (a full rendering)
//     Node state, displayeffect, fonteffect, displayeffectname
//       <verb branch> TreeValue imgurl, ovtarg, header, imgalttext,
//                               clientaction
//                       <object action options> <click branch>
//       Children
//         Node ... (the children of a walked node)
//         Node state <Open/Close branch> Group fromname, tillname
//         Node ... (the children of the open group, beside its group node)
//       (isselected, set after the children: the deepest node decides)
//
// "ovtarg" is the node's argument record (h/argumentrecord.h): 1 the node
// object's identification and 4 the view object's address on an object
// node, 2 and 4 the structure action's results on a structure tree's root,
// 3 "ix" below a parent or on a value node, 5 the number 1, 6 the value
// object's address, 7 "0" when the node is not editable, 8 the drop flags,
// 9 the flags number (h/flagsrecord.h: 1 and 2 for flag bits 31 and 32, 8
// for bit 17, 16 and 64 always, 512 the structure mark, 1024 the drop bit).
//
// Each writer returns the first failure of an element, branch or kernel
// call that the output depends on and leaves what it opened open; the
// kernel's answers that are only read (the structure action, the "ShareView"
// test, the state names, the group numbering) never fail it.
#pragma once

#include "com/hresult.h"
#include "framework/optionreaders.h"
#include "h/indexpath.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "lists/treenoderecord.h"
#include "lists/xmltreecontrol.h"

#include <cstdint>
#include <string_view>

// The control parameter `name` converted by the kernel's typed assignment;
// blank when it is missing or does not convert.
template <class Typed>
Typed ReadTreeParameter(UICtx& tree, const char* name) {
  JuxLib::CJuxValue entry;
  GetControlParameter(tree, &entry, WytGuiBase::AnsiStr(name));
  return Typed::FromValue(entry);
}
// Whether the control parameter `name` reads as the boolean true.
bool TreeParameterIsTrue(UICtx& tree, const char* name);
// Whether `object` has an implementation of the kernel action `action`:
// the tree only reads the answers of its actions, and a model without one
// must not raise an error once per node.
bool TreeCanAsk(const JuxLib::CJuxObject& object, const JuxLib::CJuxTransaction& transaction,
                JuxLib::ObjectId action);

// One written node as the walk decided it.
struct TreeNodeView {
  const TreeNodeRecord* record = nullptr;  // the node's own record
  const TreeNodeObjects* objects = nullptr;
  const IndexPath* path = nullptr;  // the node's whole index path
  std::string_view key;
  std::int32_t state = 1;
  const char* verb = nullptr;       // "Fill", "Empty", "Close", "Open"; none on the root
  JuxLib::CJuxValue text;           // "sx", else the default text
  JuxLib::CJuxValue icon;           // "bx"
  JuxLib::CJuxValue index_text;     // "ix"
  JuxLib::CJuxValue client_action;  // "ca"
  bool active = false;
  bool open = false;
  bool children_walked = false;
  std::uint32_t level = 0;                       // the walk's level; the structure action runs on 0
  JuxLib::CJuxObject filter;                     // from the node's children (treechildren.cpp)
  JuxLib::CJuxBoolean* more_children = nullptr;  // read, and set by the structure mark
  bool keep_on_expand = false;
};

// Opens Tree: "hideroot" with "HideRoot", "hasupdatecall" and a positive
// "updatecallinterval" with "HasUpdateCall", "hasbreadcrumb" when the open
// or the select path has entries and "IsCustom" is not true.
[[nodiscard]] HRESULT OpenTreeFrame(CXMLTree& tree);

// Opens the node's Node and writes its verb branch and TreeValue, with the
// argument record of an active node and, while the links stay enabled (a
// "ShareView" that refuses the node object disables them), its click
// branch. Node stays open for the children.
[[nodiscard]] HRESULT OpenTreeNode(CXMLTree& tree, const TreeNodeView& node);

// Where a node stood on the paths it was tested against (treewalk.cpp).
struct TreeNodeMarks {
  bool on_open_path = false;
  JuxLib::CJuxValue on_select_path;  // read as boolean or integer
  std::int64_t level_index = 0;
};

// Marks the open Node "isselected" as the first node of a rendering that
// `marks` place deepest enough on the open or the select path, then closes
// it.
[[nodiscard]] HRESULT CloseTreeNode(CXMLTree& tree, const TreeNodeMarks& marks);

// Writes the group node of `children` from `first` to `last` (0-based), a
// closed Node with an "Open" branch or the open one with "Close" (branches
// only while the links are enabled), holding Group with the names of its
// first and last child: under a sort mode other than 0 their "sx" or their
// object's name, else numbered from 1 by the kernel's text method.
[[nodiscard]] HRESULT WriteTreeGroupNode(CXMLTree& tree, const JuxLib::CJuxValueArray& children,
                                         std::int64_t first, std::int64_t last, bool open);
