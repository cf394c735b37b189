// A kernel transaction of the use case's own (creation method 1), for the
// writers whose change must outlive the request's transaction: it is
// aborted when it goes out of scope uncommitted, so that a write that
// fails half-way leaves nothing behind.
//
//   EnvShared::OwnTransaction own;
//   if (HRESULT hr = Write(own.Get()); FAILED(hr)) return hr;  // aborted
//   return own.Commit();
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

namespace EnvShared {

class OwnTransaction {
 public:
  OwnTransaction();
  ~OwnTransaction();
  OwnTransaction(const OwnTransaction&) = delete;
  OwnTransaction& operator=(const OwnTransaction&) = delete;

  const JuxLib::CJuxTransaction& Get() const { return transaction_; }

  // Commits; once it succeeded the transaction is no longer aborted. The
  // commit's result.
  [[nodiscard]] HRESULT Commit();

 private:
  JuxLib::CJuxTransaction transaction_;
  bool committed_ = false;
};

}  // namespace EnvShared
