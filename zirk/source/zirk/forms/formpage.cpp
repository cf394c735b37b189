// One page of a view from one form: the phases of BuildFormPage, the layout
// pages and the entry pages.
#include "forms/formpage.h"

#include "forms/appenditem.h"
#include "forms/cells/formcell.h"
#include "forms/formpagetitle.h"
#include "forms/grid/layoutitem.h"
#include "forms/layout/formlayout.h"
#include "forms/layout/layoutnodes.h"
#include "forms/layout/layoutplacement.h"
#include "forms/nodematch.h"
#include "forms/templateformpage.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/juxtoolsforms.h"
#include "juxlib/juxtoolslanguage.h"
#include "language/expressions/condition.h"
#include "language/expressions/parsedexpression.h"
#include "language/texts/componentreference.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/guards/itemfilterguard.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/page.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;
using WytOssXml::CXmlNode;

// The dispatcher options the builder asks for: object icons for pages.
constexpr std::int64_t kPageIconsOption = 3;
// Together with kDisplayModeOne this makes SetupPageTexts read the page's form objects and its
// poster flag.
constexpr std::int64_t kExtendedFormPagesOption = 15;
// View flags: the view's display mode defaults to 1; an explore tree.
constexpr std::uint32_t kDisplayModeOne = 0x1;
constexpr std::uint32_t kExploreTree = 0x40;
// The entry-list modes the item filter receives.
constexpr std::int64_t kEditableDisplayMode = 5;
constexpr std::int64_t kDisplayMode = 6;
constexpr std::int64_t kEditableMode = 1;
constexpr std::int64_t kReadMode = 2;

// Outside a view's context no option counts as set, so callers need no null check of their own.
bool HasDispatcherOption(const ViewSetup& setup, std::int64_t option) {
  return setup.context != nullptr && setup.context->HasDispatcherOption(option);
}

CJuxValue ObjectIcon(const ViewSetup& setup, const CJuxValue& object) {
  if (!JuxLib::HasValue(object)) return {};
  const CJuxObject icon = JuxTools::GetObjectIcon(setup.transaction, object);
  return JuxLib::HasValue(icon) ? CJuxValue(icon) : CJuxValue();
}

// The form's icon; else, unless the view is an explore tree, under the
// page-icons option the object's icon, else the view object's.
CJuxValue FormPageIcon(const ViewSetup& setup, const FormPageBuild& build) {
  const CJuxValue own = build.form.GetAttributeValue(setup.transaction, *JuxRef_formicon(), 0);
  if (JuxLib::HasValue(own)) return own;
  if ((setup.flags & kExploreTree) != 0 || !HasDispatcherOption(setup, kPageIconsOption)) return {};
  const CJuxValue icon = ObjectIcon(setup, build.object);
  return JuxLib::HasValue(icon) ? icon : ObjectIcon(setup, setup.owner);
}

// The page kinds of explore trees and searches keep their form's icon on a
// main page.
bool KeepsItsIcon(const CJuxValue& kind) {
  // A blank kind keeps nothing: a main page without a kind takes the view object's icon when the
  // option is set and there is one.
  if (!JuxLib::HasValue(kind)) return false;
  const CJuxObject object = CJuxObject::FromValue(kind.Scalar());
  return object == *JuxRef_TreePageKind() || object == *JuxRef_SearchPageKind();
}

// `attribute` chooses which of the form's expressions is compiled and is dereferenced here, so it
// must not be null.
JuxLib::CJuxExpression CompileLines(const ViewSetup& setup, const CJuxObject& form,
                                    JuxLib::CJuxObjectCache* attribute) {
  return JuxTools::GetKernelExpression(setup.transaction, form, *attribute, JuxLib::kParseCompile);
}

// Whether the page's condition is false; a page without a compiled
// condition, or outside a view's context, is shown.
bool ConditionIsFalse(const ViewSetup& setup, Page& page) {
  if (!IsParsed(page.condition) || setup.context == nullptr) return false;
  const ViewProcessContext& context = *setup.context;
  // Starts as true, so that an evaluation that fails without giving a result leaves the page
  // shown.
  bool result = true;
  DropResult("a condition that cannot be evaluated shows the page",
             EvaluateConditionWithScope(context.transaction, context.current_dictionary,
                                        context.fallback_dictionary, context.object, page.condition,
                                        result));
  // Kept on the page for later readers. The early return above leaves page.result as it was.
  page.result = result;
  return !result;
}

// The form's condition, expressions, template and, where the view asks for
// them, its objects. Whether the condition is false.
bool SetupPageTexts(ViewSetup& setup, Page& page, const FormPageBuild& build) {
  const CJuxObject& form = build.form;
  page.form = form;
  page.icon = FormPageIcon(setup, build);
  page.condition = CompileLines(setup, form, JuxRef_displayexpression());
  // The condition is evaluated here just when pages are collected or the build asks for it.
  // Otherwise the compiled expression stays on the page and the answer is false, meaning not known
  // to be false.
  const bool condition_false =
      (setup.pages != nullptr || build.evaluate_condition) && ConditionIsFalse(setup, page);
  page.expression8237 = CompileLines(setup, form, JuxRef_formsecondexpression());
  page.expression8238 = CompileLines(setup, form, JuxRef_formthirdexpression());
  const AnsiStr text = JuxLib::CJuxString::ToAnsiStr(
      form.GetAttributeValue(setup.transaction, *JuxRef_formpagetemplate(), 0));
  if (!text.IsEmpty()) {
    DropResult("a page template that cannot be parsed is written empty",
               page.page_template.Parse(text));
  }
  // Either way in is enough: the option together with display mode one, or a context whose control
  // ids are prefixed. Without them form_objects and poster_page keep their values, and the form is
  // not asked.
  const bool extended = (HasDispatcherOption(setup, kExtendedFormPagesOption) &&
                         (setup.flags & kDisplayModeOne) != 0) ||
                        (setup.context != nullptr && IsControlIdPrefixed(*setup.context));
  if (extended) {
    page.form_objects = {form.GetAttributeValue(setup.transaction, *JuxRef_pagetask(), 0),
                         form.GetAttributeValue(setup.transaction, *JuxRef_pagealttextobject(), 0)};
    // The class is tested first, so a special form page is no poster page whatever its attribute
    // says.
    page.poster_page =
        !form.HasClass(*JuxRef_SpecialFormPage()).ToBoolean() &&
        form.GetAttributeValue(setup.transaction, *JuxRef_posterpage(), 0).ToBoolean();
  }
  return condition_false;
}

// The reader keeps a pointer to `setup`, which therefore has to outlive it. The guard values are
// positional: reference value, form, kind.
FormReader PageReader(ViewSetup& setup, const FormPageBuild& build) {
  FormReader reader;
  reader.transaction = setup.transaction;
  reader.search = setup.search_view;
  reader.inline_edit = setup.editable_items;
  reader.view = &setup;
  reader.guard_values = {build.ref_value, build.form, build.kind_value};
  return reader;
}

// One walk over a form's cells into one page.
class PageWalk {
 public:
  // Setup, page and build are held by reference and must outlive the walk.
  PageWalk(ViewSetup& setup, Page& page, FormPageBuild& build, bool condition_false)
      : setup_(setup),
        page_(page),
        build_(build),
        reader_(PageReader(setup, build)),
        condition_false_(condition_false) {}

  // One of the two Build methods runs first and fills collected_ and views_ in collect mode;
  // Collect then turns them into the page's record. Called before them, it would record a page
  // without entries.
  HRESULT BuildFromLayout(const CXmlNode& root);
  HRESULT BuildFromEntries();
  HRESULT Collect();

 private:
  // Put together anew per cell because `floating` can differ between calls. A non-null
  // setup_.pages is what collect mode means throughout this class.
  ShownCells Cells(bool floating) {
    return {.shown = build_.shown,
            .shown_texts = build_.shown_texts,
            .restriction = build_.restriction,
            .collect = setup_.pages != nullptr,
            .condition_false = condition_false_,
            .floating_page = floating,
            .layout_flag = build_.layout_flag};
  }

  // The item joins the page before it is set up, so after a failure of SetupFromCell it stays in
  // the page's list.
  HRESULT Place(const FormCell& cell, const CJuxValueArray& options, bool search_column) {
    Item* item = AppendPageItem(page_);
    if (item == nullptr) return E_OUTOFMEMORY;
    return item->SetupFromCell(cell, reader_, build_.object, options,
                               {.cell_flag = false, .rules = true, .search_column = search_column});
  }

  HRESULT BuildLayoutPage(const CXmlNode& element);
  HRESULT ReadTitle(const CXmlNode& label, AnsiStr& title);
  HRESULT PlaceLayoutCell(PlacedCell& placed, bool floating);
  HRESULT CollectLayoutEntry(const FormCell& cell);
  HRESULT PlaceEntry(FormCell& cell, bool& carry_over);

  ViewSetup& setup_;
  Page& page_;
  FormPageBuild& build_;
  FormReader reader_;
  bool condition_false_;
  // The form entries of the shown cells, in collect mode.
  CJuxValueArray collected_;
  // The entries that name views, in collect mode: the record keeps them for
  // those who look for the page's views (drop targets); no item shows them.
  CJuxValueArray views_;
};

HRESULT PageWalk::BuildFromLayout(const CXmlNode& root) {
  // Several page elements are read into the same page_: their items add up, while the floating
  // state and the column count are those of the last element with a layout.
  for (CXmlNode element = FirstElement(root, "page"); !element.IsNull();
       element = NextElement(element, "page")) {
    if (const HRESULT hr = BuildLayoutPage(element); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The last text child of the label wins: an object's names in the user's
// language, else its own text. A child that is no element ends the page.
HRESULT PageWalk::ReadTitle(const CXmlNode& label, AnsiStr& title) {
  // With a first text that names an object and a second that reads "Notes", the title is "Notes",
  // since later children overwrite earlier ones.
  for (CXmlNode child = label.GetFirstChild(); !child.IsNull(); child = child.GetNextSibling()) {
    if (child.GetNodeType() != WytOssXml::kXmlElementNode) {
      return ReportEngineError(
          AnsiStr(fmt::format("Invalid node: type Element expected ({})", child.GetNodeName())));
    }
    if (!IsElementNamed(child, "text")) continue;
    const std::string object_text = GetXmlAttribute(child, "obj");
    const CJuxObject named = object_text.empty()
                                 ? CJuxObject()
                                 : ResolveComponentReference(setup_.transaction, object_text);
    // A missing reference and one that does not resolve end up alike: the text inside the element
    // is used.
    if (!JuxLib::HasValue(named)) {
      title = AnsiStr(child.GetText());
      continue;
    }
    title = JuxLib::CJuxString::ToAnsiStr(JuxTools::GetLanguageValue(
        setup_.transaction, named.GetAttribute(setup_.transaction, *JuxRef_objnames()),
        JuxLib::CJuxRuntime::GetCurrentUserLanguage(), *JuxRef_langstring()));
  }
  return S_OK;
}

HRESULT PageWalk::BuildLayoutPage(const CXmlNode& element) {
  CXmlNode label;
  CXmlNode layout;
  // The loop runs to the end on purpose of its result: with several labels the last one counts,
  // and the same holds for layouts below.
  for (CXmlNode child = FirstElement(element, "label"); !child.IsNull();
       child = NextElement(child, "label")) {
    label = child;
  }
  for (CXmlNode child = FirstElement(element, "layout"); !child.IsNull();
       child = NextElement(child, "layout")) {
    layout = child;
  }
  AnsiStr title;
  // The failure is held back until the caption has been set, so that the page has a title even
  // when its label could not be read to the end.
  const HRESULT read = label.IsNull() ? S_OK : ReadTitle(label, title);
  HRESULT titled = S_OK;
  // An absent label, an empty text and an object without a name in the user's language lead here
  // alike.
  if (title.IsEmpty()) {
    titled = GetFormPageTitle(setup_, build_.form, build_.object, page_.caption,
                              page_.title_from_object);
  } else {
    titled = page_.caption.Parse(title);
  }
  if (FAILED(read)) return read;
  if (FAILED(titled)) return titled;
  // A page element without a layout gives a title and no items, and has_layout stays untouched.
  if (layout.IsNull()) return S_OK;
  page_.has_layout = true;
  LayoutPlacement placement;
  const HRESULT hr = PlaceLayoutCells(
      setup_, layout, {.floating_page = page_.kind4},
      [&](PlacedCell& placed) { return PlaceLayoutCell(placed, placement.floating); }, placement);
  // Copied before the result is returned, so the page also carries these values after a failed
  // placement.
  page_.floating = placement.floating;
  page_.column_count = placement.column_count;
  return hr;
}

// A hidden cell answers S_OK, since a failure would end the placement of the cells after it. In
// collect mode the entry is recorded before the item is placed, which lets Collect match the two
// later.
HRESULT PageWalk::PlaceLayoutCell(PlacedCell& placed, bool floating) {
  FormCell& cell = placed.cell;
  if (!cell.IsShown(setup_, Cells(floating))) return S_OK;
  if (setup_.pages != nullptr) {
    if (const HRESULT hr = CollectLayoutEntry(cell); FAILED(hr)) return hr;
  }
  return Place(cell, CJuxValueArray(), floating);
}

// A form entry for a shown layout cell: its attribute, and its label text
// as the caption entries.
HRESULT PageWalk::CollectLayoutEntry(const FormCell& cell) {
  // A layout cell brings no entry of its own to collect, unlike the cells of PlaceEntry, so one is
  // made from its attribute.
  return AppendFormEntry(collected_, cell.attribute, cell.setup.label_text);
}

// In display mode one an editable view gives 5 and a read-only one 6; otherwise the two give 1 and
// 2. GetFormEntries hands the number to the form's item filter.
std::int64_t EntryMode(const ViewSetup& setup) {
  if ((setup.flags & kDisplayModeOne) != 0) {
    return setup.editable_items ? kEditableDisplayMode : kDisplayMode;
  }
  return setup.editable_items ? kEditableMode : kReadMode;
}

// The order of the tests matters. Entries that name views leave first in collect mode and do not
// touch the line start; then hidden entries pass it on; then a shown entry takes it up before
// being placed.
HRESULT PageWalk::PlaceEntry(FormCell& cell, bool& carry_over) {
  if (setup_.pages != nullptr &&
      JuxLib::HasValue(EntryView(setup_.transaction, CJuxAggregate::FromValue(cell.entry)))) {
    return cell.IsEntryDisplayed(setup_.transaction) ? views_.Append(cell.entry) : S_OK;
  }
  const CJuxAggregate settings = CJuxAggregate::FromValue(cell.entry_settings);
  if (!cell.IsShown(setup_, Cells(false))) {
    // A hidden entry hands its line start to the next shown one, unless it
    // says not to.
    const CJuxValue start = JuxLib::HasValue(settings)
                                ? settings.GetAttributeValue(*JuxRef_entryselected(), 0)
                                : CJuxValue();
    // Unset counts as yes. If A is hidden and says nothing, the next shown entry B starts the
    // line; if A says false, B keeps its own setting.
    if (!JuxLib::HasValue(start) || start.ToBoolean()) carry_over = true;
    return S_OK;
  }
  // The exchange clears the flag whether or not this entry has settings, so a line start goes to
  // the next shown entry or to none.
  if (std::exchange(carry_over, false) && JuxLib::HasValue(settings)) {
    // The mark goes onto a copy, which leaves the settings read from the form's entry unchanged
    // for other readers.
    CJuxAggregate marked = settings.Copy();
    if (const HRESULT hr = marked.SetAttributeValue(*JuxRef_entryselected(),
                                                    JuxLib::CJuxBoolean::FromBool(true), 0);
        FAILED(hr)) {
      return hr;
    }
    cell.entry_settings = marked;
  }
  if (!cell.IsEntryDisplayed(setup_.transaction)) return S_OK;
  if (setup_.pages != nullptr) {
    // Collecting is about attributes, so other kinds of cells get neither an entry nor an item
    // here, while a normal build places them.
    if (cell.kind != FormCell::kAttributeCell) return S_OK;
    if (const HRESULT hr = collected_.Append(cell.entry); FAILED(hr)) return hr;
  }
  return Place(cell, cell.EntryOptions(setup_.transaction, build_.default_options), false);
}

HRESULT PageWalk::BuildFromEntries() {
  HtmlTemplate& title_template = page_.caption;
  // The title has to exist before the entries are fetched, because the item filter receives it and
  // may replace it.
  HRESULT hr =
      GetFormPageTitle(setup_, build_.form, build_.object, title_template, page_.title_from_object);
  if (FAILED(hr)) return hr;
  AnsiStr title = title_template.GetText();
  CJuxValue icon = page_.icon;
  CJuxValueArray entries;
  hr = GetFormEntries(setup_, build_, entries, title, icon);
  // Parsed again just when the text differs. An unchanged title keeps the template and the
  // title_from_object that GetFormPageTitle gave.
  if (title.View() != title_template.GetText().View()) {
    // A filter's title is the model's text: a template.
    page_.title_from_object = false;
    // A failure of GetFormEntries takes precedence over one of parsing.
    if (const HRESULT parsed = title_template.Parse(title); SUCCEEDED(hr)) hr = parsed;
  }
  page_.icon = icon;
  if (FAILED(hr)) return hr;
  // The kernel's display order, and each entry's place in the list.
  CJuxValue sorted = entries;
  CJuxValueArray positions;
  // An empty list is not sorted; `positions` then stays empty too, and the loop below does not
  // read it.
  if (entries.GetCount() != 0) {
    hr = JuxTools::SortDisplayItemList(setup_.transaction, sorted, positions);
    if (FAILED(hr)) return hr;
  }
  const CJuxValueArray ordered = CJuxValueArray::FromValue(sorted);
  // A special form page in display mode one is built from a template instead. It leaves before the
  // loop, so collected_ and views_ stay empty for it.
  if (build_.form.HasClass(*JuxRef_SpecialFormPage()).ToBoolean() &&
      (setup_.flags & kDisplayModeOne) != 0) {
    return BuildTemplateFormPage(setup_, page_, ordered, build_.form, build_.object);
  }
  // Lives outside the loop because a hidden entry passes its line start across iterations.
  bool carry_over = false;
  for (std::uint32_t i = 0; i < ordered.GetCount() && SUCCEEDED(hr); ++i) {
    FormCell cell;
    // The reference uses the entry's place before sorting, so it still points at the right element
    // of the list when the display order differs.
    FormCell::FromEntry(
        cell, setup_.transaction, CJuxAggregate::FromValue(ordered[i]), build_.form,
        AnsiStr(fmt::format("JUXATTREDIT@1.1:formpageitems({})", positions[i].ToInteger())));
    hr = PlaceEntry(cell, carry_over);
  }
  return hr;
}

// A one-element list of the state, when the states hold it.
HRESULT SetState(CJuxAggregate& entry, JuxLib::CJuxObjectCache* attribute, const CJuxValue& state) {
  // A state that was not computed leaves the entry's own attribute as it is instead of blanking
  // it.
  if (!JuxLib::HasValue(state)) return S_OK;
  return entry.SetAttribute(*attribute, CJuxValueArray::FromValue(state));
}

// An item set up for an attribute alone has it as its definition.
const CJuxObject& ShownAttribute(const Item& item) {
  return JuxLib::HasValue(item.attribute) ? item.attribute : item.definition;
}

// The page's title as the view renders it.
HRESULT RenderTitle(ViewSetup& setup, Page& page, AnsiStr& title) {
  if (setup.context == nullptr) {
    // Without a context nothing can be filled in, so the template's text is used as written.
    title = page.caption.GetText();
    return S_OK;
  }
  return page.caption.RenderEntriesToText(ViewTemplateContext(*setup.context), title);
}

// The collected entry of the item's attribute, with the item's changeable
// and must states, joins `entries` when the item is visible (or hidden
// items are asked for); either way it leaves `collected`.
HRESULT CollectItemEntry(ViewSetup& setup, const FormPageBuild& build, Item& item,
                         CJuxValueArray& collected, CJuxValueArray& entries) {
  // Returns before the search, so a label half takes no entry out of `collected`.
  if (IsLabelHalf(item)) return S_OK;
  JuxLib::CJuxDictionary states = JuxLib::CJuxRuntime::CreateDictionary();
  // Dereferences the context, which the loop in CollectPageAttributes has checked.
  const HRESULT hr =
      item.PrepareItemExprOnly(*setup.context, states, build.evaluate_state, build.state_scope);
  if (FAILED(hr)) return hr;
  std::uint32_t found = JuxLib::kNotFound;
  const CJuxObject& attribute = ShownAttribute(item);
  // The first match is taken and later deleted. With an attribute collected twice, the first item
  // takes the first entry and the second item the one after it.
  for (std::uint32_t i = 0; i < collected.GetCount() && found == JuxLib::kNotFound; ++i) {
    if (AggregateGetObject_entryobject(CJuxAggregate::FromValue(collected[i])) == attribute) {
      found = i;
    }
  }
  if (found == JuxLib::kNotFound) return hr;
  CJuxAggregate entry = CJuxAggregate::FromValue(collected[found]);
  const bool visible = JuxTools::IsVisibleAttribute(setup.transaction, attribute) &&
                       states.GetEntryValue("isvisible").ToBoolean();
  HRESULT kept = S_OK;
  // A hidden item's entry is dropped from the result but still removed below; left in place, it
  // could be given to a later item of the same attribute.
  if (visible || build.include_hidden) {
    kept = SetState(entry, JuxRef_fieldchangeable(), states.GetEntry("ischangeable"));
    if (SUCCEEDED(kept)) kept = SetState(entry, JuxRef_fieldmandatory(), states.GetEntry("ismust"));
    if (SUCCEEDED(kept)) kept = entries.Append(entry);
  }
  if (SUCCEEDED(kept)) kept = collected.Delete(found);
  return FAILED(kept) ? kept : hr;
}

HRESULT PageWalk::Collect() {
  return CollectPageAttributes(setup_, page_, build_.form, build_, collected_, views_);
}

}  // namespace

HRESULT AppendFormEntry(CJuxValueArray& entries, const CJuxObject& attribute,
                        const CJuxValueArray& caption) {
  // The entry is appended last, so a failure on the way leaves `entries` as it was. Without a
  // caption no settings aggregate is made.
  CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
  HRESULT hr = entry.SetAttributeValue(*JuxRef_entryobject(), attribute, 0);
  if (SUCCEEDED(hr) && caption.GetCount() != 0) {
    CJuxAggregate settings = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_EntrySettings());
    hr = settings.SetAttribute(*JuxRef_entrycaption(), caption);
    if (SUCCEEDED(hr)) hr = entry.SetAttributeValue(*JuxRef_entrysettings(), settings, 0);
  }
  if (SUCCEEDED(hr)) hr = entries.Append(entry);
  return hr;
}

// Needs setup.pages, which is dereferenced at the end. The attributes come out in the order of the
// page's items, followed by the views.
HRESULT CollectPageAttributes(ViewSetup& setup, Page& page, const CJuxObject& form,
                              const FormPageBuild& build, CJuxValueArray& collected,
                              const CJuxValueArray& views) {
  CJuxValueArray entries;
  HRESULT hr = S_OK;
  // Without items there are no states to compute, so the collected entries go into the record
  // unchanged.
  if (collected.GetCount() != 0 && page.items.GetCount() == 0) entries = collected;
  for (auto* node = page.items.GetHead();
       node != nullptr && collected.GetCount() != 0 && SUCCEEDED(hr) && setup.context != nullptr;
       node = node->next) {
    hr = CollectItemEntry(setup, build, *node->element, collected, entries);
  }
  for (std::uint32_t i = 0; i < views.GetCount() && SUCCEEDED(hr); ++i) {
    hr = entries.Append(views[i]);
  }
  // The record is made even when an item failed above: it then holds the entries gathered so far,
  // and that first failure is what the caller gets.
  CJuxAggregate record = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FormPageLine());
  HRESULT built = S_OK;
  // A form of another class is left out of the record, while its title, icon and entries still go
  // in.
  if (form.HasClass(*JuxRef_FormPage()).ToBoolean()) {
    built = record.SetAttributeValue(*JuxRef_pageform(), form, 0);
  }
  AnsiStr title;
  if (SUCCEEDED(built)) built = RenderTitle(setup, page, title);
  if (SUCCEEDED(built) && !title.IsEmpty()) {
    built = record.SetAttributeValue(*JuxRef_objlabel(),
                                     JuxLib::CJuxString::FromCStr(title.GetChars()), 0);
  }
  if (SUCCEEDED(built) && JuxLib::HasValue(page.icon)) {
    built = record.SetAttributeValue(*JuxRef_objicon(), page.icon, 0);
  }
  if (SUCCEEDED(built)) built = record.SetAttribute(*JuxRef_formentries(), entries);
  if (SUCCEEDED(built)) built = setup.pages->Append(record);
  return FAILED(hr) ? hr : built;
}

// The entries of `form`, through its item filter when it has one: the
// filter may also give the title and icon.
HRESULT GetFormEntries(ViewSetup& setup, const FormPageBuild& build, CJuxValueArray& entries,
                       AnsiStr& title, CJuxValue& icon) {
  entries =
      CJuxValueArray::FromValue(build.form.GetAttribute(setup.transaction, *JuxRef_formentries()));
  const CJuxObject filter = CJuxObject::FromValue(
      build.form.GetAttributeValue(setup.transaction, *JuxRef_formitemfilter(), 0));
  // Without a filter, or where none may run, the form's entries stand as read, and the title and
  // icon keep what the caller passed in.
  if (setup.request_flag || !JuxLib::HasValue(filter) || setup.context == nullptr ||
      setup.passed == nullptr) {
    return S_OK;
  }
  CheckItemFilterGuard guard;
  guard.method_definition = filter;
  // Positional, so the order must stay. Title and icon are the page's current ones, which the
  // filter can answer with or replace.
  guard.inputs = {build.ref_value,
                  build.form,
                  JuxLib::CJuxEnum::FromInt64(EntryMode(setup)),
                  build.kind_value,
                  entries,
                  build.object,
                  JuxLib::CJuxString::FromCStr(title.GetChars()),
                  icon};
  CJuxValue filtered;
  CJuxValue filtered_title;
  CJuxValue filtered_icon;
  if (const HRESULT hr = guard.Evaluate(*setup.context, &filtered, &filtered_title, &filtered_icon);
      FAILED(hr)) {
    return hr;
  }
  // Reached just after a successful evaluation; a failing filter leaves the form's own list, title
  // and icon in place.
  entries = CJuxValueArray::FromValue(filtered);
  title = JuxLib::CJuxString::ToAnsiStr(filtered_title);
  icon = filtered_icon;
  // The results are put on the guard before it is added, so that what is recorded holds the inputs
  // together with their outcome.
  guard.result_list = filtered;
  guard.result_text = filtered_title;
  guard.result_object = filtered_icon;
  return AddViewGuard(setup, guard);
}

Item* AppendPageItem(Page& page) { return AppendNewItem<Item>(page.items, 2, 0); }

// Texts come first because the cells need the condition's outcome, then the walk, then the main
// page's icon, and the record last.
HRESULT BuildFormPage(ViewSetup& setup, Page& page, FormPageBuild& build) {
  const bool condition_false = SetupPageTexts(setup, page, build);
  // A page whose condition is false leaves no record when collecting. In a normal build the walk
  // still runs, and the outcome is passed on to the cells.
  if (setup.pages != nullptr && condition_false) return S_OK;
  PageWalk walk(setup, page, build, condition_false);
  CXmlNode root;
  // A layout that cannot be loaded is no failure of the page: the form's entries are used in its
  // place.
  HRESULT hr = SUCCEEDED(LoadFormLayout(setup, build.form, root)) ? walk.BuildFromLayout(root)
                                                                  : walk.BuildFromEntries();
  // Placed after the walk because BuildFromEntries assigns the page's icon; set earlier, the view
  // object's icon would be overwritten.
  if (build.main_page) {
    const CJuxValue icon = ObjectIcon(setup, setup.owner);
    if (!KeepsItsIcon(build.kind_value) && HasDispatcherOption(setup, kPageIconsOption) &&
        JuxLib::HasValue(icon)) {
      page.icon = icon;
    }
    // Hands what this main page has shown on to the caller's list, also when the walk failed.
    for (std::uint32_t i = 0; i < build.shown.GetCount(); ++i) {
      if (FAILED(build.accumulate.Append(build.shown[i]))) return E_OUTOFMEMORY;
    }
  }
  // Comes last since the record copies the title and the icon, which the steps above may still
  // change.
  if (setup.pages != nullptr && SUCCEEDED(hr)) hr = walk.Collect();
  return hr;
}
