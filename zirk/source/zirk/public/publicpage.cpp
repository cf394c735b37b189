/*
 * Writes the page of a shared object: the object's name becomes the caption, the frame is written,
 * and the shell step follows only if that succeeded, all within one timed event.
 */
#include "public/publicpage.h"

#include "h/enginetelemetry.h"
#include "public/publicframe.h"
#include "public/publicshell.h"
#include "public/publicui.h"

HRESULT WritePublicObjectPage(PublicUI& page, const JuxLib::CJuxObject& object,
                              WytGuiBase::AnsiStr* out) {
  TimedEvent event = TimeEngineOperation<kEventPublicUIWrite>();
  event.BeginObjects({static_cast<std::int64_t>(object.GetID())});
  const WytGuiBase::AnsiStr name = PublicObjectName(page, object);
  HRESULT hr = WritePublicPageData(page, name, object);
  if (SUCCEEDED(hr)) hr = WritePublicPageShell(page, out, JuxLib::CJuxValue());
  return hr;
}
