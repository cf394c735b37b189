#include "pages/contexturls.h"

#include "h/engineservices.h"

const JuxLib::CJuxValue& GetThemeResourceURL(UICtx& context) {
  JuxLib::CJuxValue& url = context.CachedValue(UICtx::kThemeResource);
  if (!JuxLib::HasValue(url) && SUCCEEDED(context.GetColorService(context.color_service))) {
    if (FAILED(context.color_service->GetThemeResourceURL(&url))) url = JuxLib::CJuxValue();
  }
  return url;
}

const JuxLib::CJuxValue& GetDispatcherURL(UICtx& context) {
  JuxLib::CJuxValue& url = context.dispatcher_url;
  if (!JuxLib::HasValue(url)) {
    if (IContextService* service = context.ContextService()) {
      if (FAILED(service->GetDispatcherStartURL(&url))) url = JuxLib::CJuxValue();
    }
  }
  return url;
}
