#include "input/trustedremoteaddress.h"

#include "input/hosttext.h"
#include "wytgui/cleanstr.h"

std::string FindTrustedRemoteAddress(std::string_view forwarded_for,
                                     std::string_view remote_address,
                                     const TrustedProxyList* proxies) {
  std::string last_trusted = WytGuiBase::CleanStr(remote_address);
  const std::optional<IpAddress> peer = ParseIpAddress(last_trusted);
  if (!peer || !IsTrustedProxy(proxies, *peer)) return last_trusted;
  for (;;) {
    const std::size_t comma = forwarded_for.rfind(',');
    std::string candidate = WytGuiBase::CleanStr(
        comma == std::string_view::npos ? forwarded_for : forwarded_for.substr(comma + 1));
    const std::optional<IpAddress> address = ParseIpAddress(candidate);
    if (!address) return last_trusted;
    if (!IsTrustedProxy(proxies, *address) || comma == std::string_view::npos) return candidate;
    last_trusted = std::move(candidate);
    forwarded_for = forwarded_for.substr(0, comma);
  }
}

HRESULT GetTrustedRemoteAddress(IUnknown* request, std::string& address) {
  address.clear();
  if (request == nullptr) return S_FALSE;
  const ComPtr<IWSInOut> channel = RequestChannelOf(request);
  if (!channel) return E_NOINTERFACE;
  const std::string forwarded_for = ServerVariableText(*channel.Get(), "HTTP_X_FORWARDED_FOR");
  const std::string remote_address = ServerVariableText(*channel.Get(), "REMOTE_ADDR");
  const std::shared_ptr<const TrustedProxyList> proxies = GetTrustedReverseProxies();
  address = FindTrustedRemoteAddress(forwarded_for, remote_address, proxies.get());
  return S_OK;
}
