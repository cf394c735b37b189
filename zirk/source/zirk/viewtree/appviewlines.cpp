// The lines of the application-view cache: their set-up from the view
// object, the choice of a cached view and its building, and their release.
#include "h/engineerror.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/appviewlinedata.h"
#include "viewtree/viewsetup.h"

HRESULT CacheAppViews::InitLine(AppViewLine& line, ViewProcessContext&, const std::string& key,
                                const JuxLib::CJuxObject& view) {
  if (JuxLib::IsEmptyValue(view)) return ReportEngineErrorText("unsupported view");
  line.key = key;
  line.view = view;
  line.data = new AppViewLineData;
  return S_OK;
}

HRESULT CacheAppViews::FindOrBuildEntryView(AppViewLine& line, ViewProcessContext& context,
                                            std::string*, CacheAppViewGuard** result,
                                            std::string_view) {
  if (result == nullptr) return E_POINTER;
  JuxLib::CJuxObject object;
  object.Assign(context.object);
  const JuxLib::CJuxValue key_object =
      JuxLib::IsEmptyValue(object) ? JuxLib::CJuxValue() : JuxLib::CJuxValue(object.GetClass());
  const ObjectIdentity identity = ObjectIdentity::FromObject(key_object);
  for (const auto& view : line.data->views) {
    if (view->key_identity == identity) {
      *result = view.get();
      return S_OK;
    }
  }
  auto view = std::make_unique<CacheAppViewGuard>(key_object);
  ViewSetup setup;
  setup.context = &context;
  setup.transaction = context.transaction;
  setup.view_definition = line.view;
  setup.owner = context.object;
  setup.passed = &view->passed;
  setup.failed = &view->failed;
  if (const HRESULT hr = BuildAppView(setup, *view, 0); FAILED(hr)) return hr;
  *result = line.data->views.emplace_back(std::move(view)).get();
  return S_OK;
}

void CacheAppViews::FreeEntries(AppViewLine& line) {
  delete line.data;
  line.data = nullptr;
}
