/*
 * Asks the default web configuration for its list of trusted proxies through a kernel action and
 * parses the texts of the first output into a TrustedProxyList.
 */
#include "host/trustedproxies.h"

#include "h/juxvaluearray.h"
#include "juxlib/configactions.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <array>

namespace {

constexpr JuxLib::ObjectId kDefaultWebConfiguration = JuxLib::MakeId(1001, 32597);
constexpr JuxLib::ObjectId kTrustedProxies = JuxLib::MakeId(1001, 439262);

}  // namespace

TrustedProxyList ReadKernelTrustedProxies() {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxValue key = store.MakeObject(kTrustedProxies);
  std::array<JuxLib::CJuxValue, 5> outs;
  JuxLib::CJuxValue* arguments[] = {&key, &outs[0], &outs[1], &outs[2], &outs[3], &outs[4]};
  // Bit k of the mask 0b111110 stands for arguments[k]: the key is input only, the five after it
  // are outputs.
  const HRESULT read =
      store.MakeObject(kDefaultWebConfiguration)
          .CallActionEx(transaction, store.MakeObject(JuxLib::kActionGetConfigurationList), 6,
                        0b111110, arguments);
  if (FAILED(read)) return {};
  // These views point into the strings `outs[0]` holds, so it must outlive the parsing.
  std::vector<std::string_view> texts;
  const JuxLib::CJuxValue* end = JuxLib::ValueArrayEnd(outs[0]);
  for (const JuxLib::CJuxValue* text = JuxLib::CJuxValueArray::GetData(outs[0]); text != end;
       ++text) {
    texts.emplace_back(JuxLib::CJuxString::GetChars(*text));
  }
  return ParseTrustedProxies(texts);
}
