// The file options of a content field, written on a recording site: which
// element, which labels, and the accepted file types.
#include "framework/contentfileoptions.h"

#include "framework/testdata/recordingsite.h"
#include "framework/uixmlcontrolctx.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Documents = JuxLib::Testing::Documents;

constexpr ObjectId kFileType = MakeId(1002, 900901);
constexpr ObjectId kOlderLetter = MakeId(1002, 900902);
constexpr std::uint64_t kFlagsEditable = (1ull << 5) | (1ull << 10);

class FieldControl : public ComObjectRoot,
                     public UIXmlControlCtx<CmGen::OVTZIRK_1_1001_SchemaBase> {
 public:
  using Interfaces = ComInterfaces<IControl, IObjectWithSite, IPageElement, ILayout>;
};

class ContentFileOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    {
      // Entries are made of the type, so it comes first.
      JuxLib::ModelBuilder types;
      types.SetEntry("filetypes");
      types.AggregateType(kFileType, "FileType", {JuxId_filetypekind, JuxId_filetypetext});
      ASSERT_TRUE(types.Commit()) << types.GetError();
    }
    const CJuxValue file_types[] = {FileType(1, "pdf"), FileType(2, "doc"),
                                    FileType(3, "text/plain")};
    JuxLib::ModelBuilder b;
    b.SetEntry("fileoptions");
    b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxId_acceptedfiletypes});
    b.AddClassAttributes(Documents::kLetter, {JuxId_versionsource});
    b.Object(kOlderLetter, Documents::kLetter, "older");
    b.Set(Documents::kLetter, JuxId_acceptedfiletypes,
          JuxLib::CJuxValueArray::FromAggregates(file_types, 3));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Reset();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
    site_->offer_parent_value = true;
    site_->current_object = Object(Documents::kLetterObject);
    ASSERT_EQ(control_->SetSite(site_->GetUnknown()), S_OK);
    control_->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static CJuxValue FileType(std::int64_t kind, const char* text) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(Object(kFileType));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_filetypekind),
                                            JuxLib::CJuxEnum::FromInt64(kind), 0));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_filetypetext),
                                            JuxLib::CJuxString::FromCStr(text), 0));
    return entry;
  }
  void Option(const char* name, const CJuxValue& value) {
    EXPECT_EQ(S_OK, control_->control_parameters.SetEntryValue(name, value));
    control_->MarkParametersChanged();
  }
  // The options written for a content, as page data.
  std::string Written(bool empty, std::uint8_t edit_byte = 1) {
    site_->flags = flags_;
    control_->ResetState(edit_byte, 0, nullptr, true, true);
    const ContentField field{*control_.Get(), *control_.Get(), CJuxObject()};
    EXPECT_EQ(WriteContentFileOptions(field, empty), S_OK);
    return site_->Json();
  }
  std::string AcceptList() {
    const ContentField field{*control_.Get(), *control_.Get(), CJuxObject()};
    return JuxLib::CJuxString::GetChars(BuildFileAcceptList(field));
  }

  std::uint64_t flags_ = kFlagsEditable;
  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<ComObject<FieldControl>> control_ = ComObject<FieldControl>::Create();
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
// Only EditFile carries the stub switch; the page data name no root element.
bool IsEditFile(const std::string& written) { return Has(written, "usestub"); }

TEST_F(ContentFileOptionsTest, TheEditByteChoosesTheElementAndEditabilityTheEditLabel) {
  const std::string editable = Written(false);
  EXPECT_TRUE(IsEditFile(editable)) << editable;
  for (const char* label : {"\"Edit\"", "\"Open\"", "\"Export\""}) {
    EXPECT_TRUE(Has(editable, label)) << label << " in " << editable;
  }
  EXPECT_FALSE(Has(editable, "accept")) << "no accept parameters, no list";

  const std::string empty = Written(true);
  EXPECT_TRUE(IsEditFile(empty)) << empty;
  EXPECT_FALSE(Has(empty, "\"Edit\"")) << "an empty value without parent aggregate";
  EXPECT_FALSE(Has(empty, "\"Open\"")) << empty;
  site_->parent_value = JuxLib::CJuxRuntime::CreateAggregate(Object(kFileType));
  EXPECT_TRUE(Has(Written(true), "\"Edit\"")) << "the parent aggregate takes the file";

  const std::string view = Written(false, 0);
  EXPECT_FALSE(IsEditFile(view)) << view;
  EXPECT_TRUE(Has(view, "\"Open\"")) << view;
  flags_ = 1ull << 10;
  EXPECT_FALSE(Has(Written(false), "\"Edit\"")) << "not editable without bit 5";
}

TEST_F(ContentFileOptionsTest, ASupersededContentIsOnlyShown) {
  CJuxObject letter = Object(Documents::kLetterObject);
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(
      letter.SetAttributeValue(transaction, Object(JuxId_versionsource), Object(kOlderLetter), 0),
      S_OK);
  ASSERT_EQ(transaction.Commit(), S_OK);
  JuxLib::ActionRegistry::Get().Script(
      JuxId_ContentVersionNumbers, [](JuxLib::ActionContext& call) {
        JuxLib::SetParameter(call.method, 1, *JuxRef_Integer(), JuxLib::CJuxInteger::FromInt64(3));
        JuxLib::SetParameter(call.method, 2, *JuxRef_Integer(), JuxLib::CJuxInteger::FromInt64(2));
        return S_OK;
      });
  const std::string written = Written(false);
  EXPECT_FALSE(IsEditFile(written)) << written;
  EXPECT_FALSE(Has(written, "\"Edit\"")) << written;
}

TEST_F(ContentFileOptionsTest, AnEncryptedOwnersFileIsOnlyShownUnlessTheFieldAllowsIt) {
  JuxLib::ActionRegistry::Get().Script(JuxId_ObjectEncrypted, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, *JuxRef_Boolean(),
                                JuxLib::CJuxBoolean::FromBool(true));
  });
  EXPECT_FALSE(IsEditFile(Written(false)));
  Option("IsAllowEditEncrypted", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_TRUE(IsEditFile(Written(false)));
}

TEST_F(ContentFileOptionsTest, TheAcceptListJoinsTheOptionTheClassAndTheAttribute) {
  EXPECT_EQ(AcceptList(), "");
  Option("Accept", JuxLib::CJuxString::FromCStr("image/*"));
  EXPECT_EQ(AcceptList(), "image/*");
  Option("AcceptClass", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(AcceptList(), "image/*,.pdf,text/plain");
  EXPECT_TRUE(Has(Written(false), "image/*,.pdf,text/plain"));
}

}  // namespace
