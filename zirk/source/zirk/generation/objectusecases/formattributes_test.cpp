// The form attributes use case as the kernel calls it, and what the form
// page use case reads of its parameters.
#include "generation/objectusecases/formattributes.h"

#include "juxlib/testing/callaction.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Ids made up for the tests; a use case is reachable under its id only after BindUseCase has tied
// it to the exported name.
constexpr ObjectId kGetFormAttributes = MakeId(1001, 900621);
constexpr ObjectId kGetFormPageAttributes = MakeId(1001, 900622);

// Runs the attribute use case through its exported name, while each test scripts the page action
// it calls. The flattening is thus tested on hand-made pages, without building real forms.
class FormAttributesTest : public HistoryTest {
 protected:
  static constexpr ObjectId kPageType = MakeId(500, 7470);
  static constexpr ObjectId kElementType = MakeId(500, 7471);

  // A failed commit ends SetUp at the assertion, before the use case is bound, and the test body
  // is then not run.
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("formattributes");
    b.AggregateType(kElementType, "FormElement",
                    {JuxId_entryobject, JuxId_fieldchangeable, JuxId_fieldmandatory});
    b.AggregateType(kPageType, "FormPageEntry", {JuxId_formentries});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().BindUseCase(kGetFormAttributes, "ovtzirk",
                                              "OVTZIRKGetFormAttributes");
  }

  // An id of 0 leaves the entry object unset but still sets both flags, which gives an element the
  // collector has to skip.
  static CJuxValue Element(ObjectId shown, bool changeable, bool mandatory) {
    CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
    if (shown != 0) element.SetAttributeValue(Object(JuxId_entryobject), Object(shown), 0);
    element.SetAttributeValue(Object(JuxId_fieldchangeable),
                              JuxLib::CJuxBoolean::FromBool(changeable), 0);
    element.SetAttributeValue(Object(JuxId_fieldmandatory),
                              JuxLib::CJuxBoolean::FromBool(mandatory), 0);
    return element;
  }
  static CJuxValue Page(std::initializer_list<CJuxValue> elements) {
    CJuxAggregate page = CJuxAggregate::Create(Object(kPageType));
    page.SetAttribute(Object(JuxId_formentries), List(elements));
    return page;
  }
  // Keeps order and duplicates, so comparing the result checks both.
  static std::vector<ObjectId> Ids(const CJuxValue& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
  }
  HRESULT Call(std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kLetterObject),
                                              context_.transaction, Object(kGetFormAttributes),
                                              arguments);
  }
};

// Covers the flattening and, through the recorded parameters, how the use case renumbers its own
// parameters for the page action.
TEST_F(FormAttributesTest, TheShownAttributesOfEveryPageAreListedPerElement) {
  std::vector<CJuxValue> passed;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetFormPageAttributes, [&](JuxLib::ActionContext& call) {
        // Parameters count from 1 and the vector from 0, so passed[3] is parameter 4.
        for (std::uint32_t i = 1; i <= 14; ++i)
          passed.push_back(JuxLib::GetParameterValue(call.method, i));
        // The middle element of the first page has no object but both flags set: it would show up
        // in the changeable and mandatory lists if it were not skipped. The title is on both pages
        // and is expected twice.
        const CJuxValue pages =
            List({Page({Element(Documents::kTitle, true, false), Element(0, true, true),
                        Element(Documents::kPages, false, true)}),
                  Page({Element(Documents::kTitle, true, true)})});
        return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), pages);
      });
  std::vector<CJuxValue> arguments(11);
  arguments[9] = JuxLib::CJuxBoolean::FromBool(true);  // parameter 10
  ASSERT_EQ(Call(arguments), S_OK);
  EXPECT_EQ(Ids(arguments[0]),
            (std::vector<ObjectId>{Documents::kTitle, Documents::kPages, Documents::kTitle}));
  EXPECT_EQ(Ids(arguments[6]), (std::vector<ObjectId>{Documents::kTitle, Documents::kTitle}));
  EXPECT_EQ(Ids(arguments[7]), (std::vector<ObjectId>{Documents::kPages, Documents::kTitle}));

  ASSERT_EQ(passed.size(), 14u);
  EXPECT_EQ(CJuxObject::FromValue(passed[3]).GetID(), Documents::kLetter) << "the object's class";
  // Indexes are zero-based: 4 and 5 are the constant true parameters 5 and 6, and 10 is parameter
  // 11, fed by the caller's parameter 10. The others are false, either fixed or because the caller
  // left them unset.
  const struct {
    std::size_t index;
    bool expected;
  } flags[] = {{1, false}, {4, true},  {5, true},   {7, false},
               {8, false}, {10, true}, {11, false}, {13, false}};
  for (const auto& f : flags) {
    // The tag is checked as well, because a blank value could also read as false; unset flags must
    // arrive as booleans.
    EXPECT_EQ(passed[f.index].GetTag(), JuxLib::JuxTag::kBoolean) << f.index + 1;
    EXPECT_EQ(passed[f.index].ToBoolean(), f.expected) << f.index + 1;
  }
}

// The outputs hold a text beforehand, so any write to parameter 1 or 7 would be noticed. The
// action's own error code has to come back unchanged.
TEST_F(FormAttributesTest, AFailingPageComputationWritesNothing) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetFormPageAttributes,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  std::vector<CJuxValue> arguments(11);
  arguments[0] = Text("untouched");
  arguments[6] = Text("untouched");
  EXPECT_EQ(Call(arguments), E_ACCESSDENIED);
  EXPECT_EQ(TextOf(arguments[0]), "untouched");
  EXPECT_EQ(TextOf(arguments[6]), "untouched");
}

// Calls ReadFormPageArguments directly on a method built by hand, so the parsed fields can be
// checked without computing pages.
class FormPageArgumentsTest : public HistoryTest {
 protected:
  // Takes the vector by value and pads it to 14, so tests can pass a short list and reuse their
  // own vector. EXPECT is used because gtest's ASSERT macros need a function returning void.
  FormPageArguments Read(std::vector<CJuxValue> parameters) {
    parameters.resize(14);
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(
        Object(kGetFormPageAttributes), Object(Documents::kLetterObject), {}, parameters);
    FormPageArguments arguments;
    EXPECT_EQ(ReadFormPageArguments(Object(Documents::kLetterObject), context_.transaction, method,
                                    arguments),
              S_OK);
    return arguments;
  }
  static std::vector<std::string> Texts(const JuxLib::CJuxValueArray& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(TextOf(list[i]));
    return texts;
  }
};

// Reads three times: with nothing set, with two forms and flag 6 off, and with a given form on top
// of these.
TEST_F(FormPageArgumentsTest, UnsetParametersTakeTheirDefaultsAndTheDefaultForm) {
  const FormPageArguments read = Read({});
  EXPECT_TRUE(read.no_repeated_attributes);
  for (const bool flag : {read.setup_first, read.setup_second, read.page_flag_a, read.page_flag_b,
                          read.edit_common, read.calc_cell_edit, read.last_flag}) {
    EXPECT_FALSE(flag);
  }
  EXPECT_EQ(Texts(read.references),
            std::vector<std::string>{TextOf(Object(JuxId_DefaultForm).GetReference(false))});
  EXPECT_TRUE(read.class_or_aspect == Object(Documents::kLetter));
  ASSERT_TRUE(JuxLib::HasValue(read.values));
  // No entries also shows that without a call context in the transaction "mosk_object" is not
  // added.
  EXPECT_EQ(read.values.GetEntryCount(), 0u);

  std::vector<CJuxValue> named(14);
  // Index 2 is parameter 3 and index 5 is parameter 6, whose explicit false has to win over its
  // default of true.
  named[2] = List({Object(Documents::kTitle), Object(Documents::kPages)});
  named[5] = JuxLib::CJuxBoolean::FromBool(false);
  const FormPageArguments forms = Read(named);
  EXPECT_EQ(Texts(forms.references),
            (std::vector<std::string>{TextOf(Object(Documents::kTitle).GetReference(false)),
                                      TextOf(Object(Documents::kPages).GetReference(false))}));
  EXPECT_FALSE(forms.no_repeated_attributes);
  // Parameter 3 still names two forms here, so a count of 0 shows that parameter 7 takes
  // precedence over it.
  named[6] = Object(Documents::kTitle);
  EXPECT_EQ(Read(named).references.GetCount(), 0u) << "a given form names no references";
}

// The context has an object and a selection of two but no view, so "mosk_view" must be missing
// while the other entries appear. "mosk_object" is the called letter, not the folder held by the
// context.
TEST_F(FormPageArgumentsTest, TheCallContextAddsOnlyTheEntriesItHolds) {
  CJuxAggregate call_context = CJuxAggregate::Create(Object(JuxId_CallContext));
  call_context.SetAttributeValue(Object(JuxId_ctxobject), Object(Documents::kFolderObject), 0);
  call_context.SetAttribute(Object(JuxId_ctxselection),
                            List({Object(Documents::kLetterObject), Object(kDrawing)}));
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(),
                                             List({call_context})),
            S_OK);
  const FormPageArguments read = Read({});
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(read.values.GetEntryValue("mosk_parent")) ==
              Object(Documents::kFolderObject));
  EXPECT_FALSE(JuxLib::HasValue(read.values.GetEntryValue("mosk_view")));
  EXPECT_EQ(read.values.GetEntryValueCount("sys_selobjects"), 2u);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(read.values.GetEntryValue("mosk_object")) ==
              Object(Documents::kLetterObject));
}

TEST_F(FormPageArgumentsTest, TheUseCaseAnswersTheFormPageList) {
  JuxLib::ActionRegistry::Get().BindUseCase(kGetFormPageAttributes, "ovtzirk",
                                            "OVTZIRKGetFormPageAttributes");
  // Starts as a text, so finding no value afterwards shows that the use case did write its empty
  // page list.
  CJuxValue pages = Text("unwritten");
  CJuxValue* arguments[] = {&pages};
  ASSERT_EQ(
      Object(Documents::kLetterObject)
          .CallActionEx(context_.transaction, Object(kGetFormPageAttributes), 1, 1, arguments),
      S_OK);
  EXPECT_FALSE(JuxLib::HasValue(pages.Scalar())) << "no page builders yet: no pages";
}

}  // namespace
