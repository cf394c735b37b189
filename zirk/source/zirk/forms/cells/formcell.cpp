// The cells of a form page: from a layout element, a form entry or an
// attribute, and what an entry says of its own display and options.
#include "forms/cells/formcell.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslanguage.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Appends the objects of `list` to `path`; a failure keeps what was appended.
void AppendObjects(CJuxValueArray& path, const CJuxValue& list) {
  // Nothing tells the caller that the path was cut short; it just ends earlier, and FromEntry then
  // takes its last object as the attribute.
  const CJuxValueArray objects = CJuxValueArray::FromValue(list);
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    if (FAILED(path.Append(objects[i]))) return;
  }
}

// An empty path gives an unset value, so FromEntry leaves the attribute unset for a static or
// unknown object.
CJuxValue LastOf(const CJuxValueArray& path) {
  const std::uint32_t count = path.GetCount();
  return count == 0 ? CJuxValue() : path[count - 1];
}

WytGuiBase::AnsiStr UserLanguageText(const CJuxTransaction& transaction, const CJuxValue& list) {
  return JuxLib::CJuxString::ToAnsiStr(JuxTools::GetLanguageValue(
      transaction, list, JuxLib::CJuxRuntime::GetCurrentUserLanguage(), *JuxRef_langstring()));
}

}  // namespace

void FormCell::FromLayoutCell(FormCell& cell, ViewSetup& view, const WytOssXml::CXmlNode& element,
                              std::uint32_t index, CellDepth depth) {
  // Clears what an earlier use left behind, so one cell can be refilled in a loop.
  cell = FormCell{};
  cell.element = element;
  // A failure does not stop the cell: the code below goes on with whatever `setup` holds, and
  // without an attribute definition or the no-target flag the kind stays kNothingCell.
  DropResult("reading a layout cell, reported", ReadCell(cell.setup, view, element, depth));
  if (JuxLib::HasValue(cell.setup.attribute_definition)) {
    cell.kind = kAttributeCell;
    cell.attribute = CJuxObject::FromValue(cell.setup.attribute_definition);
    // The item reads its value along the path: one step, the attribute.
    DropResult("a path of one attribute", cell.path.Append(cell.attribute));
  } else if (cell.setup.no_target) {
    cell.kind = kNoTargetCell;
  }
  cell.label_top = cell.setup.label_position == ItemSetup::kLabelTop;
  cell.label_bottom = cell.setup.label_position == ItemSetup::kLabelBottom;
  cell.first_in_row = index == 0;
}

void FormCell::FromEntry(FormCell& cell, const CJuxTransaction& transaction,
                         const CJuxAggregate& entry, const CJuxObject& form,
                         const WytGuiBase::AnsiStr& identifier) {
  // The reset comes before the arguments are read, so `form` or `identifier` must not refer to
  // members of this same cell; they would be emptied first.
  cell = FormCell{};
  cell.form = form;
  cell.entry = entry;
  cell.identifier = identifier;
  cell.entry_object = AggregateGetObject_entryobject(entry);
  cell.entry_settings = entry.GetAttributeValue(*JuxRef_entrysettings(), 0);
  const CJuxObject& object = cell.entry_object;
  if (object.HasClass(*JuxRef_AttributeDefinition()).ToBoolean()) {
    cell.kind = kAttributeCell;
    // The definition goes in first and the prefix objects follow it. With a prefix of p1 and p2
    // the path is definition, p1, p2, and the cell's attribute becomes p2; without a prefix it is
    // the definition itself.
    DropResult("a path of one object", cell.path.Append(object));
    AppendObjects(cell.path, entry.GetAttribute(*JuxRef_pathprefix()));
  } else if (object.HasClass(*JuxRef_EmbeddedFormObject()).ToBoolean()) {
    cell.kind = kDisplayItemsCell;
    // Here both lists come from the embedded form object, not from the entry as in the branch
    // above.
    AppendObjects(cell.path, object.GetAttribute(transaction, *JuxRef_embeddedobject()));
    AppendObjects(cell.path, object.GetAttribute(transaction, *JuxRef_pathprefix()));
  } else if (object.HasClass(*JuxRef_TextObject()).ToBoolean()) {
    cell.kind = kStaticCell;
    // Set here because a static cell has an empty path and so does not reach the assignment at the
    // end.
    cell.sub_entries = AggregateGetAggregateList_subentries(entry);
  }
  cell.attribute = CJuxObject::FromValue(LastOf(cell.path));
  if (cell.kind == kAttributeCell) {
    const CJuxObject override_object =
        CJuxObject::FromValue(entry.GetAttributeValue(*JuxRef_entryoverride(), 0));
    // The override replaces the entry object but not the path or the attribute. The item is then
    // named after the override (NamedObject), while Caption without a label or entry caption still
    // gives the attribute's name.
    if (JuxLib::HasValue(override_object)) {
      cell.kind = kDisplayItemsCell;
      cell.entry_object = override_object;
    }
  }
  if (JuxLib::HasValue(cell.attribute))
    cell.sub_entries = AggregateGetAggregateList_subentries(entry);
}

void FormCell::FromAttribute(FormCell& cell, const CJuxObject& attribute,
                             const CJuxValueArray& path) {
  // As in FromEntry, the arguments must not be this cell's own members, since they are read after
  // the reset.
  cell = FormCell{};
  cell.kind = kAttributeCell;
  cell.attribute = attribute;
  cell.path = path;
}

bool FormCell::IsEntryDisplayed(const CJuxTransaction&) const {
  if (!JuxLib::HasValue(entry)) return true;
  const CJuxObject display = CJuxObject::FromValue(
      CJuxAggregate::FromValue(entry).GetAttributeValue(*JuxRef_entrydisplay(), 0));
  // An entry without a display object counts as displayed; hiding takes an explicit reference to
  // the hidden control.
  return !(JuxLib::HasValue(display) && display == *JuxRef_HiddenControl());
}

CJuxValueArray FormCell::EntryOptions(const CJuxTransaction& transaction,
                                      const CJuxValueArray& fallback) const {
  if (!JuxLib::HasValue(entry)) return fallback;
  const CJuxObject options = CJuxObject::FromValue(
      CJuxAggregate::FromValue(entry).GetAttributeValue(*JuxRef_entryoptionsobject(), 0));
  if (!JuxLib::HasValue(options)) return fallback;
  // Once an options object exists its list is returned as it is, even when empty; `fallback`
  // covers just a missing entry or a missing options object.
  return ObjectGetEnumList_entryoptions(options, transaction);
}

// Tries its sources in order and moves on when a text is empty, so a layout cell whose label
// yields no text in the user's language still gets a caption from the entry settings or a name.
WytGuiBase::AnsiStr FormCell::Caption(const CJuxTransaction& transaction) const {
  if (setup.from_layout) {
    WytGuiBase::AnsiStr text = UserLanguageText(transaction, setup.label_text);
    if (!text.IsEmpty()) return text;
  }
  if (JuxLib::HasValue(entry_settings)) {
    WytGuiBase::AnsiStr text = UserLanguageText(
        transaction, CJuxAggregate::FromValue(entry_settings).GetAttribute(*JuxRef_entrycaption()));
    if (!text.IsEmpty()) return text;
  }
  if (JuxLib::HasValue(attribute)) {
    return JuxLib::CJuxString::ToAnsiStr(attribute.GetName(transaction));
  }
  return JuxLib::CJuxString::ToAnsiStr(entry_object.GetName(transaction));
}

// Cells made from a layout or a lone attribute have no entry object and are named by the
// attribute. The result refers to a member, so it is valid only as long as the cell lives.
const CJuxObject& FormCell::NamedObject() const {
  return JuxLib::HasValue(entry_object) ? entry_object : attribute;
}
