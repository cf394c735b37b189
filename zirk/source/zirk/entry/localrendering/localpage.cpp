// The local rendering use cases that answer a page: as text, as a response
// file, or as a content (entry/localrendering/localrendering.h).
#include "entry/localrendering/localrendering.h"
#include "entry/localrendering/localrequest.h"
#include "entry/localrendering/responsefile.h"
#include "entry/requestroad/requestroad.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/wholenumber.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "resources/dispatchers/localtmpdirectory.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "resources/themes/themechoice.h"
#include "steps/state/engstate.h"
#include "viewtree/lookup/generatevalueview.h"
#include "win/system.h"
#include "wytgui/directory.h"

#include <string>
#include <string_view>
#include <vector>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;
using WytGuiBase::File;

namespace {

// Adds kernel thread flags for the life of the scope.
class ThreadFlagsScope {
 public:
  // The whole flag word is saved, not just the added bits. With 0x01 set before, the scope runs
  // with 0x31 and then goes back to 0x01, so a bit that was already set survives.
  explicit ThreadFlagsScope(DWORD added) : saved_(CJuxRuntime::GetThreadFlags()) {
    CJuxRuntime::SetThreadFlags(saved_ | added);
  }
  // Other flag changes made inside the scope are undone as well, since the saved word replaces the
  // current one.
  ~ThreadFlagsScope() { CJuxRuntime::SetThreadFlags(saved_); }
  ThreadFlagsScope(const ThreadFlagsScope&) = delete;
  ThreadFlagsScope& operator=(const ThreadFlagsScope&) = delete;

 private:
  const DWORD saved_;
};

constexpr DWORD kLocalThreadFlags = 0x30;

// The response file of one call: a new file of its own (the name a prefix),
// so that parallel calls never share one; removed unless kept.
class OwnFile {
 public:
  // The file is created here, in the constructor. A failure is not reported from here;
  // ProcessLocal asks Exists() before it goes on.
  OwnFile(const std::string& directory, std::string_view name)
      : file_(File::MakeUnique(WytGuiBase::Directory(directory), name)) {}
  ~OwnFile() {
    // This runs on every return path, so an early return needs no clean-up of its own. A file
    // without a path has nothing to remove.
    if (!kept_ && !file_.IsEmpty()) file_.Remove(true);
  }
  OwnFile(const OwnFile&) = delete;
  OwnFile& operator=(const OwnFile&) = delete;

  const File& get() const { return file_; }
  // Callers set this only once someone else is responsible for the file; after that the destructor
  // leaves it alone.
  void Keep() { kept_ = true; }

 private:
  const File file_;
  bool kept_ = false;
};

// The request's page text; empty when it has none.
HRESULT TakePage(CZIRKControl& control, AnsiStr& page) {
  AnsiStr content_type;
  return control.GetResponse(&page, &content_type);
}

// The page text between the markers: after the first start marker, before
// the first end marker after it; a marker that is empty or absent cuts
// nothing.
std::string_view CutBetweenMarkers(std::string_view text, std::string_view start,
                                   std::string_view end) {
  // For "xBEGINuser0:xENDz" with BEGIN and END, the start is found at 1, 1 + 5 characters go, and
  // "user0:xENDz" is left for the end marker to cut to "user0:x".
  if (!start.empty()) {
    if (const std::size_t found = text.find(start); found != std::string_view::npos) {
      text.remove_prefix(found + start.size());
    }
  }
  // The search runs over what the start marker left, so equal markers work: "x" and "x" on the
  // same text give "BEGINuser0:".
  if (!end.empty()) {
    if (const std::size_t found = text.find(end); found != std::string_view::npos) {
      text = text.substr(0, found);
    }
  }
  // The result is a view into the caller's text and must be copied before that text goes away.
  return text;
}

// The request data of GetHTML: its query arguments, "fx", the theme "cs",
// the argument text and the dispatcher.
HRESULT PrepareHtmlRequest(CZIRKControl& control, const CJuxTransaction& transaction,
                           const CJuxObject& called, std::string_view query) {
  RequestInput& input = control.GetRequestInput();
  const CJuxObject theme = input.GetQueryArgumentObject("cs", *JuxRef_Theme());
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  HRESULT result = input.SelectQueryArgumentsByPrefix("", names, values, '\0');
  // Names are compared whole. If "fx" occurs more than once, the last one wins, and a value such
  // as "abc" counts as 0.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].View() == "fx") control.SetFx(WholeUIntOrZero(values[i].View()));
  }
  // Without a valid "cs" object the theme step is skipped. A valid object that SetTheme rejects
  // ends the preparation, and the application does not run.
  if (SUCCEEDED(result) && IsValidObject(theme)) result = SetTheme(control, transaction, theme);
  // The argument text starts with "&": "ax=1" becomes "&ax=1", and an empty query becomes a lone
  // "&".
  if (SUCCEEDED(result)) result = control.SetArgumentText(AnsiStr("&" + std::string(query)));
  if (SUCCEEDED(result)) result = control.SetProfileObject(called);
  return result;
}

// The text comes from the last system error, so this has to be called right after the failed
// creation, before another system call can replace that error.
HRESULT ReportNoResponseFile(const std::string& directory) {
  return ReportEngineError(AnsiStr("cannot create response file: directory " + directory +
                                   ": error " + GetLastSystemErrorText()));
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetHTML(CJuxObject* object, CJuxTransaction* transaction,
                                  CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  // The result of the start is not judged here; it is handed to the engine state.
  const HRESULT runtime = CJuxRuntime::BootStatic();
  const std::string request = ReadStringParameter(*method, 1);
  // For "local/page?ax=1" the mark is 10, giving the path "local/page" and the query "ax=1".
  // Without a mark substr(0, npos) takes everything as the path, and the check below keeps npos +
  // 1 from wrapping to 0 and making the whole text the query too.
  const std::size_t mark = request.find('?');
  const std::string path = request.substr(0, mark);
  const std::string query = mark == std::string::npos ? std::string() : request.substr(mark + 1);
  LocalRequest control;
  if (control.get() == nullptr) return E_OUTOFMEMORY;
  control.get()->SetRequestInput(CJuxValue(), AnsiStr(query), AnsiStr(path), CJuxValue(),
                                 AnsiStr());
  // The application is looked up in the request input, so this has to follow SetRequestInput.
  const CJuxObject application =
      control.get()->GetRequestInput().GetQueryArgumentObject("ax", *JuxRef_WebApplication());
  HRESULT result = PrepareHtmlRequest(*control.get(), *transaction,
                                      object != nullptr ? *object : CJuxObject(), query);
  if (SUCCEEDED(result)) {
    EngineState state(runtime, *transaction, control.AsValue(), application, "GetHTML", 0);
    result = state.ProcessRequest(CJuxValue(), CJuxValue());
  }
  if (FAILED(result)) return result;
  AnsiStr page;
  if (const HRESULT taken = TakePage(*control.get(), page); FAILED(taken)) return taken;
  // The cut is copied out of the page into a string of its own, which is then handed to parameter
  // 2.
  const std::string cut(CutBetweenMarkers(page.View(), ReadStringParameter(*method, 4),
                                          ReadStringParameter(*method, 5)));
  return SetTextParameter(*method, 2, cut);
}

OVT_EXPORT HRESULT OVTZIRKProcessLocal(CJuxObject*, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const HRESULT runtime = CJuxRuntime::BootStatic();
  CJuxValue directory;
  if (const HRESULT prepared = GetTmpDirectory(runtime, directory); FAILED(prepared)) {
    return prepared;
  }
  const std::string folder = JuxLib::CJuxString::GetChars(directory);
  // The file comes before the request because its path is given to the request as the request's
  // path. From here on, any return without Keep() removes it.
  OwnFile response(folder, "zirk.htm");
  if (!response.get().Exists()) return ReportNoResponseFile(folder);
  LocalRequest control;
  if (control.get() == nullptr) return E_OUTOFMEMORY;
  control.get()->SetRequestInput(
      JuxLib::GetParameterValue(*method, 3), AnsiStr(ReadStringParameter(*method, 2)),
      AnsiStr(response.get().GetPath()), CJuxValue(), AnsiStr(ReadStringParameter(*method, 5)));
  const ThreadFlagsScope flags(kLocalThreadFlags);
  HRESULT result = S_OK;
  {
    // The block ends the engine state before the page is taken from the request.
    EngineState state(runtime, *transaction, control.AsValue(),
                      CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1)), "Canvas", 0);
    result = state.ProcessRequest(CJuxValue(), CJuxValue());
  }
  AnsiStr page;
  if (SUCCEEDED(result)) result = TakePage(*control.get(), page);
  // An empty page returns S_OK with parameter 4 untouched; in both cases the destructor of
  // response removes the file.
  if (FAILED(result) || page.GetLength() == 0) return result;
  if (const HRESULT written = WriteResponseFile(response.get(), page); FAILED(written)) {
    return written;
  }
  // The file is kept only once the caller has its path. If setting the parameter fails, nobody
  // could find the file, so it is removed.
  result = SetTextParameter(*method, 4, response.get().GetPath());
  if (SUCCEEDED(result)) response.Keep();
  return result;
}

OVT_EXPORT HRESULT OVTZIRKGetValueView(CJuxObject* object, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxRuntime::BootStatic();
  const CJuxObject called = object != nullptr ? *object : CJuxObject();
  CJuxValue application = JuxLib::GetParameterValue(*method, 1);
  if (!IsValidObject(application)) application = *JuxRef_DefaultDispatcher();
  JuxLib::CJuxContent content = CJuxRuntime::CreateContent(called);
  HRESULT result = content.GetResult();
  LocalRequest control;
  if (control.get() == nullptr) return E_OUTOFMEMORY;
  APPControl adapter;
  // Each step runs only if those before it succeeded, so result holds the first failure and is
  // checked once, after the page is taken.
  if (SUCCEEDED(result)) result = adapter.Attach(control.get()->AsUnknown());
  if (SUCCEEDED(result)) result = control.get()->SetProfileObject(application);
  if (SUCCEEDED(result)) {
    result =
        GetValueViewCall(*transaction, called, &adapter, JuxLib::GetParameterValue(*method, 2),
                         JuxLib::GetParameterValue(*method, 3), ReadStringParameter(*method, 4),
                         ReadStringParameter(*method, 5), JuxLib::GetParameter(*method, 6));
  }
  AnsiStr page;
  if (SUCCEEDED(result)) result = TakePage(*control.get(), page);
  if (FAILED(result)) return result;
  // The file is made only after the page exists, so a failed view leaves none behind. The
  // directory is read from the holder and not prepared here.
  OwnFile response(GetTmpDirectoryHolder().Get(), "zirkvg.htm");
  if (const HRESULT written = WriteResponseFile(response.get(), page); FAILED(written)) {
    return written;
  }
  // The content takes the file over into the kernel's own directory.
  if (const HRESULT bound = content.SetFile(response.get().GetPath().c_str(), true);
      FAILED(bound)) {
    return bound;
  }
  // SetFile has taken the file over, so the destructor must no longer touch its path, even if
  // setting parameter 7 fails.
  response.Keep();
  return JuxLib::SetParameter(*method, 7, *JuxRef_Content(), content);
}
