// Test support: a small menu model over the engine's. Documents (class
// Document, which anna may read and change) with a view whose menus start
// with the hints it lists, commands, applications the Document class
// assigns to them, and the kernel actions a builder asks scripted (each
// records its calls).
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "menus/menutreebuilder.h"
#include "state/enginecacheregistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Fixture whose SetUp commits a whole menu model, gives the commands their applications, logs anna
// in and scripts five kernel actions, in that order. A test then starts from Request(), changes
// fields of it or of the stored objects through Store, and reads the resulting entries with Types,
// Key and Integers. MenuWalkTest derives from it and adds its own objects after this SetUp.
class MenuTest : public ::testing::Test {
 protected:
  using ObjectId = JuxLib::ObjectId;
  using Docs = JuxLib::Testing::Documents;

  // The ids 600,1 to 600,52 belong to this fixture, including 600,50 to 600,52, which SetUp uses
  // without a name. MenuWalkTest takes 600,100 to 600,140 in the same model, so a new id here has
  // to stay out of both groups.
  static constexpr ObjectId kViewClass = JuxLib::MakeId(600, 1);
  static constexpr ObjectId kCommandClass = JuxLib::MakeId(600, 2);
  static constexpr ObjectId kLineType = JuxLib::MakeId(600, 3);
  static constexpr ObjectId kView = JuxLib::MakeId(600, 10);
  static constexpr ObjectId kReport = JuxLib::MakeId(600, 11);  // a Document named "Report 7"
  static constexpr ObjectId kMemo = JuxLib::MakeId(600, 12);    // another Document
  static constexpr ObjectId kFolder = Docs::kFolderObject;      // anna may not read it
  // Commands, and the applications the Document class runs them with.
  static constexpr ObjectId kOpen = JuxLib::MakeId(600, 20);
  // The command that kOpen names as its fallback. It has no fallback of its own, so the chain ends
  // after one step.
  static constexpr ObjectId kFallback = JuxLib::MakeId(600, 21);
  static constexpr ObjectId kOpenApp = JuxLib::MakeId(600, 30);
  static constexpr ObjectId kFallbackApp = JuxLib::MakeId(600, 31);
  // Run for the engine's own JuxId_PasteCommand, which is why no paste command is created here.
  static constexpr ObjectId kPasteApp = JuxLib::MakeId(600, 32);
  static constexpr ObjectId kPrototype = Docs::kLetterObject;
  static constexpr ObjectId kIcon = JuxLib::MakeId(600, 40);

  void SetUp() override {
    Docs::Load();
    JuxLib::Testing::AddEngineModel();
    // A failed ASSERT inside a helper leaves only that helper, so this check keeps SetUp from
    // building on a model that did not load.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(JuxTools::kViewUnwantedHints, "viewunwantedhints", JuxLib::Meta::kEnumAttribute, 0,
                true);
    b.Class(kViewClass, "MenuView", {JuxLib::Meta::kComponentObject},
            {JuxTools::kViewUnwantedHints});
    // These attributes have to be on the class before the objects below set them; kOpen sets
    // JuxId_fallbackcommand, for example.
    b.Class(kCommandClass, "MenuCommand", {JuxLib::Meta::kComponentObject},
            {JuxId_selectionmode, JuxId_fallbackcommand, JuxId_onalternativetarget});
    b.AddClassAttributes(JuxId_WebApplication,
                         {JuxId_selectiontests, JuxId_transactionmode, JuxId_runsnewtransaction});
    b.AggregateType(kLineType, "ClassAppLine", {JuxId_appkey, JuxId_appapplication, JuxId_appflag});
    // AssignApplications stores its lines in this attribute of the Document class, so it is
    // declared here, ahead of that call.
    b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxId_classapplications});
    b.Object(kView, kViewClass, "view");
    b.Object(kReport, Docs::kDocument, "report");
    // Only the report gets an English name here; the memo has none, which gives a test one object
    // of each sort.
    b.Names(JuxLib::ObjectKey{kReport, 0}, {{Docs::kEnglish, "Report 7"}});
    b.Object(kMemo, Docs::kDocument, "memo");
    b.Object(kOpen, kCommandClass, "open");
    b.Object(kFallback, kCommandClass, "fallback");
    b.Set(kOpen, JuxId_fallbackcommand, Object(kFallback));
    b.Object(kIcon, JuxLib::Meta::kComponentObject, "icon");
    for (ObjectId app : {kOpenApp, kFallbackApp, kPasteApp}) b.Object(app, JuxId_WebApplication);
    // kOpenApp is the one application with a start mode. The other two leave the attribute unset.
    b.Set(kOpenApp, JuxId_startmode, Object(kPrototype));
    b.Grant(JuxLib::MakeId(600, 50), {Docs::kEditors},
            {kViewClass, kCommandClass, JuxId_WebApplication, JuxLib::Meta::kObjectClass,
             JuxLib::MakeId(1, 432)},
            {JuxLib::Meta::kRightRead});
    // Folders are read by another role only.
    b.Role(JuxLib::MakeId(600, 51), "archivists");
    // MenuWalkTest grants its locked menu class to this same role by its id 600,51, so the id
    // cannot change here alone.
    b.Grant(JuxLib::MakeId(600, 52), {JuxLib::MakeId(600, 51)}, {Docs::kFolder},
            {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // This has to follow the commit above: it writes through a builder of its own and refers to
    // the commands, applications and line type just stored.
    AssignApplications(
        {{kOpen, kOpenApp}, {kFallback, kFallbackApp}, {JuxId_PasteCommand, kPasteApp}});
    // The model above is written before anna becomes the user. Calls to Store from a test, and the
    // additions of MenuWalkTest, run after this login.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Docs::kAnna)), S_OK);
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    for (ObjectId action : {JuxId_GetClientClipboard, JuxId_GetClientFlags,
                            JuxId_QueryMenuTextOption, JuxId_GetChangeRules, JuxId_ReadUserValue}) {
      // With 0 as the parameter number the script returns S_OK and writes nothing, so the null
      // value passed here is never used. The call is still recorded for CallsOf.
      Answer(action, 0, JuxLib::CJuxValue());
    }
  }
  // The scripts sit in the shared registry and not in the fixture, so they are cleared here to
  // keep them out of the next test. googletest calls TearDown even when SetUp failed fatally.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static JuxLib::CJuxValue Enum(std::int64_t value) { return JuxLib::CJuxEnum::FromInt64(value); }
  static JuxLib::CJuxValue Bool(bool value) { return JuxLib::CJuxBoolean::FromBool(value); }
  static JuxLib::CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  static JuxLib::CJuxValueArray List(const std::vector<JuxLib::CJuxValue>& values) {
    JuxLib::CJuxValueArray list;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed append the test is marked failed and the list comes back shorter.
    for (const JuxLib::CJuxValue& value : values) EXPECT_EQ(list.Append(value), S_OK);
    return list;
  }
  static JuxLib::CJuxValueArray Objects(const std::vector<ObjectId>& ids) {
    JuxLib::CJuxValueArray list;
    for (ObjectId id : ids) EXPECT_EQ(list.Append(Object(id)), S_OK);
    return list;
  }
  // A kernel menu-entry aggregate with `fields`.
  static JuxLib::CJuxAggregate MenuEntryAggregate(
      const std::vector<std::pair<ObjectId, JuxLib::CJuxValue>>& fields) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(JuxId_MenuEntry));
    for (const auto& [attribute, value] : fields) {
      // Arrays are written with SetAttribute, single values with SetAttributeValue. A failure
      // prints the attribute's id with the kernel's error text, and the remaining fields are still
      // written.
      EXPECT_EQ(value.IsArray() ? entry.SetAttribute(Object(attribute), value)
                                : entry.SetAttributeValue(Object(attribute), value),
                S_OK)
          << attribute << JuxLib::GetKernelError().text;
    }
    return entry;
  }
  // "menutype" of each entry, and -1 for each value that is no dictionary.
  static std::vector<std::int64_t> Types(const JuxLib::CJuxValueArray& entries) {
    // The result has one number per entry at the same index, so a value that is no dictionary does
    // not shift the others: a dictionary of type 6 followed by a plain text gives {6, -1}.
    std::vector<std::int64_t> types;
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
      const JuxLib::CJuxDictionary entry = JuxLib::CJuxDictionary::FromValue(entries[i]);
      types.push_back(JuxLib::HasValue(entry) ? entry.GetEntryValue("menutype").ToInteger() : -1);
    }
    return types;
  }
  static std::string Key(const JuxLib::CJuxValue& entry, const char* key) {
    return JuxLib::CJuxString::ToString(
        JuxLib::CJuxDictionary::FromValue(entry).GetEntryValue(key));
  }
  // MenuWalkTest uses this text as the key of its command names and compares it with the "actact"
  // text of an entry, so both have to come from the same form of address.
  static std::string Address(ObjectId id) {
    return JuxLib::CJuxString::ToString(Object(id).GetAddress());
  }
  static std::vector<std::int64_t> Integers(const JuxLib::CJuxValue& list) {
    std::vector<std::int64_t> numbers;
    const JuxLib::CJuxValue* values = JuxLib::CJuxValueArray::GetData(list);
    // The null check is part of the loop condition: when GetData answers null, the result is an
    // empty vector, whatever the count says.
    for (std::uint32_t i = 0; i < list.GetValueCount() && values != nullptr; ++i) {
      numbers.push_back(values[i].ToInteger());
    }
    return numbers;
  }

  // Writes `values` into `attribute` of the stored object.
  static void Store(ObjectId id, ObjectId attribute, const JuxLib::CJuxValue& values) {
    JuxLib::ModelBuilder b;
    b.Set(id, attribute, values);
    // A failed commit ends Store but not its caller, so AssignApplications would still go on to
    // raise the cache version.
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The Document class runs each command with its application; the class
  // applications are read again.
  static void AssignApplications(const std::vector<std::pair<ObjectId, ObjectId>>& lines) {
    // The list is built from `lines` alone and nothing is taken over from an earlier call, so a
    // caller has to pass every line it wants in it.
    JuxLib::CJuxValueArray list;
    for (const auto& [command, application] : lines) {
      JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(Object(kLineType));
      EXPECT_EQ(line.SetAttributeValue(Object(JuxId_appkey), Object(command)), S_OK);
      EXPECT_EQ(line.SetAttributeValue(Object(JuxId_appapplication), Object(application)), S_OK);
      EXPECT_EQ(list.Append(line), S_OK);
    }
    Store(Docs::kDocument, JuxId_classapplications, list);
    // The write has to come before these two calls, and the raise before the check, so that the
    // check meets a newer version and the new lines are the ones read afterwards.
    EngineCache::RaiseVersion();
    EngineCache::CheckVersion();
  }

  // The scripted `action` writes `answer` into its parameter `out` (none
  // for 0).
  static void Answer(ObjectId action, std::uint32_t out, const JuxLib::CJuxValue& answer) {
    // `out` and `answer` are captured by copy, since the script runs long after this call has
    // returned.
    JuxLib::ActionRegistry::Get().Script(action, [out, answer](JuxLib::ActionContext& call) {
      return out == 0 ? S_OK : JuxLib::SetParameter(call.method, out, JuxLib::CJuxObject(), answer);
    });
  }
  static std::size_t CallsOf(ObjectId action) {
    return JuxLib::ActionRegistry::Get().GetCalls(action).size();
  }

  // A request for the menu of the report in the view, nothing selected.
  MenuRequest Request() const {
    // Fields of the request that are not named here keep their defaults. The selection is an empty
    // list and not a null value.
    return {.transaction = transaction_,
            .menu_object = Object(kReport),
            .menu_class = Object(Docs::kDocument),
            .view = Object(kView),
            .selection = JuxLib::CJuxValueArray()};
  }

  // Assigned in SetUp after the login. A Request() made earlier would carry a default-constructed
  // transaction.
  JuxLib::CJuxTransaction transaction_;
};
