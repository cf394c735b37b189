/*
 * Finds a request's client address from its forwarding header, its peer address and the trusted
 * proxies.
 */
#include "input/trustedremoteaddress.h"

#include "input/hosttext.h"

HRESULT GetTrustedRemoteAddress(IUnknown* request, std::string& address) {
  address.clear();
  if (request == nullptr) return S_FALSE;
  const ComPtr<IWSInOut> channel = RequestChannelOf(request);
  if (!channel) return E_NOINTERFACE;
  const std::string forwarded_for = ServerVariableText(*channel.Get(), "HTTP_X_FORWARDED_FOR");
  const std::string remote_address = ServerVariableText(*channel.Get(), "REMOTE_ADDR");
  // Held here so that a reset during the walk cannot free the list; null trusts no proxy.
  const std::shared_ptr<const TrustedProxyList> proxies = GetTrustedReverseProxies();
  address = FindTrustedRemoteAddress(forwarded_for, remote_address, proxies.get());
  return S_OK;
}
