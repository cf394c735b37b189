// The selection use case: through the kernel (bound to libovtzirk.so) for
// the transaction's record, and called in process for the hand-off to the
// running request.
#include "entry/usecases/selectionusecase.h"

#include "com/comobject.h"
#include "generation/testing/cardmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace CardModel;
using JuxLib::CJuxAggregate;
using JuxLib::CJuxValueArray;

constexpr ObjectId kSetSelection = MakeId(1001, 900651);

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    cards_ = MakeCards({{"a"}, {"b"}, {"owner"}});
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::ActionRegistry::Get().BindUseCase(kSetSelection, "ovtzirk", "OVTZIRKSetSelection");
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  CJuxValue Card(std::uint32_t i) const { return CJuxValueArray::GetData(cards_)[i]; }
  CJuxValue Selected(std::initializer_list<std::uint32_t> cards) const {
    CJuxValueArray list;
    for (const std::uint32_t i : cards) list.Append(Card(i));
    return list;
  }
  HRESULT Select(std::uint32_t called, const CJuxValue& owner, const CJuxValue& selected) {
    CJuxValue arguments[] = {owner, selected, JuxLib::CJuxBoolean::FromBool(true)};
    CJuxValue* pointers[] = {&arguments[0], &arguments[1], &arguments[2]};
    return JuxLib::CJuxObject::FromValue(Card(called))
        .CallActionEx(transaction_, Object(kSetSelection), 3, 0, pointers);
  }
  CJuxAggregate Record() const {
    return CJuxAggregate::FromValue(transaction_.GetVariableValue(Object(JuxId_TxVarCallContext), 1,
                                                                  Object(JuxId_CallContext)));
  }
  CJuxValue LastSelected() const {
    return transaction_.GetVariableValue(Object(JuxId_TxVarCallContext), 2,
                                         Object(JuxId_ObjectRef));
  }

  JuxLib::CJuxTransaction transaction_;
  CJuxValue cards_;
};

TEST_F(SelectionTest, TheRecordKeepsTheLastNonEmptySelection) {
  EXPECT_EQ(Select(0, Card(2), Selected({0, 1})), S_OK);
  CJuxAggregate record = Record();
  ASSERT_TRUE(JuxLib::HasValue(record));
  EXPECT_EQ(AggregateGetObjectList_ctxselection(record).GetCount(), 2u);
  EXPECT_TRUE(AggregateGetObject_ctxview(record) == JuxLib::CJuxObject::FromValue(Card(2)));
  EXPECT_TRUE(AggregateGetObject_ctxobject(record) == JuxLib::CJuxObject::FromValue(Card(0)));

  // A second selection updates the stored record.
  EXPECT_EQ(Select(1, Card(2), Selected({1})), S_OK);
  EXPECT_EQ(AggregateGetObjectList_ctxselection(Record()).GetCount(), 1u);
  EXPECT_TRUE(AggregateGetObject_ctxobject(Record()) == JuxLib::CJuxObject::FromValue(Card(1)));

  // An empty selection leaves the record; the called object is remembered.
  EXPECT_EQ(Select(2, CJuxValue(), CJuxValueArray()), S_OK);
  EXPECT_EQ(AggregateGetObjectList_ctxselection(Record()).GetCount(), 1u);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(LastSelected()) ==
              JuxLib::CJuxObject::FromValue(Card(2)));
}

TEST_F(SelectionTest, TheRunningRequestTakesOwnerAndFlag) {
  ComPtr<ComObject<TestingHost::FullHost>> host = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(host.Get());
  const EngineState state(S_OK, transaction_,
                          JuxLib::CJuxInterface::FromPointer(control->AsUnknown()),
                          JuxLib::CJuxObject(), CJuxValueArray(), CJuxValue());
  JuxLib::CJuxMethod method =
      JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                         {CJuxValue(), CJuxValueArray(), JuxLib::CJuxBoolean::FromBool(true)});
  JuxLib::CJuxObject called = JuxLib::CJuxObject::FromValue(Card(0));
  // Neither owner nor selection: the request is left alone.
  EXPECT_EQ(OVTZIRKSetSelection(&called, &transaction_, &method), S_OK);
  EXPECT_FALSE(control->GetRememberSelection());

  // An owner with an empty selection reaches the request.
  JuxLib::SetParameter(method, 1, JuxLib::CJuxObject(), Card(2));
  EXPECT_EQ(OVTZIRKSetSelection(&called, &transaction_, &method), S_OK);
  EXPECT_TRUE(control->GetRememberSelection());
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(control->GetSelectedObject()) ==
              JuxLib::CJuxObject::FromValue(Card(2)));
}

TEST_F(SelectionTest, ItemsKeepTheirSelectionInScopeVariables) {
  Item item(Item::kColumnKind, 0);
  item.identifier_path = WytGuiBase::AnsiStr("page_list");
  ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  context.variables = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(item.SetSelection(&context, Selected({0, 1}), 0), S_OK);
  CJuxValue selection;
  EXPECT_EQ(item.GetSelection(&context, &selection), S_OK);
  EXPECT_EQ(selection.GetValueCount(), 2u);
  ASSERT_EQ(context.SetVariable("page_list_selectioncolumn", Text("title")), S_OK);

  // Without clearing the column, an empty selection removes the selection
  // only; clearing removes both.
  EXPECT_EQ(item.SetSelection(&context, CJuxValueArray(), 0), S_OK);
  CJuxValue column;
  EXPECT_EQ(context.GetVariable("page_list_selection", &selection), S_FALSE);
  EXPECT_EQ(context.GetVariable("page_list_selectioncolumn", &column), S_OK);
  EXPECT_EQ(item.SetSelection(&context, Card(0), 1), S_OK);
  EXPECT_EQ(context.GetVariable("page_list_selectioncolumn", &column), S_FALSE);
  EXPECT_EQ(item.GetSelection(&context, &selection), S_OK);
  EXPECT_EQ(selection.GetValueCount(), 1u);
}

}  // namespace
