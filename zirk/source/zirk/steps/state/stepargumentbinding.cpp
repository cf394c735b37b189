#include "steps/state/stepargumentbinding.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/texts/stepargumentlist.h"
#include "steps/state/parameterdeclarations.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Caller variables that never pass to a called application.
constexpr std::string_view kPrivatePrefixes[] = {"sys_", "zirkexpr_"};

struct Declaration {
  std::string name;
  CJuxObject definition;
  std::int64_t mode = 0;
};

Declaration ReadDeclaration(const CJuxValue& element) {
  const auto aggregate = JuxLib::CJuxAggregate::FromValue(element);
  const auto field = [&aggregate](const CJuxObject& attribute) {
    return aggregate.GetAttributeValue(attribute, 0);
  };
  return {JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(field(*JuxRef_paramname()))),
          CJuxObject::FromValue(field(*JuxRef_paramdefinition())),
          field(*JuxRef_parammode()).ToInteger()};
}

bool IsPrivate(std::string_view key) {
  for (const std::string_view prefix : kPrivatePrefixes) {
    if (key.starts_with(prefix)) return true;
  }
  return false;
}

// `value` as the only element of a list.
CJuxValueArray ListOfOne(const CJuxValue& value) {
  CJuxValueArray list;
  DropResult("making a list of one value", list.Append(value));
  return list;
}

// The definition recorded with `key`, else `fallback`.
CJuxObject DefinitionOf(const CJuxDictionary& dictionary, const char* key,
                        const CJuxObject& fallback) {
  const CJuxObject recorded = dictionary.GetTypeOrAttributeDefinition(key);
  return JuxLib::HasValue(recorded) ? recorded : fallback;
}

bool IsReference(std::string_view text) { return text.size() > 1 && text.starts_with(":>"); }

HRESULT ReportUnsupportedReference(std::string_view text) {
  return ReportEngineErrorText(
      fmt::format("Unsupported call by reference in argument {}", text).c_str());
}

// The text a named argument holds under the reference key of `index`.
std::string ReferenceText(const CJuxDictionary& named, std::uint32_t index) {
  return JuxLib::CJuxString::GetChars(
      JuxLib::CJuxString::FromValue(named.GetEntry((std::to_string(index) + "&").c_str())));
}

class ArgumentBinder {
 public:
  ArgumentBinder(const CJuxDictionary& source, const CJuxDictionary& target,
                 std::uint32_t own_count, const StepArgumentList* positional,
                 const CJuxDictionary* named)
      : source_(source),
        target_(target),
        own_count_(own_count),
        positional_(positional),
        named_(named) {}

  HRESULT Bind(std::uint32_t index, const Declaration& declaration) {
    if (declaration.mode != 1 && declaration.mode != 3) return RecordDefinition(declaration);
    if (positional_ != nullptr) {
      if (index < positional_->count && index < own_count_) {
        return SetEntry(declaration.name, ListOfOne(positional_->values[index]),
                        declaration.definition);
      }
      return RecordDefinition(declaration);
    }
    if (named_ != nullptr) return BindNamed(index, declaration);
    return BindByName(declaration);
  }

  // Every variable of the caller that is not private and that the target
  // lacks, in the caller's order.
  HRESULT CopyCallerVariables() {
    HRESULT result = S_OK;
    for (std::uint32_t i = 0; i < source_.GetEntryCount(); ++i) {
      const WytGuiBase::AnsiStr key = source_.GetEntryKey(i);
      if (key.IsEmpty() || IsPrivate(key.View()) || target_.TestEntry(key.GetChars())) continue;
      result = target_.CopyEntry(source_, key.GetChars());
      if (FAILED(result)) return result;
    }
    return result;
  }

 private:
  HRESULT BindNamed(std::uint32_t index, const Declaration& declaration) {
    const std::string key = std::to_string(index);
    if (named_->HasEntry(key.c_str())) {
      return SetEntry(declaration.name, named_->GetEntry(key.c_str()),
                      DefinitionOf(*named_, key.c_str(), declaration.definition));
    }
    if (named_->HasEntry((key + "&").c_str())) {
      return BindReference(ReferenceText(*named_, index), declaration);
    }
    if (index < own_count_ && !target_.HasEntry(declaration.name.c_str())) {
      return SetEntry(declaration.name, ListOfOne(CJuxValue()), declaration.definition);
    }
    return RecordDefinition(declaration);
  }

  // `reference` is ":>" and the name of a variable of the caller.
  HRESULT BindReference(std::string_view reference, const Declaration& declaration) {
    if (!IsReference(reference)) return ReportUnsupportedReference(reference);
    const std::string variable(reference.substr(2));
    return SetEntry(declaration.name, source_.GetEntry(variable.c_str()),
                    DefinitionOf(source_, variable.c_str(), declaration.definition));
  }

  HRESULT BindByName(const Declaration& declaration) {
    const char* name = declaration.name.c_str();
    if (target_.TestEntry(name)) return S_OK;
    if (!source_.TestEntry(name)) return RecordDefinition(declaration);
    return SetEntry(declaration.name, source_.GetEntry(name),
                    DefinitionOf(source_, name, declaration.definition));
  }

  HRESULT SetEntry(const std::string& name, const CJuxValue& list, const CJuxObject& definition) {
    HRESULT result = target_.SetEntry(name.c_str(), list);
    if (SUCCEEDED(result) && JuxLib::HasValue(definition)) {
      result = target_.SetTypeOrAttributeDefinition(name.c_str(), definition);
    }
    return result;
  }

  HRESULT RecordDefinition(const Declaration& declaration) {
    const char* name = declaration.name.c_str();
    if (!JuxLib::HasValue(declaration.definition) ||
        target_.GetTypeOrAttributeDefinition(name) == declaration.definition) {
      return S_OK;
    }
    return target_.SetTypeOrAttributeDefinition(name, declaration.definition);
  }

  CJuxDictionary source_;
  CJuxDictionary target_;
  const std::uint32_t own_count_;
  const StepArgumentList* const positional_;
  const CJuxDictionary* const named_;
};

// Copies one by-reference parameter back into the caller's variable.
class ArgumentCopier {
 public:
  ArgumentCopier(const CJuxDictionary& target, const CJuxDictionary& source,
                 const StepArgumentList* positional, const CJuxDictionary* named)
      : target_(target), source_(source), positional_(positional), named_(named) {}

  HRESULT CopyBack(std::uint32_t index, const Declaration& declaration) {
    if (declaration.mode != 2 && declaration.mode != 3) return S_OK;
    if (positional_ != nullptr) {
      if (index >= positional_->count || !JuxLib::HasValue(positional_->names[index])) return S_OK;
      return Copy(declaration, JuxLib::CJuxString::GetChars(
                                   JuxLib::CJuxString::FromValue(positional_->names[index])));
    }
    if (named_ != nullptr) {
      if (!named_->HasEntry((std::to_string(index) + "&").c_str())) return S_OK;
      const std::string reference = ReferenceText(*named_, index);
      if (!IsReference(reference)) {
        ReportUnsupportedReference(reference);
        return S_OK;
      }
      return Copy(declaration, reference.substr(2));
    }
    return Copy(declaration, declaration.name);
  }

 private:
  HRESULT Copy(const Declaration& declaration, const std::string& variable) {
    const char* key = variable.c_str();
    HRESULT result = target_.SetEntry(key, source_.GetEntry(declaration.name.c_str()));
    if (SUCCEEDED(result) && JuxLib::HasValue(declaration.definition) &&
        target_.GetTypeOrAttributeDefinition(key) != declaration.definition) {
      result = target_.SetTypeOrAttributeDefinition(key, declaration.definition);
    }
    return result;
  }

  CJuxDictionary target_;
  CJuxDictionary source_;
  const StepArgumentList* const positional_;
  const CJuxDictionary* const named_;
};

// Runs `step` for each declaration in order; the first failure ends it.
template <class Step>
HRESULT ForEachDeclaration(const ParameterDeclarations& declarations, Step step) {
  const CJuxValue& list = declarations.GetDeclarations();
  const CJuxValue* elements = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    if (HRESULT result = step(i, ReadDeclaration(elements[i])); FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT BindStepArguments(const JuxLib::CJuxTransaction& /*transaction*/, const CJuxValue& source,
                          const CJuxValue& target, const ParameterDeclarations& declarations,
                          const StepArgumentList* positional, const CJuxDictionary* named) {
  if (FAILED(declarations.GetStatus())) return declarations.GetStatus();
  ArgumentBinder binder(CJuxDictionary::FromValue(source), CJuxDictionary::FromValue(target),
                        declarations.GetOwnCount(), positional, named);
  HRESULT result = ForEachDeclaration(
      declarations, [&binder](std::uint32_t i, const Declaration& d) { return binder.Bind(i, d); });
  if (SUCCEEDED(result) && declarations.IsNoneDeclared()) result = binder.CopyCallerVariables();
  return result;
}

HRESULT CopyBackStepArguments(const CJuxValue& target, const CJuxValue& source,
                              const ParameterDeclarations& declarations,
                              const StepArgumentList* positional, const CJuxDictionary* named) {
  if (FAILED(declarations.GetStatus())) return declarations.GetStatus();
  ArgumentCopier copier(CJuxDictionary::FromValue(target), CJuxDictionary::FromValue(source),
                        positional, named);
  return ForEachDeclaration(declarations, [&copier](std::uint32_t i, const Declaration& d) {
    return copier.CopyBack(i, d);
  });
}
