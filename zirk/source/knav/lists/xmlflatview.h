// CXMLFlatView ("RIDUZI.XMLFlatView"): a group of fields written as a
// FlatList instead of a table, driven by the engine's flat writer through
// IFlatViewWriter. A block of one value is a FlatGrid (with column widths:
// GridColumn per width, then GridRow and GridEntry per layout cell), a
// FlatView around a View (without widths, flag bit 4 set) or a plain View,
// each led by a ViewLeader; fields outside a grid are FloatEntry elements,
// optionally grouped in ViewSection; a field's value is a Value element,
// its text or the elements the field's own control writes into it.
//
// An editable control (flag bit 1 set, bit 3 clear) offers buttons as
// branches: "Add" in a FlatListHeadTool after FlatList opens (flag bits 4
// and 17), and in a block's leader "Up" and "Down" (flag bit 15, a
// neighbour to trade with) and "Delete" (flag bit 16, not 40; never for a
// virtual row, a list of object references or, with flag bit 2, a single
// value; only where view property 1 or view option 3 allows it). They come
// back through DoDefault (flatviewdefault.cpp). A mandatory field's head
// and data carry the "displayeffect" the web configuration gives them.
//
// Arguments of IFlatViewWriter by name:
//   ListEnter(first flag, second flag, wexl-layout flag)
//   ViewEnter(scope, row index, row count, virtual, column widths or null)
//   ViewLeave(widths given)
//   BeginGridEntry(ident, colspan, rowspan, entrytype, alignment,
//                  fontsize, fontcolor, fontfamily, position)
//   WriteViewEntryHead(caption, mandatory, scope)
//   WriteViewEntryData(mandatory, editable, classname, height, entry flags,
//                      description)
//   WriteFloatEntry(entrytype, mandatory, entry flags, scope,
//                   caption, ident, classname, width, height, alignment,
//                   values or null)
//   WriteFlatInfo(ident, id, itemdesc, caption, has help, error, entrytype)
//   WriteFlatHelp(caption, message)
//   BeginValue(weight colour, weight name), EndValue(text, escape)
//
// Every operation but BeginGridRow, EndGridRow, EndGridEntry, EndViewEntry
// and WriteViewEntryData starts by resetting the per-call state of the
// context. A text argument that is null or empty is not written; integers
// and booleans always are. The first failure ends the operation and is
// returned; an element already opened stays open. Without an element stack
// every operation answers E_UNEXPECTED.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>
#include <string>

class CXMLFlatView : public CXMLFlatViewBase {
 public:
  // The framework's binding; when it succeeds, whether the bound definition
  // holds object references (class JUX.1.1.1.426). Always S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  [[nodiscard]] HRESULT ListEnter(std::int32_t first, std::int32_t second,
                                  std::int32_t wexl_layout) override;
  [[nodiscard]] HRESULT ListLeave() override;
  [[nodiscard]] HRESULT ViewEnter(std::int32_t scope, std::int32_t row_index,
                                  std::int32_t row_count, std::int32_t virtual_row,
                                  const JuxLib::CJuxValueArray* widths) override;
  [[nodiscard]] HRESULT ViewLeave(std::uint8_t widths_given) override;
  [[nodiscard]] HRESULT BeginGridRow() override;
  [[nodiscard]] HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override;
  [[nodiscard]] HRESULT BeginGridEntry(const char* ident, std::int32_t colspan,
                                       std::int32_t rowspan, std::int32_t entry_type,
                                       std::int32_t alignment, const char* font_size,
                                       const char* font_color, const char* font_family,
                                       const char* position) override;
  [[nodiscard]] HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override;
  [[nodiscard]] HRESULT WriteViewEntryHead(const char* caption, std::int32_t mandatory,
                                           std::int32_t scope) override;
  [[nodiscard]] HRESULT WriteViewEntryData(std::int32_t mandatory, std::int32_t editable,
                                           const char* class_name, const char* height,
                                           std::int32_t entry_flags,
                                           const char* description) override;
  [[nodiscard]] HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override;
  [[nodiscard]] HRESULT WriteFloatEntry(std::int32_t entry_type, std::int32_t mandatory,
                                        std::int32_t entry_flags, std::int32_t scope,
                                        const char* caption, const char* ident,
                                        const char* class_name, const char* width,
                                        const char* height, std::int32_t alignment,
                                        const JuxLib::CJuxValueArray* values) override;
  [[nodiscard]] HRESULT WriteFlatInfo(const char* ident, const char* id, const char* item_desc,
                                      const char* caption, std::int32_t has_help, const char* error,
                                      std::int32_t entry_type) override;
  [[nodiscard]] HRESULT WriteFlatHelp(const char* caption, const char* message) override;
  [[nodiscard]] HRESULT EndElement() override;
  [[nodiscard]] HRESULT BeginValue(const char* weight_color, const char* weight_name) override;
  [[nodiscard]] HRESULT EndValue(const char* text, std::uint8_t escape) override;
  [[nodiscard]] HRESULT BeginViewSection(const char* caption) override;
  [[nodiscard]] HRESULT EndViewSection() override;

  // The buttons' verbs "ADD", "ITEM_UP", "ITEM_DOWN" and "ITEM_DEL" (exact)
  // on the row the request's branch path names (lists/branchrows.h); the
  // row operation's result, E_ACCESSDENIED (nothing changed) on a control
  // that is not editable, S_FALSE for any other verb. A blank "sys_object"
  // or an unreadable path entry is returned before anything changes.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* event,
                                  JuxLib::CJuxValue* application) override;

  // Whether the bound definition holds object references.
  bool HoldsObjectReferences() const { return flat_flag != 0; }

 protected:
  ~CXMLFlatView() override = default;

 private:
  // The per-call reset: both mode bytes clear, parameters marked changed.
  [[nodiscard]] HRESULT Reset();
  // Opens ViewEntryHead with its attributes and closes it.
  [[nodiscard]] HRESULT WriteEntryHead(const char* caption, std::int32_t mandatory,
                                       std::int32_t scope, const std::string& display_effect);
  // The web configuration's display effect of a mandatory field's head
  // (JuxRef_mandatoryheadeffect) or data (JuxRef_mandatorydataeffect) as
  // text; empty when it names none.
  std::string MandatoryDisplayEffect(const JuxLib::CJuxObject& effect);
  // FlatGrid with one GridColumn per width, or FlatView; then the leader
  // with its buttons.
  [[nodiscard]] HRESULT WriteBlockFrame(std::int32_t scope, std::int32_t row_index,
                                        std::int32_t row_count, std::int32_t virtual_row,
                                        const JuxLib::CJuxValueArray* widths);

  // ---- Buttons
  // A branch `name` with `verb`, the command's symbol address and its text,
  // closed at once.
  [[nodiscard]] HRESULT OfferButton(const char* name, const char* verb,
                                    const JuxLib::CJuxValue& address, const std::string& text);
  // The head tool with "Add", while `hr` (FlatList's) succeeds.
  [[nodiscard]] HRESULT WriteHeadTool(HRESULT hr);
  [[nodiscard]] HRESULT OfferBlockButtons(std::int32_t row_index, std::int32_t row_count,
                                          std::int32_t virtual_row);
  bool OffersDelete(std::int32_t row_count, std::int32_t virtual_row);
};
