#include "viewcache/statesave.h"

#include "appstate/componentversions.h"
#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/statetelemetry.h"
#include "appstate/statetoken.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/loggable.h"
#include "input/numberlist.h"
#include "juxlib/juxruntime.h"
#include "language/expressions/evaluationreport.h"
#include "request/appcontrol.h"
#include "request/statusrecordlock.h"
#include "state/enginestatecache.h"
#include "state/pagestatetag.h"
#include "state/writtenparts.h"
#include "viewcache/viewprocesscontext.h"

#include <fmt/format.h>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The transaction variable the engine keeps its breadcrumb in while the
// transaction is backed up.
constexpr std::uint32_t kBreadcrumbVariable = 10;

enum PartIndex : std::size_t { kS1, kS2, kS3, kS4, kS5 };

// A failure is kept; later steps only fill in a success.
void Keep(HRESULT& result, HRESULT status) {
  if (SUCCEEDED(result)) result = status;
}

// The backup text of a dictionary or of the transaction; the text is empty
// when the backup gave none.
HRESULT TakeBackup(const JuxLib::CJuxString& backup, std::string& text) {
  text = backup.GetTag() == JuxLib::JuxTag::kString ? backup.GetChars() : std::string();
  return backup.GetResult();
}

CZIRKControl* RequestControl(const ViewProcessContext& context) {
  return context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
}

// S2: the run's state dictionary (the context's values) with the
// components it was made with.
HRESULT SaveStateDictionary(const ViewProcessContext& context, std::string& s2) {
  const CJuxValue owners[] = {JuxLib::CJuxObject::FromValue(context.object).GetClass(),
                              context.application};
  const CZIRKControl* control = RequestControl(context);
  const bool client_debug = control != nullptr && control->IsClientDebug();
  const JuxLib::CJuxString requirement =
      BuildComponentVersionList(context.transaction, context.step_chain,
                                CJuxValueArray::FromValues(owners, 2), client_debug ? 1 : 0);
  CJuxDictionary state = CJuxDictionary::FromValue(context.parameters);
  const HRESULT result = state.SetEntryValue("sys_swcreq", requirement);
  if (FAILED(result)) return result;
  return TakeBackup(state.Backup(), s2);
}

// S5: the transaction variables the kernel carries, and whether the
// transaction is a clone.
HRESULT SaveTransactionVariables(const JuxLib::CJuxTransaction& transaction,
                                 const CJuxValue& carried, std::string& s5) {
  CJuxDictionary variables = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValueArray list;
  HRESULT result = list.Assign(carried);
  Keep(result, variables.SetEntry("txvars", list));
  Keep(result,
       variables.SetEntryValue("txisclone", JuxLib::CJuxBoolean::FromBool(transaction.IsClone())));
  if (FAILED(result)) return result;
  return TakeBackup(variables.Backup(), s5);
}

// S3 to S5 on top of `result`.
HRESULT SaveTransactionParts(ViewProcessContext& context, HRESULT result) {
  const JuxLib::CJuxTransaction& transaction = context.transaction;
  const JuxLib::CJuxObject& engine = *JuxRef_TxVarEngine();
  const JuxLib::CJuxObject& breadcrumb = *JuxRef_BreadcrumbEntry();
  const CJuxValue kept = transaction.GetVariable(engine, kBreadcrumbVariable, breadcrumb);
  if (HRESULT read = kept.GetResult(); read != OLE_E_BLANK) Keep(result, read);

  CJuxValue carried;
  if (SUCCEEDED(result)) {
    result = ObjectCallAction_SaveTransactionVariables(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                       transaction, carried);
  }
  if (carried.GetValueCount() > 0 || transaction.IsClone()) {
    std::string s5;
    Keep(result, SaveTransactionVariables(transaction, carried, s5));
    context.state[kS5] = std::move(s5);
  }

  std::string backup;
  if (SUCCEEDED(result)) {
    result = TakeBackup(transaction.Backup(), backup);
    if (kept.GetValueCount() > 0) {
      JuxLib::CJuxTransaction(transaction)
          .SetVariable(engine, kBreadcrumbVariable, breadcrumb, kept);
    }
  }
  std::string& s3 = context.state[kS3];
  if (s3.empty()) {
    s3 = std::move(backup);
    // The request's own copy: the answer drops it when the page never
    // reaches the client.
    if (CZIRKControl* control = RequestControl(context)) {
      control->SetBackupText(WytGuiBase::AnsiStr(s3.c_str()));
    }
  }
  TransactionChanges(s3, context.state[kS4]);
  return result;
}

// The send sizes of the answer's state, on the host's status record.
void RecordSendDetail(const ViewProcessContext& context) {
  if (context.adapter == nullptr) return;
  StatusRecordLock record(context.adapter->HistoryRecord(), "HistorySetSendDetail");
  if (!record) return;
  const std::string& s2 = context.state[kS2];
  const std::string& s3 = context.state[kS3];
  SendCountsEvent(kEventSendSizeDetail, kTelemetryLevelRequest, kTelemetrySingle,
                  static_cast<std::uint32_t>(s3.size()), static_cast<std::uint32_t>(s2.size()), s3);
  record->s3_sent = s3.size();
  record->s2_sent = s2.size();
}

struct PostedPart {
  PartIndex index;
  const char* label;
  bool transaction_validity;
};

constexpr PostedPart kPostedParts[] = {
    {kS2, "viewctx FixState State", false},
    {kS3, "viewctx FixState Transaction", true},
    {kS4, "viewctx FixState Transaction Changes", true},
};

void ReportFallback(const std::array<std::string, 5>& state) {
  CJuxDictionary details = JuxLib::CJuxRuntime::CreateDictionary();
  for (const PostedPart& part : kPostedParts) {
    const std::string key = fmt::format("s{0} (State S{0})", part.index + 1);
    DropResult("noting a state part in the fallback report",
               details.SetEntryValue(key.c_str(), JuxLib::CJuxString::FromCStr(
                                                      LoggableSecret(state[part.index]).c_str())));
  }
  ReportEngineEvent(kStateFallbackEvent,
                    "StateServer operation failed, use serialized state as the fallback.", details);
}

// A stored transaction part holds the request's backup: the request keeps
// its key beside its copy, so that both go when the page does not arrive.
void KeepStoredBackup(const ViewProcessContext& context, const PostedPart& part,
                      const std::string& key) {
  CZIRKControl* control = RequestControl(context);
  if (part.transaction_validity && control != nullptr && !control->GetBackupText().IsEmpty()) {
    control->AddStoredBackup(key);
  }
}

// S2 to S4 stored on the state service, each replaced by its reference;
// what the service does not take stays as it is.
void PostStateParts(ViewProcessContext& context) {
  StateServiceSettings settings;
  DropResult("reading the state service settings",
             GetStateServiceSettings(RequestControl(context), context.transaction, settings));
  if (!settings.use) return;
  bool failed = false;
  for (const PostedPart& part : kPostedParts) {
    std::string& text = context.state[part.index];
    if (text.empty() || IsAppStateKey(text)) continue;
    ZirkStateServer server(part.label, context.transaction);
    std::string key;
    bool key_present = false;
    const CJuxValue& validity =
        part.transaction_validity ? settings.transaction_validity : settings.state_validity;
    if (SUCCEEDED(server.Post(settings.address, key, text, validity, StateAttempts::kRetries,
                              key_present))) {
      text = MakeStateToken(key);
      KeepStoredBackup(context, part, key);
    } else {
      failed = true;
    }
  }
  if (failed) ReportFallback(context.state);
}

// The parts the page carries: a part it leaves out must not be named by
// "s1", or the post-back is refused for lacking it.
StatePartTexts CarriedParts(const std::array<std::string, 5>& state, CarriedTransaction carried) {
  StatePartTexts parts = state;
  if (carried == CarriedTransaction::kBackup) {
    parts[kS5].clear();
  } else {
    parts[kS3].clear();
    parts[kS4].clear();
  }
  return parts;
}

// Every carried part tagged for the page under the answer's page id, "s1"
// naming the others.
HRESULT TagParts(ViewProcessContext& context, CarriedTransaction carried) {
  if (context.state_page_id.empty()) context.state_page_id = NewPageStateId();
  HRESULT result = S_OK;
  StatePartTagging tagging;
  const StatePartTexts parts = CarriedParts(context.state, carried);
  const JuxLib::CJuxObject* application = GetEngineStateCache()->application;
  const std::string path_part = PathPartText(
      parts[kS1], parts,
      application != nullptr ? application->GetAddress().GetChars() : std::string_view());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string& tagged = context.tagged_state[i];
    tagged.clear();
    const std::string_view text = i == kS1 ? std::string_view(path_part) : parts[i];
    if (!text.empty()) {
      Keep(result, tagging.Tag(static_cast<StatePart>(i), context.state_page_id, text, tagged));
    }
    // The page hands the tagged parts to its page control as result texts
    // 1 to 5.
    context.result_texts[i + 1] = WytGuiBase::AnsiStr(tagged.c_str());
  }
  return result;
}

}  // namespace

bool TransactionChanges(std::string_view backup, std::string& changes) {
  const std::size_t mark = backup.find('#');
  if (mark == std::string_view::npos || mark + 1 >= backup.size()) return false;
  changes.assign(backup.substr(mark));
  return true;
}

HRESULT ViewProcessContext::FixState(bool skip_transaction_parts, CarriedTransaction carried) {
  TimedEvent timed = TimeEngineOperation<kEventZirkBackup>();
  timed.Begin();
  if (state[kS1].empty()) state[kS1] = JoinNumberList(index_path);
  HRESULT result = S_OK;
  if (state[kS2].empty()) result = SaveStateDictionary(*this, state[kS2]);
  if (!skip_transaction_parts) result = SaveTransactionParts(*this, result);
  if (SUCCEEDED(result)) {
    RecordSendDetail(*this);
    result = S_OK;
  }
  PostStateParts(*this);
  Keep(result, TagParts(*this, carried));
  return result;
}
