// TreeNodeRecord: how a node of the tree control finds its objects. The
// walk keeps one record per level on its stack, linked to the record of the
// parent, holding the node's own "ox" (`object`) and "vx" (`value_object`)
// of its node arguments. A node with its own "ox" is an object node; a node
// without one is a value node shown under the nearest ancestor's object.
// A record never outlives the call of the walk that made it.
#pragma once

#include "com/types.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

// The four objects a node resolves to; any may be blank.
struct TreeNodeObjects {
  // The parent object: the "ox" of the nearest record above the one that
  // supplied the node object.
  JuxLib::CJuxObject parent_object;
  // The "vx" of the record that supplied the node object.
  JuxLib::CJuxObject view_object;
  // The node's own "ox", else the nearest ancestor's.
  JuxLib::CJuxObject node_object;
  // Blank for an object node; for a value node its own "vx", else the first
  // "vx" met on the way up before the record that supplied the node object.
  JuxLib::CJuxObject value_object;
};

struct TreeNodeRecord {
  const TreeNodeRecord* parent = nullptr;
  JuxLib::CJuxObject object;
  JuxLib::CJuxObject value_object;

  // Links the record below `parent` (null at the root of a walk) and takes
  // "ox" and "vx" of `args`. With `inherit`, below a parent, without "vx"
  // and with an "ox" of the kernel class JUX.1.1.1.418, the object moves to
  // `value_object`: the node shows a value of its ancestor's object.
  void Init(const TreeNodeRecord* parent_record, const JuxLib::CJuxValue& args, bool inherit);

  // The node's objects from the chain. Each level it looks at loads the
  // attributes the walk reads of its objects (JUX.1.1.1.84, 644, 16822,
  // 5498, 3393, 7856, 5974) in one kernel call. `objects->value_object`
  // is kept when already set. S_OK.
  HRESULT Resolve(std::int32_t context_number, const JuxLib::CJuxTransaction& transaction,
                  TreeNodeObjects* objects) const;

  // From this record upward, the first `object` that is set; none leaves
  // `found` unchanged. S_OK.
  HRESULT FindAncestorObject(JuxLib::CJuxObject* found) const;

  // A blank `text` (a value list counts as set) becomes the name of the
  // first `object` upward, else of the first `value_object` upward; a chain
  // without objects leaves it blank. S_OK.
  HRESULT GetDefaultText(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue* text) const;

  // A blank `icon` becomes the icon of `object`, else of `value_object`,
  // where the generic value icons (JUX.1.1.1.1004, 10090, 10086) give
  // JUX.1.1.1.16729. S_OK.
  HRESULT ResolveIcon(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue* icon) const;
};
