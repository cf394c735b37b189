// Makes a transaction the calling thread's kernel transaction for the life of
// the scope and puts the previous one back on every path out.
#pragma once

#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"

class ThreadTransactionScope {
 public:
  explicit ThreadTransactionScope(const JuxLib::CJuxTransaction& transaction)
      : previous_(JuxLib::CJuxRuntime::GetThreadTransaction()) {
    JuxLib::CJuxRuntime::SetThreadTransaction(transaction);
  }
  ~ThreadTransactionScope() { JuxLib::CJuxRuntime::SetThreadTransaction(previous_); }
  ThreadTransactionScope(const ThreadTransactionScope&) = delete;
  ThreadTransactionScope& operator=(const ThreadTransactionScope&) = delete;

 private:
  JuxLib::CJuxTransaction previous_;
};
