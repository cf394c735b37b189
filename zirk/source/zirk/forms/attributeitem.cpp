/*
 * Fills an item from an attribute definition and grows the columns below it. SetupAttributeItem
 * describes the item and passes it to AddAttributeChildren, which separates object lists from
 * aggregates; for an aggregate, AddTypeColumns calls SetupAttributeItem again per column, so the
 * walk is recursive. All calls share the ViewSetup, whose attribute_stack holds the attributes on
 * the current path and ends a type that holds itself. A failure travels up as an HRESULT, and
 * items appended before it stay in the tree.
 */
#include "forms/attributeitem.h"

#include "forms/appenditem.h"
#include "forms/itemexpressions.h"
#include "forms/layoutcolumns.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolstext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/explanations/explanationloader.h"
#include "viewtree/item/formfielditem.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/tree/columnitem.h"

#include <memory>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// A bit of ViewSetup::flags. kMultipleCheckFlag in IsAttributeAllowedInView tests the same bit, so
// a view that sets it both loses its mandatory switches and has its multi-valued attributes
// checked.
constexpr std::uint32_t kNoMandatoryFlag = 0x2;
// The dispatcher option of extended form pages.
constexpr std::int64_t kExtendedFormPagesOption = 15;

bool HasClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return object.HasClass(*class_object).ToBoolean();
}

// The result may be without a value: AddAggregateChildren tests for that before it expands the
// type.
CJuxObject TypeOf(const CJuxTransaction& transaction, const CJuxObject& attribute) {
  return CJuxObject::FromValue(attribute.GetAttributeValue(transaction, *JuxRef_attrtype(), 0));
}

// A new column at the end of the item's children; null, and nothing
// appended, out of memory.
ColumnItem* AppendColumn(Item& item) {
  ColumnItem* child = AppendNewItem<ColumnItem>(item.children, 0);
  // AppendNewItem knows the list but not its owner, so the link back to the item is set here.
  if (child != nullptr) child->parent = &item;
  return child;
}

// A true boolean, or a non-zero integer or enumeration.
bool CountsAsTrue(const CJuxValue& value) {
  // The tag is tested before the conversion, so a null or a text is false whatever it holds: the
  // integer 2 counts as true, the integer 0 and the text "1" do not.
  const JuxLib::JuxTag tag = value.Scalar().GetTag();
  return (tag == JuxLib::JuxTag::kBoolean || tag == JuxLib::JuxTag::kInteger ||
          tag == JuxLib::JuxTag::kEnum) &&
         value.ToBoolean();
}

// Marks the attribute as being expanded for as long as it lives; a second
// expansion of it is refused.
class AttributeExpansion {
 public:
  // The stack is searched before the push, because afterwards the attribute would find itself.
  // Attributes are compared, not types: two neighbouring columns of one type are no recursion,
  // since the first has left the stack when the second begins.
  AttributeExpansion(ViewSetup& setup, const CJuxObject& attribute)
      : setup_(setup), attribute_(attribute) {
    CJuxValueArray& stack = setup_.attribute_stack;
    recursive_ = JuxLib::ValueArrayFindObject(stack, attribute, 0) != JuxLib::kNotFound;
    if (recursive_) return;
    appended_ = stack.Append(attribute);
    pushed_ = SUCCEEDED(appended_);
  }
  ~AttributeExpansion() {
    CJuxValueArray& stack = setup_.attribute_stack;
    // The last entry is this object's own because expansions are locals of nested calls and end in
    // reverse order. A refused expansion pushed nothing and must pop nothing, or it would remove
    // an entry of an enclosing one.
    if (pushed_) DropResult("ending an attribute's expansion", stack.Trunc(stack.GetCount() - 1));
  }
  AttributeExpansion(const AttributeExpansion&) = delete;
  AttributeExpansion& operator=(const AttributeExpansion&) = delete;
  // True for a recursion and also when the stack could not grow; Refusal tells the two apart.
  bool Refused() const { return recursive_ || FAILED(appended_); }
  // The refusal, raised when asked: the reads of the item's set-up would
  // replace the thread's kernel error.
  HRESULT Refusal() const {
    if (!recursive_) return appended_;
    return JuxTools::ErrorSub(*JuxRef_ErrRecursiveAttribute(),
                              CJuxString::ToAnsiStr(attribute_.GetName(setup_.transaction)).View());
  }

 private:
  ViewSetup& setup_;
  // Held by reference, as the set-up is, so the attribute must outlive the expansion: Refusal
  // still reads its name.
  const CJuxObject& attribute_;
  bool recursive_ = false;
  HRESULT appended_ = S_OK;
  bool pushed_ = false;
};

// Names, caption, reference, switches and expressions of the item.
void DescribeAttributeItem(ViewSetup& setup, Item& item, bool may_edit) {
  const CJuxTransaction& transaction = setup.transaction;
  // Read from the item, so SetupAttributeItem has to assign the definition before it calls this.
  const CJuxObject& attribute = item.definition;
  item.SetNameAndIdentifier(CJuxString::ToAnsiStr(ObjectGetString_langcode(attribute, transaction)),
                            setup.base_names, false);
  item.caption = CJuxString::ToAnsiStr(attribute.GetName(transaction));
  item.definition_reference = CJuxString::ToAnsiStr(attribute.GetReference(false));
  // The view's conditions come first, so in a search view or under the flag the attribute is not
  // read at all.
  item.mandatory =
      !setup.search_view && (setup.flags & kNoMandatoryFlag) == 0 &&
      CountsAsTrue(attribute.GetAttributeValue(transaction, *JuxRef_attrmandatory(), 0));
  item.changeable = IsAttributeChangeable(transaction, attribute);
  // This switch also travels down: AddTypeColumns passes it on as may_edit, so below an aggregate
  // that can't be edited no column is editable, even if its own attribute is changeable.
  item.definition_changeable = may_edit && item.changeable;
  item.inline_capable = item.definition_changeable;
  ReadAttributeExpressions(item, transaction, setup.search_view, true);
}

// A search view never expands a currency, nor a multilingual text unless
// the user edits several languages; other views only the latter.
bool IsExpansionExcluded(const ViewSetup& setup, const CJuxObject& attribute) {
  if (setup.search_view && HasClass(attribute, JuxRef_CurrencyAttribute())) return true;
  const CJuxObject type = TypeOf(setup.transaction, attribute);
  return setup.multilingual == 0 && type == *JuxRef_LanguageString();
}

// The columns that stand before a type's own attributes: of the columns
// of the item's cell's simple layout (built first, into the second tree),
// else of the type's layout columns, those of class LineDisplayAttribute.
HRESULT LeadingColumns(ViewSetup& setup, Item& item, const CJuxObject& type,
                       CJuxValueArray& leading) {
  CJuxValueArray layout_columns;
  if (item.cell_setup.from_layout) {
    if (const HRESULT hr = AddSimpleLayoutColumns(setup, item, CJuxObject(), layout_columns, true);
        FAILED(hr)) {
      return hr;
    }
  }
  // The type's own columns are a fallback, read when the cell has no layout and also when its
  // layout gave no columns. The two sources are never mixed.
  if (layout_columns.GetCount() == 0) {
    layout_columns = ObjectGetObjectList_typelayoutcolumns(type, setup.transaction);
  }
  for (std::uint32_t n = 0; n < layout_columns.GetCount(); ++n) {
    if (!HasClass(CJuxObject::FromValue(layout_columns[n]), JuxRef_LineDisplayAttribute()))
      continue;
    item.extra_columns = true;
    if (const HRESULT hr = leading.Append(layout_columns[n]); FAILED(hr)) return hr;
  }
  return S_OK;
}

// A column's sort value when the type sorts by it: the type's sort order,
// else 1.
void SetSortValue(const ViewSetup& setup, const CJuxObject& type, const CJuxObject& column,
                  ColumnItem& child) {
  // Membership decides, not the position in the list: all sort columns of a type get the same
  // value, and a column outside the list keeps its sort value untouched.
  const CJuxValueArray sorted = ObjectGetObjectList_typesortcolumns(type, setup.transaction);
  if (JuxLib::ValueArrayFindObject(sorted, column, 0) == JuxLib::kNotFound) return;
  const CJuxValue order = ObjectGetEnum_enumsortorder(type, setup.transaction);
  child.sort_value = JuxLib::HasValue(order) ? order : JuxLib::CJuxEnum::FromInt64(1);
}

// A column per leading column and per attribute of the aggregate type
// `type`.
HRESULT AddTypeColumns(ViewSetup& setup, Item& item, const CJuxObject& type,
                       const CJuxValueArray& options) {
  const CJuxTransaction& transaction = setup.transaction;
  // Set before any column is made, so the item counts as composite even when every candidate is
  // filtered out below.
  item.composite = true;
  // The order of this list is the order of the columns: leading ones first, then the type's
  // attributes. A type with the attributes text and secret and the layout column line gives line,
  // text, secret.
  CJuxValueArray candidates;
  if (const HRESULT hr = LeadingColumns(setup, item, type, candidates); FAILED(hr)) return hr;
  const CJuxValueArray attributes = ObjectGetObjectList_aggrattributes(type, transaction);
  for (std::uint32_t n = 0; n < attributes.GetCount(); ++n) {
    if (const HRESULT hr = candidates.Append(attributes[n]); FAILED(hr)) return hr;
  }
  const CJuxObject excluded = ObjectGetObject_excludedcolumn(type, transaction);
  // Kept on the item because the column itself is skipped below and would leave no trace in the
  // children.
  if (JuxLib::HasValue(excluded)) item.excluded_attribute = excluded;
  HRESULT result = S_OK;
  for (std::uint32_t n = 0; n < candidates.GetCount() && SUCCEEDED(result); ++n) {
    const CJuxObject column = CJuxObject::FromValue(candidates[n]);
    // Skipped before a column is appended, so a filtered candidate leaves no empty child behind.
    // Searchability matters in a search view alone.
    if (!JuxTools::IsVisibleAttribute(transaction, column) ||
        (setup.search_view && !JuxTools::IsSearchableAttribute(transaction, column)) ||
        column == excluded) {
      continue;
    }
    ColumnItem* child = AppendColumn(item);
    if (child == nullptr) return E_OUTOFMEMORY;
    // The recursion step: the type takes the place of the object, and an aggregate column builds
    // its own columns in this call. The child is already in the list, so it stays there if this
    // fails.
    result = SetupAttributeItem(setup, *child, type, column, item.definition_changeable, options);
    if (SUCCEEDED(result)) SetSortValue(setup, type, column, *child);
  }
  return result;
}

// In lead-item-tree mode an aggregate's item takes the lead-item control
// instead of its columns.
void QueueLeadItemControl(const ViewSetup& setup, Item& item) {
  // Filled in completely while it is still owned here, then handed to the item's queue with the
  // move.
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, setup.transaction,
                        CJuxObject::FromValue(setup.application.Scalar()),
                        *JuxRef_ControlLeadItemTree(), "", 0);
  QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition),
                    setup.search_view);
}

// The columns a stored column tree of the set-up's object
// (JuxRef_classviews) gives the attribute, one per node of its first
// root for it. `found` tells whether that root had nodes.
HRESULT AddStoredColumns(ViewSetup& setup, Item& item, const CJuxValue& object, bool& found) {
  // Set before the early returns, so the caller can rely on it in each case; false with S_OK makes
  // it fall back to the default column.
  found = false;
  const CJuxObject owner = CJuxObject::FromValue(setup.owner.Scalar());
  if (!JuxLib::HasValue(owner) || !owner.HasAttribute(*JuxRef_classviews()).ToBoolean()) {
    return S_OK;
  }
  const CJuxValue stored = owner.GetAttribute(setup.transaction, *JuxRef_classviews());
  // A failed read arrives inside the value and has to be caught before the conversion to an array,
  // so that it isn't taken for an object that stores nothing.
  if (const HRESULT status = stored.GetResult(); FAILED(status)) return status;
  const CJuxValueArray roots = CJuxValueArray::FromValue(stored);
  for (std::uint32_t n = 0; n < roots.GetCount(); ++n) {
    const JuxLib::CJuxAggregate root = JuxLib::CJuxAggregate::FromValue(roots[n]);
    if (!(AggregateGetObject_viewattribute(root) == item.definition)) continue;
    const CJuxValueArray nodes = AggregateGetAggregateList_viewcolumns(root);
    // A root for the attribute that has no nodes counts as not found, although it ends the search.
    found = nodes.GetCount() != 0;
    for (std::uint32_t i = 0; i < nodes.GetCount(); ++i) {
      ColumnItem* child = AppendColumn(item);
      if (child == nullptr) return E_OUTOFMEMORY;
      if (const HRESULT hr =
              AddTreeNodeFromAggregate(*child, setup.transaction, CJuxObject::FromValue(object),
                                       nodes[i], item.tree_nodes, false, false);
          FAILED(hr)) {
        return hr;
      }
    }
    // Later roots for the same attribute are not looked at: with two roots of 2 and 4 nodes the
    // item gets 2 columns.
    return S_OK;
  }
  return S_OK;
}

// An excluded attribute or one without a type is no failure: the item stays a plain one without
// columns, and its composite and inline_children switches are not touched.
HRESULT AddAggregateChildren(ViewSetup& setup, Item& item, const CJuxObject& attribute,
                             const CJuxValueArray& options) {
  if (IsExpansionExcluded(setup, attribute)) return S_OK;
  const CJuxObject type = TypeOf(setup.transaction, attribute);
  if (!JuxLib::HasValue(type)) return S_OK;
  const HRESULT result = AddTypeColumns(setup, item, type, options);
  if (SUCCEEDED(result)) {
    // Decided after the columns were built without failure. A multi-valued aggregate gets false in
    // an ordinary view and true in a search view; a single-valued one gets true in both.
    item.inline_children =
        setup.search_view || !JuxTools::IsMultipleAttribute(setup.transaction, attribute);
  }
  return result;
}

}  // namespace

bool IsAttributeChangeable(const CJuxTransaction& transaction, const CJuxObject& attribute) {
  if (!CountsAsTrue(attribute.GetAttributeValue(transaction, *JuxRef_attrchangeable(), 0))) {
    return false;
  }
  const CJuxValue plain = attribute.GetAttributeValue(transaction, *JuxRef_attrplain(), 0);
  // The two attributes treat null differently: an unset JuxRef_attrplain does not stand in the
  // way, whereas an unset JuxRef_attrchangeable has already returned false above.
  return JuxLib::IsNullValue(plain.Scalar()) || CountsAsTrue(plain);
}

bool IsMultipleAttributeAllowed(const CJuxTransaction& transaction, const CJuxObject& attribute) {
  constexpr std::uint32_t kMultipleAllowedVariable = 60;
  // A single-valued attribute is answered without reading the transaction variable.
  return !JuxTools::IsMultipleAttribute(transaction, attribute) ||
         CountsAsTrue(transaction.GetVariableValue(*JuxRef_TxVarControls(),
                                                   kMultipleAllowedVariable, *JuxRef_Boolean()));
}

HRESULT SetupAttributeItem(ViewSetup& setup, Item& item, const CJuxValue& object,
                           const CJuxObject& attribute, bool may_edit,
                           const CJuxValueArray& options) {
  // Must live until the return, because the attribute has to be on the stack while its children
  // are built.
  const AttributeExpansion expansion(setup, attribute);
  item.object = object;
  item.definition = attribute;
  item.search_item = setup.search_view;
  HRESULT result = S_OK;
  // A refused attribute takes no options but is still described below, so the tree left behind
  // shows the caption of the item at which it broke off.
  if (!expansion.Refused()) result = item.AssignOptions(options, setup.transaction);
  // Runs even when the options failed; that failure waits in `result` and is returned at the end,
  // after the steps that depend on it were skipped.
  DescribeAttributeItem(setup, item, may_edit);
  if (expansion.Refused()) return expansion.Refusal();
  // An item with a value kind of its own shows no explanations.
  if (SUCCEEDED(result) && item.value_kind == 0 && setup.app_view != nullptr) {
    result = LoadItemExplanations(setup, item, *setup.app_view);
  }
  if (SUCCEEDED(result) && !item.HasNonListViewControl()) {
    result = AddAttributeChildren(setup, item, object, attribute, options);
  }
  return result;
}

HRESULT AddAttributeChildren(ViewSetup& setup, Item& item, const CJuxValue& object,
                             const CJuxObject& attribute, const CJuxValueArray& options) {
  const CJuxTransaction& transaction = setup.transaction;
  const bool multiple = JuxTools::IsMultipleAttribute(transaction, attribute);
  HRESULT result = S_OK;
  if (HasClass(attribute, JuxRef_ObjectAttribute())) {
    // Returns ahead of the alignment at the end, so in this mode a multi-valued attribute does not
    // get "top" either.
    if (setup.lead_item_tree) return S_OK;
    // Without columns, as in a search view, the item still goes on to the alignment below.
    if (!setup.search_view && multiple) result = AddObjectListColumns(setup, item, object, options);
  } else if (HasClass(attribute, JuxRef_AggregateAttribute())) {
    if (setup.lead_item_tree) {
      QueueLeadItemControl(setup, item);
      return S_OK;
    }
    result = AddAggregateChildren(setup, item, attribute, options);
  } else {
    // Attributes of other classes leave here, so a multi-valued text gets no alignment from this
    // method.
    return S_OK;
  }
  // A default, not an override: an alignment already on the item, for instance from its options,
  // is kept.
  if (item.vertical_alignment.IsEmpty() && multiple) item.vertical_alignment = AnsiStr("top");
  return result;
}

HRESULT AddObjectListColumns(ViewSetup& setup, Item& item, const CJuxValue& object,
                             const CJuxValueArray& options) {
  item.composite = true;
  bool stored = false;
  HRESULT result = AddStoredColumns(setup, item, object, stored);
  if (SUCCEEDED(result) && !stored) {
    ColumnItem* column = AppendColumn(item);
    if (column == nullptr) return E_OUTOFMEMORY;
    // The label column is passed false for may_edit, so it can't be edited even where the list
    // itself can.
    result = SetupAttributeItem(setup, *column, object, *JuxRef_objlabel(), false, options);
  }
  if (SUCCEEDED(result) && setup.context != nullptr &&
      setup.context->HasDispatcherOption(kExtendedFormPagesOption)) {
    // The call is made for what it adds to the item; the columns it reports are not needed here,
    // since the list has its columns already.
    CJuxValueArray ignored;
    result = AddSimpleLayoutColumns(setup, item, CJuxObject(), ignored, true);
  }
  return result;
}

bool IsAttributeAllowedInView(const ViewSetup& setup, const CJuxObject& attribute) {
  constexpr std::uint32_t kMultipleCheckFlag = 0x2;
  // With the flag clear the answer is true before the attribute or the transaction is read.
  return (setup.flags & kMultipleCheckFlag) == 0 ||
         IsMultipleAttributeAllowed(setup.transaction, attribute);
}
