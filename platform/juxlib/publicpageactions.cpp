/*
 * Binds the built-in answers for the public pages: AcceptCall for the actions whose outs stay
 * blank, and two functions that fill one out parameter each through SetParameter.
 */
#include "juxlib/publicpageactions.h"

#include "juxlib/method.h"

#include <string>

namespace JuxLib {
namespace {

HRESULT GetNotFoundText(ActionContext& call) {
  return SetParameter(call.method, 1, CJuxObject(),
                      CJuxString::FromCStr(std::string(kNotFoundText).c_str()));
}

HRESULT GetHeaderColours(ActionContext& call) {
  CJuxDictionary colours = CJuxDictionary::Create();
  // A failure here returns before the out parameter is touched.
  if (const HRESULT hr = colours.SetEntryValue(
          "bgcolor", CJuxString::FromCStr(std::string(kHeaderColour).c_str()));
      FAILED(hr)) {
    return hr;
  }
  return SetParameter(call.method, 2, CJuxObject(), colours);
}

}  // namespace

void RegisterPublicPageActions(ActionRegistry& registry) {
  // These actions share one handler, since none of them has a value to give.
  for (const ObjectId blank : {kActionGetPortalLook, kActionGetPortalButtons,
                               kActionGetPublicWidget, kActionGetPortalLogo, kActionGetShareLook}) {
    registry.BindBuiltIn(blank, AcceptCall);
  }
  registry.BindBuiltIn(kActionGetNotFoundText, GetNotFoundText);
  registry.BindBuiltIn(kActionGetHeaderColours, GetHeaderColours);
}

}  // namespace JuxLib
