#include "posted/selectionread.h"

#include "posted/focuskeys.h"
#include "posted/numbereditems.h"
#include "posted/selectiontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/tree/page.h"

#include <string>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool IsSelectedIndex(const CJuxValueArray& indices, std::uint32_t row) {
  for (std::uint32_t i = 0; i < indices.GetCount(); ++i) {
    if (indices[i].ToInteger() == row) return true;
  }
  return false;
}

HRESULT MarkRows(CJuxValueArray& rows, const CJuxValueArray& indices,
                 const JuxLib::CJuxObject& attribute, bool& changed) {
  for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
    JuxLib::CJuxAggregate row = JuxLib::CJuxAggregate::FromValue(rows[i]);
    const bool selected = IsSelectedIndex(indices, i);
    if (row.GetAttributeValue(attribute, 0).ToBoolean() == selected) continue;
    HRESULT set = row.SetAttributeValue(attribute, JuxLib::CJuxBoolean::FromBool(selected));
    if (SUCCEEDED(set)) set = rows.Delete(i);
    if (SUCCEEDED(set)) set = rows.Insert(i, row);
    if (FAILED(set)) return set;
    changed = true;
  }
  return S_OK;
}

// The variable `name` set to `value`, or removed when it holds nothing.
HRESULT WriteVariable(ViewProcessContext& context, const std::string& name,
                      const CJuxValue& value) {
  if (!JuxLib::HasValue(value) || value.GetValueCount() == 0) {
    return TakeRequestEntry(context, name.c_str());
  }
  return context.SetVariable(name.c_str(), value, JuxLib::CJuxObject(), true, true);
}

HRESULT WriteSelectionVariables(ViewProcessContext& context, const SelectionText& selection,
                                std::string_view field) {
  const std::string prefix(field);
  if (const HRESULT objects = WriteVariable(context, prefix + "_selection", selection.objects);
      FAILED(objects)) {
    return objects;
  }
  if (const HRESULT column =
          WriteVariable(context, prefix + "_selectioncolumn", selection.column_text);
      FAILED(column)) {
    return column;
  }
  return WriteVariable(
      context, prefix + "_selectionforce",
      selection.force ? CJuxValue(JuxLib::CJuxBoolean::FromBool(true)) : CJuxValue());
}

}  // namespace

HRESULT ReadListSelection(ViewProcessContext& context, std::string_view text, CJuxValueArray& rows,
                          std::string_view field, const JuxLib::CJuxObject& selection_attribute,
                          bool keyed, bool& changed) {
  const bool marks = JuxLib::HasValue(selection_attribute);
  if (marks && HasUnreadZoomEntry(context.zoom)) return S_OK;
  SelectionText selection;
  ParseSelectionText(text, context.transaction, keyed, rows, selection);
  if (marks) return MarkRows(rows, selection.indices, selection_attribute, changed);
  return WriteSelectionVariables(context, selection, field);
}

HRESULT Page::ReadSelections(ViewProcessContext& context, PostedFieldList& group,
                             const ItemPreparation& preparation,
                             const std::vector<std::string>& keys) {
  return WalkItemGroups(*this, context, group, preparation,
                        [&](Item& item, PostedFieldList& fields, std::string_view field) {
                          if (!PostedNameMatchesKeys(field, keys, true)) return S_OK;
                          fields.Rewind();
                          if (!fields.Next()) return S_OK;
                          bool changed = false;
                          CJuxValueArray no_rows;
                          return ReadListSelection(context, fields.GetStoredText(), no_rows,
                                                   item.identifier_path.View(),
                                                   JuxLib::CJuxObject(), false, changed);
                        });
}
