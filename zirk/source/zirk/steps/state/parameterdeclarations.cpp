#include "steps/state/parameterdeclarations.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/stack/engstack.h"

#include <iterator>
#include <utility>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool IsValid(const CJuxValue& declarations) { return SUCCEEDED(declarations.GetResult()); }

// A declaration made from an appended definition.
HRESULT MakeDeclaration(const CJuxAggregate& source, std::int64_t mode,
                        CJuxAggregate& declaration) {
  declaration = CJuxAggregate::Create(*JuxRef_ParameterDeclaration());
  const std::pair<CJuxObject, CJuxValue> fields[] = {
      {*JuxRef_paramname(),
       JuxLib::CJuxString::FromValue(source.GetAttributeValue(*JuxRef_paramname(), 0))},
      {*JuxRef_paramdefinition(),
       CJuxObject::FromValue(source.GetAttributeValue(*JuxRef_paramdefinition(), 0))},
      {*JuxRef_paramflag(),
       JuxLib::CJuxBoolean::FromValue(source.GetAttributeValue(*JuxRef_paramflag(), 0))},
      {*JuxRef_paramobject(),
       CJuxObject::FromValue(source.GetAttributeValue(*JuxRef_paramobject(), 0))},
      {*JuxRef_parammode(), JuxLib::CJuxEnum::FromInt64(mode)}};
  HRESULT hr = S_OK;
  for (auto field = std::begin(fields); SUCCEEDED(hr) && field != std::end(fields); ++field) {
    hr = declaration.SetAttributeValue(field->first, field->second);
  }
  return hr;
}

// Copies of the declarations (they may be the store's), each with `mode`.
HRESULT WithMode(const CJuxValue& declarations, std::int64_t mode, CJuxValueArray& copies) {
  CJuxValueArray source;
  HRESULT hr = source.AssignOrEmpty(declarations);
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < source.GetCount(); ++i) {
    CJuxAggregate copy = CJuxAggregate::FromValue(source[i]).Copy();
    hr = copy.SetAttributeValue(*JuxRef_parammode(), JuxLib::CJuxEnum::FromInt64(mode));
    if (SUCCEEDED(hr)) hr = copies.Append(copy);
  }
  return hr;
}

}  // namespace

ParameterDeclarations::ParameterDeclarations() : declarations_(CJuxValueArray()) {}

void ParameterDeclarations::ReadDeclarations(const CJuxValue& holder,
                                             const JuxLib::CJuxTransaction& transaction) {
  declarations_ = holder.GetAttribute(transaction, *JuxRef_parameters());
  if (!IsValid(declarations_) || declarations_.GetValueCount() != 0) return;
  const CJuxObject referenced =
      CJuxObject::FromValue(holder.GetAttributeValue(transaction, *JuxRef_startmode()));
  // The same attribute holds a start mode (no application) on start
  // applications.
  if (JuxLib::HasValue(referenced) && referenced.HasClass(*JuxRef_WebApplication()).ToBoolean()) {
    declarations_ = referenced.GetAttribute(transaction, *JuxRef_parameters());
  }
}

void ParameterDeclarations::CountOwn() {
  own_count_ = GetDeclaredCount();
  if (own_count_ != 0) none_declared_ = false;
}

void ParameterDeclarations::LoadForApplication(const CJuxObject& application,
                                               const EngineStack& frame, bool with_definitions) {
  if (status_ != kNotLoaded) return;
  ReadDeclarations(application, frame.transaction);
  HRESULT built = S_OK;
  if (IsValid(declarations_) && with_definitions) {
    CountOwn();
    built = AppendDefinitions(application, frame, 1);
  }
  status_ = FAILED(built) ? built : declarations_.GetResult();
}

void ParameterDeclarations::LoadForBranch(const CJuxAggregate& branch, const EngineStack& frame,
                                          bool with_definitions) {
  if (status_ != kNotLoaded) return;
  ReadDeclarations(branch, frame.transaction);
  if (IsValid(declarations_)) {
    loaded_ = true;
    if (with_definitions) CountOwn();
  }
  HRESULT built = S_OK;
  const CJuxObject application = frame.FindApplication();
  if (JuxLib::HasValue(application)) {
    if (declarations_.GetValueCount() == 0) {
      LoadForApplication(application, frame, false);
      CJuxValueArray copies;
      if (SUCCEEDED(status_)) built = WithMode(declarations_, 1, copies);
      if (SUCCEEDED(status_) && SUCCEEDED(built)) declarations_ = copies;
    }
    if (SUCCEEDED(built) && IsValid(declarations_) && with_definitions) {
      built = AppendDefinitions(application, frame, 3);
    }
  }
  status_ = FAILED(built) ? built : declarations_.GetResult();
}

HRESULT ParameterDeclarations::AppendDefinitions(const CJuxObject& object, const EngineStack& frame,
                                                 std::int64_t mode) {
  CJuxValueArray sources;
  CJuxValueArray declarations;
  HRESULT hr =
      sources.AssignOrEmpty(object.GetAttribute(frame.transaction, *JuxRef_paramappended()));
  if (SUCCEEDED(hr)) hr = declarations.AssignOrEmpty(declarations_);
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < sources.GetCount(); ++i) {
    CJuxAggregate declaration;
    hr = MakeDeclaration(CJuxAggregate::FromValue(sources[i]), mode, declaration);
    if (SUCCEEDED(hr)) hr = declarations.Append(declaration);
  }
  if (SUCCEEDED(hr)) declarations_ = declarations;
  return hr;
}
