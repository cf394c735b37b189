/*
 * Checks the element stack and its pool through the tree, the return codes and the node counts of
 * the free list and the node cache. The fixture owns one stack and empties the process-wide cache
 * before each test. The counts follow the nodes: a push with an empty free list brings in a batch,
 * a discarded tree goes to the free list, and ReleaseNodes or the stack's destructor sends
 * everything to the cache. The last tests borrow stacks through PooledElementStack, on one thread
 * and across several.
 */
#include "h/elementstack.h"

#include "h/droppedresult.h"
#include "h/elementcache.h"
#include "h/elementstackpool.h"
#include "h/testing/bufferservice.h"
#include "h/testing/testschemas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace TestSchemas;

constexpr std::size_t kBatch = ElementCache::kBatchSize;

// Starts every test with an empty node cache.
class ElementStackTest : public ::testing::Test {
 protected:
  // The fixture's stack returns its nodes to the cache when a test ends, so without this the next
  // test would start with leftovers and its counts would be off.
  void SetUp() override { GetElementCache().ClearNodes(); }

  static std::size_t CachedNodes() { return GetElementCache().GetNodeCount(); }

  // Pushes `count` menu entries under the open element (or as the root).
  void PushEntries(int count) {
    // With nothing open, each push discards the entry before it, so a count above one builds
    // siblings only under an open element. A failed ASSERT leaves this helper, not the test that
    // called it.
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(stack_.Push(&kMenuSchema, kMenuEntry, nullptr, true), S_OK);
      ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
    }
  }

  ElementNode* Current() {
    ElementNode* node = nullptr;
    // Null when nothing is open.
    DropResult("reading the current element", stack_.GetCurrentElement(&node));
    return node;
  }

  ElementStack stack_;
};

TEST_F(ElementStackTest, PushBuildsATreeAndAPushWithNothingOpenStartsANewOne) {
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  const ElementNode* root = stack_.GetRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenuEntry, nullptr, true), S_OK);
  EXPECT_EQ(Current()->GetParent(), root);
  EXPECT_EQ(root->GetChildren().GetCount(), 1u);
  ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
  EXPECT_EQ(Current(), root);
  ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);

  // The old root is put at the front of the free list and popped again at once, so the same node
  // object comes back. The checks on its element and children show that nothing of the first tree
  // is left in it.
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenuEntry, nullptr, true), S_OK);
  EXPECT_EQ(stack_.GetRoot(), Current());
  EXPECT_EQ(stack_.GetRoot()->GetElement(), kMenuEntry);
  EXPECT_TRUE(stack_.GetRoot()->GetChildren().IsEmpty());
}

TEST_F(ElementStackTest, OperationsWithNothingOpenAreUnexpected) {
  ElementNode* node = Current();
  EXPECT_EQ(stack_.GetCurrentElement(&node), E_UNEXPECTED);
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(stack_.Pop(nullptr, true), E_UNEXPECTED);
  EXPECT_EQ(stack_.SetAttribute(0, ElementValue::Int32(1)), E_UNEXPECTED);
  // The missing out pointer is checked before the open element, hence E_POINTER although nothing
  // is open either.
  EXPECT_EQ(stack_.GetCurrentElement(nullptr), E_POINTER);
}

TEST_F(ElementStackTest, AFinishedTreeGoesToTheFrontOfTheReceiversChildren) {
  ElementStack receiver;
  ASSERT_EQ(receiver.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  ASSERT_EQ(receiver.Push(&kMenuSchema, kMenuEntry, nullptr, true), S_OK);
  ASSERT_EQ(receiver.Pop(nullptr, true), S_OK);
  // The receiving menu stays open in its own stack; only the stack that hands over must have
  // nothing open.
  ElementNode* target = nullptr;
  ASSERT_EQ(receiver.GetCurrentElement(&target), S_OK);

  // Not while an element is open, nor without a tree or a receiver.
  EXPECT_FALSE(stack_.HandOverRoot(target));
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  PushEntries(2);
  // The two entries are closed but the menu above them is still open, so the tree doesn't count as
  // finished.
  EXPECT_FALSE(stack_.HandOverRoot(target));
  ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
  EXPECT_FALSE(stack_.HandOverRoot(nullptr));

  const ElementNode* root = stack_.GetRoot();
  ASSERT_TRUE(stack_.HandOverRoot(target));
  EXPECT_EQ(stack_.GetRoot(), nullptr);
  // The two children are the handed-over root and the entry the receiver had before, with the root
  // in front.
  ASSERT_EQ(target->GetChildren().GetCount(), 2u);
  EXPECT_EQ(target->GetChildren().GetFirst(), root);
  EXPECT_EQ(root->GetParent(), target);
  EXPECT_EQ(root->GetChildren().GetCount(), 2u);
}

TEST_F(ElementStackTest, PushRefusesAMissingSchemaOrElement) {
  EXPECT_EQ(stack_.Push(nullptr, 0, nullptr, true), E_POINTER);
  // Push refuses any index not below the schema's element count, so this relies on the menu schema
  // having at most two elements. Both refusals come before a node is taken, so no root appears.
  EXPECT_EQ(stack_.Push(&kMenuSchema, 2, nullptr, true), E_INVALIDARG);
  EXPECT_EQ(stack_.GetRoot(), nullptr);
}

// The page fixture has 14 attributes, so its nodes get the minimum of 100
// slots: the rest take values without error.
TEST_F(ElementStackTest, AttributeSlotsReachTheCapacity) {
  ASSERT_EQ(stack_.Push(&kPageSchema, kPage, nullptr, true), S_OK);
  EXPECT_EQ(Current()->GetCapacity(), ElementNode::kMinAttributeSlots);
  // The capacity is the larger of 14 and 100, so 99 is the last index that takes a value and 100
  // the first that is refused.
  EXPECT_EQ(stack_.SetAttribute(99, ElementValue::Text("kept")), S_OK);
  EXPECT_EQ(Current()->GetAttribute(99).View(), "kept");
  EXPECT_EQ(stack_.SetAttribute(100, ElementValue::Text("lost")), E_UNEXPECTED);
}

TEST_F(ElementStackTest, ValuesConvertByKind) {
  // Each case gives a value, the text it must be stored as and whether it counts as a string. A
  // length cuts the text, so "measured" with 5 becomes "measu". Kind 7 is expected to store an
  // empty text that is not a string, whereas an empty Text is one.
  struct Case {
    ElementValue value;
    const char* text;
    bool is_string;
  } cases[] = {
      {ElementValue::Boolean(true), "1", false},
      {ElementValue::Boolean(false), "0", false},
      {ElementValue::Int32(-2147483647 - 1), "-2147483648", false},
      {ElementValue::Int64(INT64_MIN), "-9223372036854775808", false},
      {ElementValue::Int64(1234567890123), "1234567890123", false},
      {ElementValue::Text("x\"y"), "x\"y", true},
      {ElementValue::Text(""), "", true},
      {ElementValue::Text("measured", 5), "measu", true},
      {ElementValue{.kind = 7, .value = {.int64 = 5}}, "", false},
  };
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  for (const Case& c : cases) {
    // Fills the slot first, so that a value which wrongly left it alone would show up as "before".
    // The cases that expect an empty text depend on this.
    ASSERT_EQ(stack_.SetAttribute(kMenuText, ElementValue::Text("before")), S_OK);
    ASSERT_EQ(stack_.SetAttribute(kMenuText, c.value), S_OK);
    EXPECT_EQ(Current()->GetAttribute(kMenuText).View(), c.text) << c.text;
    EXPECT_EQ(Current()->IsAttributeString(kMenuText), c.is_string) << c.text;
  }
}

TEST_F(ElementStackTest, AbsentValueLeavesTheSlot) {
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  ASSERT_EQ(stack_.SetAttribute(kMenuType, ElementValue::Int32(3)), S_OK);
  // A default ElementValue is the absent one. The call succeeds, and both the text "3" and its
  // mark as a number stay.
  ASSERT_EQ(stack_.SetAttribute(kMenuType, ElementValue()), S_OK);
  EXPECT_EQ(Current()->GetAttribute(kMenuType).View(), "3");
  EXPECT_FALSE(Current()->IsAttributeString(kMenuType));
}

TEST_F(ElementStackTest, PushAndPopTexts) {
  ElementValue pushed = ElementValue::Text("<b>pushed</b>");
  ASSERT_EQ(stack_.Push(&kPageSchema, kPage, &pushed, false), S_OK);
  ElementNode* node = Current();
  EXPECT_EQ(node->GetText().View(), "<b>pushed</b>");
  EXPECT_FALSE(node->GetEscapeText());
  // Without a text, Pop never calls SetText, so the escape argument has no effect here. The node
  // stays readable through the pointer because the closed tree still belongs to the stack.
  ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
  EXPECT_EQ(node->GetText().View(), "<b>pushed</b>");

  // This push discards the first tree and gets the same node back, whose escape flag was false
  // until then. Since no text is given, the false passed here is ignored, and the flag must be
  // true again from the reset.
  ASSERT_EQ(stack_.Push(&kPageSchema, kPage, nullptr, false), S_OK);
  node = Current();
  EXPECT_TRUE(node->GetEscapeText());  // no text given: escaped
  ElementValue popped = ElementValue::Int32(12);
  ASSERT_EQ(stack_.Pop(&popped, false), S_OK);
  EXPECT_EQ(node->GetText().View(), "12");
  EXPECT_FALSE(node->IsTextString());
  EXPECT_FALSE(node->GetEscapeText());
}

TEST_F(ElementStackTest, NodesComeInBatchesOfAHundred) {
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  // Nothing cached: a hundred new nodes, one of them in use.
  EXPECT_EQ(stack_.GetFreeCount(), kBatch - 1);
  EXPECT_EQ(CachedNodes(), 0u);

  // The menu is still open, so the entries become its children: 1 + 99 nodes use up the first
  // batch exactly. Running empty does not refill the list; the next push does.
  PushEntries(kBatch - 1);
  EXPECT_EQ(stack_.GetFreeCount(), 0u);
  PushEntries(1);  // the 101st node: a hundred more
  EXPECT_EQ(stack_.GetFreeCount(), kBatch - 1);
  EXPECT_EQ(CachedNodes(), 0u);

  // 150 nodes in the tree, 50 free: all of them go to the cache.
  PushEntries(49);
  EXPECT_EQ(stack_.GetRoot()->GetChildren().GetCount(), 149u);
  stack_.ReleaseNodes();
  EXPECT_EQ(stack_.GetRoot(), nullptr);
  EXPECT_EQ(stack_.GetFreeCount(), 0u);
  EXPECT_EQ(CachedNodes(), 2 * kBatch);

  // The next push takes a hundred of them.
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  // Of the 200 cached nodes one batch moved to the stack, which leaves 100 here and, with one in
  // use, 99 on the free list.
  EXPECT_EQ(CachedNodes(), kBatch);
  EXPECT_EQ(stack_.GetFreeCount(), kBatch - 1);
}

// A written tree's nodes stay with the stack for its next tree, so that a
// request's documents go to the cache's lock once; all of them reach the
// cache when the stack is released.
TEST_F(ElementStackTest, AWrittenTreeKeepsItsNodesForTheNextOne) {
  // The root and 149 entries make 150 nodes, so two batches are drawn. Once the output is written,
  // all 200 are on the free list, and the next push leaves 199 without touching the cache.
  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  PushEntries(149);
  ASSERT_EQ(stack_.Pop(nullptr, true), S_OK);
  TestBufferService service;
  ASSERT_EQ(stack_.GenerateOutput(ElementStack::kOutputJson, &service), S_OK);
  EXPECT_EQ(stack_.GetRoot(), nullptr);
  EXPECT_EQ(stack_.GetFreeCount(), 2 * kBatch);
  EXPECT_EQ(CachedNodes(), 0u);

  ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  EXPECT_EQ(stack_.GetFreeCount(), 2 * kBatch - 1);
  EXPECT_EQ(CachedNodes(), 0u);

  stack_.ReleaseNodes();
  EXPECT_EQ(stack_.GetFreeCount(), 0u);
  EXPECT_EQ(CachedNodes(), 2 * kBatch);
}

TEST_F(ElementStackTest, TheCacheServesEveryStack) {
  // Only one node is used, as a root, but the 99 spare ones go to the cache with it.
  PushEntries(1);
  stack_.ReleaseNodes();
  ASSERT_EQ(CachedNodes(), kBatch);
  {
    // The inner block matters: its end destroys this stack, and the destructor is what brings the
    // batch back to the cache.
    ElementStack other;
    ASSERT_EQ(other.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
    EXPECT_EQ(CachedNodes(), 0u);
  }
  EXPECT_EQ(CachedNodes(), kBatch);
}

// Every node a thread allocates comes back to the one cache.
TEST_F(ElementStackTest, ThreadsShareTheCache) {
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      ElementStack stack;
      for (int round = 0; round < 50; ++round) {
        EXPECT_EQ(S_OK, stack.Push(&kMenuSchema, kMenu, nullptr, true));
        for (int i = 0; i < 149; ++i) {
          EXPECT_EQ(S_OK, stack.Push(&kMenuSchema, kMenuEntry, nullptr, true));
          EXPECT_EQ(S_OK, stack.Pop(nullptr, true));
        }
        // Giving the nodes back in every round makes the threads compete for the cache, instead of
        // each living off its own free list.
        stack.ReleaseNodes();
      }
    });
  }
  // The count is exact only after the joins, when no stack holds nodes any more.
  for (std::thread& thread : threads) thread.join();
  std::size_t cached = CachedNodes();
  EXPECT_EQ(cached % kBatch, 0u);
  // One tree has 150 nodes, so even a single thread needs two batches. Four stacks with two
  // batches each hold 800 nodes at once, which is within the limit of 1200. Without reuse, 4
  // threads with 50 rounds of 200 nodes would leave 40000.
  EXPECT_GE(cached, 2 * kBatch);
  EXPECT_LE(cached, kThreads * 3 * kBatch);
}

// A node waiting in the cache keeps the store of small values for its next
// element but not the block of a large one, and holds no value.
TEST_F(ElementStackTest, ResetKeepsTheStoreOfSmallValuesAndReleasesLargeOnes) {
  struct Case {
    std::size_t length;
    bool kept;
  } cases[] = {{300, true}, {NodeValues::kReleaseSize, false}};
  for (const Case& c : cases) {
    const std::string value(c.length, 'v');
    ASSERT_EQ(stack_.Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
    // The pointer is used again after ReleaseNodes. That works because a released node is kept in
    // the cache and not freed.
    ElementNode* node = Current();
    ASSERT_EQ(stack_.SetAttribute(kMenuText, ElementValue::Text(value.c_str())), S_OK);
    ElementValue text = ElementValue::Text("text");
    ASSERT_EQ(stack_.Pop(&text, true), S_OK);
    // Read after both the attribute and the text are stored, so it covers all the node holds. The
    // short value must leave this figure unchanged, while the large one must bring it down to 0.
    const std::size_t held = node->GetHeldBytes();
    ASSERT_GT(held, c.length) << c.length;
    stack_.ReleaseNodes();

    EXPECT_EQ(node->GetHeldBytes(), c.kept ? held : 0u) << c.length;
    EXPECT_TRUE(node->GetAttribute(kMenuText).IsEmpty());
    EXPECT_TRUE(node->GetText().IsEmpty());
    EXPECT_TRUE(node->IsTextString());
  }
}

TEST_F(ElementStackTest, PoolHandsStacksOutAgainWithoutTheirTrees) {
  ElementStackPool& pool = GetElementStackPool();
  std::size_t pooled = pool.GetCount();
  ElementStack* first = nullptr;
  {
    PooledElementStack held;
    first = held.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Push(&kMenuSchema, kMenu, nullptr, true), S_OK);
  }
  EXPECT_EQ(pool.GetCount(), pooled + 1);
  EXPECT_EQ(CachedNodes(), kBatch);

  // The same thread looks in its own stripe first and takes the record returned last, so it gets
  // the very stack it gave back.
  PooledElementStack again;
  EXPECT_EQ(again.Get(), first);
  EXPECT_EQ(again.Get()->GetRoot(), nullptr);
  EXPECT_EQ(pool.GetCount(), pooled);
}

// A request object may go on another thread than the one that made it: the
// stack it gives back there is taken again, so that the pool does not grow
// with every request that ends elsewhere.
TEST_F(ElementStackTest, AStackReturnedOnAnotherThreadIsTakenAgain) {
  ElementStackPool& pool = GetElementStackPool();
  const std::size_t pooled = pool.GetCount();
  auto held = std::make_unique<PooledElementStack>();
  ElementStack* const first = held->Get();
  // The stack is destroyed on a new thread, so it is returned to that thread's stripe, which need
  // not be the one it would be looked for in first.
  std::thread([&] { held.reset(); }).join();
  EXPECT_EQ(pool.GetCount(), pooled + 1);
  for (int i = 0; i < 3; ++i) {
    std::thread([&] {
      std::vector<std::unique_ptr<PooledElementStack>> taken;
      // The stacks are held together, so each take yields a different one and the search can get
      // past others that lie in front of the wanted stack. They all go back when the thread's
      // function ends, ready for the next round.
      for (std::size_t n = 0; n <= pooled; ++n)
        taken.push_back(std::make_unique<PooledElementStack>());
      const bool found = std::any_of(taken.begin(), taken.end(),
                                     [&](const auto& stack) { return stack->Get() == first; });
      EXPECT_TRUE(found) << "round " << i;
    }).join();
  }
  EXPECT_EQ(pool.GetCount(), pooled + 1) << "no stack was made while one was pooled";
}

}  // namespace
