// The view layer as the view steps reach it: reading a posted view, the
// view's branch flags, showing the view whole or in place, its values, and
// applying a command's view result. The steps call the thread's layer: the
// real view calls (viewcalls.h, viewcache/) unless a test put its own in place
// for a while.
//
//   const ScopedViewLayer use(recording);  // a test's double
//   frame.ProcessApplicationView(view, continuation);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "steps/viewsteps/callrecord.h"
#include "steps/viewsteps/readviewresults.h"
#include "viewcache/viewresult.h"

#include <cstdint>

class ViewLayer {
 public:
  ViewLayer() = default;
  ViewLayer(const ViewLayer&) = delete;
  ViewLayer& operator=(const ViewLayer&) = delete;
  virtual ~ViewLayer() = default;

  // ReadViewResults (steps/viewsteps/readviewresults.h).
  [[nodiscard]] virtual HRESULT ReadViewResults(const CallRecord& record,
                                                const ViewReadInput& input, ViewResult& result,
                                                ViewAnswer& answer);
  // GetViewBranchFlags (viewtree/cachedviews/viewbranchflags.h) of the record's view.
  [[nodiscard]] virtual HRESULT GetViewBranchFlags(const CallRecord& record, std::uint32_t& flags);
  // GenerateView (viewcalls.h): the whole page.
  [[nodiscard]] virtual HRESULT GenerateView(const CallRecord& record, const ViewCallInput& input);
  // CallRecord::ProcessViewPage: the posted page in place.
  [[nodiscard]] virtual HRESULT ProcessViewPage(const CallRecord& record,
                                                const ViewCallInput& input,
                                                const JuxLib::CJuxValue& query, bool full_page,
                                                bool partial, JuxLib::CJuxValue& result);
  // CallRecord::CollectViewValues.
  [[nodiscard]] virtual HRESULT CollectViewValues(const CallRecord& record,
                                                  const ViewCallInput& input,
                                                  JuxLib::CJuxValue& values);
  // ApplyViewResult (steps/viewsteps/applyviewresult.h).
  [[nodiscard]] virtual HRESULT ApplyViewResult(const CallRecord& record, const ViewResult& result,
                                                const JuxLib::CJuxValue& state,
                                                const JuxLib::CJuxValue& view_scope,
                                                const JuxLib::CJuxValue& scope);
};

// The layer the view steps of this thread call.
ViewLayer& GetViewLayer();

// Puts `layer` in place of the thread's layer for the guard's life.
class ScopedViewLayer {
 public:
  explicit ScopedViewLayer(ViewLayer& layer);
  ~ScopedViewLayer();
  ScopedViewLayer(const ScopedViewLayer&) = delete;
  ScopedViewLayer& operator=(const ScopedViewLayer&) = delete;

 private:
  ViewLayer* const previous_;
};
