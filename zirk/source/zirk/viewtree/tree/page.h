// Page: one page (tab) of an application view or of a container item: its
// items, its nested pages, its texts and the condition that shows it.
// Destroying a page deletes its items through their virtual destructor and
// every nested page, each exactly once.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/item/itemcontainer.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Item;
struct ItemPreparation;
struct PostedFieldList;
struct QueryTextTerms;
struct TemplateBranchEntry;
struct ViewProcessContext;
struct ViewResult;

// An entry a page offers besides its items (a special form page's choices):
// its value and its caption.
struct PageEntry {
  JuxLib::CJuxValue value;
  HtmlTemplate caption;
};

class Page : public WytGuiBase::ParticleAllocator {
 public:
  Page() = default;
  // A page of the form builders: `flag` (false from each of them) and the
  // form's page kind (blank: none); kind 4 lays out no grid.
  Page(bool flag, const JuxLib::CJuxValue& kind_value) {
    this->flag = flag;
    this->kind_value = kind_value;
    has_kind = JuxLib::HasValue(kind_value);
    kind4 = has_kind && kind_value.ToInteger() == 4;
  }
  // (viewtree/tree/page.cpp)
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Evaluates the page's condition and renders its first two texts for
  // `object`; `changed` becomes 1 when the visibility or a text changed.
  // (viewtree/evaluation/pagecondition.cpp)
  [[nodiscard]] HRESULT EvaluateConditionAndTexts(ViewProcessContext& context,
                                                  const JuxLib::CJuxValue& object,
                                                  std::uint8_t* changed);
  // The page's condition for one row value. (viewtree/evaluation/pagecondition.cpp)
  [[nodiscard]] HRESULT EvaluateRowCondition(ViewProcessContext& context,
                                             const JuxLib::CJuxValue& row_value,
                                             const JuxLib::CJuxValue& object);

  // ---- Contents; owned
  ItemContainer items;
  WytGuiBase::PtrStore<Page> pages;

  // ---- Texts: three templates render the first three texts; the fourth
  // no template writes
  HtmlTemplate caption;
  bool caption_fixed = false;
  HtmlTemplate help;
  HtmlTemplate third_template;
  WytGuiBase::AnsiStr first_text;
  WytGuiBase::AnsiStr second_text;
  WytGuiBase::AnsiStr third_text;
  WytGuiBase::AnsiStr further_text;
  // A page reached by its key rather than as a tab; the walks of the open
  // pages leave it out.
  WytGuiBase::AnsiStr key_text;
  std::vector<PageEntry> entries;
  // The page's template-branch entries; not owned.
  WytGuiBase::LinkedList<TemplateBranchEntry*> branch_entries;

  // ---- What the page shows
  JuxLib::CJuxValue target_object;
  // The page object with its explanations (page object set-up).
  JuxLib::CJuxValue page_object;
  JuxLib::CJuxValue page_value;
  JuxLib::CJuxValue link_object;
  JuxLib::CJuxValue value;
  ExplanationSet explanations;

  // ---- Visibility: a page with nothing to show stays hidden
  bool display = true;
  bool visible = true;
  std::uint32_t kind = 0;
  bool flag = false;
  // The condition decides per request; its result.
  bool conditional = false;
  bool result = true;
  // The default of a condition given as an object (condition object).
  bool default_state = true;
  JuxLib::CJuxValue condition_object;
  WytGuiBase::AnsiStr condition_text;
  // The condition needs a row value: it is not decided for the whole page.
  bool uses_row_value = false;
  bool construction = false;
  JuxLib::CJuxValue decision;
  // Bits 4 and 7 are read.
  std::uint32_t options = 0;
  // The condition and the expressions of JUX.1.1.1.8237 and 8238.
  JuxLib::CJuxExpression condition;
  JuxLib::CJuxExpression expression8237;
  JuxLib::CJuxExpression expression8238;
  // The nested pages shown in this request, in order; not owned
  // (SelectVisibleChildren, viewtree/lists/pagetree.h).
  std::vector<Page*> visible_children;

  // ---- Page generation (generation/pagesupport/pagechecks.cpp)
  // 1 when the page shows nothing or every item it shows passes its
  // required-item check, 0 when one does not, or the failure of preparing an
  // item. `edit` and `restrict` pass to the preparation; `final` checks the
  // items' first two check bytes, else their third.
  [[nodiscard]] HRESULT CheckRequiredItems(ViewProcessContext& context, bool edit, bool restrict,
                                           bool final);

  // ---- What the form builders set (forms/formpage.h); the title is
  // `caption`, the condition's result `result`.
  // The page's icon (the form's, or of the object a definition page shows).
  JuxLib::CJuxValue icon;
  HtmlTemplate page_template;
  // The form's page task and alternative-text objects, and whether it is a
  // poster page (a page of widgets).
  std::array<JuxLib::CJuxValue, 2> form_objects;
  bool poster_page = false;
  // The form the page is built from, its page kind, and whether its title
  // was taken from the object's own title.
  JuxLib::CJuxValue form;
  JuxLib::CJuxValue kind_value;
  bool has_kind = false;
  bool title_from_object = false;
  // What a page built from item definitions sets (forms/definitionpage.h):
  // the page of one multi-valued attribute of its object, and the page's
  // items came from its object's item definitions.
  bool per_attribute = false;
  bool from_definitions = false;
  // What a create-object form sets (forms/createobjectform.h): the page's
  // mode (JUX.1.1.1.17560 of the first of its forms that gives one) and the
  // page's item count at the end of each of its forms.
  JuxLib::CJuxValue mode;
  std::vector<std::uint32_t> form_boundaries;

  // ---- The page's form layout and its writing (forms/writers/pagewriteitems.cpp)
  // Built with kind value 4: no grid, and no view frame unless it compares
  // more than one object.
  bool kind4 = false;
  // The layout attribute "isfloating", a layout at all, its columns.
  bool floating = false;
  bool has_layout = false;
  std::uint32_t column_count = 0;
  // The page is an item's value form.
  bool value_form = false;
  // Every item goes to the grid item writer (the view's layout mode 1).
  bool grid_mode = false;
  // Help texts of a value form, written first.
  JuxLib::CJuxValueArray help_values;
  // Writes the page's items through the flat view `writer`: prepares them
  // (`edit` as their inline and edit flags, `restrict`), lays them out on a
  // grid and writes each in its cell, by the context's zoom path, in
  // single-field mode only the value of the one writable focus item, and on
  // a comparison page (option bit 4) only the runs of items whose values
  // differ. `owner` is the item whose value form the page is (null for a
  // page of the view), `query` the view's search terms. The first failure;
  // the head item's flag, the index path and the grid are put back on every
  // path.
  [[nodiscard]] HRESULT WriteItems(ViewProcessContext& context, VCFlatViewWriter& writer, bool edit,
                                   bool restrict, const QueryTextTerms* query, Item* owner);
  // ---- evaluation
  // The last rendering of the third template: a template that is not
  // rendered leaves it.
  WytGuiBase::AnsiStr third_rendered;

  // ---- The open page
  // Option bits: a comparison page shows only the items whose values differ
  // between the compared objects; a failed item preparation is the page's
  // failure while the request zooms to an attribute.
  static constexpr std::uint32_t kComparisonPage = 0x10;
  static constexpr std::uint32_t kZoomFailures = 0x80;
  // S_OK when the page has something to show, S_FALSE when not, the failure
  // of an item's preparation where a zoom makes it count. Each item not
  // excluded nor doubly suppressed is prepared (`evaluate_only`: its
  // evaluations alone); with `prepare_all` all of them, else up to the
  // first shown value item. (viewtree/openpage/pagevisibility.cpp)
  [[nodiscard]] HRESULT CheckVisible(ViewProcessContext& context, bool prepare_a, bool prepare_b,
                                     bool prepare_all, bool evaluate_only);
  // `object` is the page object; or, with `remember` or (`by_tab` and
  // `object` an attribute definition), the scope object of one of its
  // items: then, with `record` and the context's view not exploring,
  // `object` becomes the page object. (viewtree/openpage/pagematch.cpp)
  bool MatchesObject(const ViewProcessContext& context, JuxLib::CJuxValue& object, bool remember,
                     bool by_tab, bool record) const;
  // Answers a posted request addressed to this page, with the preparation
  // bytes of the view and the view's object context: HandleClientEvent from
  // the start of the result's index path. (viewtree/openpage/pageaddressed.cpp)
  [[nodiscard]] HRESULT ReadAddressedPage(ViewProcessContext& context, const ViewResult& result,
                                          bool prepare_a, bool prepare_b,
                                          QueryTextTerms& object_context);
  // Walks the result's index path from `position` on down to the item it
  // names and dispatches the client command there (posted/clientevent.h):
  // one zoom entry is consumed (E_FAIL when the zoom list is used up); every
  // item not excluded is prepared with `prepare_a` as its inline and edit
  // flags and `prepare_b` as its restrict flag, and the shown active ones
  // are counted; the item's number and row index go onto the index path,
  // which is cut back to its depth at the end.
  // A path that names no item answers S_OK. `query` is the view's search
  // terms a search-form item is written again with (may be null). The
  // first failure; the context's current target and item are put back.
  // (posted/clientevent.cpp)
  [[nodiscard]] HRESULT HandleClientEvent(ViewProcessContext& context, const ViewResult& result,
                                          bool prepare_a, bool prepare_b, std::uint32_t position,
                                          const QueryTextTerms* query);
  // The posted list selections of this page while another page holds the
  // focus: each item group of `group` (the page's "l" fields) at a numbered
  // item's position on the focus `keys` writes only that list's view
  // variables. The first failure. (posted/selectionread.cpp)
  [[nodiscard]] HRESULT ReadSelections(ViewProcessContext& context, PostedFieldList& group,
                                       const ItemPreparation& preparation,
                                       const std::vector<std::string>& keys);
};
