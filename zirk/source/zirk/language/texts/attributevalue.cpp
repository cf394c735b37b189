#include "language/texts/attributevalue.h"

#include "h/engineerror.h"
#include "juxlib/juxtools.h"
#include "juxlib/kernelerror.h"
#include "juxlib/valuetrace.h"

#include <optional>
#include <string>
#include <utility>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// What the kernel answers for the attribute's value at the index of an
// object or an aggregate: its values, one value, or whether it has one.
// Each source answers:
//   ReadTellsMissing(): whether a read's own failure tells that the source
//     lacks the attribute, so that it is read before HasAttribute is asked;
//   HasAttribute(refused): whether the source has the attribute, `refused`
//     being the failure of a read of it when ReadTellsMissing, else S_OK;
//   Values(), Value(index), HasValue(index).
// Load takes the source's own type, so that a cell's read calls no virtual
// function.

// `value` as an object: an object word itself, without a counted copy;
// anything else converted into `converted`.
const CJuxObject& AsObject(const CJuxValue& value, CJuxObject& converted) {
  if (value.GetTag() == JuxLib::JuxTag::kObject) return static_cast<const CJuxObject&>(value);
  converted = CJuxObject::FromValue(value);
  return converted;
}

class ObjectSource {
 public:
  ObjectSource(const JuxLib::CJuxTransaction& transaction, const CJuxValue& source,
               const CJuxObject& attribute)
      : transaction_(transaction),
        object_(AsObject(source.Scalar(), converted_)),
        attribute_(attribute) {}
  bool ReadTellsMissing() const { return true; }
  bool HasAttribute(HRESULT refused) const {
    // The kernel's own refusal says the class lacks it; after another one an
    // object that does not exist has no attributes either.
    return refused != DISP_E_MEMBERNOTFOUND &&
           object_.HasAttribute(transaction_, attribute_).ToBoolean();
  }
  CJuxValue Values() const { return object_.GetAttribute(transaction_, attribute_); }
  CJuxValue Value(std::uint32_t index) const {
    return object_.GetAttributeValue(transaction_, attribute_, index);
  }
  CJuxValue HasValue(std::uint32_t index) const {
    return object_.HasAttributeValue(transaction_, attribute_, index);
  }

 private:
  const JuxLib::CJuxTransaction& transaction_;
  CJuxObject converted_;
  const CJuxObject& object_;
  const CJuxObject& attribute_;
};

// An aggregate has the attributes it holds values for.
class AggregateSource {
 public:
  AggregateSource(const CJuxValue& source, const CJuxObject& attribute)
      : aggregate_(CJuxAggregate::FromValue(source)), attribute_(attribute) {}
  bool ReadTellsMissing() const { return false; }
  bool HasAttribute(HRESULT) const { return !JuxLib::IsNullValue(Values()); }
  CJuxValue Values() const { return aggregate_.GetAttribute(attribute_); }
  CJuxValue Value(std::uint32_t index) const {
    return aggregate_.GetAttributeValue(attribute_, index);
  }
  CJuxValue HasValue(std::uint32_t index) const {
    return JuxLib::CJuxBoolean::FromBool(aggregate_.HasAttributeValue(attribute_, index));
  }

 private:
  const CJuxAggregate aggregate_;
  const CJuxObject& attribute_;
};

// Whether the kernel's answer to "has a value at the index" says no: a zero
// integer, enumeration or boolean, or an answer of any other kind.
bool SaysNoValue(const CJuxValue& answer) {
  switch (answer.GetScalarEx().GetTag()) {
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
    case JuxLib::JuxTag::kBoolean:
      return answer.ToInteger() == 0;
    default:
      return true;
  }
}

// The thread's kernel error before a read whose refusal may be no error of
// the caller's; only a pending one is copied.
class ErrorBeforeRead {
 public:
  explicit ErrorBeforeRead(bool keep) {
    if (keep && JuxLib::GetKernelError().error != 0) kept_ = JuxLib::GetKernelError();
  }

  // Makes the error the thread had before the read its error again.
  void PutBack() const {
    if (kept_) {
      JuxLib::RestoreKernelError(*kept_);
    } else {
      JuxLib::ClearKernelError();
    }
  }

 private:
  std::optional<JuxLib::KernelError> kept_;
};

template <class Source>
HRESULT Load(const Source& source, std::uint32_t index, bool whole_list, CJuxValue& out,
             bool* found) {
  const bool read_first = source.ReadTellsMissing();
  if (!read_first && !source.HasAttribute(S_OK)) {
    if (found != nullptr) *found = false;
    return S_OK;
  }
  const ErrorBeforeRead before(read_first);
  CJuxValue value = whole_list ? source.Values() : source.Value(index);
  const HRESULT result = value.GetResult();
  if (read_first && FAILED(result) && !source.HasAttribute(result)) {
    // A refused read of what is not there is no error of the caller's.
    if (result != OLE_E_BLANK) before.PutBack();
    if (found != nullptr) *found = false;
    return S_OK;
  }
  if (!whole_list && (result == OLE_E_BLANK || result == TYPE_E_OUTOFBOUNDS)) {
    const CJuxValue answer = source.HasValue(index);
    if (SUCCEEDED(answer.GetResult()) && SaysNoValue(answer)) {
      out = CJuxValue();
      return S_OK;
    }
  }
  if (SUCCEEDED(result)) out = std::move(value);
  return result;
}

}  // namespace

HRESULT LoadAttributeValue(const JuxLib::CJuxTransaction& transaction, const CJuxValue& source,
                           const CJuxObject& attribute, std::uint32_t index, bool whole_list,
                           CJuxValue& out, bool* found) {
  switch (source.GetScalarEx().GetTag()) {
    case JuxLib::JuxTag::kObject:
      return Load(ObjectSource(transaction, source, attribute), index, whole_list, out, found);
    case JuxLib::JuxTag::kAggregate:
      return Load(AggregateSource(source, attribute), index, whole_list, out, found);
    default:
      break;
  }
  if (!JuxLib::HasValue(source)) {
    if (found != nullptr) *found = false;
    return S_OK;
  }
  const std::string dump = JuxLib::CJuxString::GetChars(JuxLib::JuxValue2Str(source, transaction));
  return ReportEngineError(WytGuiBase::AnsiStr("cannot load from value " + dump));
}

AttributePathShape ReadPathShape(const AttributePath& path,
                                 const JuxLib::CJuxTransaction& transaction) {
  const std::uint32_t count = path.GetCount();
  if (count == 0) return {};
  if (JuxLib::HasValue(path.multiple)) return {.whole_list = path.multiple.ToBoolean()};
  CJuxObject converted;
  const CJuxObject& attribute = AsObject(path.definitions[count - 1], converted);
  return {.whole_list = JuxTools::IsMultipleAttribute(transaction, attribute)};
}

HRESULT LoadValueAtPath(const AttributePath& path, const JuxLib::CJuxTransaction& transaction,
                        const CJuxValue& root, CJuxValue& out, std::uint32_t position,
                        bool* path_found) {
  return LoadValueAtPath(path, ReadPathShape(path, transaction), transaction, root, out, position,
                         path_found);
}

HRESULT LoadValueAtPath(const AttributePath& path, const AttributePathShape& shape,
                        const JuxLib::CJuxTransaction& transaction, const CJuxValue& root,
                        CJuxValue& out, std::uint32_t position, bool* path_found) {
  out = CJuxValue();
  const std::uint32_t count = path.GetCount();
  if (path_found != nullptr) *path_found = count > 0;
  if (position >= count) {
    if (JuxLib::IsEmptyValue(root)) return S_FALSE;
    out = root;
    return S_OK;
  }
  // Each step reads from the value of the one before, the first from the
  // root itself: a path of one step copies nothing.
  const CJuxValue* source = &root;
  CJuxValue current;
  for (std::uint32_t i = position; i < count; ++i) {
    const bool last = i + 1 == count;
    CJuxObject converted;
    const CJuxObject& attribute = AsObject(path.definitions[i], converted);
    if (!JuxLib::HasValue(attribute)) {
      return FAILED(attribute.GetResult()) && attribute.GetResult() != OLE_E_BLANK
                 ? attribute.GetResult()
                 : OLE_E_BLANK;
    }
    const bool whole_list = last && shape.whole_list;
    const auto index = static_cast<std::uint32_t>(path.indexes[i].ToInteger());
    // The last step reads into `out` itself, which a refused or failed read
    // leaves blank.
    CJuxValue next;
    CJuxValue& reached = last ? out : next;
    bool found = true;
    const HRESULT result = LoadAttributeValue(transaction, *source, attribute,
                                              whole_list ? 0 : index, whole_list, reached, &found);
    if (i == position && path_found != nullptr) *path_found = found;
    if (FAILED(result)) return result;
    if (!found || JuxLib::IsEmptyValue(reached)) {
      out = CJuxValue();
      return S_FALSE;
    }
    current = std::move(next);
    source = &current;
  }
  return S_OK;
}
