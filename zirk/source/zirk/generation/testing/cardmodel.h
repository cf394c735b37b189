// Test support for sorting: cards of the documents model's component, each
// with a label (text), a rank (integer), a due date-time and a peer (an
// object), and sort criteria (ColumnSetting aggregates) over them. The
// engine's model is loaded on top; anna is signed in.
#pragma once

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"

#include <functional>
#include <string>
#include <vector>

namespace CardModel {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

inline constexpr ObjectId kCard = MakeId(500, 8000);
inline constexpr ObjectId kLabel = MakeId(500, 8001);
inline constexpr ObjectId kRank = MakeId(500, 8002);
inline constexpr ObjectId kDue = MakeId(500, 8003);
inline constexpr ObjectId kPeer = MakeId(500, 8004);
inline constexpr ObjectId kCardGrant = MakeId(500, 8009);
inline constexpr ObjectId kColumnSetting = MakeId(1, 641);
inline constexpr ObjectId kColumnPath = MakeId(1, 675);
inline constexpr ObjectId kColumnSort = MakeId(1, 676);
inline constexpr ObjectId kColumnGroup = MakeId(1, 6546);
inline constexpr ObjectId kPosition = MakeId(1, 8565);
inline constexpr ObjectId kFilterText = MakeId(1, 17720);
// Cards are numbered from here on.
inline constexpr std::uint32_t kFirstCard = 9000;

inline JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
inline CJuxValue Text(const std::string& text) {
  return JuxLib::CJuxString::FromCStr(text.c_str());
}
inline std::string TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

// One card's attribute values; unset ones are not written.
struct Card {
  Card(std::string label, CJuxValue rank = {}, CJuxValue due = {})  // NOLINT: {"a"} is a card
      : label(std::move(label)), rank(std::move(rank)), due(std::move(due)) {}
  std::string label;
  CJuxValue rank;
  CJuxValue due;
};

// The documents and engine models with the card class; anna signed in.
inline bool LoadCardModel() {
  JuxLib::Testing::Documents::Load();
  JuxLib::Testing::AddEngineModel();
  JuxLib::ModelBuilder b;
  b.SetEntry("cards");
  b.Attribute(kLabel, "label", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
  b.Attribute(kRank, "rank", JuxLib::Meta::kIntegerAttribute, JuxLib::Meta::Sys(13));
  b.Attribute(kDue, "due", JuxLib::Meta::kDateTimeAttribute, JuxLib::Meta::Sys(19));
  b.Attribute(kPeer, "peer", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(38));
  b.Class(kCard, "Card", {JuxLib::Meta::kComponentObject}, {kLabel, kRank, kDue, kPeer});
  b.Grant(kCardGrant, {JuxLib::Testing::Documents::kEditors}, {kCard},
          {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
  if (!b.Commit()) return false;
  return JuxLib::CJuxRuntime::Login(Object(JuxLib::Testing::Documents::kAnna)) == S_OK;
}

// Stores `cards` as objects kFirstCard + i (named "card<i>") and answers
// them as an object list in that order.
inline CJuxValue MakeCards(const std::vector<Card>& cards, std::uint32_t first = kFirstCard) {
  JuxLib::ModelBuilder b;
  b.SetEntry("card objects");
  JuxLib::CJuxValueArray list;
  for (std::uint32_t i = 0; i < cards.size(); ++i) {
    const ObjectId id = MakeId(500, first + i);
    b.Object(id, kCard, "card" + std::to_string(first + i));
    if (!cards[i].label.empty()) b.Set(id, kLabel, Text(cards[i].label));
    if (JuxLib::HasValue(cards[i].rank)) b.Set(id, kRank, cards[i].rank);
    if (JuxLib::HasValue(cards[i].due)) b.Set(id, kDue, cards[i].due);
    DropResult("listing a card", list.Append(Object(id)));
  }
  if (!b.Commit()) return CJuxValue();
  return list;
}

// A sort criterion over `path` with `direction` (1 up, 2 down, 0 none).
inline CJuxValue Criterion(const std::vector<ObjectId>& path, std::int64_t direction,
                           const char* filter = nullptr) {
  JuxLib::CJuxAggregate criterion = JuxLib::CJuxRuntime::CreateAggregate(Object(kColumnSetting));
  JuxLib::CJuxValueArray objects;
  for (const ObjectId id : path) DropResult("listing a path step", objects.Append(Object(id)));
  DropResult("setting the criterion path", criterion.SetAttribute(Object(kColumnPath), objects));
  if (direction != 0) {
    DropResult(
        "setting the criterion direction",
        criterion.SetAttributeValue(Object(kColumnSort), JuxLib::CJuxEnum::FromInt64(direction)));
  }
  if (filter != nullptr) {
    DropResult("setting the criterion filter",
               criterion.SetAttributeValue(Object(kFilterText), Text(filter)));
  }
  return criterion;
}

inline CJuxValue DateTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
  return JuxLib::CJuxDateTime::FromDateTime({year, month, day, hour, minute, second});
}

}  // namespace CardModel
