/*
 * Takes the embedded URL out of a direct-call query, cuts out its third slice and asks the kernel
 * for the settings under that name. Each step builds on the one before, and an empty text means
 * that nothing was found.
 */
#include "input/callurl.h"

#include "h/juxrefs.h"
#include "input/hosttext.h"
#include "input/webconfig.h"
#include "wytgui/ansistr.h"
#include "wytgui/escape.h"
#include "wytgui/textiterator.h"

#include <array>

namespace {

constexpr std::string_view kCallPrefix = "op=d&method=CALL&url=";

}  // namespace

std::string CallUrlOf(std::string_view query) {
  if (!query.starts_with(kCallPrefix)) return {};
  WytGuiBase::AnsiStr lowered(query.substr(kCallPrefix.size()));
  lowered.ToLower();
  return WytGuiBase::UnEscapeURL(lowered.View());
}

// "/shop/en/a" has the slices "", "shop" and "en", so the answer is "en". Cutting follows
// unescaping, so an escaped "%2F" separates slices too.
std::string FindCallUrlSlice(std::string_view query) {
  const std::string url = CallUrlOf(query);
  WytGuiBase::SliceIterator slices(url, "/#?");
  for (int i = 0; i < 3; ++i) {
    if (!slices.ToNext()) return {};
  }
  return std::string(slices.GetSlice());
}

HRESULT ParseCallUrl(const JuxLib::CJuxTransaction& transaction, IWSInOut& request,
                     JuxLib::CJuxValue& settings) {
  const std::string slice = FindCallUrlSlice(ReadQueryString(request));
  // Returns before `settings` is touched, so the caller keeps the value it passed in.
  if (slice.empty()) return S_OK;
  JuxLib::CJuxValue key = *JuxRef_friendlyurls();
  JuxLib::CJuxValue slice_text = JuxLib::CJuxString::FromCStr(slice.c_str());
  std::array<JuxLib::CJuxValue, 3> dropped;
  JuxLib::CJuxValue* arguments[] = {&key,        &settings,   &slice_text,
                                    &dropped[0], &dropped[1], &dropped[2]};
  return JuxRef_FriendlyUrlConfiguration()->CallActionEx(
      transaction, *JuxRef_GetConfigurationList(), 6, 0b10, arguments);
}
