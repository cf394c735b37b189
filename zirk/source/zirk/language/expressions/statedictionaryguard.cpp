/*
 * Removes the expression state from a dictionary on construction and restores it on destruction,
 * with state_ carrying it in between.
 */
#include "language/expressions/statedictionaryguard.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"

using JuxLib::CJuxDictionary;

// state_ is read through dictionary_, so dictionary_ must stay declared first in the class.
StateDictionaryGuard::StateDictionaryGuard(const JuxLib::CJuxValue& dictionary)
    : dictionary_(CJuxDictionary::FromValue(dictionary)),
      state_(CJuxDictionary::FromValue(dictionary_.GetEntry(kExpressionStateKey))) {
  if (state_.GetTag() == JuxLib::JuxTag::kDictionary) {
    // The destructor writes the state back in any case.
    DropResult("setting the expression state aside", dictionary_.ClearEntry(kExpressionStateKey));
  } else {
    // A blank state tells the destructor that there is nothing to restore.
    state_ = CJuxDictionary();
  }
}

StateDictionaryGuard::~StateDictionaryGuard() {
  if (state_.GetTag() != JuxLib::JuxTag::kDictionary) return;
  // The state goes back as a list of one value, the form passed to SetEntry.
  JuxLib::CJuxValueArray list;
  HRESULT hr = list.Append(state_);
  if (SUCCEEDED(hr)) hr = dictionary_.SetEntry(kExpressionStateKey, list);
  DropResult("restoring the expression state", hr);
}
