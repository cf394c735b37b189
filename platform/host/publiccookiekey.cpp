/*
 * Gives the web configuration a random AES-256-GCM key for its cookies when its settings hold
 * none. The settings are read, or created empty, inside a new transaction. The key goes into that
 * aggregate, the aggregate into the configuration, and only the commit completes the change.
 */
#include "host/publiccookiekey.h"

#include "juxlib/address.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

namespace {

constexpr JuxLib::ObjectId kWebConfiguration = JuxLib::MakeId(1001, 32597);
constexpr JuxLib::ObjectId kCookieSettings = JuxLib::MakeId(1001, 156187);
constexpr JuxLib::ObjectId kCookieSettingsType = JuxLib::MakeId(1001, 156347);
constexpr JuxLib::ObjectId kCookieKey = JuxLib::MakeId(1001, 156284);

}  // namespace

HRESULT EnsurePublicCookieKey(std::string* error) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxObject configuration = store.MakeObject(kWebConfiguration);
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxValue held =
      configuration.GetAttributeValue(transaction, store.MakeObject(kCookieSettings));
  // Settings that exist without a key are the ones completed here, so a new aggregate is made only
  // when the attribute has no value.
  JuxLib::CJuxAggregate settings =
      JuxLib::HasValue(held)
          ? JuxLib::CJuxAggregate::FromValue(held)
          : JuxLib::CJuxRuntime::CreateAggregate(store.MakeObject(kCookieSettingsType));
  // A key already present is left alone, and the transaction ends without a commit as nothing was
  // changed.
  if (JuxLib::HasValue(settings.GetAttributeValue(store.MakeObject(kCookieKey), 0))) return S_OK;
  WytOssSec::Cipher cipher(WytOssSec::kCipherAes256Gcm);
  HRESULT hr = cipher.GenKey();
  if (SUCCEEDED(hr)) {
    const std::string key = cipher.GetKey(WytOssSec::kSecEncodingBase64Url);
    hr = settings.SetAttributeValue(store.MakeObject(kCookieKey),
                                    JuxLib::CJuxString::FromCStr(key.c_str()));
  }
  if (SUCCEEDED(hr)) {
    hr = configuration.SetAttributeValue(transaction, store.MakeObject(kCookieSettings), settings);
  }
  // Each step runs only while `hr` is a success, so the first failure skips the commit and is the
  // code returned.
  if (SUCCEEDED(hr)) hr = transaction.Commit();
  if (FAILED(hr)) *error = "the key of the public cookies cannot be made";
  return hr;
}
