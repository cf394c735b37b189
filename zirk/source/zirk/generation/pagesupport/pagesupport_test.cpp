/*
 * Exercises the page support code on a loaded engine model, with a request control attached to a
 * fake host and one process context per test. Many tests walk a table of cases: they set the view,
 * control or context from the row, call one function and compare, with the row's text naming a
 * failed case. Context and control live through all rows of a test, so each row sets again what it
 * depends on. The document wrappers are checked against a recording page control, whose log of
 * calls is compared as text.
 */
#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pagesupport/focusmode.h"
#include "generation/pagesupport/pagesound.h"
#include "generation/pagesupport/textlist.h"
#include "h/contract/controlcontract.h"
#include "h/contract/controlshells.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"
#include "lists/query/viewqueryscope.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValue Text(std::string_view text) { return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text)); }
JuxLib::CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Enum(std::int64_t value) { return JuxLib::CJuxEnum::FromInt64(value); }

class PageSupportTest : public ::testing::Test {
 protected:
  // The model is loaded first, and the control gets its host before the adapter attaches to it.
  // The context then points at the adapter, which is how code under test reaches the request's
  // values.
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
    // Index 0 in both arrays belongs to the user with sounds off and index 1 to the one with
    // sounds on; the loop and the login below rely on the same order.
    constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(1, 9950);
    constexpr JuxLib::ObjectId kEnvironments[] = {JuxLib::MakeId(1, 9951), JuxLib::MakeId(1, 9953)};
    constexpr JuxLib::ObjectId kUsers[] = {JuxLib::MakeId(1, 9952), JuxLib::MakeId(1, 9954)};
    // The ids are fixed, so the users are built at the first call only; later calls in the same
    // test just switch the login.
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
      // Set only after the commit has succeeded, since a failed assertion above leaves the
      // function early.
      sound_users_built_ = true;
    }
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUsers[on ? 1 : 0])), S_OK);
  }
  bool sound_users_built_ = false;

  // A content holding `bytes`.
  CJuxValue Content(std::string_view bytes) {
    JuxLib::CJuxContent content =
        JuxLib::CJuxContent::Create(JuxLib::CJuxRuntime::GetCurrentUser());
    // A string_view need not end in a zero byte, so the bytes are copied into a string first. The
    // temporary lives until the call has returned. Bytes after an embedded zero would not be seen
    // through c_str().
    content.SetContent(context_.transaction, std::string(bytes).c_str(), 1, 65001);
    return content;
  }

  // Members are destroyed in reverse order, so the context goes before the adapter it points at,
  // and the control goes before the host it was attached to.
  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};

TEST_F(PageSupportTest, ContentTextsLoseTheirByteOrderMarkAndKeepTheirBytes) {
  // The mark and the letter are two literals because a hex escape takes every hex digit that
  // follows: written together, the "a" would become part of the last escape.
  const struct {
    const char* what;
    std::string_view bytes;
    std::string_view added;
  } cases[] = {
      {"the mark alone", "\xEF\xBB\xBF", ""},
      {"the mark and a letter",
       "\xEF\xBB\xBF"
       "a",
       "a"},
      {"two bytes of the mark", "\xEF\xBB", "\xEF\xBB"},
      {"a UTF-8 text without mark", "gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
      {"a UTF-8 text after the mark", "\xEF\xBB\xBF\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    CJuxValueArray list;
    ASSERT_EQ(TextList::AddContent(list, context_, Content(c.bytes)), S_OK) << c.what;
    // An empty content, or one that holds just the mark, still adds an element, namely an empty
    // text.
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
  // The integer between the two contents adds nothing, so "second" ends up at index 1 and not at
  // index 2.
  mixed.Append(Content("first"));
  mixed.Append(JuxLib::CJuxInteger::FromInt64(3));
  mixed.Append(Content("second"));
  CJuxValueArray texts;
  ASSERT_EQ(TextList::AddValues(texts, context_, mixed), S_OK);
  ASSERT_EQ(texts.GetCount(), 2u);
  EXPECT_EQ(CJuxString::ToAnsiStr(texts[1]).View(), "second");
  // The same list is passed again: AddValues appends, so the count goes from 2 to 3.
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
  // An object whose kind gives no text is no error: the answer is S_OK and the list stays as it
  // was.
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

  // This aggregate gets no text at all, so the search passes over it and finds nothing.
  CJuxAggregate silent = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  CJuxAggregate second_only = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  AggregateSet_explanationsecond(second_only, Text("second"));
  set.aggregates.Append(silent);
  EXPECT_TRUE(set.HasAggregates());
  EXPECT_EQ(set.GetFirstText().View(), "");
  // A search that found nothing must not be remembered, or this aggregate, appended afterwards,
  // would never be seen.
  set.aggregates.Append(second_only);
  EXPECT_EQ(set.GetFirstText().View(), "second") << "searched again after finding none";
  // With the aggregates gone, "second" can only come from the text kept by the search before.
  set.aggregates.Clear();
  EXPECT_EQ(set.GetFirstText().View(), "second") << "kept once found";

  set.entries.Append(new ExplanationEntry());
  // Assigning a set to itself must not empty it before copying; the single entry has to survive.
  set.Assign(set);
  EXPECT_EQ(set.entries.GetCount(), 1u) << "assigned to itself, unchanged";
  ExplanationSet copy;
  copy.Assign(set);
  // Assign brings one entry and AppendCopies adds another, which makes two. The source has no
  // aggregates left, so the copy's first text shows that the kept text is carried over as well.
  copy.AppendCopies(set);
  EXPECT_EQ(copy.entries.GetCount(), 2u);
  EXPECT_EQ(copy.GetFirstText().View(), "second");
  // Clear has to drop the kept text along with the entries, or the old "second" would still be
  // answered.
  copy.Clear();
  EXPECT_EQ(copy.entries.GetCount(), 0u);
  EXPECT_EQ(copy.GetFirstText().View(), "");
}

TEST_F(PageSupportTest, AnswerModeOfViewRequestAndZoom) {
  // The rows follow the order of precedence: the view's 7 beats the request's 9, the request's 9
  // beats the 20 of mode 5, and a zoom target gives 40 whatever else is set.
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
    // Control and context outlast the row, so both are written even when the row has no value;
    // otherwise the 9 of an earlier row would answer for a later one.
    control_->AnswerValue() = c.requested;
    context_.zoom_target = c.zoom_in ? Text("target") : CJuxValue();
    EXPECT_EQ(view.GetAnswerMode(context_), c.answer) << c.what;
  }
}

TEST_F(PageSupportTest, PageSoundOfRequestErrorsAndTitlesWhileTheUserHasSoundsOn) {
  CJuxValue errors = CJuxValueArray::FromString(Text("error"));
  // The read-errors row is titled too, so its 2 also shows that errors come before the title sound
  // 3. The row with a requested 0 has both as well and still stays silent.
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
    // Each view has mode 5, so in these rows the title alone decides whether sound 3 is possible.
    view.mode_value = JuxLib::CJuxInteger::FromInt64(5);
    if (c.titled) view.titles.Append(WytGuiBase::AnsiStr("title"));
    control_->Sound() = c.requested;
    // Both error lists are filled or blanked together, because the read-error sound needs an
    // element in each of them.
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
    // FromValue gives a handle to the dictionary the context holds, so the entry set here is the
    // one SetFocusMode reads.
    CJuxDictionary::FromValue(context_.variables).SetEntryValue("sys_focusfield", Text(c.field));
    // A preset text tells a mode that was left alone from one that was written, even if it had
    // been written empty.
    context_.focus_mode = WytGuiBase::AnsiStr("earlier");
    EXPECT_EQ(context_.SetFocusMode(c.enabled, c.focus_value), S_OK) << c.what;
    EXPECT_STREQ(context_.focus_mode.GetChars(), c.mode) << c.what;
    // When disabled, SetFocusMode does not read the variable, so focus_field would still hold
    // "nofocus2" from the row before.
    if (c.enabled) {
      EXPECT_STREQ(context_.focus_field.GetChars(), c.field) << c.what;
    }
  }
}

TEST_F(PageSupportTest, TheCurrentValueSetsTheCallContextModeWhenItDiffers) {
  JuxLib::CJuxTransaction transaction = context_.transaction;
  CJuxAggregate call_context = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
  // Starts at mode 1 so that the 3 set below differs and has to be written.
  AggregateSet_ctxdisplaykind(call_context, Enum(1));
  transaction.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(), call_context);
  context_.SetCurrentValue(Enum(3));
  EXPECT_EQ(context_.current_value.ToInteger(), 3);
  // Read back through another handle, which shows that the write reached the shared transaction
  // and not a private copy.
  const CJuxValue held =
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
  EXPECT_EQ(AggregateGetEnum_ctxdisplaykind(CJuxAggregate::FromValue(held)).ToInteger(), 3);

  // A second, new transaction holds no call context, and setting a mode must not create one.
  JuxLib::CJuxTransaction bare(JuxLib::CJuxTransaction::kCreateNew);
  SetCallContextMode(bare, Enum(3));
  EXPECT_FALSE(
      JuxLib::HasValue(bare.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext())))
      << "no call context, nothing written";
}

TEST_F(PageSupportTest, OnlyComponentDescriptionsAndComponentObjectsHaveAContextKind) {
  JuxLib::CJuxTransaction transaction = context_.transaction;
  const JuxLib::CJuxObject description = transaction.CreateObject(*JuxRef_ComponentDescription());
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
  // The object is now a component description, but a view with context_lookup set still gets
  // false.
  context_.object = description;
  view.context_lookup = true;
  EXPECT_FALSE(ResolveContextObjectKind(view, context_)) << "the view looks its context up";
}

TEST_F(PageSupportTest, APageWithoutConditionPassesWithoutPreparingItems) {
  // The page has no items in either call: the first 1 comes from the early return, the second from
  // a loop that finds nothing to check.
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
    // An empty dictionary still counts as one value, so 1 means the query is in place and 0 that
    // the variable was emptied.
    return transaction.GetVariable(*JuxRef_TxVarEngine(), 5, *JuxRef_Dictionary()).GetValueCount();
  };
  for (const bool stored : {false, true}) {
    // Set again in each pass, so that both start from a stored query.
    transaction.SetVariableValue(*JuxRef_TxVarEngine(), 5, *JuxRef_Dictionary(), query);
    {
      // The scope does its work when it is destroyed, so this inner block has to close before the
      // variable is looked at.
      ViewQueryScope scope(transaction);
      scope.stored = stored;
    }
    EXPECT_EQ(held(), stored ? 0u : 1u) << stored;
  }
}

// A page control that records the document calls the wrappers make.
class RecordingDocument : public ComObjectRoot, public DocumentWriterShell {
 public:
  using Interfaces = ComInterfaces<IDocumentWriter>;
  std::vector<std::string> calls;
  // The result each recorded operation returns; a test changes it to see a failure handed through.
  HRESULT answer = S_OK;

  HRESULT EnterDocument(std::int32_t body_switch, std::int32_t switch_out, const char* script,
                        const char* client_action, std::int32_t mode, std::int32_t, std::int32_t,
                        const char* caption, const char*, const char*, const char*, const char*,
                        std::int32_t, const JuxLib::CJuxValue* context_object,
                        const JuxLib::CJuxValueArray*, const JuxLib::CJuxValueArray*,
                        const JuxLib::CJuxValueArray*, const JuxLib::CJuxValue*,
                        const JuxLib::CJuxValue*, const char*, std::int32_t overlay_count,
                        std::int32_t, std::int32_t sound, const JuxLib::CJuxValue*, std::int32_t,
                        std::int32_t hidden) override {
    // The named parameters are the ones recorded; a test that cares about another has to name it
    // and add it to this text. For the context object, "blank" means a pointer to an empty value,
    // while null and a filled value both show as "other".
    calls.push_back(
        "EnterDocument " + std::to_string(body_switch) + " " + std::to_string(switch_out) + " " +
        Show(script) + " " + Show(client_action) + " " + std::to_string(mode) + " " +
        Show(caption) + " " +
        (context_object != nullptr && !JuxLib::HasValue(*context_object) ? "blank" : "other") +
        " " + std::to_string(overlay_count) + " " + std::to_string(sound) + " " +
        std::to_string(hidden));
    return answer;
  }
  HRESULT LeaveDocument(std::int32_t body_switch, const char* uri_base,
                        const JuxLib::CJuxValueArray* head_lines, const char* state1, const char*,
                        const char*, const char*, const char* state5, const char* focus_id,
                        const char*, const JuxLib::CJuxValueArray* resources) override {
    calls.push_back("LeaveDocument " + std::to_string(body_switch) + " " + Show(uri_base) + " " +
                    (head_lines != nullptr ? "lines" : "null") + " " + Show(state1) + " " +
                    Show(state5) + " " + Show(focus_id) + " " +
                    (resources != nullptr ? std::to_string(resources->GetCount()) : "null"));
    return answer;
  }
  HRESULT WritePageHeader(const JuxLib::CJuxValue*, const JuxLib::CJuxValue*,
                          const JuxLib::CJuxValue*, const char* first_text, const char*,
                          const char*, const char* fourth_text, std::int32_t n1, std::int32_t,
                          std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t n7) override {
    calls.push_back("WritePageHeader " + Show(first_text) + " " + Show(fourth_text) + " " +
                    std::to_string(n1) + " " + std::to_string(n7));
    return answer;
  }
  HRESULT SetAltText(std::int32_t first, std::int32_t second, std::int32_t third,
                     const char* text) override {
    calls.push_back("SetAltText " + std::to_string(first) + " " + std::to_string(second) + " " +
                    std::to_string(third) + " " + Show(text));
    return answer;
  }

 private:
  // Quotes keep an empty text, shown as '', apart from a null pointer, shown as null.
  static std::string Show(const char* text) {
    return text != nullptr ? "'" + std::string(text) + "'" : "null";
  }
};

TEST_F(PageSupportTest, TheDocumentCallsReachThePageControlWithTheirArguments) {
  ComPtr<ComObject<RecordingDocument>> page = ComObject<RecordingDocument>::Create();
  VCDocumentWriter container;
  container.state = 0;
  container.writer = ComPtr<IDocumentWriter>(page.Get());
  // The first and last of the five state texts are set, so a shift by one index would show at
  // either end.
  context_.result_texts[1] = WytGuiBase::AnsiStr("S1");
  context_.result_texts[5] = WytGuiBase::AnsiStr("S5");
  CJuxValueArray resources = CJuxValueArray::FromString(Text("style.css"));

  // The overlay count 2 goes in before the mode 20, but the log shows 20 first, as EnterDocument
  // takes the mode earlier.
  EXPECT_EQ(InvokeEnterDocumentBrief(container, context_, 1, 0, "script();", "events", 2, 20),
            S_OK);
  // No context object is set here, so the writer gets null and the log says "other", unlike the
  // blank value of the brief form.
  EnterDocumentArguments full;
  full.caption = "Caption";
  full.sound = 3;
  full.hidden_pages = 1;
  EXPECT_EQ(InvokeEnterDocument(container, context_, full), S_OK);
  PageHeaderArguments header;
  header.first_text = "title";
  header.numbers[0] = 1;
  header.numbers[6] = 7;
  EXPECT_EQ(InvokeWritePageHeader(container, context_, header), S_OK);
  EXPECT_EQ(InvokeSetAltText(container, context_, 1, 2, 3, "alt"), S_OK);
  EXPECT_EQ(InvokeLeaveDocumentBrief(container, context_, 1, &resources), S_OK);
  // From here on the recording control fails. The operation still runs and is logged, so the last
  // expected line is that of the failed call.
  page->answer = E_FAIL;
  EXPECT_EQ(InvokeLeaveDocument(container, context_, LeaveDocumentArguments()), E_FAIL)
      << "the operation's failure is the answer";
  EXPECT_EQ(page->calls, (std::vector<std::string>{
                             "EnterDocument 1 0 'script();' 'events' 20 null blank 2 0 0",
                             "EnterDocument 0 0 null null 0 'Caption' other 0 3 1",
                             "WritePageHeader 'title' null 1 7",
                             "SetAltText 1 2 3 'alt'",
                             "LeaveDocument 1 null null 'S1' 'S5' null 1",
                             "LeaveDocument 0 null null null null null null",
                         }));

  // This container was given no writer, so the scope cannot be entered and the wrapper returns the
  // scope's failure.
  VCDocumentWriter without_control;
  EXPECT_TRUE(FAILED(InvokeSetAltText(without_control, context_, 1, 2, 3, "alt")))
      << "no page control, no call";
}

TEST_F(PageSupportTest, AnObjectRecordIsFlaggedByItsOwnPageBoolean) {
  constexpr JuxLib::ObjectId kMarkedClass = JuxLib::MakeId(1, 9970);
  constexpr JuxLib::ObjectId kMarked = JuxLib::MakeId(1, 9971);
  constexpr JuxLib::ObjectId kUnmarked = JuxLib::MakeId(1, 9972);
  JuxLib::ModelBuilder b;
  b.Class(kMarkedClass, "Marked", {JuxId_ComponentObject}, {JuxId_searchownpage});
  b.Object(kMarked, kMarkedClass);
  b.Set(kMarked, JuxId_searchownpage, JuxLib::CJuxBoolean::FromBool(true));
  // The boolean is left unset on this object, which has to read as false.
  b.Object(kUnmarked, kMarkedClass);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    CJuxValue object;
    bool flag;
  } cases[] = {
      {"marked", Object(kMarked), true},
      {"marked, in a one-element list", CJuxValueArray::FromObject(Object(kMarked)), true},
      {"unmarked", Object(kUnmarked), false},
      {"no object", CJuxValue(), false},
  };
  for (const auto& c : cases) {
    const QueryTextTerms record = InitObjectContext(7, context_.transaction, c.object);
    EXPECT_EQ(record.full_text, c.flag) << c.what;
    EXPECT_EQ(record.status, 7) << c.what;
    EXPECT_EQ(record.transaction.GetImp(), context_.transaction.GetImp()) << c.what;
  }
}

// The list is handed out by response kind and not by content: it still holds its element when
// kNoOutput turns the answer to null. An adapter attached to no control also answers null.
TEST_F(PageSupportTest, TheSerialContextListIsHandedOutWhileTheRequestWritesAPage) {
  control_->SerialContextList().Append(Text("resource"));
  control_->SetResponseKind(CZIRKControl::kPageLoad);
  ASSERT_NE(adapter_.GetSerialContext(), nullptr);
  EXPECT_EQ(adapter_.GetSerialContext()->GetCount(), 1u);
  control_->SetResponseKind(CZIRKControl::kNoOutput);
  EXPECT_EQ(adapter_.GetSerialContext(), nullptr);
  APPControl unbound;
  EXPECT_EQ(unbound.GetSerialContext(), nullptr);
}

}  // namespace
