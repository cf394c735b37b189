/*
 * Fills a tree node from its object and the kernel values read for it.
 */
#include "viewtree/scopes/objecttreenode.h"

#include "h/juxrefs.h"
#include "juxlib/juxtools.h"

ObjectTreeNode& ObjectTreeNode::Init(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& node_object) {
  // The links are only reset, not freed: a node that already has children must have them released
  // by the tree's creator before Init runs again.
  child = nullptr;
  next = nullptr;
  child_count = 0;
  object = node_object;
  object_value = ObjectGetObject_menucommand(node_object, transaction);
  title = node_object.GetStr(transaction, *JuxRef_objcaption());
  const JuxLib::CJuxObject shown_icon = JuxTools::GetObjectIcon(transaction, node_object);
  icon = JuxLib::HasValue(shown_icon) && !(shown_icon == *JuxRef_NoIcon())
             ? JuxLib::CJuxValue(shown_icon.GetReference())
             : JuxLib::CJuxValue();
  return *this;
}
