// One application run on a request object of its own: the use cases that run
// steps outside a client's request (in-service execution, local rendering)
// give the run a fresh request object, so that nothing it writes reaches a
// client, and detach that object when the run ends.
#pragma once

#include "entry/localrendering/localrequest.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "request/appcontrol.h"
#include "steps/stack/engstack.h"

class PrivateRun {
 public:
  // The root frame runs `object` with `arguments` as its global dictionary,
  // under the execute enter kind and without a parent frame.
  PrivateRun(HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
             const JuxLib::CJuxObject& object, const JuxLib::CJuxValue& arguments)
      : status_(request_.get() == nullptr ? E_OUTOFMEMORY
                                          : adapter_.Attach(request_.get()->AsUnknown())),
        root_(nullptr, runtime, transaction, &adapter_, object, JuxLib::CJuxValueArray(),
              arguments) {
    root_.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  }
  PrivateRun(const PrivateRun&) = delete;
  PrivateRun& operator=(const PrivateRun&) = delete;

  // E_OUTOFMEMORY, or the adapter's failure to take the request object: the
  // root must not run then.
  [[nodiscard]] HRESULT Status() const { return status_; }
  CZIRKControl& Control() { return *request_.get(); }
  EngineStack& Root() { return root_; }

 private:
  LocalRequest request_;
  APPControl adapter_;
  const HRESULT status_;
  EngineStack root_;
};
