// The step call as an interface value: what a script step gets from its
// use case (OVTZIRKProcessScriptStep) so that the script reads the step
// parameters and writes its continuation (parameter 8) into the call itself.
#pragma once

#include "com/comobject.h"
#include "com/guid.h"
#include "h/juxvalue.h"

struct IOVTZIRKStepCall : IUnknown {
  static constexpr IID kIid = MakeGuid("6E1B7C54-92D3-4A0F-8C61-3F5E2A9D7B18");

  // Another handle to the call's method.
  [[nodiscard]] virtual HRESULT GetMethod(JuxLib::CJuxMethod* method) = 0;

 protected:
  ~IOVTZIRKStepCall() = default;
};

class StepCallObject : public ComObjectRoot, public IOVTZIRKStepCall {
 public:
  using Interfaces = ComInterfaces<IOVTZIRKStepCall>;

  // A new object over `method`, as a kernel interface value.
  static JuxLib::CJuxValue Wrap(const JuxLib::CJuxMethod& method);

  [[nodiscard]] HRESULT GetMethod(JuxLib::CJuxMethod* method) override;

 protected:
  StepCallObject() = default;
  ~StepCallObject() = default;

 private:
  JuxLib::CJuxMethod method_;
};
