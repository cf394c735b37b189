// Test support for the view guards: the engine caches' model with things that
// anna (role viewers, her own user environment) may see and list, hidden
// things she may not, bob with no role, aspects with a date-time, a view
// processing context in a new transaction and guard lists for a view
// being built. Scripted kernel actions are reset around each test.
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "state/testing/cachemodel.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/viewguard.h"
#include "viewtree/viewsetup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

class GuardTest : public CacheModelTest {
 protected:
  static constexpr std::uint16_t kGuardComponent = 2600;
  static constexpr JuxLib::ObjectId kGuardComponentObject = JuxLib::MakeId(kGuardComponent, 1);
  static constexpr JuxLib::ObjectId kThingClass = JuxLib::MakeId(kGuardComponent, 10);
  static constexpr JuxLib::ObjectId kOtherClass = JuxLib::MakeId(kGuardComponent, 11);
  static constexpr JuxLib::ObjectId kHiddenClass = JuxLib::MakeId(kGuardComponent, 12);
  static constexpr JuxLib::ObjectId kViewers = JuxLib::MakeId(kGuardComponent, 20);
  static constexpr JuxLib::ObjectId kOthers = JuxLib::MakeId(kGuardComponent, 21);
  static constexpr JuxLib::ObjectId kAnna = JuxLib::MakeId(kGuardComponent, 30);
  static constexpr JuxLib::ObjectId kBob = JuxLib::MakeId(kGuardComponent, 31);
  static constexpr JuxLib::ObjectId kAnnaEnvironment = JuxLib::MakeId(kGuardComponent, 32);
  // Things 100 and up, hidden things 200 and up, aspects 300 and up.
  static constexpr JuxLib::ObjectId kThing = JuxLib::MakeId(kGuardComponent, 100);
  static constexpr JuxLib::ObjectId kOther = JuxLib::MakeId(kGuardComponent, 150);
  static constexpr JuxLib::ObjectId kHidden = JuxLib::MakeId(kGuardComponent, 200);
  static constexpr JuxLib::ObjectId kAspect = JuxLib::MakeId(kGuardComponent, 300);
  static constexpr JuxLib::ObjectId kFormPage = JuxLib::MakeId(kGuardComponent, 400);
  static constexpr JuxLib::ObjectId kViewDefinition = JuxLib::MakeId(kGuardComponent, 401);
  // A filter method (an action) and the aggregate type of additional branches.
  static constexpr JuxLib::ObjectId kFilterMethod = JuxLib::MakeId(kGuardComponent, 402);
  static constexpr JuxLib::ObjectId kBranchSource = JuxLib::MakeId(kGuardComponent, 403);
  // A component object named controls may refer to ("GUARDTEST:panel").
  static constexpr JuxLib::ObjectId kPanel = JuxLib::MakeId(kGuardComponent, 404);

  void SetUp() override {
    JuxLib::ActionRegistry::Get().Reset();
    CacheModelTest::SetUp();
    if (HasFatalFailure()) return;
    Login(kAnna);
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    setup_.context = &context_;
    setup_.transaction = context_.transaction;
    setup_.passed = &passed_;
    setup_.failed = &failed_;
  }

  void Build(JuxLib::ModelBuilder& b) override {
    b.Component(kGuardComponentObject, "GUARDTEST", 1, kGuardComponent);
    b.Class(kThingClass, "GuardThing", {JuxLib::Meta::kComponentObject}, {JuxId_displayexpression});
    b.Class(kOtherClass, "OtherGuardThing", {kThingClass});
    b.Class(kHiddenClass, "HiddenGuardThing", {JuxLib::Meta::kComponentObject});
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_aspectchanged});
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envmultilingual});
    b.Role(kViewers, "viewers");
    b.Role(kOthers, "others");
    b.Object(kAnnaEnvironment, JuxLib::Meta::kUserEnvironment, "annaenv");
    b.User(kAnna, "anna", {kViewers}, kAnnaEnvironment);
    b.User(kBob, "bob", {});
    const std::vector<JuxLib::ObjectId> rights = {JuxId_AccessViewEntry, JuxLib::Meta::kRightRead};
    b.Grant(JuxLib::MakeId(kGuardComponent, 40), {kViewers}, {kThingClass}, rights);
    b.Grant(JuxLib::MakeId(kGuardComponent, 41), {kOthers}, {kHiddenClass}, rights);
    for (int n = 0; n < 4; ++n) {
      b.Object(kThing + n, kThingClass, "thing" + std::to_string(n));
      b.Object(kHidden + n, kHiddenClass, "hidden" + std::to_string(n));
      b.Object(kAspect + n, JuxLib::Meta::kComponentObject, "aspect" + std::to_string(n));
    }
    b.Object(kOther, kOtherClass, "other");
    b.Object(kFormPage, JuxId_FormPage, "formpage");
    b.Object(kViewDefinition, JuxId_ViewDefinition, "viewdefinition");
    b.Object(kFilterMethod, JuxLib::MakeId(1, 432), "filtermethod");
    b.Object(kPanel, JuxId_ErrorMessage, "panel");
    b.AggregateType(kBranchSource, "AdditionalBranch",
                    {JuxId_viewsettingobject, JuxId_viewsettingvalue});
  }

  void TearDown() override {
    JuxLib::ActionRegistry::Get().Reset();
    CacheModelTest::TearDown();
  }

  // Signs `user` in and starts a new transaction for the context.
  void Login(JuxLib::ObjectId user) {
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(user)), S_OK);
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    setup_.transaction = context_.transaction;
  }

  static JuxLib::CJuxObject Thing(int n) { return Object(kThing + n); }
  static JuxLib::CJuxObject Hidden(int n) { return Object(kHidden + n); }
  static JuxLib::CJuxObject Aspect(int n) { return Object(kAspect + n); }

  static JuxLib::CJuxValueArray List(std::initializer_list<JuxLib::CJuxValue> values) {
    JuxLib::CJuxValueArray list;
    for (const JuxLib::CJuxValue& value : values) list.Append(value);
    return list;
  }
  // The names of the objects of `list`, joined by " ".
  static std::string Names(const JuxLib::CJuxValue& list) {
    std::string names;
    for (const JuxLib::CJuxValue* entry = JuxLib::CJuxValueArray::GetData(list);
         entry != JuxLib::ValueArrayEnd(list); ++entry) {
      if (!names.empty()) names += " ";
      const std::string reference =
          JuxLib::CJuxObject::FromValue(*entry).GetReference(false).GetChars();
      names += reference.substr(reference.rfind(':') + 1);
    }
    return names;
  }

  // A date-time with milliseconds, as the kernel stores it.
  static JuxLib::CJuxValue DateTime(int second, int millisecond) {
    JuxLib::PackedDateTime packed;
    EXPECT_TRUE(JuxLib::PackKernelDateTime(packed, 2024, 5, 6, 7, 8, second, millisecond, 0));
    JuxLib::CJuxValue value;
    JuxLib::MakeDateTimeValue(value, packed);
    return value;
  }

  // Sets the engine variable `name` of the context (blank: removes it).
  void SetVariable(const char* name, const JuxLib::CJuxValue& value) {
    JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue(name, value);
  }

  // Scripts the user-profile filter to remove every object of `refused`.
  static void ScriptProfileFilter(std::initializer_list<JuxLib::CJuxObject> refused) {
    JuxLib::CJuxValueArray removed;
    for (const JuxLib::CJuxObject& object : refused) removed.Append(object);
    JuxLib::ActionRegistry::Get().Script(
        JuxId_FilterObjectList, [removed](JuxLib::ActionContext& call) {
          const JuxLib::CJuxValue given = JuxLib::GetParameter(call.method, 1);
          JuxLib::CJuxValueArray kept;
          for (const JuxLib::CJuxValue* entry = JuxLib::CJuxValueArray::GetData(given);
               entry != JuxLib::ValueArrayEnd(given); ++entry) {
            if (JuxLib::ValueArrayFindObject(removed, *entry, 0) == JuxLib::kNotFound) {
              kept.Append(*entry);
            }
          }
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), kept);
        });
  }

  ViewProcessContext context_;
  GuardList passed_;
  GuardList failed_;
  ViewSetup setup_;
};
