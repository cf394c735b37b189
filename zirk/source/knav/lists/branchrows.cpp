#include "lists/branchrows.h"

#include "framework/valueoperations.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"

#include <functional>
#include <limits>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// One level of the walk: the attribute followed in its owner (or the
// value-dictionary entry at a dictionary level), its index and what follows.
struct BranchLevel {
  HRESULT status = S_OK;
  CJuxObject definition;
  std::uint32_t index = 0;
  bool first = false;
  bool terminal = false;
  std::uint32_t next_step = 0;
  std::uint32_t next_element = 0;
  JuxLib::CJuxDictionary* dictionary = nullptr;
  const char* entry = "";
};

// The rules that differ between the row operations.
struct BranchWalkRules {
  // At a dictionary level the move and delete take the row index whether
  // or not the element is the step's last.
  bool row_index_at_dictionary = false;
  // Insertion fills a level without a value with a new aggregate.
  bool create_missing = false;
  const std::optional<CJuxObject>* creator = nullptr;
};

HRESULT ReadRowIndex(const CJuxValue& indices, std::uint32_t position, std::uint32_t* index) {
  const std::int64_t row = JuxLib::GetListElement(indices, position).ToInteger();
  // A row number comes from the client: one that is no row is refused.
  if (row < 0 || row >= std::numeric_limits<std::uint32_t>::max()) return E_INVALIDARG;
  *index = static_cast<std::uint32_t>(row);
  return S_OK;
}

BranchLevel ReadBranchLevel(const BranchRows& rows, std::uint32_t step, std::uint32_t element,
                            const BranchWalkRules& rules) {
  BranchLevel level;
  level.first = step == 0 && element == 0;
  if (level.first && rows.dictionary != nullptr) {
    level.dictionary = rows.dictionary;
    level.entry = rows.entry != nullptr ? rows.entry : "";
  }
  const CJuxValue elements = CJuxAggregate::FromValue(JuxLib::GetListElement(rows.steps, step))
                                 .GetAttribute(*JuxRef_pathelements());
  level.status = ValueStatus(elements);
  if (SUCCEEDED(level.status) && elements.GetValueCount() == 0) level.status = OLE_E_BLANK;
  if (FAILED(level.status)) return level;
  const CJuxValue definition = CJuxAggregate::FromValue(JuxLib::GetListElement(elements, element))
                                   .GetAttributeValue(*JuxRef_pathattribute(), 0);
  if (JuxLib::HasValue(definition)) {
    level.definition = CJuxObject::FromValue(definition);
  } else if (level.dictionary == nullptr) {
    level.status = ValueStatus(definition);
    return level;
  }
  const bool last_element = element + 1 >= elements.GetValueCount();
  if (last_element || (level.dictionary != nullptr && rules.row_index_at_dictionary)) {
    level.status = ReadRowIndex(rows.indices, 2 * step + 1, &level.index);
  }
  if (!last_element) {
    level.next_step = step;
    level.next_element = element + 1;
  } else if (step + 1 < rows.steps.GetValueCount()) {
    level.next_step = step + 1;
  } else {
    level.terminal = true;
  }
  return level;
}

CJuxValue ValueAtLevel(const CJuxTransaction& transaction, const CJuxValue& owner,
                       const BranchLevel& level, std::uint32_t index) {
  if (level.dictionary != nullptr) return level.dictionary->GetEntryValue(level.entry, index);
  return owner.GetAttributeValue(transaction, level.definition, index);
}

std::uint32_t CountAtLevel(const CJuxTransaction& transaction, const CJuxValue& owner,
                           const BranchLevel& level) {
  if (level.dictionary != nullptr) return level.dictionary->GetEntryValueCount(level.entry);
  return owner.GetAttributeValueCount(transaction, level.definition);
}

// The kernel's preparation of an object for a change; its answer does not
// decide the write.
void PrepareBranchOwner(const CJuxTransaction& transaction, const CJuxValue& owner) {
  if (owner.GetTag() != JuxLib::JuxTag::kObject) return;
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  DropResult("preparing the branch owner for the change",
             ObjectCallAction_PrepareChange(CJuxObject::FromValue(owner), transaction, yes, yes,
                                            CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue()));
}

HRESULT WriteAtLevel(const CJuxTransaction& transaction, CJuxValue& owner, const BranchLevel& level,
                     const CJuxValue& value, std::uint32_t index) {
  if (level.dictionary != nullptr) {
    return level.dictionary->SetEntryValue(level.entry, value, index);
  }
  PrepareBranchOwner(transaction, owner);
  return owner.SetAttributeValue(transaction, level.definition, value, index);
}

HRESULT StoreListAtLevel(const CJuxTransaction& transaction, CJuxValue& owner,
                         const BranchLevel& level, const CJuxValue& list) {
  if (level.dictionary != nullptr) return level.dictionary->SetEntry(level.entry, list);
  PrepareBranchOwner(transaction, owner);
  return owner.SetAttribute(transaction, level.definition, list);
}

// A new aggregate for a level: at a dictionary level of the type of the
// entry's first value (else of the level's attribute), through the creation
// object when there is one, else of the attribute's type.
HRESULT NewLevelAggregate(const CJuxTransaction& transaction, const CJuxValue& owner,
                          const BranchLevel& level, const std::optional<CJuxObject>* creator,
                          CJuxValue* aggregate) {
  if (level.dictionary != nullptr) {
    const CJuxValue first = level.dictionary->GetEntryValue(level.entry, 0);
    const CJuxObject type = JuxLib::HasValue(first)
                                ? CJuxAggregate::FromValue(first).GetTypeDefinition()
                                : level.definition;
    if (!JuxLib::HasValue(type)) return OLE_E_BLANK;
    *aggregate = JuxLib::CJuxRuntime::CreateAggregate(type);
    return ValueStatus(*aggregate);
  }
  if (creator != nullptr && creator->has_value()) {
    return CreateBranchAggregate(transaction, **creator, level.definition, owner, aggregate);
  }
  *aggregate = JuxLib::CJuxRuntime::CreateAggregate(level.definition);
  return ValueStatus(*aggregate);
}

using BranchTerminalWork = std::function<HRESULT(CJuxValue& owner, const BranchLevel& level)>;

// Walks down to the end of the path, lets `work` change the list there and
// writes each changed level back into its owner on the way up.
HRESULT WalkBranch(const CJuxTransaction& transaction, CJuxValue& owner, const BranchRows& rows,
                   std::uint32_t step, std::uint32_t element, const BranchWalkRules& rules,
                   const BranchTerminalWork& work) {
  const BranchLevel level = ReadBranchLevel(rows, step, element, rules);
  if (FAILED(level.status)) return level.status;
  if (level.terminal) return work(owner, level);
  CJuxValue value = ValueAtLevel(transaction, owner, level, level.index);
  if (!JuxLib::HasValue(value)) {
    if (const HRESULT stored = value.GetResult(); FAILED(stored) && stored != OLE_E_BLANK) {
      return stored;
    }
    // Nothing below a missing value to move or delete.
    if (!rules.create_missing) return S_OK;
    if (const HRESULT hr = NewLevelAggregate(transaction, owner, level, rules.creator, &value);
        FAILED(hr)) {
      return hr;
    }
  }
  const HRESULT hr =
      WalkBranch(transaction, value, rows, level.next_step, level.next_element, rules, work);
  if (FAILED(hr)) return hr;
  return WriteAtLevel(transaction, owner, level, value, level.index);
}

HRESULT WalkBranchFromOwner(const CJuxTransaction& transaction, const BranchRows& rows,
                            const BranchWalkRules& rules, const BranchTerminalWork& work) {
  CJuxValue owner = rows.owner.Scalar();
  return WalkBranch(transaction, owner, rows, 0, 0, rules, work);
}

// Rows `from` and `to` trade places: the value of `from` is written at `to`
// first, then the value of `to` at `from`.
HRESULT SwapBranchRows(const CJuxTransaction& transaction, CJuxValue& owner,
                       const BranchLevel& level, std::uint32_t from, std::uint32_t to) {
  const CJuxValue moving = ValueAtLevel(transaction, owner, level, from);
  const CJuxValue displaced = ValueAtLevel(transaction, owner, level, to);
  const HRESULT hr = WriteAtLevel(transaction, owner, level, moving, to);
  return FAILED(hr) ? hr : WriteAtLevel(transaction, owner, level, displaced, from);
}

// The aggregates of `rows` without the objects the user may not read in
// their object-reference fields.
CJuxValue WithoutUnreadableReferences(const CJuxTransaction& transaction,
                                      const CJuxObject& attribute, const CJuxValue& rows) {
  const CJuxObject type =
      CJuxObject::FromValue(attribute.GetAttributeValue(transaction, *JuxRef_attrtype()));
  const CJuxValueArray fields = ObjectGetObjectList_aggrattributes(type, transaction);
  CJuxValueArray cleaned;
  DropResult("reading the rows to insert", cleaned.AssignOrEmpty(rows));
  for (std::uint32_t f = 0; f < fields.GetCount(); ++f) {
    const CJuxObject field = CJuxObject::FromValue(fields[f]);
    if (!field.HasClass(*JuxRef_ObjectAttribute()).ToBoolean()) continue;
    for (std::uint32_t a = 0; a < cleaned.GetCount(); ++a) {
      if (cleaned[a].GetTag() != JuxLib::JuxTag::kAggregate) continue;
      CJuxAggregate row = CJuxAggregate::FromValue(cleaned[a]);
      // From the end: a blank written removes its position.
      for (std::uint32_t p = row.GetAttribute(field).GetValueCount(); p-- > 0;) {
        const CJuxObject referenced = CJuxObject::FromValue(row.GetAttributeValue(field, p));
        if (!referenced.CheckAccess(transaction, *JuxRef_AccessRead(), false).ToBoolean()) {
          DropResult("removing an unreadable reference",
                     row.SetAttributeValue(field, CJuxValue(), p));
        }
      }
      DropResult("keeping the cleaned row", cleaned.Set(a, row));
    }
  }
  return rows.IsArray() ? CJuxValue(cleaned) : cleaned[0];
}

HRESULT InsertAtTerminal(const CJuxTransaction& transaction, CJuxValue& owner,
                         const BranchLevel& level, BranchInsertion& insertion) {
  CJuxValue row;
  HRESULT hr = S_OK;
  if (insertion.value.has_value()) {
    row = *insertion.value;
  } else {
    hr = NewLevelAggregate(transaction, owner, level, &insertion.creator, &row);
  }
  if (FAILED(hr)) return hr;
  const std::uint32_t count = CountAtLevel(transaction, owner, level);
  // A position past the end appends.
  const std::uint32_t index = std::min(insertion.position.value_or(count), count);
  if (JuxLib::HasValue(level.definition) &&
      level.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
    row = WithoutUnreadableReferences(transaction, level.definition, row);
  }
  CJuxValueArray list;
  const CJuxValue current = level.dictionary != nullptr
                                ? level.dictionary->GetEntry(level.entry)
                                : owner.GetAttribute(transaction, level.definition);
  if (const HRESULT stored = current.GetResult(); FAILED(stored) && stored != OLE_E_BLANK) {
    return stored;
  }
  hr = list.AssignOrEmpty(current);
  // A list of rows (the clipboard's) goes in as its rows, in their order.
  const std::uint32_t inserted = row.IsArray() ? row.GetValueCount() : 1;
  for (std::uint32_t i = 0; i < inserted && SUCCEEDED(hr); ++i) {
    hr = list.Insert(index + i, row.IsArray() ? CJuxValueArray::GetData(row)[i] : row);
  }
  if (SUCCEEDED(hr)) hr = StoreListAtLevel(transaction, owner, level, list);
  if (FAILED(hr)) return hr;
  insertion.inserted = row;
  insertion.index = index;
  return S_OK;
}

}  // namespace

HRESULT MoveBranchRowUp(const CJuxTransaction& transaction, const BranchRows& rows) {
  return WalkBranchFromOwner(transaction, rows, {.row_index_at_dictionary = true},
                             [&](CJuxValue& owner, const BranchLevel& level) {
                               const std::uint32_t r = level.index;
                               if (r == 0 || r >= CountAtLevel(transaction, owner, level))
                                 return S_OK;
                               return SwapBranchRows(transaction, owner, level, r - 1, r);
                             });
}

HRESULT MoveBranchRowDown(const CJuxTransaction& transaction, const BranchRows& rows) {
  return WalkBranchFromOwner(transaction, rows, {.row_index_at_dictionary = true},
                             [&](CJuxValue& owner, const BranchLevel& level) {
                               const std::uint32_t r = level.index;
                               if (r + 1 >= CountAtLevel(transaction, owner, level)) return S_OK;
                               return SwapBranchRows(transaction, owner, level, r + 1, r);
                             });
}

HRESULT DeleteBranchRow(const CJuxTransaction& transaction, const BranchRows& rows,
                        ICheckValueService* check) {
  return WalkBranchFromOwner(
      transaction, rows, {.row_index_at_dictionary = true},
      [&](CJuxValue& owner, const BranchLevel& level) {
        const CJuxValue row = ValueAtLevel(transaction, owner, level, level.index);
        if (!JuxLib::HasValue(row)) return S_OK;
        if (check != nullptr && level.first) {
          if (const HRESULT hr = check->ValidateValue(row, 0); FAILED(hr)) return hr;
        }
        return WriteAtLevel(transaction, owner, level, CJuxValue(), level.index);
      });
}

HRESULT InsertBranchRow(const CJuxTransaction& transaction, const BranchRows& rows,
                        BranchInsertion& insertion) {
  return WalkBranchFromOwner(transaction, rows,
                             {.create_missing = true, .creator = &insertion.creator},
                             [&](CJuxValue& owner, const BranchLevel& level) {
                               return InsertAtTerminal(transaction, owner, level, insertion);
                             });
}

HRESULT CreateBranchAggregate(const CJuxTransaction& transaction, const CJuxObject& object,
                              const CJuxObject& attribute, const CJuxValue& owner,
                              CJuxValue* aggregate) {
  const CJuxValue action = attribute.GetAttributeValue(transaction, *JuxRef_attrcreateaction());
  if (!JuxLib::HasValue(action)) {
    *aggregate = JuxLib::CJuxRuntime::CreateAggregate(attribute);
    return ValueStatus(*aggregate);
  }
  JuxLib::CJuxMethod method = JuxLib::GetMethod(object, transaction, CJuxObject::FromValue(action));
  if (method.GetImp() == nullptr) return OLE_E_BLANK;
  const CJuxObject type =
      CJuxObject::FromValue(attribute.GetAttributeValue(transaction, *JuxRef_attrtype()));
  HRESULT hr = JuxLib::SetParameter(method, 1, *JuxRef_ObjectRef(), attribute);
  if (SUCCEEDED(hr)) {
    hr = JuxLib::SetParameter(method, 3, type, owner.GetAttribute(transaction, attribute));
  }
  if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(object, transaction, method);
  if (FAILED(hr)) return hr;
  *aggregate = JuxLib::GetParameterValue(method, 2, type);
  return ValueStatus(*aggregate);
}
