/*
 * Builds a dictionary that tells an application about the request it runs in. The exported use
 * case creates the dictionary, takes the operation letter and the running engine state from the
 * engine state cache, and lets FillEngineInformation add the entries that need that state. The
 * fill first collects its values from the engine state, the request control and the host channel,
 * and only then writes them in a fixed order. The build type comes last and does not depend on a
 * running state, so a caller outside a request still gets a dictionary. That dictionary goes into
 * parameter 1 only when the steps before it succeeded.
 */
#include "entry/usecases/engineinformation.h"

#include "h/juxrefs.h"
#include "input/hosttext.h"
#include "language/jse/dictionaryentry.h"
#include "state/enginestatecache.h"
#include "state/explorebranch.h"
#include "steps/state/engstate.h"
#include "wytgui/system.h"

#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxValue;

namespace {

constexpr std::size_t kMaxReplicationDirectory = 200;

// Goes through std::string because a string_view need not end in a null character and FromCStr
// takes a C string. The one-character view of the operation letter is such a case.
CJuxValue Text(std::string_view text) {
  return JuxLib::CJuxString::FromCStr(std::string(text).c_str());
}
CJuxValue Boolean(bool value) { return JuxLib::CJuxBoolean::FromBool(value); }

// The posted or query argument `name` into `text`; the failure of reading it.
HRESULT ReadArgument(APPControl& control, std::string_view name, bool posted, std::string& text) {
  // The text is assigned even when the read fails, so callers go by the result and not by the
  // text. Success codes other than S_OK come back as S_OK.
  WytGuiBase::AnsiStr value;
  const HRESULT read =
      posted ? control.GetFormValue(name, &value) : control.GetQueryValue(name, &value);
  text = value.View();
  return FAILED(read) ? read : S_OK;
}

// True only when the whole text is a decimal 1: "1" and "01" pass, while "1x" stops before the
// end, "+1" and " 1" do not parse, and an empty or overflowing text sets the error.
bool IsNumberOne(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number == 1;
}

}  // namespace

// The values are gathered before the first write, so a missing channel or a failed argument read
// leaves the dictionary as it was. A failing write keeps the entries written before it.
HRESULT FillEngineInformation(EngineState& state, JuxLib::CJuxDictionary& dictionary,
                              bool without_branch) {
  const CJuxValue fx =
      JuxLib::CJuxDictionary::FromValue(state.GetStateDictionary()).GetEntryValue("fx", 0);
  const JuxLib::CJuxObject view = TopApplicationView(state);
  const bool explore = IsExploreBranch(state);
  std::string branch[3];
  // Checked ahead of the control because the caller treats E_NOINTERFACE as "no engine entries"
  // and carries on, while other failures end the use case.
  const ComPtr<IWSInOut> channel = RequestChannelOf(state.GetCallValue());
  if (!channel) return E_NOINTERFACE;
  APPControl control;
  if (const HRESULT attached = control.AttachValue(state.GetCallValue()); FAILED(attached)) {
    return attached;
  }
  std::string plugin_version, client_call;
  struct Argument {
    const char* name;
    bool posted;
    std::string* text;
  };
  // Each row points at the local string it fills. The strings must outlive the loop below; the
  // vector may move its rows freely.
  std::vector<Argument> arguments = {{"pv", false, &plugin_version}, {"cc", false, &client_call}};
  // When the branch arguments are skipped, their strings stay empty, which makes the two
  // comparisons below false and the three branch texts empty. "pv" and "cc" are read either way.
  if (!without_branch) {
    arguments.insert(
        arguments.begin(),
        {{"p1", true, &branch[0]}, {"p2", true, &branch[1]}, {"p3", true, &branch[2]}});
  }
  for (const Argument& argument : arguments) {
    if (const HRESULT read = ReadArgument(control, argument.name, argument.posted, *argument.text);
        FAILED(read)) {
      return read;
    }
  }
  std::string directory = ServerVariableText(*channel.Get(), "REPLICATIONDIRECTORY");
  // Taking the smaller size means resize only cuts and never pads: 250 characters become 200, and
  // 40 stay 40.
  directory.resize(std::min(directory.size(), kMaxReplicationDirectory));
  const CJuxValue dispatcher = control.GetDispatcher();
  const JuxLib::CJuxObject& application = state.GetApplication();
  // The value test comes first, so HasClass is not asked of a blank application. An object of
  // another class counts as no application and its entry is left out.
  const bool is_application =
      JuxLib::HasValue(application) && application.HasClass(*JuxRef_WebApplication()).ToBoolean();

  // A vector of pairs keeps the order in which the keys reach the dictionary. Only "dispatcher"
  // and "application" may be missing; the other keys are written even when their value is blank.
  std::vector<std::pair<const char*, CJuxValue>> entries;
  if (JuxLib::HasValue(dispatcher)) entries.emplace_back("dispatcher", dispatcher);
  if (is_application) entries.emplace_back("application", application);
  entries.emplace_back("topappview", view);
  entries.emplace_back("topappviewisexplore", Boolean(explore));
  entries.emplace_back("servertype", Text(state.GetServerType()));
  entries.emplace_back("serverplatform", Text(WytGuiBase::System::GetPlatformName()));
  // A blank "fx" stays blank instead of turning into 0, so a reader can tell "not set" from "no
  // flags".
  entries.emplace_back("fxflags", JuxLib::HasValue(fx)
                                      ? JuxLib::CJuxInteger::FromInt64(fx.ToInteger())
                                      : CJuxValue());
  entries.emplace_back("replicationdir", Text(directory));
  entries.emplace_back("isportlet", Boolean(control.GetControl()->IsPtFlag()));
  entries.emplace_back("isplugininst", Boolean(!plugin_version.empty()));
  entries.emplace_back("isovtclientcall", Boolean(IsNumberOne(client_call)));
  // These compare text, not numbers: "5010" matches, "05010" does not.
  entries.emplace_back("isdotrigger", Boolean(branch[0] == "5010"));
  entries.emplace_back("isdodefault", Boolean(branch[0] == "5002" || branch[0] == "5020"));
  entries.emplace_back("branchid", Text(branch[0]));
  entries.emplace_back("branchindex", Text(branch[1]));
  entries.emplace_back("branchexpr", Text(branch[2]));
  for (const auto& [key, value] : entries) {
    if (const HRESULT written = SetDictionaryEntry(dictionary, key, value); FAILED(written)) {
      return written;
    }
  }
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKGetZIRKInformation(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                             JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const bool without_branch = JuxLib::GetParameterValue(*method, 2).ToBoolean();
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::Create();
  const EngineStateCache& record = *GetEngineStateCache();
  // Zero stands for "no letter". The letter is a single char without a terminator, hence the view
  // of length 1.
  if (record.operation != 0) {
    if (const HRESULT written =
            SetDictionaryEntry(dictionary, "op", Text(std::string_view(&record.operation, 1)));
        FAILED(written)) {
      return written;
    }
  }
  // Without a running state this step is skipped, and the answer holds at most "op" and
  // "buildtype".
  if (record.top != nullptr) {
    const HRESULT filled = FillEngineInformation(*record.top, dictionary, without_branch);
    // A request without a host channel has no engine entries to give.
    if (FAILED(filled) && filled != E_NOINTERFACE) return filled;
  }
  if (const HRESULT written = SetDictionaryEntry(dictionary, "buildtype", Text("BUILD_RELEASE"));
      FAILED(written)) {
    return written;
  }
  return JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), dictionary, 0);
}
