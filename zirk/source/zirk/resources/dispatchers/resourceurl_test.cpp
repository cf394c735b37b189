#include "resources/dispatchers/resourceurl.h"

#include "request/zirkcontrol.h"
#include "resources/dispatchers/dispatcherusecase.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "resources/testing/resourcestest.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Dispatchers: 1 lists client files, 2 is based on 1, 3 and 4 are based on
// each other without files, 5 lists scripts only.
class ResourceUrlTest : public ResourcesTest {
 protected:
  static constexpr ObjectId kDispatcherClass = MakeId(2400, 50);
  static ObjectId Dispatcher(int n) { return MakeId(2400, 50 + n); }

  void SetUp() override {
    ResourcesTest::SetUp();
    JuxLib::ModelBuilder builder;
    builder.SetEntry("dispatchers");
    builder.Component(MakeId(2400, 99), "RESTEST", 1, 2400);
    builder.Class(kDispatcherClass, "TestDispatcher", {JuxLib::Meta::kComponentObject},
                  {JuxId_lookfiles, JuxId_lookscripts, JuxId_dispatcherbase});
    for (int n = 1; n <= 5; ++n) {
      builder.Object(Dispatcher(n), kDispatcherClass, "disp" + std::to_string(n));
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    JuxLib::ModelBuilder values;
    values.SetEntry("dispatcher values");
    values.Set(Dispatcher(1), JuxId_lookfiles, Entry());
    values.Set(Dispatcher(5), JuxId_lookscripts, Entry());
    values.Set(Dispatcher(2), JuxId_dispatcherbase, Objects({Dispatcher(1)}));
    values.Set(Dispatcher(3), JuxId_dispatcherbase, Objects({Dispatcher(4)}));
    values.Set(Dispatcher(4), JuxId_dispatcherbase, Objects({Dispatcher(3)}));
    ASSERT_TRUE(values.Commit()) << values.GetError();
  }

  // A file entry; the dispatchers only count them.
  static CJuxValue Entry() {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(MakeId(1, 42)));
    EXPECT_EQ(entry.SetAttributeValue(Object(MakeId(1, 81)), JuxLib::CJuxString::FromCStr("js")),
              S_OK);
    JuxLib::CJuxValueArray list;
    list.Append(entry);
    return list;
  }

  static std::string Text(const CJuxValue& value) {
    return JuxLib::IsNullValue(value) ? "<blank>" : JuxLib::CJuxString::GetChars(value);
  }

  std::string Build(bool file_path, bool url, CJuxValue& name) {
    CJuxValue result = JuxLib::CJuxString::FromCStr("old");
    BuildTmpResourceURL(control_.Get(), transaction_, result, file_path, url, name);
    return Text(result);
  }

  static std::string Reference(ObjectId dispatcher) {
    return JuxLib::CJuxString::GetChars(Object(dispatcher).GetSimpleReference(false));
  }

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
};

TEST_F(ResourceUrlTest, NameFormsAndTheDispatchersDirectory) {
  GetTmpDirectoryHolder().Set("/srv/replica");
  struct Case {
    bool file_path;
    bool url;
    const char* name;  // null: blank, filled from the dispatcher
    std::string expected;
  };
  ASSERT_EQ(control_->SetProfileObject(Object(Dispatcher(2))), S_OK);
  const std::string disp1 = Reference(Dispatcher(1));
  ASSERT_FALSE(disp1.empty());
  const Case cases[] = {
      {true, true, "c", "/srv/replica/c"},  {true, false, "c", "/srv/replica/c"},
      {false, true, "c", "../tmp/c"},       {false, false, "c", "c"},
      {false, true, "", "../tmp/" + disp1}, {false, false, nullptr, disp1},
  };
  for (const Case& c : cases) {
    CJuxValue name = c.name != nullptr ? JuxLib::CJuxString::FromCStr(c.name) : CJuxValue();
    EXPECT_EQ(Build(c.file_path, c.url, name), c.expected) << c.name;
    EXPECT_EQ(Text(name), c.name != nullptr && *c.name != '\0' ? c.name : disp1)
        << "the name filled in for the caller";
  }
}

TEST_F(ResourceUrlTest, DefaultDispatcherAndAnEmptyHolder) {
  CJuxValue name;
  EXPECT_EQ(Build(true, false, name), "/y") << "no control: the default dispatcher";
  ASSERT_EQ(control_->SetProfileObject(Object(Dispatcher(3))), S_OK);
  name = CJuxValue();
  EXPECT_EQ(Build(false, false, name), "y") << "served by the default dispatcher";
  CJuxValue result = JuxLib::CJuxString::FromCStr("old");
  name = CJuxValue();
  BuildTmpResourceURL(nullptr, transaction_, result, false, true, name);
  EXPECT_EQ(Text(result), "../tmp/y");
}

TEST_F(ResourceUrlTest, UserDispatcherFallsBackToTheConfiguredAndTheDefault) {
  Login(kAnna);
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  EXPECT_EQ(Address(GetUserDispatcher(transaction)), Address(*JuxRef_DefaultDispatcher()));
  Configure(JuxId_dispatcher, Objects({Dispatcher(5)}));
  EXPECT_EQ(Address(GetUserDispatcher(transaction)), Address(Object(Dispatcher(5))));
  JuxLib::ModelBuilder builder;
  builder.Set(kAnnaEnvironment, JuxId_dispatcher, Objects({Dispatcher(2)}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  EXPECT_EQ(Address(GetUserDispatcher(transaction)), Address(Object(Dispatcher(2))));
}

TEST_F(ResourceUrlTest, GetDispatcherOfTheRunningRequestElseTheUsers) {
  Login(kAnna);
  HRESULT result = E_FAIL;
  JuxLib::CJuxMethod method = Call(OVTZIRKGetDispatcher, result, {CJuxValue()});
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(Address(JuxLib::GetParameterValue(method, 1)), Address(*JuxRef_DefaultDispatcher()));

  ASSERT_EQ(control_->SetProfileObject(Object(Dispatcher(2))), S_OK);
  {
    const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
    const EngineState state(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
    method = Call(OVTZIRKGetDispatcher, result, {CJuxValue()});
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(Address(JuxLib::GetParameterValue(method, 1)), Address(Object(Dispatcher(2))));
  }
  {
    const CJuxValue request = JuxLib::CJuxString::FromCStr("no request");
    const EngineState state(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
    method = Call(OVTZIRKGetDispatcher, result, {JuxLib::CJuxString::FromCStr("untouched")});
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(LastEngineError(), "cannot access control");
    EXPECT_EQ(Text(JuxLib::GetParameterValue(method, 1)), "untouched");
  }
}

}  // namespace
