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
// configuration's limits). BeginList decides `show_icon` and `column_list`
// for the operations after it, from the control's flag word, parameters and
// customisation (the list's column settings), and writes the frame's tips
// and its rows' context menus. A row reads its object (listdatarows.cpp),
// the head its column limit and a row's leader may hold an edit branch
// (listhead.cpp); the navigation, the select tool and the head entries are
// whole (listnavigation.cpp, selecttool.cpp, headentries.cpp).
//
// Arguments by name, where the contract numbers them:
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
#include <string>
#include <string_view>

class CXMLListView : public CXMLListViewBase {
 public:
  // "maxcolumns" of the head without a configured limit.
  static constexpr std::int32_t kDefaultMaxColumns = 5;

  // Reads the attribute type, the layout word (2 for a multiple attribute),
  // whether the definition is an object list (class JUX.1.1.1.426) and, by
  // the web configuration, `rows_per_page`; only an object list asks for the
  // enterprise search. Always S_OK: a failed framework binding leaves the
  // list no object list, an unreadable setting its default.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  // A list part opens ListPart and nothing else (no member changes). A list
  // opens List with the definition's "name" and address ("view"), "id",
  // "groupcount", "ovtargs", "thumbview" (the view kind), the thumbnail
  // size, "thumbsize" (option 25; the view-kind entry's size when the
  // column settings have one), "hiddenrows" when fewer rows than values are
  // written (set even after a failure), "fixedcolidx", "flags",
  // "behavior" and the user's "slideinterval"; then the rows' context
  // menus, the empty list's tip and the head tip (written whatever the
  // running result, which they do not change). The first failure of the
  // other steps is returned; List stays open.
  [[nodiscard]] HRESULT BeginList(std::int32_t list_part, std::int32_t group_count,
                                  std::int32_t option11, const char* control_id,
                                  const char* view_kind, std::int32_t row_count,
                                  std::int32_t value_count, std::int32_t option25,
                                  std::int32_t option4, std::int32_t allow_empty_tip,
                                  std::int32_t streaming, std::int32_t streaming_large,
                                  std::int32_t args_flag) override;
  // A list part closes ListPart without a reset; a list sets
  // "selectiontype" and "fullselectionstring" (when given) and closes List.
  [[nodiscard]] HRESULT EndList(std::int32_t list_part, std::uint64_t selection_type,
                                const char* full_selection) override;
  // In edit mode or with flag bit 11: the row commands as branches (up and
  // down for fixed rows, the simple view when `simple_allowed`, add, copy,
  // insert and delete for a list of values, each as its flags and the edit
  // mode allow) and, for a list of objects whose quick search flags allow
  // it, SelectTool with "isqbksearch" (the enterprise search applies: local
  // candidates, or an allowed class among its configured ones),
  // "isqbkembedded" and "qskey" (the user's stored choice, else "ovt" when
  // the configuration prefers it, else "quellbrook" for candidates found,
  // else "ovt"). The first failure ends the operation.
  [[nodiscard]] HRESULT WriteSelectTool(std::int32_t, std::int32_t simple_allowed) override;
  // Slot 6, reserved: S_OK and nothing written.
  [[nodiscard]] HRESULT EndSelectTool() override;
  // Navigation with "rowcount", "remainrows" (JUX.1.1001.1.255251 with a
  // count other than 0), the kernel's "message" (JUX.1.1001.1.434656 on the
  // current object; not with view option 16, flag bit 56 and no values) and
  // "isprefiltered" when set. A paged list (flag bit 1 or 11, not skipped,
  // bit 25 and view option 7 or an editable list) with more rows than
  // `rows_per_page` adds the texts around the page input ("n/m" after
  // JUX.1.1001.1.38887 when the user's environment asks for it through
  // JUX.1.1001.1.156478, else JUX.1.1001.1.38888 with the page count),
  // "rowindex" and "rowsperpage"; a page of 0 rows or fewer is no paging.
  // The customisation's "firstrow" is read as the first row, a negative one
  // stored back as 0, one beyond the last page shown as the first page and
  // kept. With view option 16 a list without rows that allows it gets the
  // kernel's tip (JUX.1.1001.1.238863), its lines only with flag bit 56.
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
  // HeadEntry with "caption", "mustbedef", "colname", the column
  // definition's "filterkeyword" and "filtercondition" (the element of
  // `column_list` at `column_index`), "changeable" (the definition's, else
  // the argument) and "enablefiltercondition" (JUX.1.1001.1.439171 unless
  // skipped). A sortable head (flag bit 19, not bit 55, not `no_sort`) also
  // carries "sortmode" and, with a column key, offers its sort commands as
  // branches; `with_column_commands` adds an AfterBranch with the commands
  // that move, remove and add columns. Left open for EndHeadEntry.
  [[nodiscard]] HRESULT WriteHeadEntry(std::int32_t column_index, std::int32_t list_switch,
                                       const JuxLib::CJuxValue* attribute, std::int32_t no_sort,
                                       std::int32_t skip_filter_test, std::int32_t changeable,
                                       const char* caption, std::int32_t must_be_defined,
                                       std::int32_t sort_mode, const char* column_key,
                                       const char* column_name, std::int32_t sort_position,
                                       std::int32_t group_mode, std::int32_t sort_count,
                                       std::int32_t with_column_commands,
                                       std::int32_t column_count) override;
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

  // Navigation and paging.
  // The user's page-position style: "n/m" after the text before the input.
  [[nodiscard]] HRESULT ReadPagePositionStyle(bool* page_of_count);
  JuxLib::CJuxValue ReadRowCountMessage(std::int32_t row_count, std::int32_t value_count);
  // The texts and numbers of the page, when the list has more than one.
  [[nodiscard]] HRESULT WritePagePosition(std::int32_t row_count);
  void WriteEmptyListTip();

  // Select tool.
  struct QuickSearch {
    bool enterprise;   // "isqbksearch"
    std::string kind;  // "qskey"
  };
  QuickSearch FindQuickSearch();
  // The local objects the enterprise search may search for the list.
  bool FindsSearchCandidates(const JuxLib::CJuxObject& target);
  // An allowed class of the list is among the enterprise search's classes.
  bool IsSearchableClass(const JuxLib::CJuxObject& target);

  // Column head entries.
  struct ColumnDefinition {
    std::string filter_keyword;
    std::string filter_condition;
    bool changeable;
  };
  ColumnDefinition ReadColumnDefinition(std::int32_t column_index, bool changeable);
  bool HasFilterCondition(const JuxLib::CJuxValue& attribute, std::string_view column_key);
  [[nodiscard]] HRESULT OfferSortBranches(const JuxLib::CJuxValue& attribute, const char* caption,
                                          std::int32_t sort_mode, std::string_view column_key,
                                          std::int32_t sort_position, std::int32_t group_mode,
                                          std::int32_t sort_count);
  [[nodiscard]] HRESULT OfferColumnCommands(std::int32_t column_index, std::string_view column_key,
                                            std::int32_t column_count);

  // ---- The list frame (listframe.cpp, listframeflags.cpp, rowmenus.cpp)

  // The arguments of BeginList that reach "flags" and "behavior".
  struct ListFrameSwitches {
    bool option11 = false;
    bool option25 = false;
    bool option4 = false;
    bool allow_empty_tip = false;
    bool streaming = false;
    bool streaming_large = false;
  };
  // "ovtargs": "0" (nothing with flag bit 53), then for an object list its
  // drop flags and the number of its commands' switches (64 always), each
  // after a ";".
  WytGuiBase::AnsiStr ListArguments(bool args_flag);
  // `show_icon`: for an object list, by view property 6 in a "co" or "pg"
  // view, else (no view kind) by the "ShowIcon" parameter, the presence of
  // property 6 or the web configuration's JUX.1.1001.1.439226.
  void DecideShowIcon(std::string_view view_kind);
  // `column_list` from the customisation's column settings, with
  // "thumbsize" and "fixedcolidx" while `hr` succeeds and `table_based`
  // from its "tablebased"; `hr` as it is without a customisation.
  [[nodiscard]] HRESULT ApplyColumnSettings(const char* view_kind, HRESULT hr, bool* table_based);
  std::int32_t ListFlags(const ListFrameSwitches& switches, bool table_based);
  std::int32_t ListBehavior(const ListFrameSwitches& switches);
  // The definition's list expression (JUX.1.1.1.20142) over its attribute
  // and whether the list is editable; false without one.
  bool EvaluateListExpression();
  [[nodiscard]] HRESULT WriteSlideInterval();
  bool HasRowContextMenus(const char* view_kind, std::int32_t row_count);
  // The application entries of the menu the attribute gives its rows, as
  // MenuEntry elements in the open List, and with flag bit 56 over fewer
  // than five rows the menu's state as a background tip. S_OK without a
  // menu; else the menu action's result or the last entry's.
  [[nodiscard]] HRESULT WriteRowContextMenus(std::int32_t row_count);
  // The List's "ctxmenu": the argument of the direct call that asks the
  // row menu of `option_text` (a weighted menu's option text) as a context
  // menu. Nothing for another option text.
  [[nodiscard]] HRESULT NameContextMenu(const std::string& option_text);
  void WriteStateTip(const JuxLib::CJuxDictionary& menu, std::int64_t written);
  // The empty list's background tip (view option 16) and, with flag bit 56,
  // the head tip.
  void WriteFrameTips(std::int32_t value_count, std::int32_t row_count, bool allow_empty_tip);
  // Flag bits the frame reads; the navigation and the row menus read the
  // tips' one too.
  static constexpr std::uint64_t kFlagDetailedTips = 1ull << 56;
  static constexpr std::uint64_t kFlagOption50 = 1ull << 50;
  static constexpr std::uint64_t kFlagNoTableBased = 1ull << 57;

  // ---- List data rows and state display
  StateNames state_names_;

  // ---- List head, body and criteria
  // The head's column limit.
  std::int32_t MaxColumns();
  // The edit branch of a row's leader, where the flags and the list allow it.
  [[nodiscard]] HRESULT WriteLeaderEditBranch(bool is_edit);

  // ---- Sort and group commands (sortcommands.cpp)
 public:
  // The sort verbs "SORTUP", "SORTDN", "SORTRM", "SORTUPFRC", "SORTDNFRC"
  // and "SORTTOGGLE" on the column key (and group text) of `argument`: the
  // sort list (the user's stored one, else the columns') changed, grouping
  // entries first, stored for the user and under "sort" ("sortsimple"),
  // applied to the columns, which become the user's own; an editable list
  // starts again at its first row, and the settings are saved when the
  // columns were not the user's or the sort was removed. S_OK and nothing
  // done without a customisation; else the first failure.
  [[nodiscard]] HRESULT HandleSortCommand(const JuxLib::CJuxDictionary& request,
                                          const JuxLib::CJuxValue& customization,
                                          std::string_view verb, std::string_view argument);
  // The answer to "SORTMENU": a Menu of the list's columns (at most 100,
  // one per column key), each sorted one marked with its remove command,
  // and the force-sort entries of a list sorted by fewer than two columns.
  [[nodiscard]] HRESULT WriteSortMenu(const JuxLib::CJuxDictionary& request,
                                      const JuxLib::CJuxValue& customization);
  // Saves a copy of `customization` (its "firstrow" blank) for the user
  // under the request's "sys_branchfield" and the settings key, through
  // JUX.1.1001.1.38345 on the current object (else the user); its result.
  // S_OK and nothing saved without a branch field, a key or settings.
  [[nodiscard]] HRESULT SaveListSettings(const JuxLib::CJuxDictionary& request,
                                         const JuxLib::CJuxValue& customization);
  // Keeps `values` as the user's list-setting entry (JUX.1.1001.1.439265 in
  // JUX.1.1001.1.439266) of the three texts, replacing the entry that has
  // them or adding one; nothing without a list name or a key, or when the
  // entries cannot be read. Always S_OK: a failed kernel call is traced and
  // dropped, as the commands go on without the stored copy.
  static HRESULT StoreUserListSetting(const JuxLib::CJuxTransaction& transaction,
                                      std::string_view branch_field, std::string_view settings_key,
                                      std::string_view setting_name,
                                      const JuxLib::CJuxValue& values);

  // ---- Column menu (columnmenu.cpp)
 public:
  // The switches of a column's "COLMENU" request besides its key.
  struct ColumnMenuSwitches {
    bool columns_changeable = false;
    bool hide_sort_menu = false;
    bool hide_group_menu = false;
    bool client_sort = false;
    std::int64_t client_sort_mode = 0;
    bool no_fixing = false;
  };
  // The menu of the column `column_key` names, as the answer of the request
  // (BuildListColumnMenu of h/listcolumnmenu.h), from its state among
  // the list's columns, else among its fuzzy columns; a key that names no
  // column gets the menu of an unsorted, ungrouped column. Loading the
  // columns' failure is returned with nothing written.
  [[nodiscard]] HRESULT WriteColumnMenu(const JuxLib::CJuxDictionary& request,
                                        const JuxLib::CJuxValue& customization,
                                        std::string_view column_key,
                                        const ColumnMenuSwitches& switches);

  // ---- Column commands (columncommands.cpp, viewkindchoice.cpp)
 public:
  // A "COLUMN_" verb of a request on the list's own columns in
  // `customization` (the list's customisation dictionary): "COLUMN_ADD"
  // (anchor key ";" attribute [";" object [";" object]]), "COLUMN_ADDNEXT"
  // (anchor key ";" attribute),
  // "COLUMN_DEL", "COLUMN_LEFT", "COLUMN_RIGHT" (a column key, "|" and an
  // ignored number), "COLUMN_MOVE" (key "|" target position, counted before
  // the move) and "COLUMN_CALCULATE" (key "|" calculation menu address). A
  // command that applies stores the columns, the sort list and the user's
  // settings and sets `rewrite` to 1; a calculation sets `write_mode` to 2.
  // A command that does not apply writes nothing; the status of loading
  // the columns is returned. The commands set no column limit: the column
  // menu offers adding only below it.
  [[nodiscard]] HRESULT HandleColumnCommand(const JuxLib::CJuxDictionary& request,
                                            const JuxLib::CJuxValue& customization,
                                            std::string_view verb, std::string_view argument,
                                            std::uint8_t* rewrite, std::int32_t* write_mode);
  // "THUMB_SELECT": view-kind code "|" slide interval "|" thumbnail size.
  // Selects the kind's entry of the list's column settings under "columns"
  // (an unknown code is kind 1), with the size when it reads, and stores the
  // slide interval for the user.
  [[nodiscard]] HRESULT SelectViewKind(const JuxLib::CJuxValue& customization,
                                       std::string_view argument);
  // Stores the user environment's slide interval in a transaction of its
  // own, when it differs. Always 0: a failed kernel call is traced.
  [[nodiscard]] HRESULT StoreSlideInterval(std::int64_t interval);
  // Clears the fix mark of the last two of `columns`; the first failure.
  [[nodiscard]] HRESULT ClearTrailingFixMarks(JuxLib::CJuxValueArray& columns);

  // ---- Column filter and layout requests (filtercommands.cpp)
  // "FILTER_SELECT": the object the argument names by its address becomes
  // the filter object of the list's own column settings (blank when it is
  // the one the settings' sources give), the settings are the user's and
  // saved. Only an object the user may read; otherwise, without a
  // customisation or an address, nothing changes. `rewrite` is set.
  [[nodiscard]] HRESULT SelectFilterObject(const JuxLib::CJuxDictionary& request,
                                           const JuxLib::CJuxValue& customization,
                                           std::string_view argument, std::uint8_t* rewrite);
  // The last row of the verb table, every verb no other row takes:
  // "FILTER" and "REMAIN_FILTER" (one filter text per column and line,
  // "rowlimit" 10 or 0), "FILTER_CONDITION" (conditions, "rowlimit" 0) and
  // "CLEAR_FILTER" ("ALL" or a column key), "RESIZE_COLUMN" (decoded
  // "path" and "width" pairs), "FIX_COLUMN" (a column key, not among the
  // last two) and any other verb, which unfixes all. The texts are kept as
  // the client sent them. The columns are written back into the list's own
  // settings and saved while no step failed; a filter sets `rewrite` and
  // `write_mode` 1.
  [[nodiscard]] HRESULT HandleColumnLayoutCommand(const JuxLib::CJuxDictionary& request,
                                                  const JuxLib::CJuxValue& customization,
                                                  std::string_view verb, std::string_view argument,
                                                  std::uint8_t* rewrite, std::int32_t* write_mode);

  // ---- Search-result chunks (searchresults.cpp)
  // "SEARCHRESULT_ADD": each decoded chunk's hits merged into its search
  // result object (JUX.1.1.1.1984, without repeats), their preview texts
  // (escaped, the highlighting's "<em>" and "</em>" kept as the classed
  // tags), the search text and the estimated count, in a transaction of
  // the chunk's own committed only when every step of it succeeded; the
  // list's "firstrow" at the chunk's first hit and, from a chunk size above
  // 0, "itemsperpage" and `rows_per_page`. A chunk is taken only for the
  // request's own object, on a list of JUX.1.1.1.1984 or 7864, that the
  // user may change. `rewrite` is set; `write_mode` is 1 unless the list is
  // sorted or filtered, or a chunk started it afresh. The first failure.
  [[nodiscard]] HRESULT AddSearchResults(const JuxLib::CJuxDictionary& request,
                                         const JuxLib::CJuxValue& customization,
                                         std::string_view argument, std::uint8_t* rewrite,
                                         std::int32_t* write_mode);

  // ---- Client requests (listviewrequests.cpp, pagingrequests.cpp)
 public:
  // One request of the browser-side list, named by the verb of
  // "sys_branchexpr" ("verb:argument"; a text without ":" is the empty
  // verb), carried out on the list's customisation dictionary, its columns,
  // the request or the kernel objects. The answer: entries in `request`
  // ("sys_writemode" for a non-zero write mode, "sys_value" for moved
  // rows), `rewrite` set when the engine must write the list again, and
  // the menus written to the page. The commands that change rows run only
  // on an editable list (IsEditableList), else E_ACCESSDENIED. A verb no
  // other row takes runs as "UNFIX_COLUMN". The first failure.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch,
                                      std::uint8_t* rewrite) override;

 private:
  struct RequestAnswer {
    std::uint8_t* rewrite;
    std::int32_t write_mode = 0;
    bool answers_write_mode = false;
  };
  [[nodiscard]] HRESULT RunRequestVerb(const JuxLib::CJuxDictionary& request,
                                       const JuxLib::CJuxValue& branch,
                                       const JuxLib::CJuxValue& customization,
                                       std::string_view verb, std::string_view argument, HRESULT hr,
                                       RequestAnswer& answer);
  // "COLMENU": column key "|" four switches "|" client sort mode "|" no
  // fixing; a switch is on when its field is exactly "true".
  [[nodiscard]] HRESULT AnswerColumnMenu(const JuxLib::CJuxDictionary& request,
                                         const JuxLib::CJuxValue& customization,
                                         std::string_view argument);
  // A verb beginning "QUICKSEARCH": answered by a generic field control for
  // the list's attribute on the list's site, with the event value as the
  // object when it is one; the failure to make that control, or its
  // answer. (listquicksearch.cpp)
  [[nodiscard]] HRESULT AnswerQuickSearch(const JuxLib::CJuxDictionary& request,
                                          const JuxLib::CJuxValue& branch);
  // "TABLEBASED": "tablebased" true for the argument "true" alone, saved.
  [[nodiscard]] HRESULT ChooseTableBased(const JuxLib::CJuxDictionary& request,
                                         const JuxLib::CJuxValue& customization,
                                         std::string_view argument);
  // "THUMB_SELECT": the view kind chosen, the columns the user's, saved.
  [[nodiscard]] HRESULT ChooseViewKind(const JuxLib::CJuxDictionary& request,
                                       const JuxLib::CJuxValue& customization,
                                       std::string_view argument);

  // ---- Paging, streaming and moving rows (pagingrequests.cpp)
  // "NAV_LOAD": position ("INDEX" or a row) "|" total ["|" page]. The row
  // (a page's first, saturated) becomes "firstrow" when it lies in 0 to
  // the total; a negative one counts as 0. Nothing without a
  // customisation.
  [[nodiscard]] HRESULT TurnPage(const JuxLib::CJuxValue& customization, std::string_view argument,
                                 RequestAnswer& answer);
  // "STREAMING_LOAD": the decoded "limit" and "offset" become the window
  // when neither is negative and the limit is below 125.
  [[nodiscard]] HRESULT LoadStreamingWindow(const JuxLib::CJuxValue& customization,
                                            std::string_view argument, RequestAnswer& answer);
  // "ITEM_MOVE": the decoded "srcidxs" (each row once) go before or after
  // "dstidx"; the new rows become "sys_value" and, unless an object list
  // without "refresh", the moved rows the selection. Always S_OK: a move
  // that does not apply changes nothing.
  [[nodiscard]] HRESULT MoveRows(const JuxLib::CJuxDictionary& request,
                                 const JuxLib::CJuxValue& rows, std::string_view argument,
                                 RequestAnswer& answer);

  // ---- Default actions (listviewdefault.cpp)
 public:
  // The list item's default action, named by the whole "sys_branchexpr":
  // "SIMPLE" toggles "complex"; "VIEW_OPTIONS_QUICK:n" names the quick load
  // options with "loadkey" n; "SORT..." sorts; "ADD...", "COPY", "INSERT",
  // "ITEM_UP", "ITEM_DOWN", "ITEM_DEL" run as item commands on the event
  // value's rows (only on an editable list, else E_ACCESSDENIED);
  // "BBAR:n" sets "showbbar"; "THUMB_SELECT:..." chooses the view kind;
  // "APPEND_SELECT:address" names the append application with the object
  // as "mosk_resultsave" (only an object the user may read);
  // "GPAD:key", "GPRM:key" open and close a group; "RESIZE_COLUMN_MANUALLY:"
  // names the resize application with the decoded "path" as
  // "mosk_testattrdef"; "COLUMN_..." changes the columns. Any other action
  // hands the event value to SetApplicationCallArguments: the application
  // it names (and its call's entries) only when the user may read it. The
  // changed settings are saved for the user; no page data is written, and
  // the rewrite flags the commands set are not read. The status of the
  // last step that ran.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* event,
                                  JuxLib::CJuxValue* application) override;

 private:
  [[nodiscard]] HRESULT RunDefaultAction(JuxLib::CJuxDictionary& request,
                                         const JuxLib::CJuxValue& event,
                                         const JuxLib::CJuxValue& customization,
                                         std::string_view action, std::string_view verb,
                                         std::string_view argument, HRESULT status,
                                         JuxLib::CJuxValue* application);
  [[nodiscard]] HRESULT ToggleDetailedRows(const JuxLib::CJuxDictionary& request,
                                           const JuxLib::CJuxValue& customization);
  [[nodiscard]] HRESULT ChooseButtonBar(const JuxLib::CJuxDictionary& request,
                                        const JuxLib::CJuxValue& customization,
                                        std::string_view action, HRESULT status);
  [[nodiscard]] HRESULT NameAppendApplication(JuxLib::CJuxDictionary& request,
                                              std::string_view argument, HRESULT status,
                                              JuxLib::CJuxValue* application);
  // The group's key added to or removed from the list of open ("groups")
  // or, with "ExpandGroups", closed groups ("groupsclosed"), which is kept
  // in the customisation and stored for the user.
  [[nodiscard]] HRESULT ChangeGroupOpenState(const JuxLib::CJuxDictionary& request,
                                             const JuxLib::CJuxValue& customization,
                                             std::string_view action, HRESULT status);
  [[nodiscard]] HRESULT NameResizeApplication(JuxLib::CJuxDictionary& request,
                                              std::string_view argument, HRESULT status,
                                              JuxLib::CJuxValue* application);
};
