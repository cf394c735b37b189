#include "request/pendingapplication.h"

#include <utility>

void PendingApplication::Store(const JuxLib::CJuxValue& application,
                               const JuxLib::CJuxValue& index_path,
                               const JuxLib::CJuxValue& dictionary,
                               const JuxLib::CJuxTransaction& transaction) {
  application_ = application;
  index_path_ = index_path;
  dictionary_ = dictionary;
  transaction_ = transaction;
}

HRESULT PendingApplication::Take(JuxLib::CJuxValue& application, JuxLib::CJuxValue& index_path,
                                 JuxLib::CJuxValue& dictionary,
                                 JuxLib::CJuxTransaction& transaction) {
  if (!IsPending()) return S_FALSE;
  application = std::exchange(application_, JuxLib::CJuxValue());
  index_path = std::exchange(index_path_, JuxLib::CJuxValue());
  dictionary = std::exchange(dictionary_, JuxLib::CJuxValue());
  transaction = std::exchange(transaction_, JuxLib::CJuxTransaction());
  return S_OK;
}
