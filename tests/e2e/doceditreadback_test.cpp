// The demo's edit form `docedit` read back in process: the view of
// `doceditview` built from the demo model by the engine's view cache, its
// fields' controls the real ones of the controls library (created by ProgID
// from the build's registry), and the form posted with the pairs the browser
// test captured (testdata/docedit_post.json). Each field's control reads
// its posted text into a value of the field's kind, which the reader stores
// into the document in the read's transaction.
#include "entry/module/engview.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"
#include "posted/readerflags.h"
#include "posted/readvalues.h"
#include "request/appcontrol.h"
#include "request/testing/postedform.h"
#include "request/zirkcontrol.h"
#include "state/threadengineservice.h"
#include "viewcache/cacheappviews.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/branches/branchorder.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/tree/appview.h"
#include "wytgui/datetime.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

JuxLib::CJuxObject Named(const char* reference) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  return store.MakeObject(store.FindByReference(reference));
}

// The form the browser posted, URL-encoded, with `p1` in place of the
// posted answer.
std::string PostedBody() {
  std::ifstream in(OVT_SOURCE_DIR "/tests/e2e/testdata/docedit_post.json");
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  EXPECT_TRUE(table.is_object()) << "the posted pairs do not parse";
  std::string body;
  for (const nlohmann::json& pair : table.value("pairs", nlohmann::json::array())) {
    if (!body.empty()) body += '&';
    body += WytGuiBase::EscapeURL(pair[0].get<std::string>()) + '=' +
            WytGuiBase::EscapeURL(pair[1].get<std::string>());
  }
  return body;
}

class DocEditReadBackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallEngineServiceGetter(&GetEngineViewService); }

  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    ASSERT_FALSE(HasFatalFailure());
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/demo.json", error), S_OK)
        << error;
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Named("OVTDEMO:anna")), S_OK);
    context_.adapter = &adapter_;
    context_.control = control_.Get();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context_.object = Named("OVTDEMO:welcome");
    InitViewResult(result_);
  }
  void TearDown() override { ClearViewResult(result_); }

  // The docedit view, built as the view cache builds it, read back from the
  // form `body` as its branch "Done" (answer 0) posts it.
  HRESULT Read(const std::string& body) {
    host_ = PostedForm(body, "xhr=1&ax=JUX.1.2000.1.160");
    control_->AttachRequest(host_.Get());
    if (const HRESULT attached = adapter_.Attach(control_->AsUnknown()); FAILED(attached)) {
      return attached;
    }
    // The controls reach the view and the item they read through their
    // site, the thread's engine service.
    if (const HRESULT service = GetThreadEngineService(&context_.engine_service); FAILED(service)) {
      return service;
    }
    CacheAppViewGuard* view = nullptr;
    if (const HRESULT built = GetCacheAppViews()->GetAppView(context_, Named("OVTDEMO:doceditview"),
                                                             "", nullptr, &view);
        FAILED(built)) {
      return built;
    }
    context_.app_view = view;
    JuxLib::CJuxValueArray branches;
    if (const HRESULT ordered =
            OrderedViewBranches(context_.transaction, Named("OVTDEMO:doceditview"), branches);
        FAILED(ordered)) {
      return ordered;
    }
    ReaderFlags flags;
    return ReadValues(context_, branches, result_, flags);
  }

  // What the reader stored of the field into the document, in the read's
  // transaction (which nothing commits).
  CJuxValue Stored(const char* field) const {
    return Named("OVTDEMO:welcome")
        .GetAttribute(context_.transaction, Named((std::string("OVTDEMO:") + field).c_str()));
  }

  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
  ViewProcessContext context_;
  ViewResult result_;
};

TEST_F(DocEditReadBackTest, EachControlReadsTheTypedTextAsAValueOfItsFieldsKind) {
  ASSERT_EQ(Read(PostedBody()), S_OK);
  EXPECT_EQ(context_.read_errors.Count(), 0u) << "no field was refused";
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(Stored("title")).View(), "Edited in the browser");
  const CJuxValue pages = Stored("pages");
  EXPECT_EQ(pages.Scalar().GetTag(), JuxLib::JuxTag::kInteger);
  EXPECT_EQ(pages.ToInteger(), 12);
  const CJuxValue score = Stored("score");
  EXPECT_EQ(score.Scalar().GetTag(), JuxLib::JuxTag::kFloat);
  EXPECT_DOUBLE_EQ(score.ToDouble(), 3.5);
  EXPECT_EQ(Stored("state").Scalar().GetTag(), JuxLib::JuxTag::kEnum);
  EXPECT_EQ(Stored("state").ToInteger(), 1);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(Stored("author").Scalar()), Named("OVTDEMO:bob"));
  const CJuxValue created = Stored("created");
  ASSERT_EQ(created.Scalar().GetTag(), JuxLib::JuxTag::kDateTime);
  WytGuiBase::DateTime when;
  JuxLib::CJuxDateTime::Unpack(created.Scalar(), when);
  EXPECT_EQ(std::vector<int>({when.year, when.month, when.day, when.hour, when.minute}),
            std::vector<int>({2025, 3, 2, 10, 15}));
  const JuxLib::CJuxAggregate price = JuxLib::CJuxAggregate::FromValue(Stored("price").Scalar());
  ASSERT_TRUE(JuxLib::HasValue(price));
  EXPECT_DOUBLE_EQ(price.GetAttributeValue(*JuxRef_currencyamount(), 0).ToDouble(), 99.95);
  EXPECT_EQ(price.GetAttributeValue(*JuxRef_currencycode(), 0).ToInteger(), 840)
      << "the currency chosen, USD";
  const CJuxValue approved = Stored("approved");
  EXPECT_EQ(approved.Scalar().GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_FALSE(approved.ToBoolean()) << "the check box cleared";
  EXPECT_EQ(Stored("duration").ToInteger(), ((2 * 24 + 5) * 60 + 6) * 60 + 7);
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(Stored("phone")).View(), "+49 (30) 12345");
  const JuxLib::CJuxValueArray tags = JuxLib::CJuxValueArray::FromValue(Stored("tags"));
  ASSERT_EQ(tags.GetCount(), 2u);
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(tags[0]).View(), "alpha");
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(tags[1]).View(), "beta");
}

// A control whose input is in parts reads each part by what follows its
// field's name: the time span's units, the phone number's three parts, the
// currency and the amount.
TEST_F(DocEditReadBackTest, AControlInPartsReadsEachPartByItsSubFieldName) {
  ASSERT_EQ(Read("f0_11_0=2&f0_11_1=3&f0_11_2=4&f0_11_3=5"
                 "&f0_14_1=49&f0_14_2=30&f0_14_3=123456"
                 "&f0_17_0=840&f0_17_1=5.25&p1=0&p2=0_17&p3="),
            S_OK);
  EXPECT_EQ(context_.read_errors.Count(), 0u) << "no part was refused";
  EXPECT_EQ(Stored("duration").ToInteger(), ((2 * 24 + 3) * 60 + 4) * 60 + 5);
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(Stored("phone")).View(), "+49 (30) 123456");
  const JuxLib::CJuxAggregate price = JuxLib::CJuxAggregate::FromValue(Stored("price").Scalar());
  ASSERT_TRUE(JuxLib::HasValue(price));
  EXPECT_DOUBLE_EQ(price.GetAttributeValue(*JuxRef_currencyamount(), 0).ToDouble(), 5.25);
  EXPECT_EQ(price.GetAttributeValue(*JuxRef_currencycode(), 0).ToInteger(), 840);
}

// The form's rules are its layout's and its attributes': the title the
// layout requires and the model's validate rule of the pages (its kernel
// error line, a warning) are each the read error of its field, beside its
// input rather than its label above it.
TEST_F(DocEditReadBackTest, TheFormChecksItsLayoutsAndItsAttributesRules) {
  ASSERT_EQ(Read("f0_0=&f0_2=2000&p1=0&p2=&p3="), S_OK);
  std::vector<std::string> fields;
  for (std::uint32_t i = 0; i < context_.read_errors.field_names.GetCount(); ++i) {
    fields.emplace_back(JuxLib::CJuxString::ToAnsiStr(context_.read_errors.field_names[i]).View());
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"0_0", "0_2"}));
}

}  // namespace
