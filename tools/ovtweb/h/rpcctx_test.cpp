#include "h/rpcctx.h"

#include "h/testing/rpcctxoutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Branch = CmGen::CommonBranch;
using Page = CmGen::OVTZIRK_1_1001_Page;

struct IOther : IUnknown {
  static constexpr IID kIid = MakeGuid("0D1D3C55-5C6B-4B8E-9E0E-3F4A1C2B7D11");
};

// QueryInterface answers the two services and IUnknown with one identity,
// and nothing else.
void ExpectInterfaceMap(IStrBufferService* object) {
  ComPtr<IUnknown> identity;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
  ComPtr<IElementStackService> stack;
  ASSERT_EQ(object->QueryInterface(uuidof<IElementStackService>(), stack.PutVoid()), S_OK);
  ComPtr<IUnknown> identity_from_stack;
  ASSERT_EQ(stack->QueryInterface(IID_IUnknown, identity_from_stack.PutVoid()), S_OK);
  EXPECT_EQ(identity.Get(), identity_from_stack.Get());
  ComPtr<IStrBufferService> buffer;
  ASSERT_EQ(stack->QueryInterface(uuidof<IStrBufferService>(), buffer.PutVoid()), S_OK);
  EXPECT_EQ(buffer.Get(), object);

  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(uuidof<IOther>(), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(RpcCtxTest, PlainContextAnswersItsServices) {
  ComPtr<ComObject<RpcCtx>> context = ComObject<RpcCtx>::Create();
  ASSERT_TRUE(context);
  ExpectInterfaceMap(context.Get());
}

TEST(RpcCtxTest, SchemaContextAnswersItsServices) {
  ComPtr<CRpcCtx<Page>> context = CRpcCtx<Page>::Create();
  ASSERT_TRUE(context);
  ExpectInterfaceMap(context.Get());
}

TEST(RpcCtxTest, HeapContextsHoldTheModuleUntilTheirLastRelease) {
  const LONG before = ModuleLockCount::Count();
  ComPtr<ComObject<RpcCtx>> plain = ComObject<RpcCtx>::Create();
  ComPtr<CRpcCtx<Page>> page = CRpcCtx<Page>::Create();
  EXPECT_EQ(ModuleLockCount::Count(), before + 2);
  page->AddRef();
  EXPECT_EQ(page->Release(), 1u);
  EXPECT_EQ(ModuleLockCount::Count(), before + 2);
  plain.Reset();
  page.Reset();
  EXPECT_EQ(ModuleLockCount::Count(), before);
}

TEST(RpcCtxTest, ContextOnTheStackOutlivesItsLastRelease) {
  const LONG before = ModuleLockCount::Count();
  {
    CRpcCtx<Page> page;
    EXPECT_EQ(ModuleLockCount::Count(), before + 1);
    { ComPtr<IElementStackService> stack(&page); }
    // Still usable: the last Release did not end it.
    EXPECT_EQ(page.WritePage(ElementValue::Text("Title")), S_OK);
    EXPECT_EQ(page.PopElement(nullptr, true), S_OK);
    EXPECT_EQ(GenerateText(page), R"({"p$caption":"Title"})");
  }
  EXPECT_EQ(ModuleLockCount::Count(), before);
}

TEST(RpcCtxTest, BufferAndElementStackRoundTrip) {
  CRpcCtx<Page> page;
  EXPECT_EQ(page.GetStatus(), S_OK);
  EXPECT_EQ(page.GetElementStack(), static_cast<IElementStackService*>(&page));
  EXPECT_EQ(page.GetStringBuffer(), static_cast<IStrBufferService*>(&page));
  EXPECT_EQ(page.GetBuffer(nullptr), E_POINTER);

  ElementNode* node = nullptr;
  EXPECT_EQ(page.GetCurrentElement(&node), E_UNEXPECTED);
  EXPECT_EQ(page.PopElement(nullptr, true), E_UNEXPECTED);
  EXPECT_EQ(page.SetAttribute(Page::Attribute::kCaption, ElementValue::Text("x")), E_UNEXPECTED);

  ASSERT_EQ(page.WriteDocBody(ElementValue::Text("go")), S_OK);
  ASSERT_EQ(page.WriteDocError(ElementValue::Text("broken")), S_OK);
  ASSERT_EQ(page.GetCurrentElement(&node), S_OK);
  EXPECT_EQ(node->GetElement(), Page::Element::kDocError);
  const ElementValue type = ElementValue::Int32(2);
  ASSERT_EQ(page.SetAttribute(Page::Attribute::kErrortype, type), S_OK);
  ASSERT_EQ(page.PopElement(nullptr, true), S_OK);
  ASSERT_EQ(page.PopElement(nullptr, true), S_OK);

  const std::string json =
      R"({"p$defaultbranch":"go","p$docError":[{"p$errortext":"broken","p$errortype":2}]})";
  EXPECT_EQ(GenerateText(page), json);
  // The tree went with the document; the stack serves the next one.
  EXPECT_EQ(page.GenerateOutput(ElementStack::kOutputJson, &page), E_UNEXPECTED);
  ASSERT_EQ(page.WriteDocBody(), S_OK);
  ASSERT_EQ(page.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(GenerateText(page, ElementStack::kOutputXml),
            std::string(ElementStack::kXmlHeader) + "<DocBody/>");
}

TEST(RpcCtxTest, ClearDiscardsTheTree) {
  CRpcCtx<Page> page;
  ASSERT_EQ(page.WritePage(), S_OK);
  EXPECT_EQ(page.Clear(), S_OK);
  ElementNode* node = nullptr;
  EXPECT_EQ(page.GetCurrentElement(&node), E_UNEXPECTED);
  EXPECT_EQ(page.GenerateOutput(ElementStack::kOutputJson, &page), E_UNEXPECTED);
}

// A context bound to another one's services writes into that tree, and
// keeps the other context alive while it lives.
TEST(RpcCtxTest, GivenBindingWritesIntoAnotherTree) {
  ComPtr<CRpcCtx<Page>> page = CRpcCtx<Page>::Create();
  ASSERT_TRUE(page);
  ComPtr<CRpcCtx<Branch>> branch = CRpcCtx<Branch>::Create(page.Get(), page.Get());
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->GetStatus(), S_OK);
  EXPECT_EQ(branch->GetElementStack(), static_cast<IElementStackService*>(page.Get()));
  EXPECT_EQ(page->AddRef(), 4u);  // ours, the branch's two, this one
  page->Release();

  ASSERT_EQ(page->WriteDocBody(), S_OK);
  ASSERT_EQ(branch->WriteElement(Branch::Element::kBranch, nullptr,
                                 {{Branch::Attribute::kLocalop, ElementValue::Text("save")}}),
            S_OK);
  ASSERT_EQ(page->PopElement(nullptr, true), S_OK);
  ASSERT_EQ(page->PopElement(nullptr, true), S_OK);
  EXPECT_EQ(GenerateText(*page.Get()), R"({"br$branch":[{"br$localop":"save"}]})");

  // The branch context's own tree stays empty.
  ElementNode* node = nullptr;
  EXPECT_EQ(branch->GetCurrentElement(&node), E_UNEXPECTED);

  CRpcCtx<Page>* raw = page.Get();
  page.Reset();
  EXPECT_EQ(raw->AddRef(), 3u);  // alive through the branch context
  raw->Release();
}

TEST(RpcCtxTest, MissingServiceLeavesTheSchemaUnbound) {
  CRpcCtx<Page> page;
  for (auto [buffer, stack] :
       {std::pair<IStrBufferService*, IElementStackService*>{&page, nullptr}, {nullptr, &page}}) {
    CRpcCtx<Branch> branch(buffer, stack);
    EXPECT_EQ(branch.GetStatus(), E_POINTER);
    EXPECT_EQ(branch.GetElementStack(), nullptr);
    EXPECT_EQ(branch.WriteElement(Branch::Element::kBranch, nullptr, {}), E_UNEXPECTED);
  }
  EXPECT_EQ(page.GenerateOutput(ElementStack::kOutputJson, &page), E_UNEXPECTED);
}

}  // namespace
