#include "viewtree/containers/templatelocation.h"

#include "resources/dispatchers/resourceurl.h"
#include "viewcache/viewprocesscontext.h"

std::string GetTemplateLocation(const ViewProcessContext& context) {
  JuxLib::CJuxValue location;
  JuxLib::CJuxValue dispatcher_name;
  BuildTmpResourceURL(context.control, context.transaction, location, true, false, dispatcher_name);
  return JuxLib::CJuxString::GetChars(location);
}
