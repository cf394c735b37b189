/*
 * Routes a search field's branch request by its verb: one verb writes the operator menu, the other
 * a query term with the inputs for a mode. Both write to the output of the field's context, and
 * the inputs themselves come from the caller's callback, run once per bound.
 */
#include "values/queryrelation.h"

#include "framework/controlparameters.h"
#include "wytgui/numbers.h"

#include <cstring>

using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

constexpr char kShowOperators[] = "IV_SHOWQR";
constexpr char kChangeOperator[] = "CHANGEQR";

// One bound's input inside its element, under the control name `name`.
HRESULT WriteBound(const QueryField& field, std::uint8_t element, const char* name,
                   const BlankInputWriter& blank_input) {
  // The name must be set before blank_input runs, since the callback takes no arguments and can
  // learn the bound's name only from the context.
  field.context.SetControlName(name);
  if (const HRESULT hr = field.writer.WriteElement(element, nullptr, {}); FAILED(hr)) return hr;
  if (const HRESULT hr = blank_input(); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(field.writer);
}

HRESULT WriteFieldMenu(const QueryField& field) {
  CMenuCtx writer(field.context, false);
  OperatorMenu menu{field.context, writer, field.type_label};
  // With date_menu set, the field's switches are ignored.
  return field.date_menu ? WriteDateOperatorMenu(menu) : WriteOperatorMenu(menu, field.switches);
}

}  // namespace

HRESULT WriteQueryInputs(const QueryField& field, const char* argument,
                         const BlankInputWriter& blank_input) {
  std::int32_t mode = 0;
  std::size_t stop = 0;
  const std::string_view text(argument != nullptr ? argument : "");
  // The whole argument must be a number: "3" gives mode 3, but "3x" stops after one character of
  // two and falls back to 0. Mode 0, like any number outside 1 to 3, still writes the QueryTerm,
  // just without inputs.
  if (WytGuiBase::Str2Long(text, mode, &stop) != 0 || stop != text.size()) mode = 0;
  if (const HRESULT hr = field.writer.WriteElement(Element::kQueryTerm, nullptr, {}); FAILED(hr)) {
    return hr;
  }
  if (mode == 1 || mode == 3) {
    if (const HRESULT hr = WriteBound(field, Element::kQueryValue, "2", blank_input); FAILED(hr)) {
      return hr;
    }
  }
  if (mode == 2 || mode == 3) {
    if (const HRESULT hr = WriteBound(field, Element::kQueryValueMax, "3", blank_input);
        FAILED(hr)) {
      return hr;
    }
  }
  return CmGen::CloseSchemaElement(field.writer);
}

HRESULT HandleQueryRelationRequest(const QueryField& field, const JuxLib::CJuxDictionary& request,
                                   const BlankInputWriter& blank_input) {
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (const HRESULT hr = ReadBranchExpression(request, verb, argument); FAILED(hr)) return hr;
  // Verbs are compared whole and case-sensitively.
  if (verb.View() == kShowOperators) return WriteFieldMenu(field);
  if (verb.View() == kChangeOperator) {
    return WriteQueryInputs(field, argument.GetChars(), blank_input);
  }
  return S_OK;
}
