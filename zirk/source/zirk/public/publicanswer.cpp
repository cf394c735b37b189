#include "public/publicanswer.h"

#include "com/bstr.h"
#include "h/juxrefs.h"
#include "public/publicui.h"

HRESULT SendPublicAnswer(const PublicUI& page, const JuxLib::CJuxObject& object, IWSInOut& channel,
                         std::string_view status_line, const WytGuiBase::AnsiStr& body) {
  HRESULT hr = ObjectCallAction_EndUseCase(object, page.transaction);
  if (FAILED(hr)) return hr;
  const std::string_view type =
      page.IsFullPageLoad() ? "text/html; charset=utf-8" : "application/json; charset=utf-8";
  hr = channel.AddHeader(Bstr("Content-Type").Get(), Bstr(type).Get());
  if (FAILED(hr)) return hr;
  return channel.WriteResponse(Bstr(status_line).Get(), nullptr, Bstr(body.View()).Get());
}
