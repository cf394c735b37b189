// The roads of GenerateAppViewPage and what they share: the state of one run
// and the page control's document writer.
#pragma once

#include "com/hresult.h"
#include "generation/pagesupport/documentwritercalls.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lists/writerscope.h"
#include "viewtree/tree/appview.h"

#include <cstdint>
#include <utility>

class CZIRKControl;
struct ViewProcessContext;

// The request kinds the roads tell apart.
inline constexpr std::int32_t kApplicationCallRequest = 0;
inline constexpr std::int32_t kPlainRequest = 1;
inline constexpr std::int32_t kXmlTransformationRequest = 4;

struct PageRun {
  PageRun(AppView& view, ViewProcessContext& context) : view(view), context(context) {}

  AppView& view;
  ViewProcessContext& context;
  // The request control; null when the adapter has none.
  CZIRKControl* control = nullptr;
  std::int32_t request_kind = 2;
  bool switch_out = false;
  // Keeps the trail's last entry when false.
  bool tracking = true;
  JuxLib::CJuxValue error_text;
  JuxLib::CJuxValue error_object;
  HRESULT result = S_OK;

  bool Succeeded() const { return SUCCEEDED(result); }
};

// Runs `call` on the document writer of the view's page control, through
// the writer scope of its container; the scope's failure when it has none.
template <class Call>
[[nodiscard]] HRESULT CallDocumentWriter(PageRun& run, Call&& call) {
  return CallDocumentWriter(run.view.document, run.context, std::forward<Call>(call));
}

// The number of values of the caller's overlay path: the overlays the page
// shows. (generation/pipeline/backgroundroad.cpp)
std::int32_t OverlayCount(const ViewProcessContext& context);
// The view's property flag 67.
bool PropertyFlag67(AppView& view, ViewProcessContext& context);
// What of the transaction a page carries under that flag: the variables in
// place of the backup and its changes.
inline CarriedTransaction CarriedBy(bool flag67) {
  return flag67 ? CarriedTransaction::kVariables : CarriedTransaction::kBackup;
}
// The request's serial context list; null for an application call.
const JuxLib::CJuxValueArray* SerialContextList(const PageRun& run);

// LeaveDocument with the portal byte 0 and nothing else, for the roads that
// write no page.
[[nodiscard]] HRESULT LeaveEmptyDocument(PageRun& run);

// The roads; each answers the result of the run. (generation/pipeline/portalroad.cpp,
// generation/pipeline/backgroundroad.cpp, generation/pipeline/ordinaryroad.cpp)
[[nodiscard]] HRESULT WritePortalPage(PageRun& run);
[[nodiscard]] HRESULT RunBackgroundRequest(PageRun& run);
[[nodiscard]] HRESULT WriteOrdinaryPage(PageRun& run);
