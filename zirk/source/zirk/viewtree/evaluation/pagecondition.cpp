/*
 * Decides whether pages are shown, and fills their texts and an item's row settings. The work is
 * split by whether a condition needs a list row: EvaluateConditionAndTexts answers false for one
 * that does, and EvaluateRowCondition answers false for one that does not. Both store the answer
 * in `result` and end in SetVisibility, which also asks for content. EvaluateListRowCondition runs
 * the row conditions of an item's pages and then computes the item's list and value for that row.
 * The row value is lent to the parser or the fallback dictionary for one evaluation and then taken
 * back.
 */
#include "viewtree/evaluation/pagecondition.h"

#include "h/juxvaluearray.h"
#include "language/expressions/condition.h"
#include "language/expressions/parsedexpression.h"
#include "language/jse/jseparser.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemstate.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// Row conditions spell this name in their own text, so it cannot be changed here alone.
constexpr char kRowValueEntry[] = "juxrowvalue";

// The condition text in the step language or as a kernel text, through the
// context's parser; a context without one decides nothing.
HRESULT EvaluateText(ViewProcessContext& context, const CJuxValue& object, const AnsiStr& text,
                     bool& out) {
  // Cleared before the parser check, so that a caller who stores the answer despite E_POINTER
  // stores false.
  out = false;
  if (context.parser == nullptr) return E_POINTER;
  return EvaluateConditionText(*context.parser, object, text.GetChars(), CJuxValue(), out);
}

// The fallback dictionary passed here is the one into which EvaluateRowCondition puts the row
// value; that is how a parsed condition comes to read it.
HRESULT EvaluateExpression(ViewProcessContext& context, const CJuxValue& object, const Page& page,
                           bool& out) {
  return EvaluateConditionWithScope(context.transaction, context.current_dictionary,
                                    context.fallback_dictionary, object, page.condition, out);
}

// A visible page with nothing to show is hidden.
bool HasSomethingToShow(const Page& page) {
  // The second and third texts do not count: a page of kind 0 with only a help text stays hidden
  // unless its flag or a branch entry speaks for it.
  if (page.kind != 0 || !page.first_text.IsEmpty() || !page.further_text.IsEmpty() || page.flag) {
    return true;
  }
  for (auto* node = page.branch_entries.GetHead(); node != nullptr; node = node->next) {
    if (node->element->has_target_text) return true;
  }
  return false;
}

// Has to run after the texts are rendered, since `first_text` is part of the test. `result` is
// left alone, so a page hidden for lack of content appears once it has some.
void SetVisibility(Page& page) { page.visible = page.result && HasSomethingToShow(page); }

// Renders one of the first two templates into `text`; an unrendered one
// counts as the empty text. Whether the text changed.
bool RenderText(HtmlTemplate& text_template, const TemplateContext& template_context, HRESULT& hr,
                AnsiStr& text) {
  AnsiStr rendered;
  // After an earlier failure nothing is rendered, so a text "Dear Anna" becomes empty and counts
  // as changed.
  if (SUCCEEDED(hr)) hr = text_template.RenderEntriesToText(template_context, rendered);
  if (rendered.View() == text.View()) return false;
  text = rendered;
  return true;
}

}  // namespace

HRESULT Page::EvaluateConditionAndTexts(ViewProcessContext& context, const CJuxValue& object,
                                        std::uint8_t* changed) {
  const bool was_visible = visible;
  HRESULT hr = S_OK;
  if (conditional) {
    bool decided = false;
    // The order decides when several kinds of condition are set: the condition object comes first,
    // then the row flag, then the parsed expression, and the plain text last.
    if (JuxLib::HasValue(condition_object)) {
      hr = context.EvaluateConditionObject(
          &decided, JuxLib::CJuxObject::FromValue(condition_object), default_state);
    } else if (uses_row_value) {
      // No row is at hand here, so the page stays hidden until EvaluateRowCondition decides it.
      decided = false;
    } else if (IsParsed(condition)) {
      hr = EvaluateExpression(context, object, *this, decided);
    } else {
      hr = EvaluateText(context, object, condition_text, decided);
    }
    result = decided;
  }
  const ViewTemplateContext template_context(context);
  bool texts_changed = false;
  if (caption.HasParts()) texts_changed |= RenderText(caption, template_context, hr, first_text);
  // `|=` does not short-circuit, so the second text is rendered even when the first one has
  // already changed.
  if (help.HasParts()) texts_changed |= RenderText(help, template_context, hr, second_text);
  if (third_template.HasParts() && SUCCEEDED(hr)) {
    hr = third_template.RenderEntriesToText(template_context, third_rendered);
  }
  // After an earlier failure this is the last rendering, not an empty text as for the other two. A
  // change of the third text is not told through `changed`.
  if (third_template.HasParts()) third_text = third_rendered;
  SetVisibility(*this);
  // The byte is only ever set, never cleared, so the caller must zero it first and can collect the
  // changes of several pages in it.
  if (changed != nullptr && (texts_changed || visible != was_visible)) *changed = 1;
  return hr;
}

HRESULT Page::EvaluateRowCondition(ViewProcessContext& context, const CJuxValue& row_value,
                                   const CJuxValue& object) {
  HRESULT hr = S_OK;
  if (conditional) {
    bool decided = false;
    if (!uses_row_value) {
      decided = false;
    } else if (!IsParsed(condition)) {
      if (context.parser != nullptr) context.parser->SetRowValue(&row_value);
      hr = EvaluateText(context, object, condition_text, decided);
      // The parser was given the address of the caller's row value, so it is taken back before the
      // method returns, also when the evaluation failed.
      if (context.parser != nullptr) context.parser->SetRowValue(nullptr);
    } else {
      JuxLib::CJuxDictionary fallback =
          JuxLib::CJuxDictionary::FromValue(context.fallback_dictionary);
      // The value goes in as an array of one. If the entry cannot be set, the condition is not
      // evaluated and `decided` stays false.
      hr = fallback.SetEntry(kRowValueEntry, CJuxValueArray::FromValues(&row_value, 1));
      if (SUCCEEDED(hr)) hr = EvaluateExpression(context, object, *this, decided);
      // Always: a failed row must not leave its value to the next condition.
      const HRESULT cleared = fallback.SetEntry(kRowValueEntry, CJuxValueArray());
      // A failed clearing is told only when nothing failed before it; the first error is the one
      // returned.
      if (SUCCEEDED(hr) && FAILED(cleared)) hr = cleared;
    }
    result = decided;
  }
  SetVisibility(*this);
  return hr;
}

HRESULT EvaluateListRowCondition(Item& item, ViewProcessContext& context,
                                 const CJuxValue& row_value) {
  HRESULT hr = S_OK;
  // A failing page ends the loop, and the pages after it keep the visibility they had. The row
  // settings below are still computed.
  for (auto* node = item.pages.GetHead(); node != nullptr && SUCCEEDED(hr); node = node->next) {
    hr = node->element->EvaluateRowCondition(context, row_value, item.object);
  }
  if (IsParsed(item.expressions[Item::kListSettingForRow])) {
    ListItemState list;
    const HRESULT listed = EvaluateItemListSetting(list, context, item, row_value, false);
    if (SUCCEEDED(hr) && FAILED(listed)) hr = listed;
    // Each outcome overwrites the setting, so nothing of the row before remains. Customised values
    // win over those of the expression.
    if (!list.found) {
      item.row_list_setting = CJuxValueArray();
    } else if (list.customised_values.GetCount() > 0) {
      item.row_list_setting = list.customised_values;
    } else {
      item.row_list_setting = list.values;
    }
    // Withdraws the path published for the list setting before the value setting is evaluated with
    // a guard of its own.
    ClearAttributePathVariables(list.guard);
  }
  if (IsParsed(item.expressions[Item::kValueSettingForRow])) {
    ValueItemState setting;
    const HRESULT valued = EvaluateItemValueSetting(setting, context, item, row_value, false);
    if (SUCCEEDED(hr) && FAILED(valued)) hr = valued;
    if (!setting.found) {
      item.row_value_setting = CJuxValue();
    } else if (JuxLib::HasValue(setting.customised_value)) {
      item.row_value_setting = setting.customised_value;
    } else {
      item.row_value_setting = setting.value;
    }
    ClearAttributePathVariables(setting.guard);
  }
  for (CJuxValue* setting : {&item.row_list_setting, &item.row_value_setting}) {
    // A setting whose result is not S_OK is replaced by an S_OK status value, so the stored
    // setting carries no error; a failed call is told through `hr` alone.
    if (setting->GetResult() != S_OK) JuxLib::SetStatusValue(*setting, S_OK);
  }
  return hr;
}
