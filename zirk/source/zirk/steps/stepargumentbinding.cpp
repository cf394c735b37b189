/*
 * Fills the variable dictionary of a called application from that of its caller, guided by the
 * callee's parameter declarations. BindStepArguments walks the declarations in order, and
 * ArgumentBinder picks one source for them all: the positional values if given, else the named
 * arguments, else the caller's variables of the same names. If nothing is declared, the caller's
 * variables are copied except private ones. The first failure ends the binding, and what was bound
 * before it stays in the target. StateDictionaryGuard separately takes the expression state out of
 * a dictionary for as long as the guard lives.
 */
#include "steps/stepargumentbinding.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/stepargumentlist.h"
#include "steps/parameterdeclarations.h"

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

// One declared parameter. Only modes 1 and 3 receive an argument in Bind; with another mode just
// the definition is recorded in the target.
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

// Compares the start of the name only, case included: "sys_scopes" is private, "my_sys_scopes" is
// not.
bool IsPrivate(std::string_view key) {
  for (const std::string_view prefix : kPrivatePrefixes) {
    if (key.starts_with(prefix)) return true;
  }
  return false;
}

// `value` as the only element of a list.
CJuxValueArray OneElement(const CJuxValue& value) {
  CJuxValueArray list;
  list.Append(value);
  return list;
}

// The definition recorded with `key`, else `fallback`.
CJuxObject DefinitionOf(const CJuxDictionary& dictionary, const char* key,
                        const CJuxObject& fallback) {
  const CJuxObject recorded = dictionary.GetTypeOrAttributeDefinition(key);
  return JuxLib::HasValue(recorded) ? recorded : fallback;
}

// Binds one declaration at a time. `positional_` and `named_` are borrowed pointers, either may be
// null, and what they point at must outlive the binder.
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
      // With two own parameters and three values, indexes 0 and 1 are bound and the third value is
      // ignored. With only one value, index 1 gets its definition but no entry.
      if (index < positional_->count && index < own_count_) {
        return SetEntry(declaration.name, OneElement(positional_->values[index]),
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
      // Testing the target keeps entries that are already there from being overwritten by a
      // caller's variable of the same name.
      if (key.IsEmpty() || IsPrivate(key.View()) || target_.TestEntry(key.GetChars())) continue;
      result = target_.CopyEntry(source_, key.GetChars());
      if (FAILED(result)) return result;
    }
    return result;
  }

 private:
  // The arguments are keyed by the parameter's index as text: for index 2, "2" holds a value and
  // "2&" the name of a caller's variable. The value is looked up first and wins if both exist.
  HRESULT BindNamed(std::uint32_t index, const Declaration& declaration) {
    const std::string key = std::to_string(index);
    if (named_->HasEntry(key.c_str())) {
      return SetEntry(declaration.name, named_->GetEntry(key.c_str()),
                      DefinitionOf(*named_, key.c_str(), declaration.definition));
    }
    const std::string reference_key = key + "&";
    if (named_->HasEntry(reference_key.c_str())) {
      return BindReference(JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(
                               named_->GetEntry(reference_key.c_str()))),
                           declaration);
    }
    // An own parameter without an argument still gets an entry, a list with one empty value,
    // unless the target already has one. Parameters beyond the own count only have their
    // definition recorded.
    if (index < own_count_ && !target_.HasEntry(declaration.name.c_str())) {
      return SetEntry(declaration.name, OneElement(CJuxValue()), declaration.definition);
    }
    return RecordDefinition(declaration);
  }

  // `reference` is ":>" and the name of a variable of the caller.
  HRESULT BindReference(std::string_view reference, const Declaration& declaration) {
    // ":>count" leads to the caller's variable "count"; text without that prefix is reported as an
    // engine error and ends the binding.
    if (reference.size() <= 1 || !reference.starts_with(":>")) {
      return ReportEngineErrorText(
          fmt::format("Unsupported call by reference in argument {}", reference).c_str());
    }
    const std::string variable(reference.substr(2));
    // The variable's whole entry is taken over, and the definition the caller recorded for it goes
    // before the declared one.
    return SetEntry(declaration.name, source_.GetEntry(variable.c_str()),
                    DefinitionOf(source_, variable.c_str(), declaration.definition));
  }

  HRESULT BindByName(const Declaration& declaration) {
    const char* name = declaration.name.c_str();
    // A value already in the target wins over the caller's, and its definition is left alone too.
    if (target_.TestEntry(name)) return S_OK;
    if (!source_.TestEntry(name)) return RecordDefinition(declaration);
    return SetEntry(declaration.name, source_.GetEntry(name),
                    DefinitionOf(source_, name, declaration.definition));
  }

  // `list` is the complete entry, so a single value has to be wrapped with OneElement first. The
  // definition is written only once the entry was stored.
  HRESULT SetEntry(const std::string& name, const CJuxValue& list, const CJuxObject& definition) {
    HRESULT result = target_.SetEntry(name.c_str(), list);
    if (SUCCEEDED(result) && JuxLib::HasValue(definition)) {
      result = target_.SetTypeOrAttributeDefinition(name.c_str(), definition);
    }
    return result;
  }

  // Declares the type of a parameter that gets no value here; does nothing when there is no
  // definition or the target already has the same one.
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

}  // namespace

HRESULT BindStepArguments(const JuxLib::CJuxTransaction& /*transaction*/, const CJuxValue& source,
                          const CJuxValue& target, const ParameterDeclarations& declarations,
                          const StepArgumentList* positional, const CJuxDictionary* named) {
  // Declarations that failed to load must not be read as an empty list, so their error is returned
  // before anything is bound.
  if (FAILED(declarations.GetStatus())) return declarations.GetStatus();
  ArgumentBinder binder(CJuxDictionary::FromValue(source), CJuxDictionary::FromValue(target),
                        declarations.GetOwnCount(), positional, named);
  const CJuxValue& list = declarations.GetDeclarations();
  const CJuxValue* elements = CJuxValueArray::GetData(list);
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    result = binder.Bind(i, ReadDeclaration(elements[i]));
    if (FAILED(result)) return result;
  }
  // Runs after the loop, so that the copy sees what was bound there and skips those names.
  if (declarations.IsNoneDeclared()) result = binder.CopyCallerVariables();
  return result;
}

// If the entry is no dictionary it is left in place and `state_` is emptied, which tells the
// destructor that there is nothing to put back.
StateDictionaryGuard::StateDictionaryGuard(const CJuxValue& dictionary)
    : dictionary_(CJuxDictionary::FromValue(dictionary)),
      state_(CJuxDictionary::FromValue(dictionary_.GetEntry(kExpressionStateKey))) {
  if (state_.GetTag() == JuxLib::JuxTag::kDictionary) {
    dictionary_.ClearEntry(kExpressionStateKey);
  } else {
    state_ = CJuxDictionary();
  }
}

// Puts the state back on every way out of the scope, replacing whatever was stored under the key
// in the meantime.
StateDictionaryGuard::~StateDictionaryGuard() {
  if (state_.GetTag() == JuxLib::JuxTag::kDictionary) {
    dictionary_.SetEntry(kExpressionStateKey, OneElement(state_));
  }
}
