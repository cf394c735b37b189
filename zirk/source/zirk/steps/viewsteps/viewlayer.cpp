/*
 * Passes the steps' view calls on to the free functions and CallRecord methods that do the work,
 * through a layer object that can be replaced for one thread. GetViewLayer picks the layer a
 * ScopedViewLayer has set on the calling thread, else one default shared by all threads.
 */
#include "steps/viewsteps/viewlayer.h"

#include "steps/flow/viewcalls.h"
#include "steps/viewsteps/applyviewresult.h"
#include "viewtree/cachedviews/viewbranchflags.h"

namespace {

ViewLayer& RealViewLayer() {
  static ViewLayer layer;
  return layer;
}

// Not owned; null means the default layer. A new thread starts with null, whatever other threads
// have set.
thread_local ViewLayer* thread_layer = nullptr;

}  // namespace

HRESULT ViewLayer::ReadViewResults(const CallRecord& record, const ViewReadInput& input,
                                   ViewResult& result, ViewAnswer& answer) {
  // The leading :: is needed: without it the name finds this method, which would call itself
  // endlessly.
  return ::ReadViewResults(record, input, result, answer);
}

HRESULT ViewLayer::GetViewBranchFlags(const CallRecord& record, std::uint32_t& flags) {
  return ::GetViewBranchFlags(record.transaction, record.view, flags);
}

HRESULT ViewLayer::GenerateView(const CallRecord& record, const ViewCallInput& input) {
  return ::GenerateView(record, input);
}

HRESULT ViewLayer::ProcessViewPage(const CallRecord& record, const ViewCallInput& input,
                                   const JuxLib::CJuxValue& query, bool full_page, bool partial,
                                   JuxLib::CJuxValue& result) {
  return record.ProcessViewPage(input, query, full_page, partial, result);
}

HRESULT ViewLayer::CollectViewValues(const CallRecord& record, const ViewCallInput& input,
                                     JuxLib::CJuxValue& values) {
  return record.CollectViewValues(input, values);
}

HRESULT ViewLayer::ApplyViewResult(const CallRecord& record, const ViewResult& result,
                                   const JuxLib::CJuxValue& state,
                                   const JuxLib::CJuxValue& view_scope,
                                   const JuxLib::CJuxValue& scope) {
  return ::ApplyViewResult(record, result, state, view_scope, scope);
}

ViewLayer& GetViewLayer() { return thread_layer != nullptr ? *thread_layer : RealViewLayer(); }

// `previous_` is saved before the body overwrites the pointer, so scopes can nest. They must end
// in reverse order on the same thread, and `layer` must outlive the scope.
ScopedViewLayer::ScopedViewLayer(ViewLayer& layer) : previous_(thread_layer) {
  thread_layer = &layer;
}

ScopedViewLayer::~ScopedViewLayer() { thread_layer = previous_; }
