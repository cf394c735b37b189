/*
 * Sets up an item from the aggregate of one form field. AddTreeNodeFromAggregate takes the
 * attribute at the end of the field's column path and fills the item from both the attribute and
 * the field. It then adds the attribute's object nodes to a list owned by the caller and finishes
 * with SetupListPresentation, whose status it answers. The order matters, since later steps read
 * what earlier ones stored in the item.
 */
#include "viewtree/item/formfielditem.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/scopes/objecttreenode.h"

#include <algorithm>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The text of a string value; empty for any other value.
const char* CharsOf(const CJuxValue& value) {
  // Null is replaced by an empty text so that callers can look at the first character or build a
  // string without a check of their own.
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

// A changeable attribute that is not marked as no plain field (unset
// counts as not marked).
bool IsPlainField(const CJuxObject& attribute, const CJuxTransaction& transaction) {
  const CJuxValue changeable =
      attribute.GetAttributeValue(transaction, *JuxRef_attrchangeable(), 0);
  const CJuxValue plain = attribute.GetAttributeValue(transaction, *JuxRef_attrplain(), 0);
  // The defaults differ: an attribute with neither value set is not plain, because it does not
  // count as changeable, while a changeable one with the plain mark unset is.
  return changeable.GetBooleanOr(false) && plain.GetBooleanOr(true);
}

// The object-node aggregates of the attribute, else of its type.
CJuxValue ObjectNodes(const CJuxObject& attribute, const CJuxTransaction& transaction) {
  const CJuxValue own = attribute.GetAttribute(transaction, *JuxRef_attrobjectnodes());
  // The type's nodes are a fallback and are not merged in: a single node at the attribute hides
  // all those of its type.
  if (own.GetValueCount() > 0) return own;
  const CJuxObject type =
      CJuxObject::FromValue(attribute.GetAttributeValue(transaction, *JuxRef_attrtype(), 0));
  return type.GetAttribute(transaction, *JuxRef_typeobjectnodes());
}

void AddObjectNodes(const CJuxObject& attribute, const CJuxTransaction& transaction,
                    std::vector<std::unique_ptr<ObjectTreeNode>>& nodes) {
  const CJuxValue aggregates = ObjectNodes(attribute, transaction);
  for (const CJuxValue* aggregate = CJuxValueArray::GetData(aggregates);
       aggregate != JuxLib::ValueArrayEnd(aggregates); ++aggregate) {
    const CJuxObject object = CJuxObject::FromValue(
        JuxLib::CJuxAggregate::FromValue(*aggregate).GetAttributeValue(*JuxRef_nodeobject(), 0));
    // Compares with the nodes already in the list, including those the caller passed in, so an
    // object shared by several fields gets one node. A duplicate within the same attribute is
    // skipped in the same way.
    const bool known = std::any_of(nodes.begin(), nodes.end(),
                                   [&](const auto& node) { return node->object == object; });
    if (known) continue;
    auto node = std::make_unique<ObjectTreeNode>();
    node->Init(transaction, object);
    nodes.push_back(std::move(node));
  }
}

}  // namespace

HRESULT AddTreeNodeFromAggregate(Item& item, const CJuxTransaction& transaction,
                                 const CJuxObject& definition, const CJuxValue& field,
                                 std::vector<std::unique_ptr<ObjectTreeNode>>& nodes,
                                 bool first_flag, bool second_flag) {
  const JuxLib::CJuxAggregate form_field = JuxLib::CJuxAggregate::FromValue(field.Scalar());
  const CJuxValueArray path = AggregateGetObjectList_columnpath(form_field);
  item.field_definition = definition;
  // The last step of the path is the attribute the field shows. With an empty path the item keeps
  // the definition it had, and the rest of the function works with that one.
  if (path.GetCount() > 0) item.definition = CJuxObject::FromValue(path[path.GetCount() - 1]);
  const CJuxObject& attribute = item.definition;
  // Must be known before the loop below, which stores it with each step of the path.
  item.plain_field = IsPlainField(attribute, transaction);
  for (const CJuxValue* step = path.GetData(); step != JuxLib::ValueArrayEnd(path); ++step) {
    // A step that holds a failure is left out and the path goes on without it; a failing Append,
    // by contrast, ends the whole set-up with the item partly filled.
    if (FAILED(step->GetResult())) continue;
    if (const HRESULT hr =
            item.attribute_path.Append(CJuxObject::FromValue(*step), item.plain_field, 0);
        FAILED(hr)) {
      return hr;
    }
  }
  const JuxLib::CJuxString label = form_field.GetStr(transaction, *JuxRef_fieldlabel());
  // The field's own label wins. If it is empty or not a string, the name of the last object in the
  // path is used.
  item.label = WytGuiBase::AnsiStr(
      *CharsOf(label) != '\0' ? CharsOf(label) : CharsOf(GetNameOfLastObject(path, transaction)));
  item.SetDisplayWidth(AggregateGetInteger_columnwidth(form_field));
  item.layout_enumerations = {AggregateGetEnum_columnsort(form_field),
                              AggregateGetEnum_columngroup(form_field)};
  item.layout_number = form_field.GetAttributeValue(*JuxRef_fieldlayout(), 0);
  item.name = WytGuiBase::AnsiStr(CharsOf(attribute.GetStr(transaction, *JuxRef_langcode())));
  item.mandatory =
      attribute.GetAttributeValue(transaction, *JuxRef_attrmandatory(), 0).GetBooleanOr(false);
  // An unset value counts as not plain here, so `not_plain` becomes true, the opposite of the
  // default for the attribute's mark in IsPlainField.
  item.not_plain = !AggregateGetBoolean_fieldplain(form_field).GetBooleanOr(false);
  item.line_display = attribute.HasClass(*JuxRef_LineDisplayAttribute()).ToBoolean();
  // The caller's flag can narrow this but not widen it: an attribute that is not plain stays
  // without plain input.
  item.plain_input = first_flag && item.plain_field;
  item.second_flag = second_flag;
  item.enumeration = attribute.GetAttributeValue(transaction, *JuxRef_attrenumeration(), 0);
  // The nodes must be complete before the call below, which is handed the same list.
  AddObjectNodes(attribute, transaction, nodes);
  return item.SetupListPresentation(transaction, nodes,
                                    AggregateGetObjectList_fieldobjects(form_field));
}

void Item::SetDisplayWidth(const CJuxValue& width) {
  // An unset width leaves the current display width in place and does not reset it to 0.
  if (JuxLib::HasValue(width)) display_width = width.ToInteger();
}

HRESULT Item::SetupListPresentation(const CJuxTransaction&,
                                    const std::vector<std::unique_ptr<ObjectTreeNode>>&,
                                    const CJuxValue& further_objects) {
  presentation_objects = further_objects;
  return S_OK;
}
