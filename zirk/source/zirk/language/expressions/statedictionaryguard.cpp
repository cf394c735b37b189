#include "language/expressions/statedictionaryguard.h"

#include "h/juxvaluearray.h"

using JuxLib::CJuxDictionary;

StateDictionaryGuard::StateDictionaryGuard(const JuxLib::CJuxValue& dictionary)
    : dictionary_(CJuxDictionary::FromValue(dictionary)),
      state_(CJuxDictionary::FromValue(dictionary_.GetEntry(kExpressionStateKey))) {
  if (state_.GetTag() == JuxLib::JuxTag::kDictionary) {
    dictionary_.ClearEntry(kExpressionStateKey);
  } else {
    state_ = CJuxDictionary();
  }
}

StateDictionaryGuard::~StateDictionaryGuard() {
  if (state_.GetTag() != JuxLib::JuxTag::kDictionary) return;
  JuxLib::CJuxValueArray list;
  list.Append(state_);
  dictionary_.SetEntry(kExpressionStateKey, list);
}
