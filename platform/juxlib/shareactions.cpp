#include "juxlib/shareactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/address.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/storeaccess.h"
#include "wytgui/datetime.h"
#include "wytgui/trace.h"
#include "wytsec/hmac.h"
#include "wytsec/passwordhash.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {
namespace {

// The token value cut at its first "/": the token and the addresses after
// it.
struct TokenValue {
  std::string_view token;
  std::string_view path;
};

TokenValue SplitTokenValue(std::string_view value) {
  const std::size_t slash = value.find('/');
  if (slash == std::string_view::npos) return {value, {}};
  return {value.substr(0, slash), value.substr(slash + 1)};
}

std::string TextOf(const CJuxValue& value) {
  return value.GetTag() == JuxTag::kString ? CJuxString::GetChars(value) : std::string();
}

CJuxValue FirstValue(const CJuxValue& list) {
  if (!list.IsArray()) return list;
  return list.GetValueCount() > 0 ? CJuxValueArray::GetData(list)[0] : CJuxValue();
}

// What the kernel knows of one share, read as the kernel itself.
class ShareReader {
 public:
  ShareReader() : kernel_(CJuxTransaction::kCreateNew) {
    StoreAccess::SetPrivileged(kernel_, true);
  }

  // The share with `token`; 0 when none. Every share's token is compared,
  // each in constant time, so that the answer's time tells nothing of how
  // much of a token matched.
  ObjectId Find(std::string_view token) const {
    ObjectId found = 0;
    if (token.empty()) return found;
    for (ObjectId share : Store::Get().GetObjectsOfClass(kernel_, Meta::kShare, true)) {
      const std::string stored = Text(share, Meta::kShareToken);
      if (!stored.empty() && WytOssSec::ConstantTimeEquals(stored, token) && found == 0) {
        found = share;
      }
    }
    return found;
  }

  std::string Text(ObjectId share, ObjectId attribute) const {
    return TextOf(FirstValue(Read(share, attribute)));
  }

  ObjectId Object(ObjectId share, ObjectId attribute) const {
    const std::optional<ObjectKey> key = Store::KeyOf(FirstValue(Read(share, attribute)));
    return key ? key->id : 0;
  }

  // Its valid-until has passed (universal time).
  bool HasExpired(ObjectId share) const {
    const CJuxValue until = FirstValue(Read(share, Meta::kShareValidUntil));
    if (until.GetTag() != JuxTag::kDateTime) return false;
    WytGuiBase::DateTime end;
    CJuxDateTime::Unpack(until, end);
    WytGuiBase::DateTime now;
    if (!WytGuiBase::GetCurrentDateTime(now)) return true;
    return WytGuiBase::CompareDateTime(WytGuiBase::GetUniversalDateTime(now), end) >= 0;
  }

 private:
  CJuxValue Read(ObjectId share, ObjectId attribute) const {
    const Store& store = Store::Get();
    return store.MakeObject(share).GetAttribute(kernel_, store.MakeObject(attribute));
  }

  CJuxTransaction kernel_;
};

// The objects that `path` names, each in the tree below `shared`; nothing
// when a piece names no such object.
std::optional<std::vector<ObjectId>> NamedObjects(ObjectId shared, std::string_view path) {
  std::vector<ObjectId> named;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view piece = path.substr(0, slash);
    const std::optional<ParsedAddress> address = ParseAddress(piece);
    if (!address || address->stamp ||
        !Store::Get().IsInSharedTree(shared, address->address.GetID())) {
      return std::nullopt;
    }
    named.push_back(address->address.GetID());
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return named;
}

HRESULT KeepShareRecord(const CJuxTransaction& transaction, ObjectId shared,
                        std::string_view path) {
  const Store& store = Store::Get();
  CJuxAggregate entry = CJuxAggregate::Create(store.MakeObject(Meta::kSharedEntry));
  CJuxAggregate record = CJuxAggregate::Create(store.MakeObject(Meta::kShareRecord));
  HRESULT hr =
      entry.SetAttributeValue(store.MakeObject(Meta::kSharedEntryObject), store.MakeObject(shared));
  if (SUCCEEDED(hr))
    hr = record.SetAttributeValue(store.MakeObject(Meta::kShareRecordEntry), entry);
  if (SUCCEEDED(hr)) {
    hr = record.SetAttributeValue(store.MakeObject(Meta::kShareFolderPath),
                                  CJuxString::FromCStr(std::string(path).c_str()));
  }
  CJuxTransaction variables = transaction;
  if (SUCCEEDED(hr)) {
    hr = variables.SetVariable(store.MakeObject(Meta::kTxVarKernel), Meta::kShareRecordVariable,
                               store.MakeObject(Meta::kShareRecord), record);
  }
  return hr;
}

// The public page of `object`, with the dictionary's entries as its
// parameters.
HRESULT ShowPage(const CJuxTransaction& transaction, ObjectId object, const CJuxValue& parameters) {
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(parameters);
  CJuxValue values[] = {dictionary.GetEntryValue("context"), dictionary.GetEntryValue("basepath"),
                        dictionary.GetEntryValue("tokenpath"),
                        dictionary.GetEntryValue("showfeedbackbranch")};
  CJuxValue* arguments[] = {&values[0], &values[1], &values[2], &values[3]};
  const Store& store = Store::Get();
  return store.MakeObject(object).CallActionEx(transaction, store.MakeObject(kActionShowPublicPage),
                                               4, 0, arguments);
}

HRESULT CheckPublicToken(ActionContext& call) {
  const std::string token_value = TextOf(GetParameterValue(call.method, 1));
  const std::string password = TextOf(GetParameterValue(call.method, 2));
  const std::optional<ObjectKey> method = Store::KeyOf(GetParameterValue(call.method, 3));
  const TokenValue parts = SplitTokenValue(token_value);
  // One line per check, naming the method only: the token and the password
  // are secrets.
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "juxlib", "CheckPublicToken: method %s",
                        FormatIdentification(method ? method->id : 0, 0).c_str());

  const ShareReader reader;
  const ObjectId share = reader.Find(parts.token);
  if (share == 0) return RaiseKernelError(Meta::kErrShareUnknown);
  if (reader.HasExpired(share)) return RaiseKernelError(Meta::kErrShareExpired);
  const ObjectId shared = reader.Object(share, Meta::kShareObject);
  if (shared == 0) return RaiseKernelError(Meta::kErrShareUnknown);
  const std::optional<std::vector<ObjectId>> named = NamedObjects(shared, parts.path);
  if (!named) return RaiseKernelError(Meta::kErrNotPermitted, {"this address"});
  const std::string hash = reader.Text(share, Meta::kSharePasswordHash);
  if (!hash.empty() && (password.empty() || !VerifyPassword(password, hash))) {
    return RaiseKernelError(Meta::kErrPasswordRequired);
  }

  StartShareSession(shared);
  if (const HRESULT kept = KeepShareRecord(call.transaction, shared, parts.path); FAILED(kept)) {
    return kept;
  }
  const ObjectId method_id = method ? method->id : 0;
  if (method_id == kMethodPublicTokenCheck || method_id == kMethodPublicCheckWithSession) {
    return S_OK;
  }
  if (method_id == kMethodPublicPage) {
    return ShowPage(call.transaction, named->empty() ? shared : named->back(),
                    GetParameterValue(call.method, 4));
  }
  return RaiseKernelError(Meta::kErrNotPermitted, {"this link"});
}

}  // namespace

void RegisterShareActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionCheckPublicToken, CheckPublicToken);
}

}  // namespace JuxLib
