// The tree's "ITEM_MOVE": an object dragged to the place of another inside
// the list attribute that holds both, as the client describes the move.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "lists/clientobjects.h"
#include "lists/decodeargument.h"
#include "lists/xmltreecontrol.h"

#include <optional>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The move as the client stored it; its objects those the user may read.
struct TreeItemMove {
  CJuxObject source;
  CJuxObject destination;
  CJuxObject parent;
  CJuxObject attribute;
  std::optional<std::int64_t> source_index;
  std::optional<std::int64_t> destination_index;
  std::string refresh;
};

CJuxObject MoveObject(UICtx& tree, const CJuxDictionary& move, const char* key, const char* what) {
  return ClientReadableObject(tree, JuxLib::CJuxString::ConvertToString(move.GetEntryValue(key)),
                              what);
}

std::optional<std::int64_t> MoveIndex(const CJuxDictionary& move, const char* key) {
  const CJuxValue index = move.GetEntryValue(key);
  if (!JuxLib::HasValue(index)) return std::nullopt;
  return index.ToInteger();
}

TreeItemMove ReadItemMove(UICtx& tree, const CJuxDictionary& move) {
  TreeItemMove read;
  read.source = MoveObject(tree, move, "srcobj", "the moved object");
  read.destination = MoveObject(tree, move, "dstobj", "the object at the move's place");
  read.parent = MoveObject(tree, move, "parentobj", "the owner of a moved list");
  read.attribute = MoveObject(tree, move, "attrdef", "the attribute of a moved list");
  read.source_index = MoveIndex(move, "srcidx");
  read.destination_index = MoveIndex(move, "dstidx");
  read.refresh = JuxLib::CJuxString::ConvertToString(move.GetEntryValue("refreshexpr"));
  return read;
}

// The checks before the list is read: every part named, two places, and
// the user may change the owner of a list it defines.
bool MayMove(const TreeItemMove& move, const JuxLib::CJuxTransaction& transaction) {
  const bool named = JuxLib::HasValue(move.source) && JuxLib::HasValue(move.destination) &&
                     JuxLib::HasValue(move.attribute) && move.source_index.has_value() &&
                     move.destination_index.has_value() && JuxLib::HasValue(move.parent);
  return named && *move.source_index != *move.destination_index &&
         move.parent.CheckAccess(transaction, *JuxRef_AccessChange(), false).ToBoolean() &&
         move.parent.HasAttribute(transaction, move.attribute).ToBoolean();
}

// Whether the list still holds the moved objects where the client saw them.
bool ListMatches(const CJuxValueArray& list, const TreeItemMove& move) {
  const std::int64_t count = list.GetCount();
  const std::int64_t from = *move.source_index;
  const std::int64_t to = *move.destination_index;
  if (from < 0 || from >= count || to < 0 || to >= count) return false;
  return CJuxObject::FromValue(list[static_cast<std::uint32_t>(from)]) == move.source &&
         CJuxObject::FromValue(list[static_cast<std::uint32_t>(to)]) == move.destination;
}

// The list with the source taken out and put beside the destination: after
// it on a move downwards, before it on one upwards.
HRESULT MovedList(const CJuxValueArray& list, const TreeItemMove& move, CJuxValueArray* moved) {
  const std::uint32_t from = static_cast<std::uint32_t>(*move.source_index);
  const std::uint32_t to = static_cast<std::uint32_t>(*move.destination_index);
  const CJuxValue source = list[from];
  HRESULT status = S_OK;
  for (std::uint32_t i = 0; i < list.GetCount() && SUCCEEDED(status); ++i) {
    if (i == from) continue;
    if (i != to) {
      status = moved->Append(list[i]);
    } else if (from < to) {
      status = moved->Append(list[i]);
      if (SUCCEEDED(status)) status = moved->Append(source);
    } else {
      status = moved->Append(source);
      if (SUCCEEDED(status)) status = moved->Append(list[i]);
    }
  }
  return status;
}

}  // namespace

HRESULT CXMLTree::MoveTreeItem(std::string_view argument, std::string* refresh) {
  GetContextNumber();
  CJuxValue decoded;
  DropResult("tree: decoding a move", DecodeArgument(*this, argument, &decoded));
  const TreeItemMove move = ReadItemMove(*this, CJuxDictionary::FromValue(decoded));
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  if (!MayMove(move, transaction)) return S_OK;
  const CJuxValue values = move.parent.GetAttribute(transaction, move.attribute);
  HRESULT status = values.GetResult();
  if (FAILED(status)) return status;
  CJuxValueArray list;
  DropResult("tree: the moved list", list.AssignOrEmpty(values, JuxLib::CJuxType::OBJECT));
  // A list that changed since the client showed it is not moved.
  if (!ListMatches(list, move)) return S_OK;

  JuxLib::CJuxTransaction own(JuxLib::CJuxTransaction::kCreateNew);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue blank;
  status = ObjectCallAction_PrepareChange(move.parent, own, yes, yes, blank, blank, blank, blank);
  CJuxValueArray moved;
  if (SUCCEEDED(status)) status = MovedList(list, move, &moved);
  if (SUCCEEDED(status)) status = move.parent.SetAttribute(own, move.attribute, moved);
  // A change not prepared or not written is dropped with the transaction.
  if (SUCCEEDED(status)) status = own.Commit();
  if (SUCCEEDED(status)) *refresh = move.refresh;
  return status;
}
