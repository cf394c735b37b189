/*
 * Gives CJuxValue its attribute members by asking HolderTag what the value's scalar is and passing
 * the call on to CJuxObject or CJuxAggregate. Writes to an aggregate go through ChangeAggregate,
 * which works on a separate holder and puts it back only on success. GetStr leaves its path to
 * PathText: Walk goes from holders to the values they reach, step by step, and gathers texts at
 * the last step, then Joined makes one string of them.
 */
#include "juxlib/valueattribute.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/juxobject.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <string>
#include <vector>

namespace JuxLib {
namespace {

// The cast is unchecked: the caller must have had kObject from HolderTag, or check the key before
// using the result as Walk does. The result is a reference, so `value` has to outlive its use.
const CJuxObject& AsObject(const CJuxValue& value) {
  return static_cast<const CJuxObject&>(value.Scalar());
}

// Needs kAggregate from HolderTag first, for the same reason.
const CJuxAggregate& AsAggregate(const CJuxValue& value) {
  return static_cast<const CJuxAggregate&>(value.Scalar());
}

// The tag of what holds the attributes: kObject, kAggregate or kUnset.
JuxTag HolderTag(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  // Null references are turned away before the tag is looked at, so they reach the default
  // branches of the callers like other values without attributes.
  if (scalar.IsNullReference()) return JuxTag::kUnset;
  const JuxTag tag = scalar.GetTag();
  return tag == JuxTag::kObject || tag == JuxTag::kAggregate ? tag : JuxTag::kUnset;
}

// For an aggregate with a type the fields it holds are not looked at: a field that the type lists
// counts as present even before it has a value.
bool AggregateHasField(const CJuxAggregate& aggregate, ObjectId attribute) {
  const JuxAggregateImp* imp = GetAggregateImp(aggregate);
  if (imp->type == 0) return imp->Find(attribute) != nullptr;
  const CJuxValue fields = Store::Get().ReadUnchecked(CJuxTransaction(), ObjectKey{imp->type, 0},
                                                      Meta::kAggregateAttributes);
  return std::any_of(CJuxValueArray::GetData(fields), ValueArrayEnd(fields),
                     [&](const CJuxValue& field) {
                       // An entry without a key is passed over; the key has to be tested before
                       // its id is read.
                       const auto key = Store::KeyOf(field);
                       return key && key->id == attribute;
                     });
}

// Applies `change` to a private copy of the aggregate `value` holds and
// stores the copy back in place.
template <class Change>
HRESULT ChangeAggregate(CJuxValue& value, Change change) {
  CJuxAggregate aggregate;
  // Scalar() gives a plain CJuxValue, so the assignment goes through the base class. After it
  // `aggregate` is a holder of its own, and `change` works on that one.
  static_cast<CJuxValue&>(aggregate) = value.Scalar();
  const HRESULT result = change(aggregate);
  // A failed change leaves `value` as it was, since nothing has been stored back yet.
  if (FAILED(result)) return result;
  // Element 0 is replaced inside the list. The plain assignment below would turn a one-element
  // list into a bare aggregate.
  if (value.IsArray()) return SetListElement(value, aggregate, 0);
  value = std::move(aggregate);
  return result;
}

// Carries a failure as the status of a string, because GetStr has no HRESULT of its own to return.
CJuxString Failed(HRESULT result) {
  CJuxString text;
  SetStatusValue(text, result);
  return text;
}

// The first entry whose number equals the value decides, and a later duplicate is not reached. In
// the test model 1 gives "Entwurf" for German. An entry without a usable name gives its reference,
// and a number without an entry the kernel's text.
std::string EnumText(const CJuxValue& value, ObjectId enum_type, ObjectId language) {
  const Store& store = Store::Get();
  const CJuxValue entries =
      store.ReadUnchecked(CJuxTransaction(), ObjectKey{enum_type, 0}, Meta::kEnumEntries);
  const std::int64_t number = value.ToInteger();
  for (const CJuxValue* entry = CJuxValueArray::GetData(entries); entry != ValueArrayEnd(entries);
       ++entry) {
    if (GetAggregateField(*entry, Meta::kEnumValue).ToInteger() != number) continue;
    std::string text =
        store.PickLanguageText(GetAggregateField(*entry, Meta::kEnumNames), language);
    return text.empty() ? CJuxString::GetChars(GetAggregateField(*entry, Meta::kEnumReference))
                        : text;
  }
  return KernelText(value);
}

// The enumeration type comes from the attribute's definition, not from the value; when it is 0,
// the value falls through to KernelText. An object without a key gives an empty text, which Keep
// drops.
std::string ScalarText(const CJuxTransaction& transaction, const CJuxValue& value,
                       const AttributeInfo& info, ObjectId language) {
  if (value.GetTag() == JuxTag::kEnum && info.type != 0)
    return EnumText(value, info.type, language);
  if (value.GetTag() == JuxTag::kObject) {
    const auto key = Store::KeyOf(value);
    return key ? Store::Get().GetName(transaction, *key, language) : std::string();
  }
  return KernelText(value);
}

// Walks an attribute path for GetStr.
class PathText {
 public:
  PathText(const CJuxTransaction& transaction, ObjectId language)
      : transaction_(transaction), language_(language) {}

  // The texts at the end of `path` from `start`.
  HRESULT Walk(const CJuxValue& start, const CJuxValue& path) {
    // A blank path is refused as an error, unlike a valid path that has nothing at its end.
    const std::uint32_t steps = path.GetValueCount();
    if (steps == 0) return E_INVALIDARG;
    CJuxValue holders = start;
    // Each round replaces the holders by what its step reached. For {kRelated, kState} from the
    // first letter of the tests, step 0 collects the second letter, and step 1 reads its state 1
    // and keeps "Draft".
    for (std::uint32_t step = 0; step < steps; ++step) {
      const CJuxObject& attribute = AsObject(CJuxValueArray::GetData(path)[step]);
      // Checked ahead of the loop over the holders, so a path element without a key fails even
      // when the steps before it reached nothing.
      if (!Store::KeyOf(attribute)) return E_INVALIDARG;
      CJuxValueArray reached;
      for (const CJuxValue* holder = CJuxValueArray::GetData(holders);
           holder != ValueArrayEnd(holders); ++holder) {
        // An unset value is skipped here, because Read would raise kErrNoPathValue for it.
        if (!HasValue(*holder)) continue;
        CJuxValue list;
        if (const HRESULT hr = Read(*holder, attribute, list); FAILED(hr)) return hr;
        // Values of the last step become texts, those of the earlier steps the next holders.
        // AppendTexts needs the attribute's id to look up how its values are to be shown.
        const HRESULT hr =
            step + 1 < steps ? Collect(list, reached) : AppendTexts(list, attribute.GetID());
        if (FAILED(hr)) return hr;
      }
      // Has to wait until the loop is done, as `holder` points into `holders`.
      holders = std::move(reached);
    }
    return S_OK;
  }

  CJuxString Joined() const {
    std::string text;
    for (const std::string& part : texts_) {
      // Keep lets no empty text in, so an empty `text` means that this is the first part, and no
      // separator is left without a text beside it.
      if (!text.empty()) text += ", ";
      text += part;
    }
    return CJuxString::FromCStr(text.c_str());
  }

 private:
  HRESULT Read(const CJuxValue& holder, const CJuxObject& attribute, CJuxValue& list) const {
    // Asked before the read, because GetAttribute would merely answer blank for such a value and
    // the reason would be lost.
    if (HolderTag(holder) == JuxTag::kUnset) {
      return RaiseKernelError(kErrNoPathValue, {KernelText(holder.Scalar())});
    }
    list = holder.GetAttribute(transaction_, attribute);
    // A read that fails gives no list but a value with the failure as its status, and that status
    // ends the walk.
    return list.IsArray() ? S_OK : list.GetResult();
  }

  // All holders of a step append to the same array, so their order carries over into the joined
  // text. An object reached twice is kept twice.
  static HRESULT Collect(const CJuxValue& list, CJuxValueArray& reached) {
    for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
         ++value) {
      if (const HRESULT hr = reached.Append(*value); FAILED(hr)) return hr;
    }
    return S_OK;
  }

  HRESULT AppendTexts(const CJuxValue& list, ObjectId attribute) {
    // An attribute without information gets a default AttributeInfo, so the walk goes on instead
    // of failing.
    const AttributeInfo info = Store::Get().GetAttributeInfo(attribute).value_or(AttributeInfo{});
    // The elements of a multilingual list are translations of one text, so the list as a whole
    // gives one part; read singly, they would add one for each language.
    if (info.multilingual) {
      Keep(Store::Get().PickLanguageText(list, language_));
      return S_OK;
    }
    for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
         ++value) {
      if (HasValue(*value)) Keep(ScalarText(transaction_, *value, info, language_));
    }
    return S_OK;
  }

  void Keep(std::string text) {
    if (!text.empty()) texts_.push_back(std::move(text));
  }

  // Only a reference is kept, so a PathText must not outlive the transaction it was made with.
  const CJuxTransaction& transaction_;
  ObjectId language_;
  std::vector<std::string> texts_;
};

}  // namespace

// The switch is what makes the unchecked casts valid: each case may use only the cast that fits
// its tag.
CJuxValue CJuxValue::GetAttribute(const CJuxTransaction& transaction,
                                  const CJuxObject& attribute) const {
  switch (HolderTag(*this)) {
    case JuxTag::kObject:
      return AsObject(*this).GetAttribute(transaction, attribute);
    case JuxTag::kAggregate:
      return AsAggregate(*this).GetAttribute(attribute);
    default:
      return CJuxValue();
  }
}

CJuxValue CJuxValue::GetAttributeValue(const CJuxTransaction& transaction,
                                       const CJuxObject& attribute, std::uint32_t index) const {
  switch (HolderTag(*this)) {
    case JuxTag::kObject:
      return AsObject(*this).GetAttributeValue(transaction, attribute, index);
    case JuxTag::kAggregate:
      return AsAggregate(*this).GetAttributeValue(attribute, index);
    default:
      return CJuxValue();
  }
}

// Reads all the values just to count them, so a loop over them does well to keep the count.
std::uint32_t CJuxValue::GetAttributeValueCount(const CJuxTransaction& transaction,
                                                const CJuxObject& attribute) const {
  return GetAttribute(transaction, attribute).GetValueCount();
}

CJuxBoolean CJuxValue::HasAttribute(const CJuxTransaction& transaction,
                                    const CJuxObject& attribute) const {
  switch (HolderTag(*this)) {
    case JuxTag::kObject:
      return AsObject(*this).HasAttribute(transaction, attribute);
    case JuxTag::kAggregate:
      return CJuxBoolean::FromBool(AggregateHasField(AsAggregate(*this), attribute.GetID()));
    default:
      return CJuxBoolean::FromBool(false);
  }
}

// For an object the change goes to the store and this value stays the same reference. For an
// aggregate the value itself is replaced, which is why the method cannot be const.
HRESULT CJuxValue::SetAttribute(const CJuxTransaction& transaction, const CJuxObject& attribute,
                                const CJuxValue& list) {
  switch (HolderTag(*this)) {
    case JuxTag::kObject:
      return AsObject(*this).SetAttribute(transaction, attribute, list);
    case JuxTag::kAggregate:
      return ChangeAggregate(
          *this, [&](CJuxAggregate& aggregate) { return aggregate.SetAttribute(attribute, list); });
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

HRESULT CJuxValue::SetAttributeValue(const CJuxTransaction& transaction,
                                     const CJuxObject& attribute, const CJuxValue& value,
                                     std::uint32_t index) {
  switch (HolderTag(*this)) {
    case JuxTag::kObject:
      return AsObject(*this).SetAttributeValue(transaction, attribute, value, index);
    case JuxTag::kAggregate:
      return ChangeAggregate(*this, [&](CJuxAggregate& aggregate) {
        return aggregate.SetAttributeValue(attribute, value, index);
      });
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// The text is all or nothing: parts gathered before a failing step are dropped, and the status
// alone comes back.
CJuxString CJuxValue::GetStr(const CJuxTransaction& transaction, const CJuxValue& path,
                             const CJuxObject& language, std::uint32_t) const {
  PathText text(transaction, language.GetID());
  const HRESULT result = text.Walk(*this, path);
  return FAILED(result) ? Failed(result) : text.Joined();
}

}  // namespace JuxLib
