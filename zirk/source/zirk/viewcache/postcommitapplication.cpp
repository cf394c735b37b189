/*
 * Takes the first entry of a request's post-commit queue and turns it into an application with its
 * parameters. TakePostCommitApplication checks that the queue is due, drops the entry and resolves
 * it through the class of its object. The queue is edited in place through a reference into the
 * request, so later calls see the shorter queue. S_OK does not tell whether an application was
 * found; the caller learns that from `application`.
 */
#include "viewcache/postcommitapplication.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "request/zirkcontrol.h"

using JuxLib::CJuxValue;

namespace {

std::int64_t LevelOf(const CJuxValue& level) {
  return JuxLib::HasValue(level) ? level.ToInteger() : 0;
}

// With a queued depth of 2, level 1 is due, level 2 is due only while the hold flag is clear, and
// level 3 is not due.
bool IsDue(CZIRKControl& request, const CJuxValue& level) {
  const std::int64_t queued = LevelOf(request.PostCommitUIDepth());
  const std::int64_t current = LevelOf(level);
  return queued > current || (queued == current && !request.IsPostCommitApplication());
}

// The entry keeps its object as it was given: an object, or the text of its
// address.
JuxLib::CJuxObject ObjectOf(const CJuxValue& value) {
  if (value.GetTag() == JuxLib::JuxTag::kObject) return JuxLib::CJuxObject::FromValue(value);
  const char* text = JuxLib::CJuxString::GetChars(value);
  return text != nullptr && *text != '\0' ? JuxLib::CJuxRuntime::GetObjectA(text, true)
                                          : JuxLib::CJuxObject();
}

// Deletes from a separate array and assigns it back only when both steps succeeded, so a failure
// leaves `queue` as it was.
HRESULT DropFirstEntry(CJuxValue& queue) {
  JuxLib::CJuxValueArray rest;
  HRESULT result = rest.Assign(queue);
  if (SUCCEEDED(result)) result = rest.Delete(0);
  if (SUCCEEDED(result)) queue = rest;
  return result;
}

}  // namespace

HRESULT TakePostCommitApplication(CZIRKControl* request, const JuxLib::CJuxTransaction& transaction,
                                  JuxLib::CJuxObject& application, CJuxValue& parameters,
                                  const CJuxValue& level) {
  if (request == nullptr) return E_POINTER;
  CJuxValue& queue = request->PostCommitUIList();
  // These tests come before the read of element 0, which needs a queue that holds something.
  if (request->GetResponseKind() == CZIRKControl::kNoOutput || JuxLib::IsEmptyValueList(queue) ||
      !IsDue(*request, level)) {
    return S_OK;
  }
  const JuxLib::CJuxAggregate entry =
      JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(queue, 0));
  // The entry leaves the queue whatever it yields: a broken entry must not
  // block the ones behind it.
  DropFirstEntry(queue);
  const JuxLib::CJuxObject object =
      ObjectOf(entry.GetAttributeValue(*JuxRef_postcommituifirst(), 0));
  const CJuxValue queued = entry.GetAttributeValue(*JuxRef_postcommituisecond(), 0);
  if (!JuxLib::HasValue(object) || !JuxLib::HasValue(queued)) return S_OK;
  CJuxValue resolved;
  ObjectCallAction_ResolveClassApplication(object.GetClass(), transaction, queued, resolved);
  if (resolved.GetTag() != JuxLib::JuxTag::kObject) return S_OK;
  application = JuxLib::CJuxObject::FromValue(resolved);
  parameters = entry.GetAttributeValue(*JuxRef_postcommituithird(), 0);
  if (parameters.GetTag() != JuxLib::JuxTag::kDictionary) parameters = NewPrivateDictionary();
  return S_OK;
}
