// The local rendering use cases that run one application on an engine stack
// of their own and answer its response text (entry/localrendering/localrendering.h).
#include "entry/localrendering/localrendering.h"
#include "entry/localrendering/localrequest.h"
#include "entry/localrendering/privaterun.h"
#include "entry/requestroad/requestroad.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

#include <string>
#include <utility>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The engine's transaction variables of a local run: the application whose
// view the run shows, and the flag of a transformation.
constexpr std::uint32_t kViewApplicationVariable = 11;
constexpr std::uint32_t kTransformVariable = 14;

// Variable 11, else the default dispatcher.
CJuxValue ViewApplication(const CJuxTransaction& transaction) {
  const CJuxValue application = transaction.GetVariableValue(
      *JuxRef_TxVarEngine(), kViewApplicationVariable, *JuxRef_ObjectRef());
  return IsValidObject(application) ? application : CJuxValue(*JuxRef_DefaultDispatcher());
}

// Runs `application` with `arguments` for a new request object of request
// kind `kind`; `text` receives the alternative response when it holds text,
// else the response.
HRESULT RunOnEngineStack(const CJuxTransaction& transaction, const CJuxObject& application,
                         CZIRKControl::ResponseKind kind, const CJuxValue& arguments,
                         std::string& text) {
  const HRESULT runtime = CJuxRuntime::BootStatic();
  const CJuxValue dispatcher = ViewApplication(transaction);
  PrivateRun run(runtime, transaction, CJuxObject(), arguments);
  if (FAILED(run.Status())) return run.Status();
  run.Control().SetResponseKind(kind);
  if (const HRESULT set = run.Control().SetProfileObject(dispatcher); FAILED(set)) return set;
  CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  HRESULT result =
      run.Root().ProcessApplicationStep(application, nullptr, CJuxValue(), continuation);
  if (FAILED(result)) return result;
  WytGuiBase::AnsiStr body;
  WytGuiBase::AnsiStr content_type;
  result = run.Control().GetResponse(&body, &content_type);
  text.assign(body.View());
  return result;
}

// Sets variable 14 for the life of the scope; cleared after in every case.
class TransformFlag {
 public:
  explicit TransformFlag(CJuxTransaction& transaction) : transaction_(transaction) {
    transaction_.SetVariable(*JuxRef_TxVarEngine(), kTransformVariable, *JuxRef_BooleanList(),
                             CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(true)));
  }
  ~TransformFlag() { transaction_.ClearVariable(*JuxRef_TxVarEngine(), kTransformVariable); }
  TransformFlag(const TransformFlag&) = delete;
  TransformFlag& operator=(const TransformFlag&) = delete;

 private:
  CJuxTransaction& transaction_;
};

// The objects that the addresses of `keys` name; those that name none are
// left out.
CJuxValue ResolveKeys(const CJuxValue& keys) {
  std::vector<CJuxValue> objects;
  for (std::uint32_t i = 0; i < keys.GetValueCount(); ++i) {
    const CJuxObject object = CJuxRuntime::GetObject(
        JuxLib::CJuxString::GetChars(CJuxValueArray::GetData(keys)[i]), true);
    if (IsValidObject(object)) objects.push_back(object);
  }
  return CJuxValueArray::FromValues(objects.data(), static_cast<std::uint32_t>(objects.size()));
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKTransformToXml(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxRuntime::BootStatic();
  const CJuxObject form = CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 2));
  CJuxDictionary arguments = CJuxDictionary::Create();
  if (const HRESULT set = arguments.SetEntry(
          "object", CJuxValueArray::FromValue(JuxLib::GetParameterValue(*method, 1)));
      FAILED(set)) {
    return set;
  }
  if (const HRESULT set = arguments.SetEntryValue("form", form.GetSimpleReference()); FAILED(set)) {
    return set;
  }
  const TransformFlag flag(*transaction);
  std::string text;
  if (const HRESULT run = RunOnEngineStack(*transaction, *JuxRef_XmlTransformation(),
                                           CZIRKControl::kXmlTransformation, arguments, text);
      FAILED(run)) {
    return run;
  }
  return SetTextParameter(*method, 3, text);
}

OVT_EXPORT HRESULT OVTZIRKGetFeededListData(CJuxObject*, CJuxTransaction* transaction,
                                            CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxRuntime::BootStatic();
  const CJuxValue request = JuxLib::GetParameterValue(*method, 1);
  if (*JuxLib::CJuxString::GetChars(request) == '\0') return SetTextParameter(*method, 2, "");
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  CJuxValue decoded;
  CJuxValue unused;
  if (const HRESULT read = ObjectCallAction_DecodeClientText(user, *transaction, request, decoded,
                                                             CJuxValue(), unused);
      FAILED(read)) {
    return read;
  }
  const CJuxDictionary feeded = CJuxDictionary::FromValue(decoded);
  CJuxDictionary arguments = CJuxDictionary::Create();
  const std::pair<const char*, CJuxValue> entries[] = {
      {"object", CJuxValueArray::FromValue(feeded.GetEntryValue("objectkey"))},
      {"attrdef", CJuxValueArray::FromValue(feeded.GetEntryValue("attrdefkey"))},
      {"values", ResolveKeys(feeded.GetEntry("keys"))},
  };
  for (const auto& [key, list] : entries) {
    if (const HRESULT set = arguments.SetEntry(key, list); FAILED(set)) return set;
  }
  std::string text;
  if (const HRESULT run = RunOnEngineStack(*transaction, *JuxRef_FeededList(),
                                           CZIRKControl::kXhrRequest, arguments, text);
      FAILED(run)) {
    return run;
  }
  CJuxDictionary answer = CJuxDictionary::Create();
  if (const HRESULT set = answer.SetEntry(
          "response", CJuxValueArray::FromValue(JuxLib::CJuxString::FromCStr(text.c_str())));
      FAILED(set)) {
    return set;
  }
  CJuxValue encoded;
  if (const HRESULT written = ObjectCallAction_EncodeClientText(user, *transaction, answer, encoded,
                                                                CJuxValue(), CJuxValue());
      FAILED(written)) {
    return written;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_String(), encoded);
}
