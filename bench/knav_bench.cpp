// One raw-text control created, initialised, sited and released: through
// CoCreateInstance by class id from the registered library, as the engine
// creates controls, beside `new` of the same class driven by plain virtual
// calls. The first should stay within 1.5 times the second.
#include "com/cocreate.h"
#include "controlslibrary.h"
#include "controltable.h"
#include "h/droppedresult.h"
#include "h/rpcctx.h"
#include "juxlib/runtime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Initialises and sites `control`, then drops the caller's reference.
void Drive(IControl* control, IUnknown* site, const JuxLib::CJuxDictionary& parameters) {
  const JuxLib::CJuxValue definition;
  DropResult(
      "initialising the control",
      control->InitializeEx(nullptr, &definition, "RIDUZI.XMLRawText", "text", &parameters, 0));
  DropResult("siting the control", control->SetSite(site));
  control->Release();
}

void BM_RawTextThroughCoCreateInstance(benchmark::State& state) {
  if (!RegisterControlsLibrary().Ready(state)) return;
  auto site = CRpcCtx<CmGen::CommonSchema>::Create();
  const JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  for (auto _ : state) {
    IControl* control = nullptr;
    if (!BenchSetup::Passes(state, "creating the raw text by its class id",
                            CoCreateInstance(CXMLRawText::kClsid, nullptr, CLSCTX_INPROC_SERVER,
                                             IControl::kIid, reinterpret_cast<void**>(&control)))) {
      break;
    }
    Drive(control, static_cast<IStrBufferService*>(site.Get()), parameters);
  }
}
BENCHMARK(BM_RawTextThroughCoCreateInstance);

void BM_RawTextThroughNew(benchmark::State& state) {
  auto site = CRpcCtx<CmGen::CommonSchema>::Create();
  const JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  for (auto _ : state) {
    IControl* control = new ComObject<CXMLRawText>();
    control->AddRef();
    Drive(control, static_cast<IStrBufferService*>(site.Get()), parameters);
  }
}
BENCHMARK(BM_RawTextThroughNew);

}  // namespace
