/*
 * Prepares what the value view writer needs and then calls it. GetValueViewCall packs its
 * arguments into a use case with the fixed value view definition and passes on to
 * GenerateValueView, which gets the cached tree, sets the engine service and builds the request
 * query. A failed lookup or query ends the call before the writer runs.
 */
#include "viewtree/lookup/generatevalueview.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "state/servicecache.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/viewrequestquery.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/lookup/valueviewwriter.h"
#include "viewtree/lookup/viewusecase.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

HRESULT GenerateValueView(const ViewUseCase& use_case, const CJuxValue& object,
                          const CJuxValue& second_object, const WytGuiBase::AnsiStr& first_text,
                          const WytGuiBase::AnsiStr& second_text, const CJuxValue& values) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  TimedEvent timed = TimeEngineOperation<kEventGenerateValueView>();
  timed.BeginObjects({shown.GetID()});
  ViewProcessContext context = use_case.MakeContext(object);
  CacheAppViewGuard* app_view = nullptr;
  HRESULT hr =
      GetCacheAppViews()->GetAppView(context, use_case.view_definition, {}, nullptr, &app_view);
  if (FAILED(hr)) return hr;
  context.engine_service = GetServiceCache()->Service();
  // The query is built from the object the use case was called on, not from the object being
  // shown.
  hr = BuildViewRequestQuery(use_case.adapter, CJuxObject::FromValue(use_case.object),
                             context.request_query);
  if (FAILED(hr)) return hr;
  return WriteValueView(*app_view, context, second_object, first_text, second_text, values);
}

HRESULT GetValueViewCall(const JuxLib::CJuxTransaction& transaction, const CJuxValue& called,
                         APPControl* adapter, const CJuxValue& object,
                         const CJuxValue& second_object, std::string_view first_text,
                         std::string_view second_text, const CJuxValue& values) {
  // The braces fill the fields in declaration order; data is left out and stays null.
  const ViewUseCase use_case{transaction, adapter, called, *JuxRef_ValueView()};
  return GenerateValueView(use_case, object, second_object, WytGuiBase::AnsiStr(first_text),
                           WytGuiBase::AnsiStr(second_text), values);
}
