/*
 * Opens the three tagged texts of a page request, exchanges state tokens for the values the state
 * service holds, and later settles what was taken. UpdateStates works on local copies: it first
 * verifies every non-empty text, then, with a service in use, takes the tokens of s2 and s3, and
 * writes the caller's strings only at the end. What it took collects in a ContinuedStates. The
 * caller hands that to EndContinuedStates after success, which deletes the entries of the
 * remaining keys, or to ReturnContinuedStates after a failure, which posts the taken values back.
 */
#include "appstate/clientstateparts.h"

#include "appstate/returnedstatepart.h"
#include "appstate/staterestoreerror.h"
#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/statetoken.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/loggable.h"
#include "juxlib/juxruntime.h"
#include "language/expressions/evaluationreport.h"

#include <array>

namespace {

// One part on its way in.
struct Part {
  StatePart name = StatePart::kS2;
  std::string* text = nullptr;  // the caller's, written only when all parts came through
  // The verified text without its tag. A take replaces a token by the stored value, and an s4
  // token ends up here as its bare key.
  std::string opened;
  // Filled when a token is split, else empty. A failed take passes it to the restore error, which
  // tells an expired state by it.
  std::string date;
  // Set from the text as it came and not reset by a take, so it does not tell what `opened` holds
  // afterwards.
  bool token = false;
};

// Both texts go in through LoggableSecret, also when just one of them is serialised, so the other
// may be a token or empty.
void ReportSerialisedState(const Part& s2, const Part& s3) {
  JuxLib::CJuxDictionary details = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("setting s2 of the event's details",
             details.SetEntryValue(
                 "s2 (State S2)", JuxLib::CJuxString::FromCStr(LoggableSecret(s2.opened).c_str())));
  DropResult("setting s3 of the event's details",
             details.SetEntryValue(
                 "s3 (State S3)", JuxLib::CJuxString::FromCStr(LoggableSecret(s3.opened).c_str())));
  ReportEngineEvent(kSerialisedStateEvent,
                    "StateServer in use but received serialized state instead of state token.",
                    details);
}

// An empty part is neither serialised nor a token, so a request without state raises no event.
bool IsSerialised(const Part& part) { return !part.opened.empty() && !part.token; }

constexpr const char* kDeleteLabel = "zirkcontrol DeleteStates";
constexpr const char* kReturnLabel = "zirkcontrol ReturnStates";

// Replaces a token by the value the service hands over as it removes the
// entry; the restore error on failure.
HRESULT Take(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
             const std::string& address, const char* label, Part& part,
             ContinuedStates& continued) {
  if (!part.token) return S_OK;
  std::string key = SplitStateToken(part.opened, part.date);
  ZirkStateServer server(label, transaction);
  bool key_not_found = false;
  std::string value;
  const HRESULT status = server.Take(address, key, value, StateAttempts::kRetries, key_not_found);
  // `opened` still holds the token here and nothing was added to `continued`, as there is no value
  // to give back.
  if (FAILED(status)) {
    return ReportStateRestoreFailure(control, transaction, key, part.date, status);
  }
  // Copied, because the next line moves the value away: the restore needs it now, and `continued`
  // needs it if the request fails later.
  part.opened = value;
  continued.taken.push_back({std::move(key), std::move(value), part.name == StatePart::kS3});
  return S_OK;
}

}  // namespace

HRESULT UpdateStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                     std::string& s2, std::string& s3, std::string& s4, std::string* page_id,
                     ContinuedStates* continued) {
  TimedEvent timed = TimeEngineOperation<kEventUpdateStates>();
  timed.Begin();
  StateServiceSettings settings;
  if (HRESULT read = GetStateServiceSettings(control, transaction, settings); FAILED(read)) {
    return read;
  }
  // One age limit, from the transaction validity, holds for all three parts, the view state
  // included.
  const std::int64_t validity = TagValidity(settings.transaction_validity);

  std::array<Part, 3> parts;
  parts[0] = {StatePart::kS2, &s2, {}, {}};
  parts[1] = {StatePart::kS3, &s3, {}, {}};
  parts[2] = {StatePart::kS4, &s4, {}, {}};
  // Stands in when the caller names no page. It starts empty, the first part opened names the page
  // and the later ones must match: an s2 of page P followed by an s3 of page Q fails at s3.
  std::string any_page;
  std::string& page = page_id != nullptr ? *page_id : any_page;
  for (Part& part : parts) {
    if (part.text->empty()) continue;
    const HRESULT status = OpenReturnedStatePart(control, transaction, part.name, validity, page,
                                                 *part.text, part.opened);
    if (FAILED(status)) return status;
    part.token = IsAppStateKey(part.opened);
  }

  ContinuedStates unsettled;
  ContinuedStates& states = continued != nullptr ? *continued : unsettled;
  // Takes wait until all three parts have verified. A take removes the entry, so an s4 that is
  // refused must not cost the page its s2.
  if (settings.use) {
    auto& [view, backup, changes] = parts;
    // Done before the takes, which overwrite `opened`, so that the event describes what the
    // request sent.
    if (IsSerialised(view) || IsSerialised(backup)) ReportSerialisedState(view, backup);
    HRESULT status = Take(control, transaction, settings.address, "zirkcontrol UpdateStates State",
                          view, states);
    if (SUCCEEDED(status)) {
      status = Take(control, transaction, settings.address, "zirkcontrol UpdateStates Transaction",
                    backup, states);
    }
    if (FAILED(status)) return status;
    // The changes' entry stays in the service. Only its key goes on, and is noted so that
    // EndContinuedStates can delete the entry.
    if (changes.token) {
      changes.opened = SplitStateToken(changes.opened, changes.date);
      states.keys.push_back(changes.opened);
    }
  }
  for (Part& part : parts) *part.text = std::move(part.opened);
  return S_OK;
}

void EndContinuedStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                        ContinuedStates& continued) {
  // The service dropped these entries when it handed them over, so forgetting the values is
  // enough.
  continued.taken.clear();
  if (continued.keys.empty()) return;
  StateServiceSettings settings;
  if (FAILED(GetStateServiceSettings(control, transaction, settings)) || !settings.use) return;
  ZirkStateServer server(kDeleteLabel, transaction);
  for (const std::string& key : continued.keys) {
    bool key_not_found = false;
    // Reported by the client; an entry that is gone already is what was
    // wanted.
    DropResult("removing a continued state entry",
               server.Delete(settings.address, key, StateAttempts::kRetries, key_not_found));
  }
  // Cleared even when a delete failed, so a second call sends nothing.
  continued.keys.clear();
}

void ReturnContinuedStates(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                           ContinuedStates& continued) {
  // The changes' entry was not taken and is still there for the page sent again. Without its key,
  // a later EndContinuedStates cannot delete it.
  continued.keys.clear();
  if (continued.taken.empty()) return;
  StateServiceSettings settings;
  if (SUCCEEDED(GetStateServiceSettings(control, transaction, settings)) && settings.use) {
    ZirkStateServer server(kReturnLabel, transaction);
    for (ContinuedStates::Taken& taken : continued.taken) {
      bool key_present = false;
      const JuxLib::CJuxValue& validity =
          taken.transaction ? settings.transaction_validity : settings.state_validity;
      // Reported by the client; a key present again is an entry that came
      // back already.
      DropResult("giving back a taken state entry",
                 server.Post(settings.address, taken.key, taken.value, validity,
                             StateAttempts::kRetries, key_present));
    }
  }
  // Cleared whether or not the posts succeeded, so an entry is offered to the service by one call
  // at most.
  continued.taken.clear();
}
