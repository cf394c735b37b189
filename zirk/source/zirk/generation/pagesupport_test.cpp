#include "generation/documentwritercalls.h"
#include "generation/focusmode.h"
#include "generation/pagesound.h"
#include "generation/textlist.h"
#include "generation/viewpagescope.h"
#include "generation/viewqueryscope.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/appview.h"
#include "viewtree/contextobjectkind.h"
#include "viewtree/explanationset.h"
#include "viewtree/page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValue Text(std::string_view text) {
  return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text));
}
JuxLib::CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Enum(std::int64_t value) { return JuxLib::CJuxEnum::FromInt64(value); }

class PageSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    context_.adapter = &adapter_;
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  }

  // Two users, one with sounds on and one with sounds off; logs in the
  // one asked for.
  void LoginWithSounds(bool on) {
    constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(1, 9950);
    constexpr JuxLib::ObjectId kEnvironments[] = {JuxLib::MakeId(1, 9951),
                                                  JuxLib::MakeId(1, 9953)};
    constexpr JuxLib::ObjectId kUsers[] = {JuxLib::MakeId(1, 9952), JuxLib::MakeId(1, 9954)};
    if (!sound_users_built_) {
      JuxLib::ModelBuilder b;
      b.Class(kEnvironmentClass, "SoundEnvironment", {JuxLib::Meta::kUserEnvironment},
              {JuxId_envclientdebug});
      for (int i = 0; i < 2; ++i) {
        b.Object(kEnvironments[i], kEnvironmentClass);
        b.Set(kEnvironments[i], JuxId_envclientdebug, JuxLib::CJuxBoolean::FromBool(i == 1));
        b.User(kUsers[i], i == 1 ? "soundson" : "soundsoff", {}, kEnvironments[i]);
      }
      ASSERT_TRUE(b.Commit()) << b.GetError();
      sound_users_built_ = true;
    }
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUsers[on ? 1 : 0])), S_OK);
  }
  bool sound_users_built_ = false;

  // A content holding `bytes`.
  CJuxValue Content(std::string_view bytes) {
    JuxLib::CJuxContent content =
        JuxLib::CJuxContent::Create(JuxLib::CJuxRuntime::GetCurrentUser());
    content.SetContent(context_.transaction, std::string(bytes).c_str(), 1, 65001);
    return content;
  }

  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};

TEST_F(PageSupportTest, ContentTextsLoseTheirByteOrderMarkAndKeepTheirBytes) {
  const struct {
    const char* what;
    std::string_view bytes;
    std::string_view added;
  } cases[] = {
      {"the mark alone", "\xEF\xBB\xBF", ""},
      {"the mark and a letter", "\xEF\xBB\xBF" "a", "a"},
      {"two bytes of the mark", "\xEF\xBB", "\xEF\xBB"},
      {"a UTF-8 text without mark", "gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
      {"a UTF-8 text after the mark", "\xEF\xBB\xBF\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    CJuxValueArray list;
    ASSERT_EQ(TextList::AddContent(list, context_, Content(c.bytes)), S_OK) << c.what;
    ASSERT_EQ(list.GetCount(), 1u) << c.what;
    EXPECT_EQ(CJuxString::ToAnsiStr(list[0]).View(), c.added) << c.what;
  }
}

TEST_F(PageSupportTest, ValueListsBecomeTextLists) {
  CJuxValueArray strings = CJuxValueArray::FromString(Text("as is"));
  CJuxValueArray list;
  ASSERT_EQ(TextList::AddValues(list, context_, strings), S_OK);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(CJuxString::ToAnsiStr(list[0]).View(), "as is");

  // Contents count, other values are skipped; a scalar is one value.
  CJuxValueArray mixed;
  mixed.Append(Content("first"));
  mixed.Append(JuxLib::CJuxInteger::FromInt64(3));
  mixed.Append(Content("second"));
  CJuxValueArray texts;
  ASSERT_EQ(TextList::AddValues(texts, context_, mixed), S_OK);
  ASSERT_EQ(texts.GetCount(), 2u);
  EXPECT_EQ(CJuxString::ToAnsiStr(texts[1]).View(), "second");
  ASSERT_EQ(TextList::AddValues(texts, context_, Content("third")), S_OK);
  EXPECT_EQ(texts.GetCount(), 3u);
}

TEST_F(PageSupportTest, TextObjectsGiveTheirNameOrTheirTextByKind) {
  constexpr JuxLib::ObjectId kNamed = JuxLib::MakeId(1, 9960);
  constexpr JuxLib::ObjectId kOtherKind = JuxLib::MakeId(1, 9961);
  JuxLib::ModelBuilder b;
  b.Object(kNamed, JuxId_TextObject, "Greeting");
  b.Set(kNamed, JuxId_textkind, Enum(1));
  b.Object(kOtherKind, JuxId_TextObject, "Other");
  b.Set(kOtherKind, JuxId_textkind, Enum(7));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  CJuxValueArray list;
  ASSERT_EQ(TextList::AddObject(list, context_, Object(kNamed)), S_OK);
  ASSERT_EQ(TextList::AddObject(list, context_, Object(kOtherKind)), S_OK);
  ASSERT_EQ(list.GetCount(), 1u) << "kind 7 adds nothing";
  EXPECT_EQ(CJuxString::ToAnsiStr(list[0]).View(), "Greeting");
}

TEST_F(PageSupportTest, FloatsReadAsNumbersAndAnythingElseAsZero) {
  CJuxValue number;
  JuxLib::StoreFloat(number, 2.5);
  const struct {
    const char* what;
    CJuxValue value;
    double read;
  } cases[] = {
      {"a float", number, 2.5},
      {"a one-element list", CJuxValueArray::FromValues(&number, 1), 2.5},
      {"an integer", JuxLib::CJuxInteger::FromInt64(4), 0.0},
      {"unset", CJuxValue(), 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToDouble(), c.read) << c.what;
}

TEST_F(PageSupportTest, TheFirstExplanationTextIsSearchedUntilFoundThenKept) {
  ExplanationSet set;
  EXPECT_EQ(set.GetFirstText().View(), "") << "no aggregates";
  EXPECT_FALSE(set.HasAggregates());

  CJuxAggregate silent = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  CJuxAggregate second_only = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  AggregateSet_explanationsecond(second_only, Text("second"));
  set.aggregates.Append(silent);
  EXPECT_TRUE(set.HasAggregates());
  EXPECT_EQ(set.GetFirstText().View(), "");
  set.aggregates.Append(second_only);
  EXPECT_EQ(set.GetFirstText().View(), "second") << "searched again after finding none";
  set.aggregates.Clear();
  EXPECT_EQ(set.GetFirstText().View(), "second") << "kept once found";

  set.entries.Append(new ExplanationEntry());
  set.Assign(set);
  EXPECT_EQ(set.entries.GetCount(), 1u) << "assigned to itself, unchanged";
  ExplanationSet copy;
  copy.Assign(set);
  copy.AppendCopies(set);
  EXPECT_EQ(copy.entries.GetCount(), 2u);
  EXPECT_EQ(copy.GetFirstText().View(), "second");
  copy.Clear();
  EXPECT_EQ(copy.entries.GetCount(), 0u);
  EXPECT_EQ(copy.GetFirstText().View(), "");
}

TEST_F(PageSupportTest, AnswerModeOfViewRequestAndZoom) {
  const struct {
    const char* what;
    CJuxValue own;
    CJuxValue requested;
    std::int64_t mode;
    bool zoom_in;
    std::int32_t answer;
  } cases[] = {
      {"the view's own", Enum(7), Enum(9), 5, false, 7},
      {"the request's", CJuxValue(), Enum(9), 5, false, 9},
      {"a view of mode 5 without either", CJuxValue(), CJuxValue(), 5, false, 20},
      {"another mode without either", CJuxValue(), CJuxValue(), 4, false, 0},
      {"a zoom-in over the view's own", Enum(7), CJuxValue(), 5, true, 40},
      {"a zoom-in over nothing", CJuxValue(), CJuxValue(), 1, true, 40},
  };
  for (const auto& c : cases) {
    AppView view;
    view.answer_value = c.own;
    view.mode_value = JuxLib::CJuxInteger::FromInt64(c.mode);
    control_->AnswerValue() = c.requested;
    context_.zoom_target = c.zoom_in ? Text("target") : CJuxValue();
    EXPECT_EQ(view.GetAnswerMode(context_), c.answer) << c.what;
  }
}

TEST_F(PageSupportTest, PageSoundOfRequestErrorsAndTitlesWhileTheUserHasSoundsOn) {
  CJuxValue errors = CJuxValueArray::FromString(Text("error"));
  const struct {
    const char* what;
    CJuxValue requested;
    bool read_errors;
    bool titled;
    bool sounds_on;
    std::int32_t sound;
  } cases[] = {
      {"the request's sound", Enum(4), false, false, true, 4},
      {"the request's sound, user's sounds off", Enum(4), false, false, false, 0},
      {"the request's 0 over read errors", Enum(0), true, true, true, 0},
      {"read errors", CJuxValue(), true, true, true, 2},
      {"a titled dialog", CJuxValue(), false, true, true, 3},
      {"nothing to sound", CJuxValue(), false, false, true, 0},
  };
  for (const auto& c : cases) {
    AppView view;
    view.mode_value = JuxLib::CJuxInteger::FromInt64(5);
    if (c.titled) view.titles.Append(WytGuiBase::AnsiStr("title"));
    control_->Sound() = c.requested;
    context_.read_errors_a = c.read_errors ? errors : CJuxValue();
    context_.read_errors_b = c.read_errors ? errors : CJuxValue();
    LoginWithSounds(c.sounds_on);
    EXPECT_EQ(GetPageSound(view, context_), c.sound) << c.what;
  }
}

TEST_F(PageSupportTest, NoFocusFieldTakesTheNoFocusModeOnlyWhenItIsExact) {
  const struct {
    const char* what;
    const char* field;
    bool enabled;
    CJuxValue focus_value;
    const char* mode;
  } cases[] = {
      {"nofocus over a focus value", "nofocus", true, Enum(2), "FOCUSMODE_NONE"},
      {"a field beginning with nofocus", "nofocus2", true, Enum(2), "FOCUSMODE_FIELD"},
      {"disabled", "name", false, Enum(2), "FOCUSMODE_NONE"},
      {"no focus value leaves the mode", "name", true, CJuxValue(), "earlier"},
  };
  for (const auto& c : cases) {
    CJuxDictionary::FromValue(context_.variables).SetEntryValue("sys_focusfield", Text(c.field));
    context_.focus_mode = WytGuiBase::AnsiStr("earlier");
    EXPECT_EQ(context_.SetFocusMode(c.enabled, c.focus_value), S_OK) << c.what;
    EXPECT_STREQ(context_.focus_mode.GetChars(), c.mode) << c.what;
    if (c.enabled) EXPECT_STREQ(context_.focus_field.GetChars(), c.field) << c.what;
  }
}

TEST_F(PageSupportTest, TheCurrentValueSetsTheCallContextModeWhenItDiffers) {
  JuxLib::CJuxTransaction transaction = context_.transaction;
  CJuxAggregate call_context = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
  AggregateSet_ctxdisplaykind(call_context, Enum(1));
  transaction.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(),
                               call_context);
  context_.SetCurrentValue(Enum(3));
  EXPECT_EQ(context_.current_value.ToInteger(), 3);
  const CJuxValue held =
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
  EXPECT_EQ(AggregateGetEnum_ctxdisplaykind(CJuxAggregate::FromValue(held)).ToInteger(), 3);

  JuxLib::CJuxTransaction bare(JuxLib::CJuxTransaction::kCreateNew);
  SetCallContextMode(bare, Enum(3));
  EXPECT_FALSE(JuxLib::HasValue(
      bare.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext())))
      << "no call context, nothing written";
}

TEST_F(PageSupportTest, OnlyComponentDescriptionsAndComponentObjectsHaveAContextKind) {
  JuxLib::CJuxTransaction transaction = context_.transaction;
  const JuxLib::CJuxObject description =
      transaction.CreateObject(*JuxRef_ComponentDescription());
  const JuxLib::CJuxObject text_object = transaction.CreateObject(*JuxRef_TextObject());
  AppView view;
  const struct {
    const char* what;
    CJuxValue object;
  } cases[] = {
      {"a text object", text_object},
      {"no object", CJuxValue()},
      {"a text", Text("x")},
  };
  for (const auto& c : cases) {
    context_.object = c.object;
    EXPECT_FALSE(ResolveContextObjectKind(view, context_)) << c.what;
  }
  context_.object = description;
  view.context_lookup = true;
  EXPECT_FALSE(ResolveContextObjectKind(view, context_)) << "the view looks its context up";
}

TEST_F(PageSupportTest, APageWithoutConditionPassesWithoutPreparingItems) {
  Page page;
  page.conditional = false;
  EXPECT_EQ(page.CheckRequiredItems(context_, true, false, true), 1);
  page.conditional = true;
  EXPECT_EQ(page.CheckRequiredItems(context_, true, false, true), 1) << "no items";
}

TEST_F(PageSupportTest, TheViewQueryIsEmptiedOnlyWhenItWasStored) {
  JuxLib::CJuxTransaction transaction = context_.transaction;
  const CJuxValue query = JuxLib::CJuxRuntime::CreateDictionary();
  const auto held = [&] {
    return transaction.GetVariable(*JuxRef_TxVarEngine(), 5, *JuxRef_Dictionary())
        .GetValueCount();
  };
  for (const bool stored : {false, true}) {
    transaction.SetVariableValue(*JuxRef_TxVarEngine(), 5, *JuxRef_Dictionary(), query);
    {
      ViewQueryScope scope(transaction);
      scope.stored = stored;
    }
    EXPECT_EQ(held(), stored ? 0u : 1u) << stored;
  }
}

}  // namespace
