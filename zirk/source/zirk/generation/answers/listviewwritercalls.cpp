/*
 * Forwards the two group head operations to a container's list view writer. Both go through one
 * template, so entering the scope and reporting its failure are written once.
 */
#include "generation/answers/listviewwritercalls.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/lists/writerscope.h"

namespace {

template <class Call>
HRESULT CallListViewWriter(VCListViewWriter& container, ViewProcessContext& context, Call&& call) {
  // Stays alive until the call has returned, so the writer is used only inside its scope. When the
  // scope cannot be entered, the call is not made.
  const WriterScope<IListViewWriter> scope = VC::EnterWriterScope(context, container);
  if (FAILED(scope.Result())) return scope.Result();
  return call(*scope.get());
}

}  // namespace

HRESULT InvokeBeginGroupHead(VCListViewWriter& container, ViewProcessContext& context,
                             const char* title, const char* text, std::int32_t level,
                             std::int32_t count) {
  return CallListViewWriter(container, context, [&](IListViewWriter& writer) {
    return writer.BeginGroupHead(title, text, level, count);
  });
}

HRESULT InvokeEndGroupHead(VCListViewWriter& container, ViewProcessContext& context,
                           const char* key) {
  return CallListViewWriter(container, context,
                            [&](IListViewWriter& writer) { return writer.EndGroupHead(key); });
}
