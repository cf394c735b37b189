// Node keys: the index key of a tree without open state, the object key of
// one with it, and the key a node hands its children.
#include "framework/optionreaders.h"
#include "h/juxvaluearray.h"
#include "lists/xmltreecontrol.h"

namespace {

// How many of `siblings` are `object`.
std::uint32_t CountTreeSiblingObject(const JuxLib::CJuxValueArray& siblings,
                                     const JuxLib::CJuxObject& object) {
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < siblings.GetCount(); ++i) {
    if (JuxLib::CJuxObject::FromValue(siblings[i]) == object) ++count;
  }
  return count;
}

std::string TreeKeyIdentification(const JuxLib::CJuxObject& object) {
  return JuxLib::CJuxString::ToString(object.GetIdentification());
}

}  // namespace

std::string CXMLTree::IndexNodeKey(const IndexPath& path, std::uint32_t path_start) {
  return "[" + std::string(FormatIndexPath(path, path_start, ',').View()) + "]";
}

// With open state the key follows the object rather than its position: object 12 under parent key
// "-7" gets "-7-12". Only equal siblings are still told apart by their order.
std::string CXMLTree::MakeNodeKey(const IndexPath& path, std::uint32_t path_start,
                                  std::string_view parent_key, bool is_child_call,
                                  const TreeNodeObjects& objects,
                                  JuxLib::CJuxValueArray* sibling_objects) {
  if (open_state_active == 0) return IndexNodeKey(path, path_start);
  // Outside a child call a non-empty parent_key already is the node's own key and is handed back
  // as it stands.
  if (!is_child_call && !parent_key.empty()) return std::string(parent_key);
  std::string key = std::string(parent_key) + "-" + TreeKeyIdentification(objects.node_object);
  if (sibling_objects != nullptr) {
    // The first occurrence gets no suffix, the second ":1", the third ":2". The count has to come
    // before the append below, or the node would count itself.
    if (const std::uint32_t earlier =
            CountTreeSiblingObject(*sibling_objects, objects.node_object)) {
      key += ":" + std::to_string(earlier);
    }
    DropResult("counting the node's object among its siblings",
               sibling_objects->Append(objects.node_object));
  }
  // A value node's key leaves the view object out, even when it has one.
  if (JuxLib::HasValue(objects.view_object) && !JuxLib::HasValue(objects.value_object)) {
    key += "-" + TreeKeyIdentification(objects.view_object);
  }
  return key;
}

std::string CXMLTree::MakeChildParentKey(std::string_view key, std::uint32_t level,
                                         const TreeNodeObjects& objects) {
  std::string child_key(key);
  // Below the root, a node with neither a view object nor the structure option hands on an extra
  // dash: key "-7" becomes "-7-", and child 12 then gets "-7--12".
  if (level > 0 && !JuxLib::HasValue(objects.view_object) &&
      !JuxLib::HasValue(GetIsCTLStructureOption(*this))) {
    child_key += "-";
  }
  return child_key;
}
