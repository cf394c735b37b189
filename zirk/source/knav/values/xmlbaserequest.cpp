// The client requests addressed to a generic field.
#include "framework/controlparameters.h"
#include "h/inplacedata.h"
#include "values/objectvaluecontext.h"
#include "values/queryrelation.h"
#include "values/xmlbase.h"

#include <string_view>

using JuxLib::CJuxValue;

namespace {

// A null label marks a kind without operators, for which HandleRequest writes no menu.
struct OperatorRow {
  const char* type_label;
  OperatorSwitches switches;
};

// The operators of each kind; the kind is the index.
const OperatorRow kOperatorRows[] = {
    {nullptr, {}},
    {"String", {.not_equal = true, .text_operators = true}},
    {"Number", {.not_equal = true, .range = true}},
    {"Number", {.not_equal = true, .range = true}},
    {"Boolean", {}},
    {"String", {.full_text_only = true}},
    {"Number", {.not_equal = true}},
    {"Object", {.not_equal = true}},
};

constexpr std::string_view kInplacePrefix = "INPLACEDATA";

// Whether an in-place verb ("INPLACEDATA|<mandatory>|...") asks for a
// mandatory choice; blank for another verb.
CJuxValue InplaceMandatory(std::string_view verb) {
  // Blank and false differ for the receiver: blank means the request said nothing about a
  // mandatory choice, false that it declined one.
  if (!verb.starts_with(kInplacePrefix)) return CJuxValue();
  bool mandatory = false;
  bool second_flag = false;
  ParseInplaceData(verb, mandatory, second_flag);
  return JuxLib::CJuxBoolean::FromBool(mandatory);
}

}  // namespace

// Operator requests are answered first, for every kind that has a row in the table. Other verbs
// reach only enumeration fields, which write their option list, and object fields, which run their
// quick search; the remaining kinds succeed without output.
HRESULT CXMLBase::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue* branch,
                                std::uint8_t*) {
  DropResult("starting the request", ResetState(1, 0, nullptr, false, true));
  // A missing request is read as an empty one, so the verb is still parsed by the same path.
  const JuxLib::CJuxDictionary asked = request != nullptr ? *request : JuxLib::CJuxDictionary();
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (const HRESULT hr = ReadBranchExpression(asked, verb, argument); FAILED(hr)) return hr;
  if (verb.View() == "IV_SHOWQR" || verb.View() == "CHANGEQR") {
    // A new kind needs its row at the matching position in the table, as the index is not checked
    // here.
    const OperatorRow& row = kOperatorRows[value_kind];
    if (row.type_label == nullptr) return S_OK;
    // The callback lets the relation code have this field write its empty input where the answer
    // needs one.
    return HandleQueryRelationRequest({*this, *this, row.type_label, false, row.switches}, asked,
                                      [this] { return WriteBlankInput(); });
  }
  const CJuxValue value = branch != nullptr ? *branch : CJuxValue();
  const CJuxValue mandatory = InplaceMandatory(verb.View());
  if (value_kind == kEnumeration) {
    const CJuxValue number =
        JuxLib::HasValue(value) ? JuxLib::CJuxEnum::FromInt64(value.ToInteger()) : CJuxValue();
    // The second argument is true when no value is selected, so a blank branch value shows up as a
    // blank choice rather than as number 0.
    return EnumerationValues(enum_sort_order.ToInteger())
        .WriteOptionList(number, !JuxLib::HasValue(number), mandatory);
  }
  if (value_kind == kObject) {
    return ObjectValues().HandleQuickSearchRequest(asked, verb.GetChars(), argument.GetChars(),
                                                   JuxLib::CJuxObject::FromValue(value.Scalar()),
                                                   mandatory);
  }
  return S_OK;
}
