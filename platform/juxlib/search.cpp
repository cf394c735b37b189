/*
 * Runs query texts over the store and hands the found objects out, either behind a result handle
 * or at once as a list. The synchronous search is the asynchronous one drained in a single step,
 * and the search by class builds its query in code instead of parsing one. A fault travels as text
 * inside a failed result; FetchAll keeps only its status.
 */
#include "juxlib/search.h"

#include "juxlib/queryeval.h"
#include "juxlib/queryparser.h"
#include "juxlib/store.h"

#include <utility>

namespace JuxLib {

namespace {

CJuxValue StatusValue(HRESULT status) {
  CJuxValue value;
  SetStatusValue(value, status);
  return value;
}

CJuxSearchResult Run(const CJuxTransaction& transaction, const Query& query,
                     const CJuxDictionary* scope) {
  std::vector<ObjectId> objects;
  QueryError error;
  if (!RunQuery(transaction, query, scope, objects, error)) {
    return CJuxSearchResult::Failed(error.ToString());
  }
  return CJuxSearchResult::Found(std::move(objects));
}

CJuxValue FetchAll(const CJuxTransaction& transaction, CJuxSearchResult search) {
  if (FAILED(search.GetStatus())) return StatusValue(search.GetStatus());
  // GetCount is what is still to be handed out, so this takes everything in one batch.
  return search.GetObjects(transaction, search.GetCount());
}

}  // namespace

CJuxValue CJuxRuntime::SearchObjects(const CJuxTransaction& transaction, std::string_view query,
                                     const CJuxDictionary* scope) {
  return FetchAll(transaction, SearchObjectsAsync(transaction, query, scope));
}

CJuxSearchResult CJuxRuntime::SearchObjectsAsync(const CJuxTransaction& transaction,
                                                 std::string_view query,
                                                 const CJuxDictionary* scope) {
  Query parsed;
  QueryError error;
  if (!ParseQuery(query, parsed, error)) return CJuxSearchResult::Failed(error.ToString());
  return Run(transaction, parsed, scope);
}

CJuxValue CJuxRuntime::SearchLocalObjects(const CJuxTransaction& transaction,
                                          const CJuxValue& class_object) {
  const auto key = Store::KeyOf(class_object);
  // Catches only values without a key. An object that is no class passes here and fails in Run.
  if (!key) return StatusValue(E_INVALIDARG);
  Query query;
  // Names the class by address, which stays unique where two components have classes of the same
  // name.
  query.classes.push_back(QueryName{Address::FromID(key->id).ToString()});
  return FetchAll(transaction, Run(transaction, query, nullptr));
}

}  // namespace JuxLib
