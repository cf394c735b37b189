/*
 * Takes uploaded files in as engine content and prepares the branch entries and aggregate
 * attributes that go with such content. ReadUpload turns an upload path into a content value and
 * hands it out once the import limits and the object's own content check have passed.
 * PrepareContentBranch describes the content to the client through a path text, an owner and a
 * save name, or through a target object when the branch is a list row. SetContentProperties takes
 * the client's JSON back and writes extension and date to the aggregate that holds the content.
 * The methods share context_, which supplies the current object, the transaction and the flags,
 * and keeps the parent value service.
 */
#include "values/contentvaluecontext.h"

#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/pathvalue.h"
#include "h/uploadfolder.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsimport.h"
#include "juxlib/juxtoolstext.h"
#include "juxlib/method.h"
#include "query/refusedinput.h"
#include "wytgui/datetime.h"
#include "wytgui/file.h"
#include "wytgui/kvmap.h"
#include "wytgui/val.h"
#include "wytgui/valjson.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxContent;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kCheckEventSource = "Quorvane Vexil OVTZIRK@1.1001";
constexpr std::string_view kCheckEventComponent = "OVTKNAV";
constexpr DWORD kCheckEventCategory = 5;

// A content check's outcome that refuses the file.
constexpr std::int64_t kOutcomeRejected = 155703;

// Reports the text of the thread's error `code` as an event of `type`.
void ReportCheckEvent(HRESULT code, DWORD type, DWORD id) {
  const JuxLib::CJuxString text = JuxTools::GetErrorText(code);
  // GetChars can give null, so the report below falls back to an empty text. Its result is dropped
  // because a failed report must not change the outcome of the content check.
  const char* chars = text.GetChars();
  DropResult("reporting a content check",
             JuxLib::CJuxRuntime::ReportEventA(kCheckEventSource, kCheckEventComponent, id,
                                               chars != nullptr ? chars : "", CJuxValue(), type,
                                               kCheckEventCategory));
}

// The aggregate parameter `index` of `method` read as `type`; blank when
// it holds none.
CJuxAggregate AggregateParameter(const CJuxMethod& method, std::uint32_t index,
                                 const CJuxObject& type) {
  return CJuxAggregate::FromValue(JuxLib::GetParameterValue(method, index, type).Scalar());
}

}  // namespace

// Checks run in a fixed order: store membership, size, extension, then the object's content check
// on the created content. The first failing step returns its own code and leaves *content
// untouched.
HRESULT ContentValueContext::ReadUpload(const char* path, CJuxValue* content) {
  if (content == nullptr) return E_POINTER;
  // No path means nothing was uploaded. That is a success, and *content keeps what the caller put
  // there.
  if (path == nullptr || *path == '\0') return S_OK;
  // The posted text comes from the client: only a file the upload store
  // made is read, never another file of the server.
  if (!IsStoredUpload(path)) return RefusePostedText();
  // Size, base name and extension for the checks below are taken from this stored file, so the
  // store test has to come before it.
  const WytGuiBase::File file(path);
  const CJuxValue object = context_.GetCurrentObject();
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  if (const HRESULT hr = JuxTools::CheckImportLimit(transaction, object,
                                                    JuxLib::CJuxInteger::FromInt64(file.GetSize()),
                                                    file.GetBasename(), true);
      FAILED(hr))
    return hr;
  if (const HRESULT hr = JuxTools::CheckImportExtension(transaction, object, file.GetExtension());
      FAILED(hr))
    return hr;
  CJuxContent created;
  if (const HRESULT hr = context_.CreateContent(&created); FAILED(hr)) return hr;
  if (const HRESULT hr = created.SetFile(path, true); FAILED(hr)) return hr;
  // CheckContent takes created by reference and may replace it, so *content must be assigned after
  // this call and not before.
  if (const HRESULT hr = CheckContent(file.GetTail(), created); FAILED(hr)) return hr;
  *content = created;
  return S_OK;
}

// The method's answer comes back through its parameter 2, which is read after the call: a setting
// with a value there means the check applies.
bool ContentValueContext::ContentCheckApplies(const CJuxObject& object) {
  CJuxMethod applies =
      JuxLib::GetMethod(object, context_.GetTransaction(), *JuxRef_ContentCheckApplies());
  if (applies.GetImp() == nullptr) return false;
  if (FAILED(JuxLib::CallMethod(object, context_.GetTransaction(), applies))) return false;
  return JuxLib::HasValue(AggregateParameter(applies, 2, *JuxRef_ContentCheckSetting()));
}

// Runs the object's check method on content. Parameter 1 carries the submitted aggregate in and
// may carry a replacement out; parameter 2 carries the outcome. An object without an
// implementation of the method accepts the content as it is.
HRESULT ContentValueContext::CheckContent(const std::string& name, CJuxContent& content) {
  const CJuxObject object = CJuxObject::FromValue(context_.GetCurrentObject().Scalar());
  if (!ContentCheckApplies(object)) return S_OK;
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  CJuxMethod check = JuxLib::GetMethod(object, transaction, *JuxRef_CheckContent());
  if (check.GetImp() == nullptr) return S_OK;
  CJuxAggregate submitted;
  // From here each step runs only while status is a success, so the first failure code survives to
  // the shared error branch below and its text becomes the reason shown.
  HRESULT status = context_.CreateAggregate(&submitted, *JuxRef_ContentAggregate());
  if (SUCCEEDED(status)) status = submitted.SetAttributeValue(*JuxRef_contcontent(), content);
  if (SUCCEEDED(status)) {
    const std::string extension = WytGuiBase::File(name).GetExtension();
    status = submitted.SetAttributeValue(*JuxRef_contextension(),
                                         JuxLib::CJuxString::FromCStr(extension.c_str()));
  }
  if (SUCCEEDED(status)) {
    status = JuxLib::SetParameter(check, 1, *JuxRef_ContentAggregate(), submitted);
  }
  if (SUCCEEDED(status)) status = JuxLib::CallMethod(object, transaction, check);
  CJuxValue outcome;
  if (SUCCEEDED(status)) {
    outcome = AggregateParameter(check, 2, *JuxRef_ContentCheckOutcome())
                  .GetAttributeValue(*JuxRef_checkoutcome(), 0);
    // A call that succeeds but leaves no outcome is turned into an error here, so it ends in the
    // same branch as a failed call.
    if (!JuxLib::HasValue(outcome)) status = OLE_E_BLANK;
  }
  if (FAILED(status)) {
    // A check that cannot say fails the upload: unchecked content is not
    // taken.
    const JuxLib::CJuxString reason = JuxTools::GetErrorText(status);
    const char* reason_chars = reason.GetChars();
    // The reason text was fetched from status first, because the new error embeds it next to the
    // file name. The caller gets this new code and not status.
    const HRESULT failed = JuxTools::ErrorSub(*JuxRef_ErrContentCheckFailed(), name,
                                              reason_chars != nullptr ? reason_chars : "");
    ReportCheckEvent(failed, 1, 0);
    return failed;
  }
  // Just this one value refuses the file; with another outcome the method goes on to the content
  // to keep.
  if (outcome.ToInteger() == kOutcomeRejected) {
    const HRESULT rejected = JuxTools::ErrorSub(*JuxRef_ErrContentRejected(), name);
    ReportCheckEvent(rejected, 2, 1);
    return rejected;
  }
  // The check may hand back the content to keep instead.
  const CJuxValue kept = AggregateParameter(check, 1, *JuxRef_ContentAggregate())
                             .GetAttributeValue(*JuxRef_contcontent(), 0);
  // When the aggregate comes back without content, the caller's content stays as submitted.
  if (JuxLib::HasValue(kept)) content = CJuxContent::FromValue(kept);
  return S_OK;
}

namespace {

// The characters a reference may not bring into a content path.
std::string PathPart(std::string reference) {
  // Each such character becomes an underscore, so the length stays the same: "a.b:c" gives
  // "a_b_c".
  for (char& c : reference) {
    if (c == '@' || c == '.' || c == ':') c = '_';
  }
  return reference;
}

// Copies the characters into a std::string of its own and maps null to empty, so callers can test
// with empty() alone.
std::string ContentText(const JuxLib::CJuxString& text) {
  const char* chars = text.GetChars();
  return chars != nullptr ? chars : "";
}

}  // namespace

// Builds one "reference(index)" piece for each definition, joined without a separator. An object
// attribute discards what was collected so far, itself included, so the text starts behind the
// last one. With definitions A, an object attribute, "b.c", D and indices 1, 2, 3, 1 the result is
// "b_c(3)D(1)".
std::string ContentPathText(const JuxLib::CJuxValueArray& definitions,
                            const JuxLib::CJuxValueArray& indices) {
  std::string text;
  for (std::uint32_t i = 0; i < definitions.GetCount(); ++i) {
    const CJuxObject definition = CJuxObject::FromValue(definitions[i]);
    if (definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean()) {
      text.clear();
      continue;
    }
    // The index list may be shorter than the definitions. A missing index leaves the brackets
    // empty, as in "D()".
    const std::string index =
        i < indices.GetCount() ? ContentText(JuxLib::CJuxString::FromValue(indices[i])) : "";
    text += PathPart(ContentText(definition.GetReference(false))) + "(" + index + ")";
  }
  return text;
}

CJuxValue ContentValueContext::GetParentValue() {
  // The service is fetched on first use and kept in context_, so later calls reuse it. If it can't
  // be had, the parent value is blank.
  if (!context_.parent_value_service &&
      FAILED(context_.GetParentValueService(context_.parent_value_service))) {
    return CJuxValue();
  }
  CJuxValue parent;
  DropResult("reading the parent value", context_.parent_value_service->GetParentValue(&parent));
  return parent;
}

// With kFlagParentOwner set, the parent value is the owner, otherwise the current object. The
// result is blank when that value holds no object.
CJuxObject ContentValueContext::GetOwner() {
  const CJuxValue owner = (context_.GetFlags() & kFlagParentOwner) != 0
                              ? GetParentValue()
                              : context_.GetCurrentObject();
  return CJuxObject::FromValue(owner.Scalar());
}

// The second entry of the branch index is the row, counted from 1: with indices 1, 3 the target is
// list[2]. A missing list, a short index, a row out of range or a blank row object leaves the
// branch unchanged and still counts as success.
HRESULT ContentValueContext::WriteListRowTarget(JuxLib::CJuxDictionary& branch) {
  JuxLib::CJuxValueArray list;
  JuxLib::CJuxValueArray indices;
  DropResult("reading the row objects",
             list.Assign(branch.GetEntry("mosk_objectlist"), JuxLib::CJuxType::OBJECT));
  DropResult("reading the row index",
             indices.Assign(branch.GetEntry("sys_branchindex"), JuxLib::CJuxType::INTEGER));
  if (list.GetCount() == 0 || indices.GetCount() < 2) return S_OK;
  const std::int64_t row = indices[1].ToInteger();
  // Compared as 64-bit signed numbers before the cast below. Row 0 would otherwise become index
  // 4294967295.
  if (row < 1 || row > static_cast<std::int64_t>(list.GetCount())) return S_OK;
  const CJuxObject target = CJuxObject::FromValue(list[static_cast<std::uint32_t>(row - 1)]);
  if (!JuxLib::HasValue(target)) return S_OK;
  HRESULT status = branch.SetEntryValue("mosk_targetidentification", target.GetIdentification());
  if (SUCCEEDED(status)) status = branch.SetEntryValue("mosk_object", target);
  return status;
}

// Tries the sources from the most specific to the most general: the extension on the parent
// aggregate, then that of the owner's generated content if the owner is a generated document, then
// the file extension of the last definition. The first two are looked at only when there is a
// parent aggregate.
std::string ContentValueContext::GetSaveExtension(const CJuxObject& owner,
                                                  const JuxLib::CJuxValueArray& definitions) {
  const CJuxAggregate parent = CJuxAggregate::FromValue(GetParentValue().Scalar());
  if (JuxLib::HasValue(parent)) {
    const std::string own = ContentText(AggregateGetString_contextension(parent));
    if (!own.empty()) return own;
    if (owner.GetClass(false).HasClass(*JuxRef_GeneratedDocument()).ToBoolean()) {
      const CJuxAggregate generated = CJuxAggregate::FromValue(
          owner.GetAttribute(context_.GetTransaction(), *JuxRef_generatedcontent()).Scalar());
      const std::string extension = ContentText(AggregateGetString_contextension(generated));
      // The value "gen" is passed over like an empty one, so the definition's extension is used
      // instead.
      if (!extension.empty() && extension != "gen") return extension;
    }
  }
  // Guards the subtraction below: the count is unsigned, and 0 - 1 would wrap to a huge index.
  if (definitions.GetCount() == 0) return {};
  return ContentText(ObjectGetString_fileextension(
      CJuxObject::FromValue(definitions[definitions.GetCount() - 1]), context_.GetTransaction()));
}

std::string ContentValueContext::GetSaveName(const CJuxObject& owner,
                                             const JuxLib::CJuxValueArray& definitions,
                                             const JuxLib::CJuxValueArray& indices) {
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  std::string name;
  if (JuxLib::HasValue(owner)) {
    // The owner's own method has first say: it gets the path in parameters 1 and 2 and returns the
    // name in parameter 3. If it is missing, fails or returns an empty name, the fallbacks below
    // apply.
    CJuxMethod method = JuxLib::GetMethod(owner, transaction, *JuxRef_GetContentSaveName());
    if (method.GetImp() != nullptr &&
        SUCCEEDED(JuxLib::SetParameter(method, 1, CJuxObject(), definitions)) &&
        SUCCEEDED(JuxLib::SetParameter(method, 2, CJuxObject(), indices)) &&
        SUCCEEDED(JuxLib::CallMethod(owner, transaction, method))) {
      name = ContentText(JuxLib::CJuxString::FromValue(JuxLib::GetParameterValue(method, 3)));
    }
  }
  std::string extension;
  if (name.empty()) {
    name = ContentText(owner.GetName(transaction));
    if (name.empty()) name = ContentText(owner.GetAddress());
    if (name.empty()) name = "unknown";
    // Looked up for fallback names only. A name from the owner's method goes to MakeTail with an
    // empty extension.
    extension = GetSaveExtension(owner, definitions);
  }
  // A name from user data, as a file name: one safe component.
  return WytGuiBase::File::MakeTail(name, extension);
}

// A list row gets its target entries and nothing else. Otherwise GetValuePath must succeed first,
// because path text and save name are both built from its two lists. Writing stops at the first
// entry that fails.
HRESULT ContentValueContext::PrepareContentBranch(JuxLib::CJuxDictionary& branch) {
  if ((context_.GetFlags() & kFlagListRow) != 0) return WriteListRowTarget(branch);
  JuxLib::CJuxValueArray definitions;
  JuxLib::CJuxValueArray indices;
  if (const HRESULT hr = context_.GetValuePath(&definitions, &indices); FAILED(hr)) return hr;
  const CJuxObject owner = GetOwner();
  const std::string path = ContentPathText(definitions, indices);
  const std::string save_name = GetSaveName(owner, definitions, indices);
  // An empty path, as when the last definition is an object attribute, is written as a blank value
  // and not as an empty string.
  HRESULT status = branch.SetEntryValue(
      "mosk_contentpath",
      path.empty() ? CJuxValue() : CJuxValue(JuxLib::CJuxString::FromCStr(path.c_str())));
  if (SUCCEEDED(status)) status = branch.SetEntryValue("mosk_object", owner);
  if (SUCCEEDED(status)) {
    status = branch.SetEntryValue("mosk_savename", JuxLib::CJuxString::FromCStr(save_name.c_str()));
  }
  return status;
}

// Returns the first value found at the path as seen by the given transaction, or a blank aggregate
// when the lookup fails or finds nothing. Callers therefore test the result with HasValue.
CJuxAggregate ContentValueContext::GetPathAggregate(const JuxLib::CJuxTransaction& transaction,
                                                    const CJuxValue& object,
                                                    const JuxLib::CJuxValueArray& indices,
                                                    const JuxLib::CJuxValueArray& definitions) {
  CJuxValue found;
  CJuxValue equal;
  // Definitions go before indices here, the reverse of this method's own parameters. Both lists
  // have the same type, so the compiler would not notice a swap.
  if (FAILED(GetValueByUIPath(transaction, object, found, definitions, indices, 0, 0, equal,
                              nullptr))) {
    return CJuxAggregate();
  }
  JuxLib::CJuxValueArray list;
  if (FAILED(list.Assign(found)) || list.GetCount() == 0) return CJuxAggregate();
  return CJuxAggregate::FromValue(list[0]);
}

namespace {

// The string member `name` of a JSON object; empty when missing or no
// string (reported as the base library reports a wrong type).
std::string StringMember(const WytGuiBase::KVMap& members, std::string_view name) {
  const WytGuiBase::Val* member = members.Find(name);
  if (member == nullptr) return {};
  if (member->GetTag() != WytGuiBase::Val::kString) {
    WytGuiBase::Val::ReportInvalidType(name, WytGuiBase::Val::kString, *member);
    return {};
  }
  return std::string(member->ToAnsiStr().View());
}

// Both lists without their last element: the path ends at the aggregate
// that holds the content.
bool TruncatedPath(const JuxLib::CJuxDictionary& branch, JuxLib::CJuxValueArray& indices,
                   JuxLib::CJuxValueArray& definitions) {
  // Both lists need at least two elements, so that one is left after the cut: three become two,
  // while a single one gives false. On false the lists may already be changed and should not be
  // used.
  if (FAILED(indices.Assign(branch.GetEntry("sys_branchindex"), JuxLib::CJuxType::INTEGER)) ||
      FAILED(definitions.Assign(branch.GetEntry("sys_branchattr"), JuxLib::CJuxType::AGGREGATE)) ||
      indices.GetCount() < 2 || definitions.GetCount() < 2) {
    return false;
  }
  return SUCCEEDED(indices.Trunc(indices.GetCount() - 1)) &&
         SUCCEEDED(definitions.Trunc(definitions.GetCount() - 1));
}

}  // namespace

// Compares three extensions: the client's, the one in the current transaction and the one read
// through a new transaction. Text that is not JSON fails with E_FAIL before the branch is looked
// at; a branch that leads to no aggregate is a success without changes.
HRESULT ContentValueContext::SetContentProperties(const JuxLib::CJuxDictionary& branch,
                                                  const char* properties) {
  WytGuiBase::Val parsed;
  WytGuiBase::AnsiStr error;
  if (!WytGuiBase::JSON2Val(properties != nullptr ? properties : "", parsed, error)) return E_FAIL;
  WytGuiBase::KVMap members;
  if (parsed.GetTag() == WytGuiBase::Val::kMap) {
    members = parsed.ToMap();
  } else {
    // members stays empty in this case, so both properties count as left out.
    WytGuiBase::Val::ReportInvalidType("properties", WytGuiBase::Val::kMap, parsed);
  }
  const std::string extension = StringMember(members, "extension");
  JuxLib::CJuxDateTime last_modified;
  WytGuiBase::DateTime universal;
  const std::string modified = StringMember(members, "lastmodified");
  // The client's time is universal and is converted to local time before it is stored. A text that
  // does not parse leaves last_modified blank, which counts as no date given.
  if (!modified.empty() && WytGuiBase::ISOStr2DateTime(modified, universal) == 0) {
    last_modified = JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::GetLocalDateTime(universal));
  }
  const CJuxValue object = branch.GetEntryValue("sys_object").Scalar();
  JuxLib::CJuxValueArray indices;
  JuxLib::CJuxValueArray definitions;
  if (!JuxLib::HasValue(object) || !TruncatedPath(branch, indices, definitions)) return S_OK;
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  CJuxAggregate aggregate = GetPathAggregate(transaction, object, indices, definitions);
  if (!JuxLib::HasValue(aggregate)) return S_OK;
  const JuxLib::CJuxTransaction committed(JuxLib::CJuxTransaction::kCreateNew);
  // The same path is read a second time through the new transaction, to tell what differs from the
  // state in the current one.
  const CJuxAggregate stored = GetPathAggregate(committed, object, indices, definitions);
  const std::string stored_extension =
      JuxLib::HasValue(stored) ? ContentText(AggregateGetString_contextension(stored)) : "";
  const std::string current_extension = ContentText(AggregateGetString_contextension(aggregate));
  // A property the client leaves out changes nothing.
  const bool new_extension = stored_extension.empty() || current_extension != stored_extension ||
                             (!extension.empty() && extension != stored_extension);
  HRESULT status = S_OK;
  // With "pdf" stored and current, a client value of "docx" is taken, and no value changes
  // nothing. With "pdf" stored, "docx" current and no client value, "docx" is checked and set
  // again. An empty stored extension always leads here.
  if (new_extension) {
    const std::string taken = extension.empty() ? current_extension : extension;
    // The check comes before the attribute is set, so a refused extension never enters the
    // aggregate, and its failure also skips the date and the write below.
    status = JuxTools::CheckImportExtension(transaction, context_.GetCurrentObject(), taken);
    if (SUCCEEDED(status)) {
      status = aggregate.SetAttributeValue(*JuxRef_contextension(),
                                           JuxLib::CJuxString::FromCStr(taken.c_str()));
    }
  }
  const bool dated = JuxLib::HasValue(last_modified);
  if (dated && SUCCEEDED(status)) {
    status = aggregate.SetAttributeValue(*JuxRef_contdate(), last_modified);
    // The size of the content as changed is not known here: marked unknown.
    if (SUCCEEDED(status)) {
      status = aggregate.SetAttributeValue(*JuxRef_contsize(), JuxLib::CJuxInteger::FromInt64(-1));
    }
  }
  // One write covers both changes and uses the same shortened path the aggregate was read from. It
  // is skipped when nothing changed or an earlier step failed.
  if ((new_extension || dated) && SUCCEEDED(status)) {
    CJuxValue start = object;
    JuxLib::CJuxValueArray changed;
    DropResult("listing the changed content", changed.Append(aggregate));
    status = SetPathValue(transaction, start, changed, definitions, indices, true, 0, 0);
  }
  return status;
}
