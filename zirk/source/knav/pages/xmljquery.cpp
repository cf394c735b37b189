#include "pages/xmljquery.h"

#include "framework/applicationcall.h"
#include "h/droppedresult.h"
#include "h/flagsrecord.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/objectbooleanmethods.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/result.h"
#include "pages/scriptliterals.h"

#include <cstdint>
#include <string>
#include <string_view>

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxExpression;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

using JQuerySchema = CmGen::OVTZIRK_1_1001_jQuery;

constexpr std::uint32_t kSuppressEmptyValueVariable = 14;
constexpr DWORD kEvaluationFailedEvent = 101;
constexpr std::string_view kEventSource = "Quorvane Vexil OVTZIRK@1.1001";
constexpr std::string_view kEventComponent = "OVTKNAV";
constexpr DWORD kEventType = 0;
constexpr DWORD kEventCategory = 5;
constexpr std::uint32_t kParseMode = 2;

constexpr const char* kSizeNames[] = {"width", "height"};

bool Bit(std::uint64_t flags, int bit) { return (flags >> bit) & 1u; }

CJuxValueArray ListOfOne(const CJuxValue& value) { return CJuxValueArray::FromValues(&value, 1); }

// A parameter entry: a list as its elements, anything else as one.
void SetParameter(CJuxDictionary& parameters, const char* key, const CJuxValue& value) {
  DropResult("setting an entry of parameters",
             parameters.SetEntry(key, value.IsArray() ? value : CJuxValue(ListOfOne(value))));
}

void SetFlagParameter(CJuxDictionary& parameters, const char* key, bool on) {
  SetParameter(parameters, key, CJuxBoolean::FromBool(on));
}

CJuxObject ExpressionAttribute(int which) {
  JuxLib::CJuxObjectCache* (*const attributes[])() = {
      JuxRef_widgetinitexpression, JuxRef_widgetvalueexpression, JuxRef_widgetvaluesetexpression};
  return *attributes[which]();
}

constexpr const char* kFailureMessages[] = {
    "Error evaluating jQuery init expression",
    "Error evaluating jQuery value expression",
    "Error evaluating jQuery valueset expression",
};

// The status of an expression's result: an error value's own, OLE_E_BLANK
// for nothing, S_OK otherwise.
HRESULT ResultStatus(const CJuxValue& result) {
  if (!result.IsArray()) {
    const HRESULT code = result.GetResult();
    if (FAILED(code)) return code;
  }
  return JuxLib::IsEmptyValue(result) ? OLE_E_BLANK : S_OK;
}

}  // namespace

HRESULT CXMLjQuery::ViewValue(const CJuxValue* value) {
  ResetState(0, 0, nullptr, true, true);
  return WriteWidget(value != nullptr ? *value : CJuxValue());
}

HRESULT CXMLjQuery::EditValue(const CJuxValue* value, const char* field_name) {
  ResetState(1, 0, field_name, true, true);
  return WriteWidget(value != nullptr ? *value : CJuxValue());
}

HRESULT CXMLjQuery::ReadValue(const char* posted, CJuxValue* value, CJuxValue* result,
                              const char* field_name) {
  ResetState(1, 0, field_name, true, false);
  CJuxValue* target = result != nullptr ? result : value;
  if (target == nullptr) return E_POINTER;
  const CJuxValue current = value != nullptr ? *value : CJuxValue();
  return EvaluateValueSet(posted, current, target);
}

HRESULT CXMLjQuery::DoDefault(const CJuxDictionary* request, CJuxValue* command,
                              CJuxValue* object) {
  ResetState(1, 0, nullptr, false, true);
  if (request == nullptr || command == nullptr) return E_POINTER;
  CJuxValueArray call;
  const HRESULT taken = command->IsArray() ? call.Assign(*command) : call.Append(*command);
  if (FAILED(taken)) return taken;
  CJuxDictionary arguments = *request;
  return SetApplicationCallArguments(GetContextNumber(), call, object, arguments);
}

HRESULT CXMLjQuery::WriteWidget(const CJuxValue& value) {
  const std::string prepared = PrepareOptions(control_name.GetChars());
  if (FAILED(WriteElement(JQuerySchema::Element::kJQuery, nullptr, {}))) return S_OK;
  IElementStackService* stack = JQuerySchema::GetElementStack();
  const auto set = [stack](std::uint8_t index, const ElementValue& written) {
    if (written.kind != ElementValue::kAbsent) {
      DropResult("jQuery widget: an attribute", stack->SetAttribute(index, written));
    }
  };
  const CJuxString name =
      CJuxObject::FromValue(definition_object.Scalar()).GetSimpleReference(false);
  set(JQuerySchema::Attribute::kCtrlname, ElementValue::FromString(name));
  std::string sizes[2];
  const std::string init = EvaluateInit(value, sizes[0], sizes[1]);
  set(JQuerySchema::Attribute::kInit, ElementValue::FromText(init));
  const std::string options = FinalizeJSONOptions(prepared, 2, kSizeNames, sizes, true);
  set(JQuerySchema::Attribute::kOptions, ElementValue::FromText(options));
  set(JQuerySchema::Attribute::kWidth, ElementValue::FromText(sizes[0]));
  set(JQuerySchema::Attribute::kHeight, ElementValue::FromText(sizes[1]));
  set(JQuerySchema::Attribute::kIsedit, ElementValue::Boolean(IsEditState()));
  const bool suppress_empty =
      GetTransaction()
          .GetVariableValue(*JuxRef_TxVarEngine(), kSuppressEmptyValueVariable, *JuxRef_Boolean())
          .ToBoolean();
  if (!suppress_empty || value.GetValueCount() > 0) {
    const std::string text = EvaluateValue(value);
    set(JQuerySchema::Attribute::kValue, ElementValue::FromText(text));
  }
  DropResult("jQuery widget: closing", CmGen::CloseSchemaElement(*this));
  return S_OK;
}

std::string CXMLjQuery::EvaluateInit(const CJuxValue& value, std::string& width,
                                     std::string& height) {
  bool found = false;
  std::string init = EvaluateText(Expression::kInit, value, found);
  if (init.size() >= 2 && init.front() == '{' && init.back() == '}') {
    init = init.substr(1, init.size() - 2);
  }
  std::string sizes[2] = {width, height};
  init = FinalizeJSONOptions(init, 2, kSizeNames, sizes, true);
  width = sizes[0];
  height = sizes[1];
  return init;
}

std::string CXMLjQuery::EvaluateValue(const CJuxValue& value) {
  bool found = false;
  std::string text = EvaluateText(Expression::kValue, value, found);
  return found ? text : FormatScriptValue(*this, value);
}

std::string CXMLjQuery::EvaluateText(Expression which, const CJuxValue& value, bool& found) {
  ResetForExpression();
  const CJuxExpression expression = JuxTools::GetKernelExpression(
      GetTransaction(), CJuxObject::FromValue(definition_object.Scalar()),
      ExpressionAttribute(static_cast<int>(which)), kParseMode);
  found = expression.GetImp() != nullptr && SUCCEEDED(expression.GetStatus());
  if (!found) return {};
  GetContextNumber();
  CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  FillExpressionParameters(parameters);
  SetParameter(parameters, "value", value);
  CJuxValue result;
  const HRESULT status = RunExpression(which, expression, parameters, result);
  if (FAILED(status)) {
    const CJuxObject error = CJuxObject::FromValue(JuxLib::CJuxResult::GetError(status));
    const bool silent = JuxLib::HasValue(error) &&
                        (error == *JuxRef_ErrEndOfApplication() || error == *JuxRef_ErrSkipView());
    if (!silent) ReportFailure(which, status);
  }
  return CJuxString::ConvertToString(result);
}

HRESULT CXMLjQuery::EvaluateValueSet(const char* posted, const CJuxValue& current,
                                     CJuxValue* result) {
  ResetForExpression();
  const CJuxExpression expression = JuxTools::GetKernelExpression(
      GetTransaction(), CJuxObject::FromValue(definition_object.Scalar()),
      *JuxRef_widgetvaluesetexpression(), kParseMode);
  if (FAILED(expression.GetStatus())) return expression.GetStatus();
  if (expression.GetImp() == nullptr) return ParseScriptValue(*this, posted, current, result);
  GetContextNumber();
  CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  FillExpressionParameters(parameters);
  const bool has_text = posted != nullptr && *posted != '\0';
  SetParameter(parameters, "formvalue",
               has_text ? CJuxValue(CJuxString::FromCStr(posted)) : CJuxValue());
  SetParameter(parameters, "oldvalue", current);
  const HRESULT status = RunExpression(Expression::kValueSet, expression, parameters, *result);
  if (FAILED(status)) ReportFailure(Expression::kValueSet, status);
  return status;
}

HRESULT CXMLjQuery::RunExpression(Expression which, const CJuxExpression& expression,
                                  CJuxDictionary& parameters, CJuxValue& result) {
  GetContextNumber();
  const CJuxDictionary second = JuxLib::CJuxRuntime::CreateDictionary();
  const bool text_wanted = which != Expression::kValueSet;
  CJuxObject type;
  result = expression.Evaluate(GetTransaction(), ListOfOne(parameters), ListOfOne(second), 0,
                               GetCurrentObject(), CJuxObject(), text_wanted ? &type : nullptr);
  if (text_wanted) {
    if (result.GetType() == JuxLib::CJuxType::DICTIONARYARRAY && result.GetValueCount() == 1 &&
        !JuxTools::IsMultipleTypeOrAttribute(GetTransaction(), type)) {
      const CJuxValue element = CJuxValueArray::GetData(result)[0];
      result = element;
    }
    const JuxLib::CJuxType kind = result.GetType();
    if (kind == JuxLib::CJuxType::DICTIONARY || kind == JuxLib::CJuxType::DICTIONARYARRAY) {
      GetContextNumber();
      CJuxValue text;
      if (SUCCEEDED(ObjectCallAction_EncodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                      GetTransaction(), result, text, CJuxValue(),
                                                      CJuxValueArray()))) {
        result = text;
      }
    }
  }
  return ResultStatus(result);
}

void CXMLjQuery::ResetForExpression() {
  const bool edit = IsEditState();
  const bool query = query_byte != 0 || (GetFlags() & UICtx::kFlagQuery) != 0;
  ResetState(edit ? 1 : 0, query ? 1 : 0, nullptr, true, true);
}

void CXMLjQuery::FillExpressionParameters(CJuxDictionary& parameters) {
  const std::uint64_t flags = GetFlags();
  SetParameter(parameters, "root", GetCurrentObject());
  SetParameter(parameters, "attribute", attribute_definition);
  SetFlagParameter(parameters, "isedit", IsEditState());
  SetFlagParameter(parameters, "isvalue", query_byte == 0 && !Bit(flags, 3));
  SetFlagParameter(parameters, "isdashboard", Bit(flags, 57));
  const std::string arguments = GetObjectArguments();
  if (!arguments.empty()) {
    SetParameter(parameters, "ovtargs", CJuxString::FromCStr(arguments.c_str()));
  }
}

std::string CXMLjQuery::GetObjectArguments() {
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition.Scalar());
  if (!JuxLib::HasValue(definition) ||
      !definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean()) {
    return {};
  }
  const std::uint64_t flags = GetFlags();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValue& current = GetCurrentObject();
  const bool own_view = Bit(flags, 53) && !Bit(flags, 61);
  const bool searchable =
      Bit(flags, 21) && JuxTools::HasAvailableClasses(transaction, current, definition, 3, true);
  const bool creatable = Bit(flags, 17) && own_view &&
                         JuxTools::HasAvailableClasses(transaction, current, definition, 1, true);
  FlagsRecord record;
  record.SetFlags(Bit(flags, 31) && !Bit(flags, 61) ? 1 : 0,
                  {Bit(flags, 34) && Bit(flags, 32), searchable, creatable, false, Bit(flags, 22),
                   true, QueryObjectBooleanMethods(transaction, CJuxObject::FromValue(current)),
                   Bit(flags, 2), false, false});
  std::string text;
  text.reserve(50);
  text += own_view ? "" : "0";
  text += ';';
  text += GetDropFlags(current, definition).View();
  text += ';';
  text += record.flags_number_text.View();
  return text;
}

void CXMLjQuery::ReportFailure(Expression which, HRESULT status) {
  CJuxDictionary record = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("setting error of record",
             record.SetEntryValue("error", JuxLib::CJuxResult::GetResultString(status)));
  const CJuxObject error = CJuxObject::FromValue(JuxLib::CJuxResult::GetError(status));
  if (JuxLib::HasValue(error))
    DropResult("setting errormessage of record",
               record.SetEntryValue("errormessage", error.GetReference(false)));
  GetContextNumber();
  JuxLib::CJuxRuntime::ReportEventA(kEventSource, kEventComponent, kEvaluationFailedEvent,
                                    kFailureMessages[static_cast<int>(which)], record, kEventType,
                                    kEventCategory);
}
