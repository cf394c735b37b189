/*
 * Keeps the ids a search found together with a cursor, and hands them out as objects batch by
 * batch. Copies of a handle point at one shared record, so fetching or aborting through one copy
 * moves the cursor for the others too. To travel as a CJuxValue, a handle is wrapped in a COM
 * object, and a private interface gives it back. A default-constructed handle has no record, so
 * the methods that read one test for that first.
 */
#include "juxlib/searchresult.h"

#include "com/comobject.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <algorithm>

namespace JuxLib {

namespace {

// The private interface through which a value gives its search back.
struct IJuxSearchResult : IUnknown {
  // FromValue asks for this id to tell a wrapped search from an interface value of another kind.
  static constexpr IID kIid = MakeGuid("3E0D8C59-61B4-4F0A-9C2E-5A7B1D04E8F6");
  virtual CJuxSearchResult GetSearchResult() = 0;

 protected:
  // Protected, so that nobody can delete an object through this interface; its lifetime is
  // governed by the reference count.
  ~IJuxSearchResult() = default;
};

class SearchResultObject : public ComObjectRoot, public IJuxSearchResult {
 public:
  using Interfaces = ComInterfaces<IJuxSearchResult>;

  explicit SearchResultObject(CJuxSearchResult result) : result_(std::move(result)) {}

  CJuxSearchResult GetSearchResult() override { return result_; }

 private:
  // The const fixes which record the wrapper holds, not what is in it: the cursor still moves
  // through the handles given out.
  const CJuxSearchResult result_;
};

}  // namespace

struct CJuxSearchResult::Search {
  HRESULT status = S_OK;
  std::int32_t state = kFinished;
  std::vector<ObjectId> objects;
  // Index of the next object to hand out. It never passes objects.size(), which the subtraction in
  // GetCount relies on.
  std::size_t fetched = 0;
  std::string errors;
};

CJuxSearchResult CJuxSearchResult::Found(std::vector<ObjectId> objects) {
  auto search = std::make_shared<Search>();
  search->objects = std::move(objects);
  return CJuxSearchResult(std::move(search));
}

CJuxSearchResult CJuxSearchResult::Failed(std::string errors) {
  auto search = std::make_shared<Search>();
  search->status = E_INVALIDARG;
  search->state = kStopped;
  search->errors = std::move(errors);
  return CJuxSearchResult(std::move(search));
}

HRESULT CJuxSearchResult::GetStatus() const { return search_ ? search_->status : E_POINTER; }

std::int32_t CJuxSearchResult::GetState() const { return search_ ? search_->state : kStopped; }

std::uint32_t CJuxSearchResult::GetCount() const {
  return search_ ? static_cast<std::uint32_t>(search_->objects.size() - search_->fetched) : 0;
}

CJuxValue CJuxSearchResult::GetObjects(const CJuxTransaction& transaction, std::uint32_t count) {
  CJuxValueArray list;
  if (!search_) return list;
  const Store& store = Store::Get();
  const std::size_t end = std::min(search_->objects.size(), search_->fetched + count);
  // The cursor also moves past objects that are skipped, so a batch can be shorter than count, or
  // empty, while more remain. With 5 ids, 2 fetched and a count of 2, it looks at indexes 2 and 3;
  // if index 2 is unreadable, one object comes back and GetCount is 1.
  for (; search_->fetched < end; ++search_->fetched) {
    const ObjectKey key{search_->objects[search_->fetched], 0};
    if (!store.Exists(transaction, key) || !store.CheckRight(transaction, key, Meta::kRightRead)) {
      continue;
    }
    if (FAILED(list.Append(store.MakeObject(key)))) {
      CJuxValue failure;
      SetStatusValue(failure, E_OUTOFMEMORY);
      return failure;
    }
  }
  return list;
}

CJuxValue CJuxSearchResult::GetErrors(bool /*asText*/) const {
  if (!search_ || search_->errors.empty()) return CJuxValue();
  return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(search_->errors));
}

CJuxValue CJuxSearchResult::ToValue() const {
  ComPtr<ComObject<SearchResultObject>> object = ComObject<SearchResultObject>::Create(*this);
  if (!object) {
    CJuxValue failure;
    SetStatusValue(failure, E_OUTOFMEMORY);
    return failure;
  }
  return CJuxInterface::FromPointer(object->GetUnknown());
}

CJuxSearchResult CJuxSearchResult::FromValue(const CJuxValue& value) {
  CJuxInterface held;
  DropResult("converting into an interface", held.Assign(value.Scalar()));
  ComPtr<IJuxSearchResult> search;
  // The result of Assign is dropped because these two tests decide: no interface at all, or one
  // that is not a search, both end as a failed search.
  if (held.GetInterface() == nullptr ||
      FAILED(held.GetInterface()->QueryInterface(IJuxSearchResult::kIid, search.PutVoid()))) {
    return Failed("no search result");
  }
  return search->GetSearchResult();
}

HRESULT CJuxSearchResult::Abort() {
  if (!search_) return E_POINTER;
  // With the cursor at the end, GetCount gives 0 and GetObjects an empty list. The status stays as
  // it was, so an aborted search that had succeeded is told apart by its state only.
  search_->fetched = search_->objects.size();
  search_->state = kStopped;
  return S_OK;
}

}  // namespace JuxLib
