#include "h/testing/fakekernel.h"

#include "juxlib/juxhandle.h"
#include "juxlib/juxruntime.h"

#include <atomic>
#include <charconv>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace JuxLib {

namespace {
std::atomic<int> live_records{0};
int value_equality_calls = 0;
}  // namespace

// Every record starts with a count, like the kernel's.
struct CountedRecord {
  std::atomic<int> refs{1};
  CountedRecord() { ++live_records; }
  virtual ~CountedRecord() { --live_records; }
};

struct JuxObjectImp : CountedRecord {
  std::int64_t id = 0;
  std::map<std::int64_t, CJuxValue> attributes;
};
struct JuxAggregateImp : CountedRecord {
  CJuxObject type;
  std::map<std::int64_t, CJuxValue> fields;
};
struct JuxDictionaryImp : CountedRecord {
  std::vector<std::pair<std::string, CJuxValue>> entries;
};
struct JuxContentImp : CountedRecord {
  std::int64_t size = 0;
  std::string hash;
  std::string path;
};
struct JuxExpressionImp : CountedRecord {};
struct JuxMethodImp : CountedRecord {};

namespace {

void LinkRecord(CountedRecord* record) {
  if (record) ++record->refs;
}
void UnlinkRecord(CountedRecord* record) {
  if (record && --record->refs == 0) delete record;
}

template <class Imp>
Imp* ImpOf(const CJuxValue& value) {
  return value.OwnsReference() ? static_cast<Imp*>(value.GetPointer()) : nullptr;
}

// A value of `tag` holding the new record, without the creation reference.
template <class T, class Imp>
T Wrap(JuxTag tag, Imp* imp) {
  T value;
  value.SetCountedPointer(tag, imp);
  UnlinkRecord(imp);
  return value;
}

// The scalar if it has `tag`, else blank.
template <class T>
HRESULT AssignIfTag(T& target, const CJuxValue& value, JuxTag tag) {
  const CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == tag) {
    static_cast<CJuxValue&>(target) = scalar;
    return S_OK;
  }
  target = T();
  return OLE_E_BLANK;
}

std::map<std::string, CJuxObject>& Addresses() {
  static auto* addresses = new std::map<std::string, CJuxObject>();
  return *addresses;
}
std::map<std::int64_t, FakeKernel::Action>& Actions() {
  static auto* actions = new std::map<std::int64_t, FakeKernel::Action>();
  return *actions;
}
CJuxObject& UserEnvironment() {
  static auto* environment = new CJuxObject();
  return *environment;
}

}  // namespace

template <class Imp>
void JuxRecordEx<Imp>::Link(Imp* imp) {
  LinkRecord(imp);
}
template <class Imp>
void JuxRecordEx<Imp>::Unlink(Imp* imp) {
  UnlinkRecord(imp);
}
template struct JuxRecordEx<JuxObjectImp>;
template struct JuxRecordEx<JuxAggregateImp>;
template struct JuxRecordEx<JuxDictionaryImp>;
template struct JuxRecordEx<JuxContentImp>;
void JuxExpressionEx::Link(JuxExpressionImp* imp) { LinkRecord(imp); }
void JuxExpressionEx::Unlink(JuxExpressionImp* imp) { UnlinkRecord(imp); }
void JuxMethodEx::Link(JuxMethodImp* imp) { LinkRecord(imp); }
void JuxMethodEx::Unlink(JuxMethodImp* imp) { UnlinkRecord(imp); }

CJuxType CJuxValue::GetType() const {
  if (!IsArray()) return ScalarTypeOfTag(GetTag());
  const CJuxValue* data = CJuxValueArray::GetData(*this);
  std::uint32_t count = GetValueCount();
  if (count == 0) return CJuxType::VALUEARRAY;
  CJuxType first = ScalarTypeOfTag(data[0].GetTag());
  for (std::uint32_t i = 1; i < count; ++i) {
    if (ScalarTypeOfTag(data[i].GetTag()) != first) return CJuxType::VALUEARRAY;
  }
  return first == CJuxType::EMPTY ? CJuxType::VALUEARRAY
                                  : static_cast<CJuxType>(static_cast<int>(first) + 20);
}

const CJuxValue& CJuxValue::GetScalarEx() const {
  static const CJuxValue kBlank;
  if (!IsArray()) return *this;
  return GetValueCount() == 1 ? CJuxValueArray::GetData(*this)[0] : kBlank;
}

bool operator==(const CJuxValue& a, const CJuxValue& b) {
  ++value_equality_calls;
  if (FAILED(a.GetResult()) || FAILED(b.GetResult())) return a.GetResult() == b.GetResult();
  if (a.IsArray() || b.IsArray()) {
    if (a.GetValueCount() != b.GetValueCount()) return false;
    for (std::uint32_t i = 0; i < a.GetValueCount(); ++i) {
      if (!(CJuxValueArray::GetData(a)[i] == CJuxValueArray::GetData(b)[i])) return false;
    }
    return true;
  }
  if (a.GetTag() != b.GetTag()) return false;
  switch (a.GetTag()) {
    case JuxTag::kString:
      return CJuxString::Equals(a, b);
    case JuxTag::kInteger:
    case JuxTag::kEnum:
    case JuxTag::kBoolean:
      return a.ToInteger() == b.ToInteger();
    case JuxTag::kDateTime:
      return a.GetPackedDateTime() == b.GetPackedDateTime();
    default:
      return a.GetWord() == b.GetWord();
  }
}

HRESULT CJuxString::Assign(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == JuxTag::kInteger) {
    AssignCStr(std::to_string(scalar.ToInteger()).c_str());
    return S_OK;
  }
  return AssignIfTag(*this, value, JuxTag::kString);
}

HRESULT CJuxInteger::Assign(const CJuxValue& value) {
  std::string_view text = CJuxString::GetChars(value);
  std::int64_t number = 0;
  if (value.Scalar().GetTag() == JuxTag::kString &&
      std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc()) {
    AssignInt64(number);
    return S_OK;
  }
  return AssignIfTag(*this, value, JuxTag::kInteger);
}

HRESULT CJuxEnum::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kEnum);
}
HRESULT CJuxBoolean::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kBoolean);
}
HRESULT CJuxFloat::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kFloat);
}
HRESULT CJuxDateTime::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kDateTime);
}
HRESULT CJuxInterface::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kInterface);
}
HRESULT CJuxObject::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kObject);
}
HRESULT CJuxAggregate::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kAggregate);
}
HRESULT CJuxDictionary::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kDictionary);
}
HRESULT CJuxContent::Assign(const CJuxValue& value) {
  return AssignIfTag(*this, value, JuxTag::kContent);
}

std::int64_t CJuxObject::GetID() const {
  auto* imp = ImpOf<JuxObjectImp>(*this);
  return imp ? imp->id : 0;
}

CJuxValue CJuxObject::GetAttribute(const CJuxTransaction&, const CJuxObject& attribute) const {
  auto* imp = ImpOf<JuxObjectImp>(*this);
  if (!imp) return CJuxValue();
  auto it = imp->attributes.find(attribute.GetID());
  return it == imp->attributes.end() ? CJuxValueArray() : it->second;
}

HRESULT CJuxObject::CallActionEx(const CJuxTransaction&, const CJuxObject& action,
                                 std::uint32_t count, std::uint32_t out_mask,
                                 CJuxValue* const* arguments) const {
  auto it = Actions().find(action.GetID());
  return it == Actions().end() ? E_NOTIMPL : it->second(arguments, count, out_mask);
}

bool operator==(const CJuxObject& a, const CJuxObject& b) {
  return ImpOf<JuxObjectImp>(a) == ImpOf<JuxObjectImp>(b);
}

CJuxObject CJuxAggregate::GetTypeDefinition() const {
  auto* imp = ImpOf<JuxAggregateImp>(*this);
  return imp ? imp->type : CJuxObject();
}

CJuxValue CJuxAggregate::GetAttribute(const CJuxObject& attribute) const {
  auto* imp = ImpOf<JuxAggregateImp>(*this);
  if (!imp) return CJuxValue();
  auto it = imp->fields.find(attribute.GetID());
  return it == imp->fields.end() ? CJuxValueArray() : it->second;
}

CJuxValue CJuxAggregate::GetAttributeValue(const CJuxObject& attribute, std::uint32_t index) const {
  CJuxValue field = GetAttribute(attribute);
  CJuxValueArray values = CJuxValueArray::FromValues(&field, 1);
  return index < values.GetCount() ? values[index] : CJuxValue();
}

bool operator==(const CJuxAggregate& a, const CJuxAggregate& b) {
  return ImpOf<JuxAggregateImp>(a) == ImpOf<JuxAggregateImp>(b);
}

std::uint32_t CJuxDictionary::GetEntryCount() const {
  auto* imp = ImpOf<JuxDictionaryImp>(*this);
  return imp ? static_cast<std::uint32_t>(imp->entries.size()) : 0;
}

WytGuiBase::AnsiStr CJuxDictionary::GetEntryKey(std::uint32_t index) const {
  return WytGuiBase::AnsiStr(ImpOf<JuxDictionaryImp>(*this)->entries.at(index).first);
}

CJuxValue CJuxDictionary::GetEntry(const char* key) const {
  for (auto& [name, values] : ImpOf<JuxDictionaryImp>(*this)->entries) {
    if (name == key) return values;
  }
  return CJuxValue();
}

bool operator==(const CJuxDictionary& a, const CJuxDictionary& b) {
  return ImpOf<JuxDictionaryImp>(a) == ImpOf<JuxDictionaryImp>(b);
}

CJuxValue CJuxContent::GetSize() const {
  return CJuxInteger::FromInt64(ImpOf<JuxContentImp>(*this)->size);
}

CJuxValue CJuxContent::GetHash() const {
  return CJuxString::FromCStr(ImpOf<JuxContentImp>(*this)->hash.c_str());
}

CJuxValue CJuxContent::GetFile(const CJuxTransaction&, const CJuxValue&, std::uint32_t) const {
  CJuxValue path = CJuxString::FromCStr(ImpOf<JuxContentImp>(*this)->path.c_str());
  if (FAILED(path.GetResult())) SetStatusValue(path, E_FAIL);
  return path;
}

bool operator==(const CJuxContent& a, const CJuxContent& b) {
  return ImpOf<JuxContentImp>(a) == ImpOf<JuxContentImp>(b);
}

CJuxObject CJuxRuntime::GetObjectA(const char* address, bool) {
  auto it = Addresses().find(address);
  return it == Addresses().end() ? CJuxObject() : it->second;
}

CJuxObject CJuxRuntime::GetCurrentUserEnvironment() { return UserEnvironment(); }

}  // namespace JuxLib

namespace FakeKernel {

using namespace JuxLib;

CJuxObject NewObject(std::int64_t id, const char* address) {
  auto* imp = new JuxObjectImp();
  imp->id = id;
  CJuxObject object = Wrap<CJuxObject>(JuxTag::kObject, imp);
  if (address) Addresses()[address] = object;
  return object;
}

void SetAttribute(const CJuxObject& object, const CJuxObject& attribute, const CJuxValue& values) {
  ImpOf<JuxObjectImp>(object)->attributes[attribute.GetID()] = values;
}

CJuxAggregate NewAggregate(const CJuxObject& type) {
  auto* imp = new JuxAggregateImp();
  imp->type = type;
  return Wrap<CJuxAggregate>(JuxTag::kAggregate, imp);
}

void SetField(const CJuxAggregate& aggregate, const CJuxObject& attribute,
              const CJuxValue& values) {
  ImpOf<JuxAggregateImp>(aggregate)->fields[attribute.GetID()] = values;
}

CJuxDictionary NewDictionary() {
  return Wrap<CJuxDictionary>(JuxTag::kDictionary, new JuxDictionaryImp());
}

void SetEntry(const CJuxDictionary& dictionary, const std::string& key, const CJuxValue& values) {
  ImpOf<JuxDictionaryImp>(dictionary)->entries.emplace_back(key, values);
}

void ClearEntries(const CJuxDictionary& dictionary) {
  // The entries may hold the last other reference to the dictionary: they go
  // after it no longer lists them.
  std::vector<std::pair<std::string, CJuxValue>> entries;
  entries.swap(ImpOf<JuxDictionaryImp>(dictionary)->entries);
}

CJuxContent NewContent(std::int64_t size, const char* hash, const std::string& path) {
  auto* imp = new JuxContentImp();
  imp->size = size;
  imp->hash = hash;
  imp->path = path;
  return Wrap<CJuxContent>(JuxTag::kContent, imp);
}

JuxExpressionImp* NewExpressionImp() { return new JuxExpressionImp(); }

void SetUserEnvironment(const CJuxObject& environment) { UserEnvironment() = environment; }

void SetAction(const CJuxObject& action, Action handler) {
  Actions()[action.GetID()] = std::move(handler);
}

CJuxValueArray ListOf(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, list.Append(value));
  return list;
}

int ValueEqualityCalls() { return value_equality_calls; }

int LiveRecords() { return live_records; }

void Reset() {
  Addresses().clear();
  Actions().clear();
  UserEnvironment().Release();
}

}  // namespace FakeKernel
