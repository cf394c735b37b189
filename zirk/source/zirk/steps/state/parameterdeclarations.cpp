#include "steps/state/parameterdeclarations.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/stack/engstack.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool IsValid(const CJuxValue& declarations) { return SUCCEEDED(declarations.GetResult()); }

CJuxValueArray AsList(const CJuxValue& value) {
  CJuxValueArray list;
  if (!JuxLib::IsEmptyValueList(value)) list.Assign(value);
  return list;
}

// A declaration made from an appended definition.
CJuxAggregate MakeDeclaration(const CJuxAggregate& source, std::int64_t mode) {
  CJuxAggregate declaration = CJuxAggregate::Create(*JuxRef_ParameterDeclaration());
  declaration.SetAttributeValue(
      *JuxRef_paramname(),
      JuxLib::CJuxString::FromValue(source.GetAttributeValue(*JuxRef_paramname(), 0)));
  declaration.SetAttributeValue(
      *JuxRef_paramdefinition(),
      CJuxObject::FromValue(source.GetAttributeValue(*JuxRef_paramdefinition(), 0)));
  declaration.SetAttributeValue(
      *JuxRef_paramflag(),
      JuxLib::CJuxBoolean::FromValue(source.GetAttributeValue(*JuxRef_paramflag(), 0)));
  declaration.SetAttributeValue(
      *JuxRef_paramobject(),
      CJuxObject::FromValue(source.GetAttributeValue(*JuxRef_paramobject(), 0)));
  declaration.SetAttributeValue(*JuxRef_parammode(), JuxLib::CJuxEnum::FromInt64(mode));
  return declaration;
}

// Copies of the declarations (they may be the store's), each with `mode`.
CJuxValueArray WithMode(const CJuxValue& declarations, std::int64_t mode) {
  const CJuxValueArray source = AsList(declarations);
  CJuxValueArray copies;
  for (std::uint32_t i = 0; i < source.GetCount(); ++i) {
    CJuxAggregate copy = CJuxAggregate::FromValue(source[i]).Copy();
    copy.SetAttributeValue(*JuxRef_parammode(), JuxLib::CJuxEnum::FromInt64(mode));
    copies.Append(copy);
  }
  return copies;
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
  if (IsValid(declarations_) && with_definitions) {
    CountOwn();
    AppendDefinitions(application, frame, 1);
  }
  status_ = declarations_.GetResult();
}

void ParameterDeclarations::LoadForBranch(const CJuxAggregate& branch, const EngineStack& frame,
                                          bool with_definitions) {
  if (status_ != kNotLoaded) return;
  ReadDeclarations(branch, frame.transaction);
  if (IsValid(declarations_)) {
    loaded_ = true;
    if (with_definitions) CountOwn();
  }
  const CJuxObject application = frame.FindApplication();
  if (JuxLib::HasValue(application)) {
    if (declarations_.GetValueCount() == 0) {
      LoadForApplication(application, frame, false);
      if (SUCCEEDED(status_)) declarations_ = WithMode(declarations_, 1);
    }
    if (IsValid(declarations_) && with_definitions) AppendDefinitions(application, frame, 3);
  }
  status_ = declarations_.GetResult();
}

void ParameterDeclarations::AppendDefinitions(const CJuxObject& object, const EngineStack& frame,
                                              std::int64_t mode) {
  const CJuxValueArray sources =
      AsList(object.GetAttribute(frame.transaction, *JuxRef_paramappended()));
  CJuxValueArray declarations = AsList(declarations_);
  for (std::uint32_t i = 0; i < sources.GetCount(); ++i) {
    declarations.Append(MakeDeclaration(CJuxAggregate::FromValue(sources[i]), mode));
  }
  declarations_ = declarations;
}
