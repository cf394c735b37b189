// Test support for property entries and targets: the meta-model and the
// engine's model loaded, two objects to aim targets at, and makers of
// targets, target lists, property aggregates and entries.
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "viewtree/setup/itemproperty.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace PropertyModel {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kThing = MakeId(500, 7100);  // class
constexpr ObjectId kFirst = MakeId(500, 7101);  // things
constexpr ObjectId kSecond = MakeId(500, 7102);
constexpr ObjectId kTargetType = MakeId(1001, 32448);
constexpr ObjectId kPropertyType = MakeId(1001, 32442);

inline JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

inline CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

inline JuxLib::CJuxValueArray List(std::initializer_list<CJuxValue> values) {
  JuxLib::CJuxValueArray list;
  for (const CJuxValue& value : values) list.Append(value);
  return list;
}

// A target for `objects` (none: every object), naming `name` (null: none)
// and carrying `text` (null: none).
inline CJuxAggregate Target(std::initializer_list<CJuxValue> objects, const char* name,
                            const char* text) {
  CJuxAggregate target = CJuxAggregate::Create(Object(kTargetType));
  if (objects.size() > 0) target.SetAttribute(Object(JuxId_targetobjects), List(objects));
  if (name != nullptr) target.SetAttributeValue(Object(JuxId_stepname), Text(name));
  if (text != nullptr) target.SetAttributeValue(Object(JuxId_templatebranch), Text(text));
  return target;
}

// A property aggregate of `id` with `targets`, `text` and expression
// `lines`.
inline CJuxAggregate Property(std::int64_t id, const char* text,
                              std::initializer_list<CJuxValue> lines = {},
                              std::initializer_list<CJuxValue> targets = {}) {
  CJuxAggregate property = CJuxAggregate::Create(Object(kPropertyType));
  property.SetAttributeValue(Object(JuxId_propertyid), JuxLib::CJuxEnum::FromInt64(id));
  if (text != nullptr) property.SetAttributeValue(Object(JuxId_propertytext), Text(text));
  if (lines.size() > 0) property.SetAttribute(Object(JuxId_propertyexpression), List(lines));
  if (targets.size() > 0) property.SetAttribute(Object(JuxId_branchtargets), List(targets));
  return property;
}

// An evaluated entry of `id` answering `flag`.
inline ItemProperty FixedEntry(std::int64_t id, bool flag) {
  ItemProperty entry;
  entry.id = JuxLib::CJuxEnum::FromInt64(id);
  entry.flag = flag;
  return entry;
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.Class(kThing, "TargetThing", {JuxLib::Meta::kObject});
    b.Object(kFirst, kThing, "first");
    b.Object(kSecond, kThing, "second");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

}  // namespace PropertyModel
