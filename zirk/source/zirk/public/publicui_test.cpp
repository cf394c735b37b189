#include "public/publicui.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "public/publicbasepath.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::MakeId;
using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

// A shared document with three letters below it, a filter object and a
// folder that has a filter text but is no filter.
class PublicUITest : public ::testing::Test {
 protected:
  static constexpr ObjectId kStamp = MakeId(500, 30);
  static constexpr ObjectId kShared = MakeId(500, 110);
  static constexpr ObjectId kFirst = MakeId(500, 111);
  static constexpr ObjectId kSecond = MakeId(500, 112);
  static constexpr ObjectId kThird = MakeId(500, 113);
  static constexpr ObjectId kEmpty = MakeId(500, 114);
  static constexpr ObjectId kFilter = MakeId(500, 120);
  static constexpr ObjectId kUntextedFilter = MakeId(500, 121);

  void SetUp() override {
    JuxLib::ActionRegistry::Get().Reset();
    ASSERT_NO_FATAL_FAILURE(Documents::Load());
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("shared documents");
    b.Attribute(kStamp, "stamp", JuxLib::Meta::kDateTimeAttribute, JuxLib::Meta::Sys(19));
    b.AddClassAttributes(Documents::kDocument, {JuxId_sharechildren, JuxId_objcontent, kStamp});
    b.Object(kShared, Documents::kDocument, "shared");
    b.Object(kFirst, Documents::kLetter, "first");
    b.Object(kSecond, Documents::kLetter, "second");
    b.Object(kThird, Documents::kLetter, "third");
    b.Object(kEmpty, Documents::kDocument, "empty");
    b.Object(kFilter, JuxId_ShareFilter, "filter");
    b.Object(kUntextedFilter, JuxId_ShareFilter, "untexted");
    b.Set(kShared, JuxId_sharechildren,
          JuxLib::ModelBuilder::ObjectList({kFirst, kSecond, kThird}));
    b.Set(kFilter, JuxId_sharefiltertext, Text("pdf"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
    page_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);

    auto& actions = JuxLib::ActionRegistry::Get();
    actions.Script(JuxId_PassesShareFilter, [this](JuxLib::ActionContext& call) {
      const ObjectId child = call.target.GetID();
      if (child == failing_child_) return E_FAIL;
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(passing_.count(child) != 0));
    });
    actions.Script(JuxId_GetSizeText, [this](JuxLib::ActionContext& call) {
      if (size_text_fails_) return E_FAIL;
      const std::string size =
          std::to_string(JuxLib::GetParameterValue(call.method, 1).ToInteger());
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                  Text((size + " bytes").c_str()));
    });
    actions.Script(JuxId_GetChildCountText, [](JuxLib::ActionContext& call) {
      const std::string count =
          std::to_string(JuxLib::GetParameterValue(call.method, 1).ToInteger());
      return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                  Text((count + " items").c_str()));
    });
  }

  static JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static JuxLib::CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

  // Shares `filter` (0: no object) with the request.
  void Share(ObjectId filter) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(JuxLib::Meta::kSharedEntry));
    if (filter != 0) {
      ASSERT_EQ(entry.SetAttributeValue(Object(JuxId_sharedobject), Object(filter)), S_OK);
    }
    JuxLib::CJuxAggregate record =
        JuxLib::CJuxAggregate::Create(Object(JuxLib::Meta::kShareRecord));
    ASSERT_EQ(record.SetAttributeValue(Object(JuxId_sharedentry), entry), S_OK);
    ASSERT_EQ(page_.transaction.SetVariable(*JuxRef_TxVarKernel(), kShareRecordVariable,
                                            Object(JuxLib::Meta::kShareRecord), record),
              S_OK);
    page_.ReadShareFilter();
  }

  void ForgetShare() {
    page_.share = JuxLib::CJuxValue();
    page_.filter_object = JuxLib::CJuxValue();
    page_.filter_text.Release();
  }

  void Set(ObjectId object, ObjectId attribute, const JuxLib::CJuxValue& value) {
    ASSERT_EQ(Object(object).SetAttributeValue(page_.transaction, Object(attribute), value), S_OK);
  }

  void SetSize(ObjectId object, std::int64_t size) {
    JuxLib::CJuxAggregate content = JuxLib::CJuxAggregate::Create(Object(JuxId_objcontent));
    ASSERT_EQ(
        content.SetAttributeValue(Object(JuxId_contsize), JuxLib::CJuxInteger::FromInt64(size)),
        S_OK);
    Set(object, JuxId_objcontent, content);
  }

  std::vector<std::string> Names(const JuxLib::CJuxValue& objects) const {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
      JuxLib::CJuxObject object;
      object.Assign(JuxLib::CJuxValueArray::GetData(objects)[i]);
      names.emplace_back(JuxLib::CJuxString::GetChars(object.GetName(page_.transaction)));
    }
    return names;
  }

  static std::vector<std::string> Texts(const JuxLib::CJuxValueArray& values) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      texts.emplace_back(JuxLib::CJuxString::GetChars(values[i]));
    }
    return texts;
  }

  PublicUI page_;
  std::set<ObjectId> passing_;
  ObjectId failing_child_ = 0;
  bool size_text_fails_ = false;
};

TEST_F(PublicUITest, BasePathIsThePathOfTheServerAddress) {
  struct Case {
    const char* address;  // null: the action fails
    const char* expected;
  };
  const Case cases[] = {
      {"https://host.example", ""},
      {"https://host.example/a/b", "/a/b"},
      {"https://host.example/", "/"},
      {"https://host.example//a", "//a"},
      {"host.example/a", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetServerAddress, [&c](JuxLib::ActionContext& call) {
      if (c.address == nullptr) return E_FAIL;
      return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), Text(c.address));
    });
    EXPECT_EQ(GetPublicBasePath(page_.transaction, Object(Documents::kAnna)).View(), c.expected)
        << (c.address != nullptr ? c.address : "failing action");
  }
  JuxLib::ActionRegistry::Get().Script(JuxId_GetServerAddress, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                JuxLib::CJuxInteger::FromInt64(7));
  });
  EXPECT_EQ(GetPublicBasePath(page_.transaction, Object(Documents::kAnna)).View(), "")
      << "an answer that is no string";
}

TEST_F(PublicUITest, ShareFilterNeedsTheFilterClassAndAText) {
  struct Case {
    const char* label;
    ObjectId shared;
    const char* text;
    bool filters;
  };
  const Case cases[] = {
      {"nothing shared", 0, "", false},
      {"a filter with a text", kFilter, "pdf", true},
      {"a filter without a text", kUntextedFilter, "", false},
      {"another class", Documents::kLetterObject, "", false},
  };
  for (const Case& c : cases) {
    ForgetShare();
    ASSERT_NO_FATAL_FAILURE(Share(c.shared));
    EXPECT_EQ(page_.filter_text.View(), c.text) << c.label;
    EXPECT_EQ(page_.filter_object.GetValueCount(), c.filters ? 1u : 0u) << c.label;
  }
  ForgetShare();
  page_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  page_.ReadShareFilter();
  EXPECT_FALSE(JuxLib::HasValue(page_.share)) << "no share record";
  EXPECT_FALSE(JuxLib::HasValue(page_.filter_object));
}

TEST_F(PublicUITest, FilterDropsTheChildrenItRefusesOrFailsOn) {
  EXPECT_EQ(Names(page_.GetChildren(Object(kShared))),
            (std::vector<std::string>{"first", "second", "third"}))
      << "without a filter every child shows";
  EXPECT_EQ(page_.GetChildCount(Object(kShared)).ToInteger(), 3);

  ASSERT_NO_FATAL_FAILURE(Share(kFilter));
  passing_ = {kFirst, kThird};
  failing_child_ = kSecond;
  EXPECT_EQ(Names(page_.GetChildren(Object(kShared))),
            (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(page_.GetChildCount(Object(kShared)).ToInteger(), 2);

  passing_ = {kSecond, kThird};
  failing_child_ = 0;
  EXPECT_EQ(Names(page_.GetChildren(Object(kShared))),
            (std::vector<std::string>{"second", "third"}))
      << "a dropped first child lets the next take its place";

  passing_.clear();
  const JuxLib::CJuxValue none = page_.GetChildCount(Object(kShared));
  EXPECT_EQ(none.GetTag(), JuxLib::JuxTag::kInteger);
  EXPECT_EQ(none.ToInteger(), 0);
}

TEST_F(PublicUITest, ChildCountOfUnreadableChildren) {
  const JuxLib::CJuxObject no_children = Object(Documents::kFolderObject);
  EXPECT_EQ(page_.GetChildCount(no_children).ToInteger(), 0) << "without a filter: the value count";
  ASSERT_NO_FATAL_FAILURE(Share(kFilter));
  const JuxLib::CJuxValue count = page_.GetChildCount(no_children);
  EXPECT_TRUE(FAILED(count.GetResult())) << "a failed read is the count's error";
  const JuxLib::CJuxValue empty = page_.GetChildCount(Object(kEmpty));
  EXPECT_EQ(empty.GetTag(), JuxLib::JuxTag::kInteger) << "an empty list counts 0";
  EXPECT_EQ(empty.ToInteger(), 0);
}

TEST_F(PublicUITest, ColumnTextsOfARow) {
  SetSize(kShared, 2048);
  Set(kShared, Documents::kTitle, Text("Report"));
  Set(kShared, Documents::kOwner, Object(Documents::kLetterObject));
  Set(kShared, kStamp, JuxLib::CJuxDateTime::FromDateTime({2024, 3, 5, 14, 37, 12}));
  const JuxLib::CJuxValueArray columns = JuxLib::CJuxValueArray::FromValues(
      std::vector<JuxLib::CJuxValue>{Object(JuxId_objcontent), Object(JuxId_childcount),
                                     Object(Documents::kTitle), Object(Documents::kNote),
                                     Object(Documents::kOwner), Object(kStamp)}
          .data(),
      6);
  JuxLib::CJuxValueArray column_keys;
  for (const char* key : {"size", "count", "title", "note", "owner", "stamp"}) {
    column_keys.Append(Text(key));
  }
  const std::string stamp = "05.03.2024 14:37:12";

  JuxLib::CJuxValueArray texts, keys;
  EXPECT_EQ(page_.GetColumnTexts(Object(kShared), columns, column_keys, texts, keys), S_OK);
  EXPECT_EQ(Texts(texts),
            (std::vector<std::string>{"2048 bytes", "3 items", "Report", "Letter to Anna", stamp}));
  EXPECT_EQ(Texts(keys), (std::vector<std::string>{"size", "", "title", "owner", "stamp"}))
      << "the count is keyed blank, an empty note appends nothing";

  ASSERT_NO_FATAL_FAILURE(Share(kFilter));
  passing_ = {kFirst};
  texts.Clear();
  keys.Clear();
  EXPECT_EQ(page_.GetColumnTexts(Object(kShared), columns, column_keys, texts, keys), S_OK);
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"1 items", "Report", "Letter to Anna", stamp}))
      << "a filter text hides the size and filters the count";
}

TEST_F(PublicUITest, ColumnListAsOneValueAndWithoutColumns) {
  SetSize(kShared, 10);
  JuxLib::CJuxValueArray texts, keys;
  EXPECT_EQ(
      page_.GetColumnTexts(Object(kShared), Object(JuxId_objcontent), Text("size"), texts, keys),
      S_OK);
  EXPECT_EQ(Texts(texts), std::vector<std::string>{"10 bytes"});
  EXPECT_EQ(Texts(keys), std::vector<std::string>{"size"});

  for (const JuxLib::CJuxValue& none : {JuxLib::CJuxValue::Unset(), JuxLib::CJuxValue()}) {
    texts.Clear();
    EXPECT_EQ(page_.GetColumnTexts(Object(kShared), none, Text("size"), texts, keys), S_OK);
    EXPECT_EQ(texts.GetCount(), 0u);
  }
  JuxLib::PackedDateTime february_30;
  ASSERT_TRUE(JuxLib::PackKernelDateTime(february_30, 2023, 2, 30, 10, 0, 0, 0, 0));
  JuxLib::CJuxValue invalid;
  JuxLib::MakeDateTimeValue(invalid, february_30);
  Set(kShared, kStamp, invalid);
  texts.Clear();
  keys.Clear();
  EXPECT_EQ(page_.GetColumnTexts(Object(kShared), Object(kStamp), Text("stamp"), texts, keys),
            S_OK);
  EXPECT_EQ(Texts(texts), std::vector<std::string>{""}) << "an invalid date-time";
  EXPECT_EQ(Texts(keys), std::vector<std::string>{"stamp"});

  texts.Clear();
  EXPECT_EQ(
      page_.GetColumnTexts(Object(kEmpty), Object(JuxId_objcontent), Text("size"), texts, keys),
      S_OK);
  EXPECT_EQ(texts.GetCount(), 0u) << "no content: no size text";
}

TEST_F(PublicUITest, FailingTextActionEndsTheRow) {
  SetSize(kShared, 10);
  Set(kShared, Documents::kTitle, Text("Report"));
  size_text_fails_ = true;
  const JuxLib::CJuxValue list[] = {Object(Documents::kTitle), Object(JuxId_objcontent),
                                    Object(JuxId_childcount)};
  JuxLib::CJuxValueArray texts, keys;
  texts.Append(Text("earlier"));
  EXPECT_EQ(page_.GetColumnTexts(Object(kShared), JuxLib::CJuxValueArray::FromValues(list, 3),
                                 JuxLib::CJuxValue(), texts, keys),
            E_FAIL);
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"earlier", "Report", ""}))
      << "the failing cell is blank, later cells are not read";
  EXPECT_EQ(keys.GetCount(), 2u);
}

}  // namespace
