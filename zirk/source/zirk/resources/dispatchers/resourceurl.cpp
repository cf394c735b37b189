#include "resources/dispatchers/resourceurl.h"

#include "h/juxrefs.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/filedispatcher.h"
#include "wytgui/ansistr.h"

#include <string>

JuxLib::CJuxString DispatcherDirectoryName(const JuxLib::CJuxObject& file_dispatcher) {
  if (file_dispatcher == *JuxRef_DefaultDispatcher()) return JuxLib::CJuxString::FromCStr("y");
  return file_dispatcher.GetSimpleReference(false);
}

void BuildTmpResourceURL(const CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                         JuxLib::CJuxValue& result, bool file_path, bool url,
                         JuxLib::CJuxValue& name) {
  const WytGuiBase::AnsiStr given = JuxLib::CJuxString::ToAnsiStr(name);
  if (given.IsEmpty()) {
    const auto dispatcher = control != nullptr
                                ? JuxLib::CJuxObject::FromValue(control->GetProfileObject())
                                : JuxLib::CJuxObject();
    name = DispatcherDirectoryName(GetFileDispatcher(dispatcher, transaction));
  }
  const std::string directory(JuxLib::CJuxString::ToAnsiStr(name).View());
  std::string text;
  if (file_path) {
    text = GetTmpDirectoryHolder().Get() + "/" + directory;
  } else if (url) {
    text = "../tmp/" + directory;
  } else {
    text = directory;
  }
  result = JuxLib::CJuxValue();
  if (!text.empty()) result = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text));
}
