/*
 * Writes a group of fields as nested schema elements: the enter and begin methods open an element
 * and leave it current, and their counterparts close whichever element is then innermost. No close
 * names its element, so calls must nest strictly: ListEnter, ViewEnter, the entries, ViewLeave,
 * ListLeave. Buttons are branches added while the head tool or leader that carries them is still
 * open. The control's flag word is read anew in each step, and ViewLeave relies on it giving the
 * same answer as it did in ViewEnter.
 */
#include "lists/xmlflatview.h"

#include "framework/controltelemetry.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/runtime.h"
#include "lists/itemcommands.h"
#include "lists/pageposition.h"
#include "lists/writerarguments.h"

#include <string>

using Flat = CmGen::OVTZIRK_1_1001_FlatList;
using FlatAttr = Flat::Attribute;
using FlatElem = Flat::Element;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

namespace {

// Masking after the shift yields exactly 0 or 1, even for a negative word, so callers can shift
// the result to a new position. For word 40, bits 5 and 3 give 1 and bit 4 gives 0. The bit must
// lie between 0 and 31.
constexpr std::int32_t EntryBit(std::int32_t word, int bit) { return (word >> bit) & 1; }

// Flag bit 4 of the control: a block without widths is framed by FlatView.
constexpr std::uint64_t kFlagFramedBlock = 1ull << 4;
// The buttons' flag bits: Delete only with two values or more (bit 2), Up
// and Down (bit 15), Delete (bit 16, withheld by bit 40), Add (bit 17).
constexpr std::uint64_t kFlagDeleteNeedsTwo = 1ull << 2;
constexpr std::uint64_t kFlagReorder = 1ull << 15;
constexpr std::uint64_t kFlagDelete = 1ull << 16;
constexpr std::uint64_t kFlagAdd = 1ull << 17;
// Bit 40 does not fit in 32 bits, so the flag word must stay a 64-bit value wherever this is
// tested.
constexpr std::uint64_t kFlagNoDelete = 1ull << 40;
// The view property and option that let a block offer Delete.
constexpr std::int32_t kPropertyDeleteRows = 1;
// Numbers a dispatcher option, while the constant above numbers a scope property; they go to
// different lookups and cannot be swapped.
constexpr std::int32_t kOptionDeleteRows = 3;

// The height that fills the cell is left to the client's layout.
constexpr char kFullHeight[] = "100%";

}  // namespace

// Callers test the result before writing, so a failed reset ends the call before it opens or
// closes an element.
HRESULT CXMLFlatView::Reset() { return ResetState(0, 0, nullptr, false, true); }

HRESULT CXMLFlatView::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  // When the base binding fails, flat_flag keeps the value of the binding before it.
  if (FAILED(CXMLFlatViewBase::BindAttribute(attribute, name, reserved))) return S_OK;
  // The null test must come before the dereference; a null attribute counts as holding no
  // references. OffersDelete later reads the flag through HoldsObjectReferences.
  flat_flag = attribute != nullptr && JuxLib::CJuxObject::FromValue(*attribute)
                                          .HasClass(*JuxRef_ObjectAttribute())
                                          .ToBoolean()
                  ? 1
                  : 0;
  return S_OK;
}

// FlatList stays open on success so that the blocks nest in it; ListLeave closes it. The head tool
// is already closed again on return.
HRESULT CXMLFlatView::ListEnter(std::int32_t first, std::int32_t second, std::int32_t wexl_layout) {
  ControlOperationEvents events(kControlEventListEnter, "CXMLFlatView");
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  const std::int32_t shown_flag = GetScopePropertyFlag(63).ToBoolean() ? 1 : 0;
  // Each input is first reduced to 0 or 1, so that it sets one bit only: first gives 1, the
  // property 2, second 4. With first 1, the property set and second 0 the result is 3; a second of
  // 7 still adds just 4.
  const std::int32_t appearance = (first != 0 ? 1 : 0) | shown_flag << 1 | (second != 0 ? 4 : 0);
  const HRESULT hr =
      WriteElement(FlatElem::kFlatList, nullptr,
                   {{FlatAttr::kAppearance, Int(appearance)},
                    {FlatAttr::kHaswexllayout, ElementValue::Boolean(wexl_layout != 0)}});
  // The result is handed through WriteHeadTool, which returns it unchanged if no Add button is
  // due, so a failure of FlatList is not lost.
  return WriteHeadTool(hr);
}

HRESULT CXMLFlatView::OfferButton(const char* name, const char* verb,
                                  const JuxLib::CJuxValue& address, const std::string& text) {
  const HRESULT hr =
      AddBranch(JuxLib::CJuxString::FromCStr(name), JuxLib::CJuxString::FromCStr(verb), address,
                CJuxValue(), JuxLib::CJuxString::FromCStr(text.c_str()), CJuxValue(), "!", 0);
  // CloseBranch runs only after AddBranch has succeeded; otherwise the failure is returned as it
  // is.
  return SUCCEEDED(hr) ? CloseBranch() : hr;
}

HRESULT CXMLFlatView::WriteHeadTool(HRESULT hr) {
  const std::uint64_t flags = GetFlags();
  // All three conditions must hold. On an editable list flags of 131088 (bits 17 and 4) bring the
  // tool, while 131072 (bit 17 alone) does not.
  if (!IsEditableList(*this) || (flags & kFlagFramedBlock) == 0 || (flags & kFlagAdd) == 0) {
    return hr;
  }
  const std::string text = ToTextWithoutAmpersands(JuxStringRef_StrAddEntry()->GetString());
  if (FAILED(hr)) return hr;
  hr = WriteElement(FlatElem::kFlatListHeadTool, nullptr, {});
  // Unlike the block buttons, Add passes an empty address, so it carries no symbol.
  if (SUCCEEDED(hr)) hr = OfferButton("Add", "ADD", CJuxValue(), text);
  // Closing the tool makes FlatList current again; left open, it would take in the blocks that
  // follow.
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}

// The reasons against Delete are checked first and any one of them decides. Bit 40 therefore
// outranks bit 16, and with bit 2 set a row count of 1 is refused while 2 goes on to the
// permission check.
bool CXMLFlatView::OffersDelete(std::int32_t row_count, std::int32_t virtual_row) {
  const std::uint64_t flags = GetFlags();
  if ((flags & kFlagNoDelete) != 0 || (flags & kFlagDelete) == 0 || HoldsObjectReferences() ||
      ((flags & kFlagDeleteNeedsTwo) != 0 && row_count < 2) || virtual_row != 0) {
    return false;
  }
  // Either source is enough; the option is asked for only when the property does not already allow
  // deletion.
  return GetScopePropertyFlag(kPropertyDeleteRows).ToBoolean() ||
         HasDispatcherOption(kOptionDeleteRows).ToBoolean();
}

// Adds the branches to whatever element is current, so the caller must have the ViewLeader open.
// The buttons appear in the order Up, Down, Delete.
HRESULT CXMLFlatView::OfferBlockButtons(std::int32_t row_index, std::int32_t row_count,
                                        std::int32_t virtual_row) {
  if (!IsEditableList(*this)) return S_OK;
  HRESULT hr = S_OK;
  // Row indexes count from 0. Of three rows, index 0 gets only Down, index 1 gets both and index 2
  // only Up.
  if ((GetFlags() & kFlagReorder) != 0 && row_count > 1) {
    if (row_index > 0) {
      hr = OfferButton("Up", "ITEM_UP", JuxRef_SymbolItemUp()->GetAddress(),
                       ToTextWithoutAmpersands(JuxStringRef_StrItemUp()->GetString()));
    }
    // A failed Up stops here, so its error is not overwritten by the result of Down.
    if (SUCCEEDED(hr) && row_index + 1 < row_count) {
      hr = OfferButton("Down", "ITEM_DOWN", JuxRef_SymbolItemDown()->GetAddress(),
                       ToTextWithoutAmpersands(JuxStringRef_StrItemDown()->GetString()));
    }
  }
  // Delete does not depend on the reorder flag or on a neighbour, so a sole row can offer it
  // unless bit 2 is set.
  if (SUCCEEDED(hr) && OffersDelete(row_count, virtual_row)) {
    hr = OfferButton("Delete", "ITEM_DEL", JuxRef_SymbolDeleteRow()->GetAddress(),
                     ToTextWithoutAmpersands(JuxStringRef_StrDeleteEntry()->GetString()));
  }
  return hr;
}

// FlatList must be the innermost open element by now, which means each ViewEnter has had its
// ViewLeave.
HRESULT CXMLFlatView::ListLeave() {
  ControlOperationEvents events(kControlEventListLeave, "CXMLFlatView");
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(*this);
}

// On success the FlatGrid or FlatView is left open, while the columns and the leader inside it are
// closed. ViewEnter and ViewLeave depend on exactly this one open element.
HRESULT CXMLFlatView::WriteBlockFrame(std::int32_t scope, std::int32_t row_index,
                                      std::int32_t row_count, std::int32_t virtual_row,
                                      const JuxLib::CJuxValueArray* widths) {
  HRESULT hr = S_OK;
  // Stays an empty value for a FlatView, which has no columns to span; with three widths it
  // becomes 3, so the leader covers the whole grid.
  ElementValue colspan;
  if (widths != nullptr) {
    hr = WriteElement(FlatElem::kFlatGrid, nullptr, {{FlatAttr::kScope, Int(scope)}});
    const std::uint32_t count = widths->GetCount();
    // The loop condition also tests hr, so nothing is written if FlatGrid failed and the first
    // failing column ends the loop. An empty array gives a grid without columns and a colspan of
    // 0.
    for (std::uint32_t i = 0; i < count && SUCCEEDED(hr); ++i) {
      hr = WriteElement(
          FlatElem::kGridColumn, nullptr,
          {{FlatAttr::kWidth, Int(static_cast<std::int32_t>((*widths)[i].ToInteger()))}});
      // Each column is closed before the next is opened, which makes them siblings instead of
      // nesting them.
      if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
    }
    colspan = Int(static_cast<std::int32_t>(count));
  } else {
    hr = WriteElement(FlatElem::kFlatView, nullptr, {});
  }
  if (SUCCEEDED(hr)) {
    // The group number counts from 1: row index 0 is written as 1.
    hr = WriteElement(FlatElem::kViewLeader, nullptr,
                      {{FlatAttr::kColspan, colspan},
                       {FlatAttr::kGroupnumber, Int(row_index + 1)},
                       {FlatAttr::kIsvirtualvalue, Int(virtual_row)}});
  }
  // The buttons must be added between opening and closing the leader, or they would hang on the
  // grid or view instead.
  if (SUCCEEDED(hr)) hr = OfferBlockButtons(row_index, row_count, virtual_row);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}

// What is left open depends on the shape: a FlatGrid when widths are given, a FlatView with a View
// inside it when only flag bit 4 is set, and otherwise a single View. ViewLeave has to undo the
// same number.
HRESULT CXMLFlatView::ViewEnter(std::int32_t scope, std::int32_t row_index, std::int32_t row_count,
                                std::int32_t virtual_row, const JuxLib::CJuxValueArray* widths) {
  ControlOperationEvents events(kControlEventViewEnter, "CXMLFlatView");
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  const bool framed = (GetFlags() & kFlagFramedBlock) != 0;
  // A plain View is written without a frame, so it gets no leader and none of the block buttons.
  if (widths == nullptr && !framed) {
    return WriteElement(FlatElem::kView, nullptr, {{FlatAttr::kScope, Int(scope)}});
  }
  HRESULT hr = WriteBlockFrame(scope, row_index, row_count, virtual_row, widths);
  // Only the FlatView needs an inner View. A FlatGrid takes its rows directly, and a further
  // element here would not be closed by ViewLeave.
  if (SUCCEEDED(hr) && widths == nullptr) {
    hr = WriteElement(FlatElem::kView, nullptr, {{FlatAttr::kScope, Int(scope)}});
  }
  return hr;
}

// The argument must say whether ViewEnter was given widths, since nothing about the block is
// remembered between the two calls.
HRESULT CXMLFlatView::ViewLeave(std::uint8_t widths_given) {
  ControlOperationEvents events(kControlEventViewLeave, "CXMLFlatView");
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  HRESULT hr = CmGen::CloseSchemaElement(*this);
  // The second close matches the FlatView around the View. With bit 4 set and no widths two
  // elements were opened and two are closed; with widths only the FlatGrid is.
  if (SUCCEEDED(hr) && widths_given == 0 && (GetFlags() & kFlagFramedBlock) != 0) {
    hr = CmGen::CloseSchemaElement(*this);
  }
  return hr;
}

HRESULT CXMLFlatView::BeginGridRow() { return WriteElement(FlatElem::kGridRow, nullptr, {}); }

// The arguments are ignored. The innermost element is closed whatever it is, so the row's last
// GridEntry must be closed first.
HRESULT CXMLFlatView::EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) {
  return CmGen::CloseSchemaElement(*this);
}

// The entry stays open so that the cell's content nests in it, until EndGridEntry.
HRESULT CXMLFlatView::BeginGridEntry(const char* ident, std::int32_t colspan, std::int32_t rowspan,
                                     std::int32_t entry_type, std::int32_t alignment,
                                     const char* font_size, const char* font_color,
                                     const char* font_family, const char* position) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return WriteElement(FlatElem::kGridEntry, nullptr,
                      {{FlatAttr::kIdent, Text(ident)},
                       {FlatAttr::kColspan, Int(colspan)},
                       {FlatAttr::kRowspan, Int(rowspan)},
                       {FlatAttr::kEntrytype, Int(entry_type)},
                       {FlatAttr::kPosition, Text(position)},
                       {FlatAttr::kAlignment, Int(alignment)},
                       {FlatAttr::kFontsize, Text(font_size)},
                       {FlatAttr::kFontcolor, Text(font_color)},
                       {FlatAttr::kFontfamily, Text(font_family)}});
}

HRESULT CXMLFlatView::EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) {
  return CmGen::CloseSchemaElement(*this);
}

// Follows three levels: the configuration value holds an aggregate, its effects attribute holds
// another, and that one has the text under the given effect. A missing value at either of the
// first two levels ends the search with an empty string.
std::string CXMLFlatView::MandatoryDisplayEffect(const JuxLib::CJuxObject& effect) {
  CJuxValue setting;
  // A failure here does not stop the field from being written; the check of the setting below
  // decides whether there is an effect.
  DropResult(
      "reading the mandatory fields' display",
      ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), GetTransaction(),
                                             *JuxRef_mandatorydisplay(), setting));
  if (!JuxLib::HasValue(setting)) return std::string();
  const CJuxValue effects = JuxLib::CJuxAggregate::FromValue(setting.Scalar())
                                .GetAttributeValue(*JuxRef_mandatorydisplayeffects(), 0);
  if (!JuxLib::HasValue(effects)) return std::string();
  return JuxLib::CJuxString::ConvertToString(
      JuxLib::CJuxAggregate::FromValue(effects).GetAttributeValue(effect, 0));
}

// Shared by table-like entries and floating ones. The head has no children, so it is complete on
// return and the data can follow as its sibling.
HRESULT CXMLFlatView::WriteEntryHead(const char* caption, std::int32_t mandatory,
                                     std::int32_t scope, const std::string& display_effect) {
  const HRESULT hr = WriteElement(FlatElem::kViewEntryHead, nullptr,
                                  {{FlatAttr::kCaption, Text(caption)},
                                   {FlatAttr::kMustbedef, Int(mandatory)},
                                   {FlatAttr::kScope, Int(scope)},
                                   {FlatAttr::kDisplayeffect, Text(display_effect.c_str())}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLFlatView::WriteViewEntryHead(const char* caption, std::int32_t mandatory,
                                         std::int32_t scope) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  // The configuration is consulted only for exactly 1. Any other value, such as 2, is still
  // written as the mandatory attribute but brings no effect.
  const std::string effect =
      mandatory == 1 ? MandatoryDisplayEffect(*JuxRef_mandatoryheadeffect()) : std::string();
  return WriteEntryHead(caption, mandatory, scope, effect);
}

// Leaves ViewEntryData open for the field's value; EndViewEntry closes it.
HRESULT CXMLFlatView::WriteViewEntryData(std::int32_t mandatory, std::int32_t editable,
                                         const char* class_name, const char* height,
                                         std::int32_t entry_flags, const char* description) {
  // The null test has to come first, because a string_view must not be built from a null pointer.
  // The match is exact, so "50%" is written as an ordinary height.
  const bool full_height = height != nullptr && std::string_view(height) == kFullHeight;
  // Moves bits 5, 3 and 4 of the entry flags to bits 1, 2 and 3, with editable in bit 0. Editable
  // with entry flags 56 (bits 5, 4 and 3) gives 7, and 15 when the height is "100%"; without that
  // height bit 4 has no effect.
  const std::int32_t flags = (editable != 0 ? 1 : 0) | EntryBit(entry_flags, 5) << 1 |
                             EntryBit(entry_flags, 3) << 2 |
                             (full_height ? EntryBit(entry_flags, 4) << 3 : 0);
  const std::string effect =
      mandatory == 1 ? MandatoryDisplayEffect(*JuxRef_mandatorydataeffect()) : std::string();
  return WriteElement(FlatElem::kViewEntryData, nullptr,
                      {{FlatAttr::kClassname, Text(class_name)},
                       {FlatAttr::kDisplayeffect, Text(effect.c_str())},
                       {FlatAttr::kHeight, full_height ? ElementValue() : Text(height)},
                       {FlatAttr::kFlags, Int(flags)},
                       {FlatAttr::kDescription, Text(description)}});
}

HRESULT CXMLFlatView::EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) {
  return CmGen::CloseSchemaElement(*this);
}

// FloatEntry stays open on success, with the head, if there is one, as its closed first child. The
// caller closes it after the value.
HRESULT CXMLFlatView::WriteFloatEntry(std::int32_t entry_type, std::int32_t mandatory,
                                      std::int32_t entry_flags, std::int32_t scope,
                                      const char* caption, const char* ident,
                                      const char* class_name, const char* width, const char* height,
                                      std::int32_t alignment,
                                      const JuxLib::CJuxValueArray* values) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  // Uses the same positions as WriteViewEntryData but leaves out the editable and full-height
  // bits: entry flags 56 give 6.
  const std::int32_t flags = EntryBit(entry_flags, 5) << 1 | EntryBit(entry_flags, 3) << 2;
  HRESULT hr = WriteElement(FlatElem::kFloatEntry, nullptr,
                            {{FlatAttr::kIdent, Text(ident)},
                             {FlatAttr::kEntrytype, Int(entry_type)},
                             {FlatAttr::kFlags, Int(flags)},
                             {FlatAttr::kClassname, Text(class_name)},
                             {FlatAttr::kAlignment, Int(alignment)},
                             {FlatAttr::kWidth, Text(width)},
                             {FlatAttr::kHeight, Text(height)}});
  // The first value, when there is one, names the entry.
  const std::string first_value = values != nullptr && values->GetCount() > 0
                                      ? JuxLib::CJuxString::ConvertToString((*values)[0])
                                      : std::string();
  // This pointer may refer into first_value, so that string must outlive the call below. A
  // non-empty array replaces the caption even when its first value converts to empty text, and
  // then no head is written.
  const char* head = values != nullptr && values->GetCount() > 0 ? first_value.c_str() : caption;
  if (SUCCEEDED(hr) && head != nullptr && *head != '\0') {
    // The empty string means a floating entry shows no display effect, even when it is mandatory.
    hr = WriteEntryHead(head, mandatory, scope, std::string());
  }
  return hr;
}

// Writes a complete element without children, so there is no matching end call.
HRESULT CXMLFlatView::WriteFlatInfo(const char* ident, const char* id, const char* item_desc,
                                    const char* caption, std::int32_t has_help, const char* error,
                                    std::int32_t entry_type) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  const HRESULT hr = WriteElement(FlatElem::kFlatInfo, nullptr,
                                  {{FlatAttr::kIdent, Text(ident)},
                                   {FlatAttr::kId, Text(id)},
                                   {FlatAttr::kItemdesc, Text(item_desc)},
                                   {FlatAttr::kCaption, Text(caption)},
                                   {FlatAttr::kHashelp, ElementValue::Boolean(has_help != 0)},
                                   {FlatAttr::kError, Text(error)},
                                   {FlatAttr::kEntrytype, Int(entry_type)}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLFlatView::WriteFlatHelp(const char* caption, const char* message) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  const HRESULT hr =
      WriteElement(FlatElem::kFlatHelp, nullptr,
                   {{FlatAttr::kCaption, Text(caption)}, {FlatAttr::kMessage, Text(message)}});
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

// Closes the innermost element of any kind, so it serves elements that have no end method of their
// own.
HRESULT CXMLFlatView::EndElement() {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(*this);
}

// Value is left open so that a control can write its own elements into it before EndValue.
HRESULT CXMLFlatView::BeginValue(const char* weight_color, const char* weight_name) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return WriteElement(
      FlatElem::kValue, nullptr,
      {{FlatAttr::kWeightcolor, Text(weight_color)}, {FlatAttr::kWeightname, Text(weight_name)}});
}

HRESULT CXMLFlatView::EndValue(const char* text, std::uint8_t escape) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  // The stack is used directly below only after CloseWithText has succeeded with it.
  IElementStackService* stack = Flat::GetElementStack();
  HRESULT hr = ListWriterArguments::CloseWithText(stack, text);
  // "escape" belongs to the enclosing entry, now the current element.
  if (SUCCEEDED(hr) && escape != 0) {
    // Written only when true; with escape 0 the attribute is left out altogether.
    hr = stack->SetAttribute(FlatAttr::kEscape, ElementValue::Boolean(true));
  }
  return hr;
}

HRESULT CXMLFlatView::BeginViewSection(const char* caption) {
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return WriteElement(FlatElem::kViewSection, nullptr, {{FlatAttr::kCaption, Text(caption)}});
}

// Going through EndElement adds the reset that EndGridRow and EndViewEntry do without.
HRESULT CXMLFlatView::EndViewSection() { return EndElement(); }
