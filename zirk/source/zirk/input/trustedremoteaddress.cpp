#include "input/trustedremoteaddress.h"

#include "input/hosttext.h"
#include "wytgui/cleanstr.h"

std::string FindTrustedRemoteAddress(std::string_view forwardedFor, std::string_view remoteAddress,
                                     const TrustedProxyList* proxies) {
  std::string lastTrusted = WytGuiBase::CleanStr(remoteAddress);
  const std::optional<IpAddress> peer = ParseIpAddress(lastTrusted);
  if (!peer || !IsTrustedProxy(proxies, *peer)) return lastTrusted;
  for (;;) {
    const std::size_t comma = forwardedFor.rfind(',');
    std::string candidate = WytGuiBase::CleanStr(
        comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    const std::optional<IpAddress> address = ParseIpAddress(candidate);
    if (!address) return lastTrusted;
    if (!IsTrustedProxy(proxies, *address) || comma == std::string_view::npos) return candidate;
    lastTrusted = std::move(candidate);
    forwardedFor = forwardedFor.substr(0, comma);
  }
}

HRESULT GetTrustedRemoteAddress(IUnknown* request, std::string& address) {
  address.clear();
  if (request == nullptr) return S_FALSE;
  const ComPtr<IWSInOut> channel = RequestChannelOf(request);
  if (!channel) return E_NOINTERFACE;
  const std::string forwardedFor = ServerVariableText(*channel.Get(), "HTTP_X_FORWARDED_FOR");
  const std::string remoteAddress = ServerVariableText(*channel.Get(), "REMOTE_ADDR");
  const std::shared_ptr<const TrustedProxyList> proxies = GetTrustedReverseProxies();
  address = FindTrustedRemoteAddress(forwardedFor, remoteAddress, proxies.get());
  return S_OK;
}
