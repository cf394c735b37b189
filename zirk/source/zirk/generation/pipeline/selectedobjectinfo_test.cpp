// The selected object's information: when the page writes it, which
// objects the two kernel actions are asked about, and what reaches the page
// control.
#include "generation/pipeline/selectedobjectinfo.h"

#include "generation/testing/pagetest.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "viewtree/history/breadcrumbentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using Texts = std::vector<std::string>;

constexpr ObjectId kLetter = JuxLib::Testing::Documents::kLetterObject;
constexpr ObjectId kFolder = JuxLib::Testing::Documents::kFolderObject;
constexpr ObjectId kView = JuxLib::Testing::Documents::kDocument;
// This is Documents::kLetter, a different constant from the kLetter above, which stands for
// Documents::kLetterObject.
constexpr ObjectId kFormView = JuxLib::Testing::Documents::kLetter;

// A value as a text: an object as "#" and its id.
std::string Read(const CJuxValue& value) {
  // The tests for no value, object and string come before the conversion at the end, so only a
  // value of another tag is read as a number: the 7 scripted below becomes "7".
  if (!JuxLib::HasValue(value)) return "blank";
  if (value.GetTag() == JuxLib::JuxTag::kObject) {
    return "#" + std::to_string(CJuxObject::FromValue(value).GetID());
  }
  if (value.GetTag() == JuxLib::JuxTag::kString) return JuxLib::CJuxString::GetChars(value);
  return std::to_string(value.ToInteger());
}

class SelectedObjectInfoTest : public PageTest {
 protected:
  // What the two actions answer.
  struct Answers {
    // `list` and `text` fill parameters 2 and 3 of the information action, `option` fills
    // parameter 1 of the action options. A clear flag leaves its parameter unset, and the action
    // still succeeds.
    bool list = false;
    bool option = false;
    bool text = false;
  };

  // Scripts both actions. The information action sets parameter 1 to "info" and parameter 4 to 7
  // whatever the flags say, so a test can show that these two alone do not cause a write. The
  // lambdas copy `answers`, because they run later, when the temporary that a caller passes in
  // braces is gone.
  void Script(const Answers& answers) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetObjectInformation, [answers](JuxLib::ActionContext& call) {
          JuxLib::SetParameter(call.method, 1, CJuxObject(), Text("info"));
          if (answers.list) JuxLib::SetParameter(call.method, 2, CJuxObject(), Text("entry"));
          if (answers.text) JuxLib::SetParameter(call.method, 3, CJuxObject(), Text("note"));
          return JuxLib::SetParameter(call.method, 4, CJuxObject(),
                                      JuxLib::CJuxInteger::FromInt64(7));
        });
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetObjectActionOptions, [answers](JuxLib::ActionContext& call) {
          if (!answers.option) return S_OK;
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text("archive"));
        });
  }

  // A trail entry of `object` shown by `view`, and by `form_view` when set.
  void AddTrailEntry(ObjectId object, ObjectId view, ObjectId form_view = 0) {
    // The helper returns void because the ASSERT macros need it. A failed one leaves only this
    // helper, and the calling test goes on with the trail as it is.
    JuxLib::CJuxAggregate entry = NewBreadcrumbEntry(Object(object));
    ASSERT_EQ(AggregateSet_startview(entry, Object(view)).GetStatus(), S_OK);
    if (form_view != 0) {
      ASSERT_EQ(AggregateSet_startformview(entry, Object(form_view)).GetStatus(), S_OK);
    }
    ASSERT_EQ(context_.breadcrumb.Append(entry), S_OK);
  }

  // The arguments of each recorded call of `action`, read as texts.
  static std::vector<Texts> CallsOf(ObjectId action) {
    // The target takes index 0, so argument n of a call is found at index n.
    std::vector<Texts> calls;
    for (const JuxLib::RecordedCall& call : JuxLib::ActionRegistry::Get().GetCalls(action)) {
      Texts arguments{Read(call.target)};
      for (const CJuxValue& argument : call.arguments) arguments.push_back(Read(argument));
      calls.push_back(arguments);
    }
    return calls;
  }
};

TEST_F(SelectedObjectInfoTest, NothingIsAskedOrWrittenWhileTheTrailIsEmpty) {
  // All three answers are set, so an empty trail is what has to keep the page from being written.
  // The selected object is given too, and still neither action may be called.
  Script({true, true, true});
  CJuxValue selected = Object(kFolder);
  WriteSelectedObjectInfo(view_, context_, CJuxValue(), selected);
  EXPECT_TRUE(control_.calls.empty());
  EXPECT_TRUE(CallsOf(JuxId_GetObjectInformation).empty());
  EXPECT_TRUE(CallsOf(JuxId_GetObjectActionOptions).empty());
}

TEST_F(SelectedObjectInfoTest, TheTrailsEntryBeforeTheLastNamesThePreviousAndTheSelectedObject) {
  const std::string letter = Read(Object(kLetter));
  const std::string folder = Read(Object(kFolder));
  struct Case {
    const char* what;
    ObjectId described;                                // 0: blank, the context object is described
    // The entries are appended in this order, so the last pair is the newest entry and the one
    // before it names the previous object. An entry that stands alone has no previous object,
    // which reads as "blank".
    std::vector<std::pair<ObjectId, ObjectId>> trail;  // object, form view (0: none)
    // target and the selected object of the information action; the
    // previous and the selected object of the action options
    Texts asked;
    std::string selected;
  } const cases[] = {
      {"one entry: no previous object",
       0,
       {{kLetter, 0}},
       {letter, folder, "blank", folder},
       folder},
      {"the given object is described",
       kFolder,
       {{kLetter, 0}},
       {folder, folder, "blank", folder},
       folder},
      {"the previous entry's form view is selected",
       0,
       {{kFolder, kFormView}, {kLetter, 0}},
       {letter, folder, folder, Read(Object(kFormView))},
       Read(Object(kFormView))},
      {"else its view",
       0,
       {{kFolder, 0}, {kLetter, 0}},
       {letter, folder, folder, Read(Object(kView))},
       Read(Object(kView))},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one call of either action, so the calls of the case before must go
    // first. The script follows the reset and the trail is rebuilt from nothing for the same
    // reason.
    JuxLib::ActionRegistry::Get().Reset();
    Script({true, false, false});
    context_.breadcrumb.Clear();
    for (const auto& [object, form_view] : c.trail) AddTrailEntry(object, kView, form_view);
    // The selected object goes in as the folder and may come back changed. With the trail folder,
    // letter, the information action still gets the folder, while the action options and the
    // caller get the form view of the folder's entry, or its view when it has none. The
    // information is thus asked about the object as it was passed in.
    CJuxValue selected = Object(kFolder);
    const CJuxValue described = c.described != 0 ? CJuxValue(Object(c.described)) : CJuxValue();
    WriteSelectedObjectInfo(view_, context_, described, selected);
    const auto information = CallsOf(JuxId_GetObjectInformation);
    const auto options = CallsOf(JuxId_GetObjectActionOptions);
    // The sizes are asserted before the indexing below: six texts are the target and five
    // arguments, eight are the target and seven.
    ASSERT_EQ(information.size(), 1u) << c.what;
    ASSERT_EQ(options.size(), 1u) << c.what;
    ASSERT_EQ(information[0].size(), 6u) << c.what;
    ASSERT_EQ(options[0].size(), 8u) << c.what;
    // Index 0 is the object described and 5 the selected one of the information action. Indexes 2
    // and 3 are the previous and the selected object of the action options.
    EXPECT_EQ((Texts{information[0][0], information[0][5], options[0][2], options[0][3]}), c.asked)
        << c.what;
    // The options are asked of the letter even in the case where the folder is the object
    // described.
    EXPECT_EQ(options[0][0], letter) << c.what << ": the context object's options";
    // These arguments are the same in all four cases; the last one is the information action
    // itself, passed as an object.
    EXPECT_EQ((Texts{options[0][4], options[0][5], options[0][6], options[0][7]}),
              (Texts{"1", "0", "blank", "#" + std::to_string(JuxId_GetObjectInformation)}))
        << c.what;
    EXPECT_EQ(Read(selected), c.selected) << c.what;
  }
}

TEST_F(SelectedObjectInfoTest, TheInformationIsWrittenWhenTheListTheOptionOrTheTextHoldsSomething) {
  struct Case {
    Answers answers;
    // The list shows as its count, "list1" or "list0", a missing option as "blank" and a missing
    // text as "". The first case expects no call although the action still answers "info" and 7.
    Texts written;  // the arguments of WriteObjectInfo; none when not written
  } const cases[] = {
      {{false, false, false}, {}},
      {{true, false, false}, {"info", "list1", "blank", "", "7"}},
      {{false, true, false}, {"info", "list0", "archive", "", "7"}},
      {{false, false, true}, {"info", "list0", "blank", "note", "7"}},
  };
  // One entry is enough for all cases: without it nothing would be asked, whatever the answers
  // are.
  AddTrailEntry(kLetter, kView);
  for (const Case& c : cases) {
    JuxLib::ActionRegistry::Get().Reset();
    Script(c.answers);
    control_.calls.clear();
    CJuxValue selected;
    WriteSelectedObjectInfo(view_, context_, CJuxValue(), selected);
    if (c.written.empty()) {
      EXPECT_TRUE(control_.calls.empty());
      continue;
    }
    // The write must be followed by its EndElement, and no other call may reach the page control.
    EXPECT_EQ(control_.Names(), (Texts{"WriteObjectInfo", "EndElement"}));
    EXPECT_EQ(Arguments("WriteObjectInfo"), c.written);
  }
}

}  // namespace
