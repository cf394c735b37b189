/*
 * Turns the chain of records on the walk's stack into the objects, text and icon of one node. Init
 * fills a single record; Resolve, FindAncestorObject and GetDefaultText then climb the `parent`
 * links, while ResolveIcon looks at its own record only. The links are raw pointers, so the
 * ancestors must outlive each lookup. The lookups return S_OK whatever they find, so a caller has
 * to test the result for blank.
 */
#include "lists/treenoderecord.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The attributes the walk reads of a node's objects, loaded at once.
JuxLib::CJuxValueArray TreeWalkAttributes() {
  const CJuxValue attributes[] = {*JuxRef_objlabel(),      *JuxRef_objicon(),
                                  *JuxRef_attrstopopen(),  *JuxRef_attrplain(),
                                  *JuxRef_objfonteffect(), *JuxRef_objstatenumber(),
                                  *JuxRef_attrsortorder()};
  return JuxLib::CJuxValueArray::FromObjects(attributes, std::size(attributes));
}

// Loads the walk's attributes of the objects of `objects` that are set.
void LoadTreeWalkAttributes(const JuxLib::CJuxTransaction& transaction,
                            const TreeNodeObjects& objects) {
  JuxLib::CJuxValueArray set;
  for (const CJuxObject* object : {&objects.parent_object, &objects.view_object,
                                   &objects.node_object, &objects.value_object}) {
    // An object that cannot be appended merely misses the preload.
    if (JuxLib::HasValue(*object)) DropResult("listing a node's objects", set.Append(*object));
  }
  if (set.GetCount() == 0) return;
  // Built by the first call that has an object to load, then reused.
  static const JuxLib::CJuxValueArray kAttributes = TreeWalkAttributes();
  // A failed preload only makes the later reads go one by one.
  DropResult("preloading a node's attributes",
             JuxLib::CJuxRuntime::LoadSpecificAttributes(transaction, set, kAttributes, 0));
}

// The value icons that say no more than "a value": a tree shows its own.
bool IsGenericTreeValueIcon(const CJuxObject& icon) {
  return icon == *JuxRef_SymbolValue() || icon == *JuxRef_SymbolValueList() ||
         icon == *JuxRef_SymbolValueEntry();
}

}  // namespace

void TreeNodeRecord::Init(const TreeNodeRecord* parent_record, const CJuxValue& args,
                          bool inherit) {
  parent = parent_record;
  const JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(args);
  object = CJuxObject::FromValue(dictionary.GetEntry("ox"));
  value_object = CJuxObject::FromValue(dictionary.GetEntry("vx"));
  if (inherit && parent != nullptr && !JuxLib::HasValue(value_object) &&
      object.HasClass(*JuxRef_AttributeDefinition()).ToBoolean()) {
    value_object = object;
    // Blanking `object` is what makes Resolve treat this record as a value node and climb to the
    // parent.
    object = CJuxObject();
  }
}

// Recurses upward until a record has an `object`. With a root holding "ox" A, a child with "vx" V
// and a grandchild with "vx" W, the grandchild resolves to node object A and value object W; view
// and parent object stay as passed in.
HRESULT TreeNodeRecord::Resolve(std::int32_t context_number,
                                const JuxLib::CJuxTransaction& transaction,
                                TreeNodeObjects* objects) const {
  if (JuxLib::HasValue(object)) {
    objects->node_object = object;
    objects->view_object = value_object;
    // The search starts at the parent, since starting here would find this record's own object.
    if (parent != nullptr)
      DropResult("finding the parent object", parent->FindAncestorObject(&objects->parent_object));
  } else {
    // The lowest record is visited first, so its value object wins over those above.
    if (!JuxLib::HasValue(objects->value_object)) objects->value_object = value_object;
    if (parent != nullptr) {
      DropResult("resolving the parent record",
                 parent->Resolve(context_number, transaction, objects));
    }
  }
  // Comes after the recursion because a value node learns its node, view and parent object only
  // from the levels above.
  LoadTreeWalkAttributes(transaction, *objects);
  return S_OK;
}

HRESULT TreeNodeRecord::FindAncestorObject(CJuxObject* found) const {
  for (const TreeNodeRecord* record = this; record != nullptr; record = record->parent) {
    if (JuxLib::HasValue(record->object)) {
      *found = record->object;
      break;
    }
  }
  return S_OK;
}

HRESULT TreeNodeRecord::GetDefaultText(const JuxLib::CJuxTransaction& transaction,
                                       CJuxValue* text) const {
  if (JuxLib::HasValue(*text)) return S_OK;
  const TreeNodeRecord* with_value_object = nullptr;
  for (const TreeNodeRecord* record = this; record != nullptr; record = record->parent) {
    // An `object` further up beats a nearer `value_object`: a node with only "vx" W below a record
    // with "ox" A gets A's name.
    if (JuxLib::HasValue(record->object)) {
      *text = record->object.GetName(transaction);
      return S_OK;
    }
    if (with_value_object == nullptr && JuxLib::HasValue(record->value_object)) {
      with_value_object = record;
    }
  }
  if (with_value_object != nullptr) *text = with_value_object->value_object.GetName(transaction);
  return S_OK;
}

HRESULT TreeNodeRecord::ResolveIcon(const JuxLib::CJuxTransaction& transaction,
                                    CJuxValue* icon) const {
  if (!JuxLib::HasValue(*icon) && JuxLib::HasValue(object)) {
    *icon = JuxTools::GetObjectIcon(transaction, object);
  }
  // Tested afresh, not as an else, so a value object still supplies the icon when the object's own
  // came back blank.
  if (!JuxLib::HasValue(*icon) && JuxLib::HasValue(value_object)) {
    const CJuxObject value_icon = JuxTools::GetObjectIcon(transaction, value_object);
    *icon = IsGenericTreeValueIcon(value_icon) ? CJuxObject(*JuxRef_SymbolTreeValue()) : value_icon;
  }
  return S_OK;
}
