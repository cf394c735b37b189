// CXMLListView ("RIDUZI.XMLListView"): one list-valued item of a view as
// the page data of the browser-side list, written by the engine's list
// writer through IListViewWriter, one List schema element a call: the List
// (or ListPart) frame, SelectTool, Navigation, ListHead with ColumnEntry and
// HeadEntry, ListBody with GroupHead, ListData, DataLeader and DataEntry,
// Aggregation with AggrResult, ListIdent, Overview with OverviewEntry and
// StreamingCriteria with SortColumn, GroupColumn and FilterColumn.
//
// The binding fixes the members of the generated base for the control's
// life (the list kind, the attribute type, the layout word and the web
// configuration's limits). The frame's writer operations still write each
// element from their own arguments alone: they read no customisation
// dictionary or column settings and write no tips or context menus. A row
// reads its object (listdatarows.cpp), the head its column limit and a
// row's leader may hold an edit branch (listhead.cpp).
//
// Arguments by name, where the contract numbers them:
//   BeginList(list part, group count, option 11, control id, view kind,
//             row count, value count, option 25, option 4,
//             allow empty tip, streaming, streaming large, args flag)
//   EndList(list part, selection type, full selection)
//   WriteNavigation(skip paging, row count, value count, remaining rows,
//                   allow empty tip, prefiltered)
//   WriteColumnEntry(column type, index, width, column id, alignment)
//   BeginListData(index, object, args, image, card style, activity, owner)
//   BeginDataLeader(ignored, line number, is edit)
//   BeginDataEntry(ident, weight colour, is first attribute)
//
// Every operation but EndHeadEntry resets the per-call state of the context
// first. A text that is null or empty is not written. The first failure
// ends the operation and is returned; an element already opened stays
// open. Without an element stack every operation answers E_UNEXPECTED.
#pragma once

#include "framework/controlclasses.h"
#include "lists/pageposition.h"
#include "lists/statedisplay.h"

#include <cstdint>
#include <optional>

class CXMLListView : public CXMLListViewBase {
 public:
  // "List" bits of the "flags" attribute this form sets from its arguments.
  static constexpr std::int32_t kFlagsOption11 = 16;
  static constexpr std::int32_t kFlagsOption25 = 64;
  static constexpr std::int32_t kFlagsAllowEmptyTip = 1024;
  static constexpr std::int32_t kFlagsStreaming = 2048;
  static constexpr std::int32_t kFlagsStreamingLarge = 4096;
  // The "behavior" bit of option 4.
  static constexpr std::int32_t kBehaviorOption4 = 8;
  // "maxcolumns" of the head without a configured limit.
  static constexpr std::int32_t kDefaultMaxColumns = 5;

  // Reads the attribute type, the layout word (2 for a multiple attribute),
  // whether the definition is an object list (class JUX.1.1.1.426) and, by
  // the web configuration, `rows_per_page`; only an object list asks for the
  // enterprise search. Always S_OK: a failed framework binding leaves the
  // list no object list, an unreadable setting its default.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  // A list part opens ListPart and nothing else. A list opens List with
  // "id", "groupcount", "thumbview" (the view kind), "thumbsize" (option
  // 25), "flags" and "behavior", and "hiddenrows" when fewer rows than
  // values are written.
  [[nodiscard]] HRESULT BeginList(std::int32_t list_part, std::int32_t group_count,
                                  std::int32_t option11, const char* control_id,
                                  const char* view_kind, std::int32_t row_count,
                                  std::int32_t value_count, std::int32_t option25,
                                  std::int32_t option4, std::int32_t allow_empty_tip,
                                  std::int32_t streaming, std::int32_t streaming_large,
                                  std::int32_t args_flag) override;
  // A list part closes ListPart; a list sets "selectiontype" and
  // "fullselectionstring" and closes List.
  [[nodiscard]] HRESULT EndList(std::int32_t list_part, std::uint64_t selection_type,
                                const char* full_selection) override;
  // An empty SelectTool: no enterprise search in this form.
  [[nodiscard]] HRESULT WriteSelectTool(std::uint64_t level, std::int32_t flag) override;
  [[nodiscard]] HRESULT EndSelectTool() override;
  // Navigation with "rowcount", the kernel's "message" (JUX.1.1001.1.434656
  // on the current object) and "isprefiltered" when set. A paged list
  // (flag bit 1 or 11, bit 25 and view option 7, not skipped) with more rows
  // than `rows_per_page` adds "rowindex" and "rowsperpage"; a page of 0 rows
  // or fewer is no paging. The customisation's "firstrow" is read as the
  // first row, a negative one stored back as 0, one beyond the last page
  // shown as the first page and kept. Remaining rows, the page-position
  // texts and the empty list's tip are not written by this form.
  [[nodiscard]] HRESULT WriteNavigation(std::int32_t skip_paging, std::int32_t row_count,
                                        std::int32_t value_count, std::int32_t remaining_rows,
                                        std::uint8_t allow_empty_tip,
                                        std::uint8_t prefiltered) override;
  [[nodiscard]] HRESULT BeginOverview() override;
  [[nodiscard]] HRESULT EndOverview() override;
  // OverviewEntry with the object's address as "id", "name", "rowindex".
  [[nodiscard]] HRESULT WriteOverviewEntry(const JuxLib::CJuxValue* object, const char* name,
                                           std::int32_t row_index) override;
  // ListIdent with `ident` as its text and "image".
  [[nodiscard]] HRESULT WriteListIdent(const char* image, const char* ident) override;
  // ListHead with "maxcolumns": the control parameter "MaxColumns" when
  // positive, else the web configuration's limit when positive, else 5.
  [[nodiscard]] HRESULT BeginListHead() override;
  [[nodiscard]] HRESULT EndListHead() override;
  // Type 2: a ColumnEntry with "coltype" 2 alone; types 3 to 5: "coltype",
  // "idx", "colid", "colwidth", "alignment"; other types write nothing.
  [[nodiscard]] HRESULT WriteColumnEntry(std::int32_t column_type, std::int32_t index,
                                         const char* width, const char* column_id,
                                         std::int32_t alignment) override;
  // HeadEntry with the head text as "caption", "mustbedef", "sortmode" (the
  // sort direction), the reference path as "colname" and "changeable";
  // left open for EndHeadEntry.
  [[nodiscard]] HRESULT WriteHeadEntry(std::int32_t column, std::int32_t selection_column,
                                       const JuxLib::CJuxValue* attribute, std::int32_t complex,
                                       std::int32_t multiple_path, std::int32_t changeable,
                                       const char* head_text, std::int32_t mandatory,
                                       std::int32_t sort_direction, const char* reference_path,
                                       const char* name_path, std::int32_t sort_position,
                                       std::int32_t group_mode, std::int32_t sort_count,
                                       std::int32_t head_flag,
                                       std::int32_t arrangeable_columns) override;
  // Closes the HeadEntry without a reset.
  [[nodiscard]] HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override;
  // GroupHead with `text` as its text, "caption", "depth", and the row
  // count as "message" when not 0; left open.
  [[nodiscard]] HRESULT BeginGroupHead(const char* caption, const char* text, std::int32_t depth,
                                       std::int32_t group_rows) override;
  // Sets "key" and closes the GroupHead.
  [[nodiscard]] HRESULT EndGroupHead(const char* key) override;
  [[nodiscard]] HRESULT BeginListBody() override;
  [[nodiscard]] HRESULT EndListBody() override;
  // ListData of one row, left open for its leader and cells: "idx", "args"
  // and "image" as given and the "StateDisplay" options of the control.
  // A row with an object adds, in this order: "key" (its identification,
  // set even after a failure), with an image "imgalttext" (its class's name,
  // not for "co", "pg" or "cv") and "pagescount" (unless the class's display
  // settings turn page counting off), "isencrypted", the state display
  // ("displayeffectname" for a named positive state, "displayeffect",
  // "fonteffect"), the object's action options asked with `owner`, its
  // activity (an Activity with a count, else "hasactivity"), "cardstyle",
  // "changedat" (the digest of its change stamp, for a list with a view
  // kind, a card style or icons) and, for a mobile client or flag bit 40
  // and a user who may read it, its link as "url". A failed attribute skips
  // the later ones; the kernel calls and the activity still run.
  [[nodiscard]] HRESULT BeginListData(std::int32_t index, const JuxLib::CJuxValue* object,
                                      const char* args, const char* image, std::int32_t card_style,
                                      const JuxLib::CJuxValue* activity,
                                      const JuxLib::CJuxValue* owner) override;
  [[nodiscard]] HRESULT EndListData() override;
  // DataLeader with "linenumber" and "isedit" (also when false), left open.
  // On a list of values with flag bit 14 and without bit 55 it holds the
  // row's edit branch: "5004", the quoted field name, "isedit" or
  // "isreadonly", described by the kernel's edit or read text.
  [[nodiscard]] HRESULT BeginDataLeader(std::uint64_t, std::int32_t line_number,
                                        std::int32_t is_edit) override;
  [[nodiscard]] HRESULT EndDataLeader() override;
  // DataEntry with "weightcolor", "ident" when not negative and
  // "isfirstattr" when set; left open for the cell's control.
  [[nodiscard]] HRESULT BeginDataEntry(std::int32_t ident, const char* weight_color,
                                       std::int32_t is_first) override;
  // Closes the DataEntry with `text` as its text.
  [[nodiscard]] HRESULT EndDataEntry(const char* text) override;
  // With `first`, opens Aggregation with "caption" and "image"; then
  // AggrResult with "colid".
  [[nodiscard]] HRESULT BeginAggregation(const char* caption, const char* image, const char* column,
                                         std::int32_t first) override;
  // Closes AggrResult with `text`; with `last` also the Aggregation.
  [[nodiscard]] HRESULT EndAggregation(const char* text, std::uint8_t last) override;
  [[nodiscard]] HRESULT BeginStreamingCriteria() override;
  [[nodiscard]] HRESULT EndStreamingCriteria() override;
  // SortColumn, GroupColumn, FilterColumn with "view" and "caption".
  [[nodiscard]] HRESULT BeginSortColumn(const char* view, const char* caption) override;
  [[nodiscard]] HRESULT EndSortColumn() override;
  [[nodiscard]] HRESULT BeginGroupColumn(const char* view, const char* caption) override;
  [[nodiscard]] HRESULT EndGroupColumn() override;
  [[nodiscard]] HRESULT BeginFilterColumn(const char* view, const char* caption) override;
  [[nodiscard]] HRESULT EndFilterColumn() override;

 protected:
  ~CXMLListView() override = default;

 private:
  void Reset();
  // The paging part is asked for and allowed.
  bool IsPaged(std::int32_t skip_paging);
  // The page the customisation's first row gives; nothing when not paged.
  [[nodiscard]] HRESULT FindPage(std::int32_t row_count, std::optional<PagePosition>* position);
  // Reset, then close the innermost element.
  [[nodiscard]] HRESULT ResetAndClose();
  // Reset, open `element` with `attributes`, close it.
  [[nodiscard]] HRESULT WriteClosed(std::uint8_t element,
                                    std::initializer_list<AttributeArgument> attributes);
  // Reset, open `element` with "view" and "caption"; left open.
  [[nodiscard]] HRESULT OpenCriterion(std::uint8_t element, const char* view, const char* caption);

  // ---- List data rows and state display
  StateNames state_names_;

  // ---- List head, body and criteria
  // The head's column limit.
  std::int32_t MaxColumns();
  // The edit branch of a row's leader, where the flags and the list allow it.
  [[nodiscard]] HRESULT WriteLeaderEditBranch(bool is_edit);
};
