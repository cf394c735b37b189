// Aggregates through IDispatch: the fields of the aggregate's type.
#include "juxlib/aggregateimp.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/valuedispatch.h"

namespace JuxLib {
namespace {

// The fields the type lists; without a type, the fields the record holds.
std::vector<ObjectId> Fields(const JuxAggregateImp& aggregate) {
  if (aggregate.type != 0) return ReadModelObjects(aggregate.type, Meta::kAggregateAttributes);
  std::vector<ObjectId> fields;
  for (const auto& field : aggregate.fields) fields.push_back(field.first);
  return fields;
}

// Offers an aggregate's fields as members of a dispatch object. FindMember turns a name into a
// field and hands out a DISPID from the member table; InvokeMember maps that DISPID back and reads
// or writes the field.
class AggregateDispatch : public KernelValueDispatch {
 public:
  explicit AggregateDispatch(const CJuxValue& aggregate) : KernelValueDispatch(aggregate) {}

 protected:
  DISPID FindMember(std::string_view name) override {
    // The local value keeps the record alive while its fields are searched. It must hold an
    // aggregate, because the record is dereferenced without a test.
    const CJuxValue aggregate = GetValue();
    const ObjectId field = FindAttributeByName(Fields(*GetAggregateImp(aggregate)), name);
    return field != 0 ? members_.Add(field) : DISPID_UNKNOWN;
  }

  HRESULT InvokeMember(DISPID id, DispatchCall& call) override {
    // Only ids handed out by FindMember on this object are known here, so a caller has to look the
    // name up first.
    const std::optional<ObjectId> field = members_.Find(id);
    if (!field) return DISP_E_MEMBERNOTFOUND;
    const CJuxObject attribute = Store::Get().MakeObject(*field);
    if (call.IsPut()) {
      CJuxValue list;
      // The new list is read before the value is touched, so an unreadable argument changes
      // nothing. SetAttribute then applies the field's own checks and conversion.
      if (const HRESULT read = call.ReadPutList(list); FAILED(read)) return read;
      const HRESULT result = ChangeValue([&](CJuxValue& aggregate) {
        return aggregate.SetAttribute(CJuxTransaction(), attribute, list);
      });
      return FAILED(result) ? call.Fail(result) : S_OK;
    }
    if (call.IsGet()) {
      return ReturnAttribute(call, *field, GetValue().GetAttribute(CJuxTransaction(), attribute));
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  // Ties each DISPID to its field's id for the life of the dispatch object.
  MemberTable<ObjectId> members_;
};

}  // namespace

HRESULT CreateAggregateDispatch(const CJuxValue& aggregate, ComPtr<IDispatch>& dispatch) {
  return CreateDispatch<AggregateDispatch>(dispatch, aggregate);
}

}  // namespace JuxLib
