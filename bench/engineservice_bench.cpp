// The list page of elements_bench written by a control through the
// IElementStackService of the thread's engine service object, into the
// request's element stack, and serialised as JSON; beside RapidJSON's
// Writer writing the same document.
#include "entry/engineservices/engineviewservice.h"
#include "entry/testing/engineviewrequest.h"
#include "listpage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ListPage;

void BM_ServiceElementStackJson(benchmark::State& state) {
  EngineViewRequest request;
  RecordingScope scope;
  CEngineViewService* service = GetThreadEngineViewService();
  EngineViewBinding binding(service, &scope, &request.context);
  ComPtr<IElementStackService> stack;
  if (FAILED(service->QueryService(IElementStackService::kIid, IElementStackService::kIid,
                                   stack.PutVoid()))) {
    state.SkipWithError("the engine service offers no element stack");
    return;
  }
  TestBufferService buffer;
  // One document first, so that nodes, slots and buffer have grown.
  BuildAndSerialise(*stack.Get(), buffer);
  if (!MatchesRapidJson(buffer.buffer.View())) {
    state.SkipWithError("the two documents differ");
    return;
  }
  for (auto _ : state) {
    BuildAndSerialise(*stack.Get(), buffer);
    benchmark::DoNotOptimize(buffer.buffer.View().data());
  }
  state.SetBytesProcessed(state.iterations() * buffer.buffer.GetLength());
}
BENCHMARK(BM_ServiceElementStackJson);

void BM_RapidJsonWriterPage(benchmark::State& state) {
  RapidJsonPage page;
  for (auto _ : state) {
    page.Write();
    benchmark::DoNotOptimize(page.text.GetString());
  }
  state.SetBytesProcessed(state.iterations() * page.GetSize());
}
BENCHMARK(BM_RapidJsonWriterPage);

}  // namespace
