// A column item per attribute of a list's aggregates, for a list whose
// definition names no columns.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/valueconvert.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The visible attributes of the type of the aggregate the context's
// variable `name` holds; OLE_E_BLANK when the type lists none, S_OK with
// none without a type.
HRESULT VisibleAttributesOf(const ViewProcessContext& context, const char* name,
                            CJuxValueArray& attributes) {
  CJuxValue variable;
  DropResult("reading the list's variable", context.GetVariable(name, &variable));
  const JuxLib::CJuxObject type =
      JuxLib::CJuxAggregate::FromValue(variable.Scalar()).GetTypeDefinition();
  if (!JuxLib::HasValue(type)) return S_OK;
  const CJuxValueArray listed = ObjectGetObjectList_aggrattributes(type, context.transaction);
  if (listed.GetCount() == 0) return OLE_E_BLANK;
  for (std::uint32_t i = 0; i < listed.GetCount(); ++i) {
    if (!JuxTools::IsVisibleAttribute(context.transaction, listed[i])) continue;
    if (const HRESULT kept = attributes.Append(listed[i]); FAILED(kept)) return kept;
  }
  return S_OK;
}

}  // namespace

bool Item::NeedsAttributeColumns() const { return column_items && !JuxLib::HasValue(definition); }

HRESULT Item::AddAggregateAttributeColumns(ViewProcessContext& context) {
  CJuxValue own;
  CJuxValueArray attributes;
  if (SUCCEEDED(GetVariable(&context, &own)) && own.GetValueCount() > 0) {
    if (const HRESULT kept = attributes.Assign(own); FAILED(kept)) return kept;
  } else if (const HRESULT listed = VisibleAttributesOf(context, name.GetChars(), attributes);
             FAILED(listed)) {
    return listed;
  }
  for (std::uint32_t i = attributes.GetCount(); i-- > 0;) {
    const JuxLib::CJuxObject attribute = JuxLib::CJuxObject::FromValue(attributes[i]);
    const WytGuiBase::AnsiStr caption =
        JuxLib::CJuxString::ToAnsiStr(attribute.GetStr(context.transaction, *JuxRef_fieldlabel()));
    if (const HRESULT added =
            AddColumnItem(context, CJuxValueArray::FromValue(attribute), caption, CJuxValue(), 0, 0,
                          -1, false, CJuxValueArray(), false, false);
        FAILED(added)) {
      return added;
    }
  }
  return S_OK;
}
