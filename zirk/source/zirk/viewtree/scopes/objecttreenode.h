// A node of an object tree (a menu tree, a tree of explorer entries): the
// object, what it leads to, its text and its icon. The creator of the tree
// owns the nodes.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct ObjectTreeNode {
  // Clears the links, takes `object`, its object value (JUX.1.1.1.659), its
  // text (JUX.1.1.1.127) and its icon's reference; the icon JUX.1.1.1.16614
  // counts as none. (viewtree/scopes/objecttreenode.cpp)
  ObjectTreeNode& Init(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxObject& object);

  ObjectTreeNode* child = nullptr;
  ObjectTreeNode* next = nullptr;
  std::uint32_t child_count = 0;
  JuxLib::CJuxObject object;
  JuxLib::CJuxValue object_value;
  JuxLib::CJuxValue title;
  JuxLib::CJuxValue icon;
};
