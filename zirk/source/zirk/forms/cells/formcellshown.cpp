// Whether a form cell is placed on its page, and the record of what was
// placed.
#include "forms/attributeitem.h"
#include "forms/cells/formcell.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsclasses.h"

namespace {

using JuxLib::CJuxValueArray;

bool Contains(const CJuxValueArray& list, const JuxLib::CJuxObject& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

}  // namespace

// Decides by elimination and may record the cell in cells.shown, so the answer depends on the
// order in which cells are asked. setup.may_change can already be cleared when a later test
// refuses the cell.
bool FormCell::IsShown(const ViewSetup& view, const ShownCells& cells) {
  switch (kind) {
    case kStaticCell:
    case kFormPageCell:
    case kSecondFormPageCell:
      return true;
    case kNoTargetCell:
      return !cells.floating_page;
    case kAttributeCell:
    case kDisplayItemsCell:
      break;
    default:
      return false;
  }
  if (!JuxLib::HasValue(attribute)) return false;
  const bool long_path = path.GetCount() > 1;
  // An empty restriction admits any attribute, and neither a field nor a path of two or more steps
  // is held to the list.
  if (!long_path && !setup.is_field && cells.restriction.GetCount() != 0 &&
      !Contains(cells.restriction, attribute)) {
    return false;
  }
  // A cell of the layout stays where its author put it, read-only.
  if (!JuxTools::IsVisibleAttribute(view.transaction, attribute)) {
    if (!setup.from_layout) return false;
    setup.may_change = false;
  }
  if (view.search_view &&
      (setup.is_field || !JuxTools::IsSearchableAttribute(view.transaction, attribute))) {
    if (!setup.from_layout) return false;
    setup.may_change = false;
  }
  if (!IsAttributeAllowedInView(view, attribute)) return false;
  if (cells.collect && (setup.from_layout && setup.no_target)) return false;
  if (cells.collect && setup.is_field && !cells.layout_flag) return false;
  // A repeat that is let through returns here, so its attribute and caption are not recorded a
  // second time.
  if (Contains(cells.shown, attribute)) {
    return long_path || (setup.from_layout && !view.no_repeated_attributes);
  }
  // Such a cell is placed without a record, so a later cell with the same attribute still counts
  // as its first showing.
  if (label_top || cells.condition_false) return true;
  if (FAILED(cells.shown_texts.Append(
          JuxLib::CJuxString::FromCStr(Caption(view.transaction).GetChars())))) {
    return false;
  }
  return SUCCEEDED(cells.shown.Append(attribute));
}
