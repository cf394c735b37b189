// A COM server library for tests: one class with two interfaces, served
// through the foundation's COM server.
#include "h/testdata/comtestmodule.h"

#include "com/comobject.h"
#include "h/contract/comserver.h"
#include "h/ovtexport.h"

namespace {

class CGreeter : public ComObjectRoot, public IGreeter, public ICounter {
 public:
  using Interfaces = ComInterfaces<IGreeter, ICounter>;

  LONG Greet() override { return 42; }
  LONG Next() override {
    auto lock = LockObject();
    return ++count_;
  }

 private:
  LONG count_ = 0;
};

constexpr ComClassEntry kClasses[] = {
    {kGreeterClsid, kGreeterProgId, kGreeterVersionedProgId, kGreeterDescription,
     &CreateComInstance<CGreeter>},
};

}  // namespace

OVT_COM_SERVER(kClasses);

OVT_EXPORT LONG OvtTestLiveObjects() { return ModuleLockCount::Count(); }
