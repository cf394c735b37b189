// The item trees built from attribute definitions: an item for one
// attribute with its children, the columns of an aggregate type's
// attributes (the type JuxRef_attrtype of an aggregate attribute) or the
// default column (JuxRef_objlabel) of a multi-valued object attribute. An
// attribute whose item is being built already (an aggregate type that holds
// itself, directly or through further types) fails with
// JuxRef_ErrRecursiveAttribute naming it; the failure ends every enclosing
// walk.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"

class Item;

// Sets `item` up for `attribute` of `object`: its options, names (from the
// attribute's JuxRef_langcode), caption (the kernel name), reference, its
// mandatory switch (never in a search view nor under view flag 0x2),
// changeable (IsAttributeChangeable) and editable (with `may_edit`)
// switches and the expressions the attribute holds lines for; inside a view
// and without a value kind, the attribute's explanations
// (LoadItemExplanations); then, unless a control of the item is not the list
// view, its children. The first failure; what was set stays.
[[nodiscard]] HRESULT SetupAttributeItem(ViewSetup& setup, Item& item,
                                         const JuxLib::CJuxValue& object,
                                         const JuxLib::CJuxObject& attribute, bool may_edit,
                                         const JuxLib::CJuxValueArray& options);

// The children of an item for `attribute`: for a multi-valued object
// attribute outside a search view its columns (AddObjectListColumns); for
// an aggregate attribute not kept from expanding a column per visible
// attribute of its type (searchable ones in a search view), leaving out the
// type's excluded attribute (JuxRef_excludedcolumn); nothing in lead-item-tree
// mode. A multi-valued attribute's item without a vertical alignment gets
// "top". The first failure.
[[nodiscard]] HRESULT AddAttributeChildren(ViewSetup& setup, Item& item,
                                           const JuxLib::CJuxValue& object,
                                           const JuxLib::CJuxObject& attribute,
                                           const JuxLib::CJuxValueArray& options);

// The columns of a multi-valued object attribute's item: the default
// column of JuxRef_objlabel. The column's set-up result.
[[nodiscard]] HRESULT AddObjectListColumns(ViewSetup& setup, Item& item,
                                           const JuxLib::CJuxValue& object,
                                           const JuxLib::CJuxValueArray& options);

// The attribute may be changed: its JuxRef_attrchangeable is true and its
// JuxRef_attrplain unset or true (a non-zero integer or enumeration counts
// as true).
bool IsAttributeChangeable(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& attribute);

// A multi-valued attribute is allowed only while the transaction variable
// 60 of JuxRef_TxVarControls holds a true boolean or a non-zero integer or
// enumeration; every other attribute is.
bool IsMultipleAttributeAllowed(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxObject& attribute);

// Under view flag 0x2 the view places a multi-valued attribute only as
// IsMultipleAttributeAllowed says; without the flag every attribute.
bool IsAttributeAllowedInView(const ViewSetup& setup, const JuxLib::CJuxObject& attribute);
