// Test support for the engine caches: the engine's model, a test component
// with two languages and a user of each (Ann, signed in, and Ben), trace
// lines in a private file, and attribute writes in one step; and a note pad
// over it.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

class CacheModelTest : public TempEnvTest {
 protected:
  static constexpr std::uint16_t kComponent = 2100;
  static constexpr JuxLib::ObjectId kComponentObject = JuxLib::MakeId(kComponent, 1);
  static constexpr JuxLib::ObjectId kEnglish = JuxLib::MakeId(kComponent, 3);
  static constexpr JuxLib::ObjectId kGerman = JuxLib::MakeId(kComponent, 4);
  static constexpr JuxLib::ObjectId kAnn = JuxLib::MakeId(kComponent, 5);
  static constexpr JuxLib::ObjectId kBen = JuxLib::MakeId(kComponent, 6);

  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("caches");
    b.Component(kComponentObject, "CACHETEST", 1, kComponent);
    b.Language(kEnglish, "English", "en");
    b.Language(kGerman, "German", "de");
    b.User(kAnn, "ann", {}, 0, kEnglish);
    b.User(kBen, "ben", {}, 0, kGerman);
    Build(b);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kAnn)), S_OK);
  }

  // The test's own objects, built with the fixture's.
  virtual void Build(JuxLib::ModelBuilder& b) = 0;

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }

  static void Set(const JuxLib::CJuxObject& object, JuxLib::ObjectId attribute,
                  const JuxLib::CJuxValue& list) {
    JuxLib::ModelBuilder b;
    b.SetEntry("set");
    b.Set(object.GetID(), attribute, list);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  std::string Trace() const {
    std::ifstream file(Dir() / "trace.log");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

// A pad with a note, which background work reads and writes in the
// transactions it is given.
class NotePadTest : public CacheModelTest {
 protected:
  static constexpr JuxLib::ObjectId kNote = JuxLib::MakeId(kComponent, 30);
  static constexpr JuxLib::ObjectId kPadClass = JuxLib::MakeId(kComponent, 31);
  static constexpr JuxLib::ObjectId kPad = JuxLib::MakeId(kComponent, 32);

  void Build(JuxLib::ModelBuilder& b) override {
    b.Attribute(kNote, "note", JuxLib::Meta::kStringAttribute);
    b.Class(kPadClass, "Pad", {JuxLib::Meta::kObject}, {kNote});
    b.Object(kPad, kPadClass, "pad");
  }

  // The note as `transaction` sees it; "" when it has none.
  static std::string Note(const JuxLib::CJuxTransaction& transaction) {
    return JuxLib::CJuxString::GetChars(Object(kPad).GetAttributeValue(transaction, Object(kNote)));
  }
};
