/*
 * Checks the selection actions end to end, calling them by id through CallActionEx as a client
 * would. The fixture loads the shared documents model and adds three attributes whose types lead
 * SelectableObjects down different paths. Offered chains two actions for one user, the list from
 * SelectableObjects being the input of FilterSelectableObjects, and returns the addresses that are
 * left. The ordering test builds its own aggregates and sorts them in both directions.
 */
#include "juxlib/selectionactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

constexpr ObjectId kDocuments = MakeId(500, 30);  // an attribute of documents
constexpr ObjectId kFolders = MakeId(500, 31);    // of folders, which no grant guards
constexpr ObjectId kText = MakeId(500, 32);       // of plain text

class SelectionActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    // A fatal assertion inside Load returns from Load only, so SetUp has to stop here itself
    // before building on a model that is not there.
    if (HasFatalFailure()) return;
    ModelBuilder b;
    b.SetEntry("selectionactions");
    b.Attribute(kDocuments, "documents", Meta::kObjectAttribute, Documents::kDocument, true);
    b.Attribute(kFolders, "folders", Meta::kObjectAttribute, Documents::kFolder, true);
    b.Attribute(kText, "text", Meta::kStringAttribute, Meta::Sys(11));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  // The addresses SelectableObjects offers for `attribute` to `user`.
  static std::vector<std::string> Offered(ObjectId user, ObjectId attribute, HRESULT& result) {
    std::vector<std::string> addresses;
    // The login and both calls run on a thread of their own, joined before Offered returns, so the
    // captured references stay valid. A failed ASSERT_EQ leaves just the lambda; result then keeps
    // the value the caller gave it.
    std::thread([&] {
      ASSERT_EQ(CJuxRuntime::Login(Object(user)), S_OK);
      CJuxTransaction transaction(CJuxTransaction::kCreateNew);
      // An attribute id of 0 stands for a blank definition, which is how the test reaches
      // kErrNoAttribute.
      CJuxValue definition = attribute != 0 ? CJuxValue(Object(attribute)) : CJuxValue();
      CJuxValue kind = CJuxEnum::FromInt64(2);
      CJuxValue limit;
      CJuxValue offered = CJuxValueArray();
      CJuxValue blank[5];
      // Entry i is parameter i + 1, so &offered in fourth place is the output list. The blank
      // limit is expected to mean no limit.
      CJuxValue* arguments[] = {&definition, &kind,     &limit,    &offered, &blank[0],
                                &blank[1],   &blank[2], &blank[3], &blank[4]};
      result = CallActionEx(Object(Documents::kFolderObject), transaction,
                            Object(kActionSelectableObjects), 9, 8, arguments);
      CJuxValue filtered;
      // Here the offered list moves to third place, the in/out parameter of the filter. The loop
      // below therefore reads the filtered list, and an object the filter wrongly dropped would be
      // missing from the addresses.
      CJuxValue* filter[] = {&definition, &kind,     &offered,  &filtered,
                             &blank[0],   &blank[1], &blank[2], &blank[3]};
      if (SUCCEEDED(result)) {
        result = CallActionEx(Object(Documents::kFolderObject), transaction,
                              Object(kActionFilterSelectableObjects), 8, 12, filter);
      }
      // When SelectableObjects fails, offered is still the empty list it started as, which matches
      // the empty expectation of the failing case.
      for (std::uint32_t i = 0; i < offered.GetValueCount(); ++i) {
        addresses.push_back(
            CJuxString::ToString(CJuxObject::FromValue(GetListElement(offered, i)).GetAddress()));
      }
    }).join();
    return addresses;
  }
};

TEST_F(SelectionActionsTest, AnAttributeOffersTheObjectsOfItsClassTheUserMayRead) {
  struct Case {
    ObjectId user;
    ObjectId attribute;
    HRESULT result;
    std::vector<std::string> offered;
  };
  // Anna and Bob ask for the same class; Bob may not read the document, so he gets success with an
  // empty list, not an error. The text attribute gives the same outcome for another reason: its
  // type is no class.
  const Case cases[] = {
      {Documents::kAnna, kDocuments, S_OK, {"JUX.1.500.1.100"}},
      {Documents::kBob, kDocuments, S_OK, {}},
      {Documents::kAnna, kFolders, S_OK, {"JUX.1.500.1.101"}},
      {Documents::kAnna, kText, S_OK, {}},
      {Documents::kAnna, 0, GetErrorCode(Meta::kErrNoAttribute), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    // No case expects E_FAIL, so a call that never ran cannot pass as a success.
    HRESULT result = E_FAIL;
    EXPECT_EQ(Offered(c.user, c.attribute, result), c.offered);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(SelectionActionsTest, AggregatesOrderByTheTextOfTheirProperty) {
  const CJuxObject text = Object(Meta::kLangText);
  CJuxValueArray entries;
  // The words start in an order that is neither of the two expected ones, so an action that leaves
  // the list alone fails both passes.
  for (const char* word : {"beta", "Alpha", "gamma"}) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(Meta::kLanguageString));
    ASSERT_EQ(entry.SetAttributeValue(text, CJuxString::FromCStr(word)), S_OK);
    ASSERT_EQ(entries.Append(entry), S_OK);
  }
  for (const bool ascending : {true, false}) {
    // The action overwrites its list, so each pass builds a new one from entries; otherwise the
    // descending pass would start from the ascending result.
    CJuxValue list = CJuxValueArray::FromAggregates(entries.GetData(), entries.GetCount());
    CJuxValue order = CJuxBoolean::FromBool(ascending);
    CJuxValue property = CJuxValueArray::FromObject(text);
    CJuxValue out;
    CJuxValue blank[3];
    CJuxValue* arguments[] = {&list, &order, &property, &blank[0], &out, &blank[1], &blank[2]};
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    ASSERT_EQ(CallActionEx(Object(Documents::kFolderObject), transaction,
                           Object(kActionOrderByProperty), 7, 17, arguments),
              S_OK);
    std::string words;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      // Each word is followed by a space, hence the space at the end of the expected texts.
      words += CJuxString::ToString(
                   CJuxAggregate::FromValue(GetListElement(list, i)).GetAttributeValue(text, 0)) +
               " ";
    }
    EXPECT_EQ(words, ascending ? "Alpha beta gamma " : "gamma beta Alpha ");
    EXPECT_EQ(out.GetValueCount(), 0u);
  }
}

}  // namespace
}  // namespace JuxLib
