#include "h/linkedlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using namespace WytGuiBase;

template <typename T>
std::vector<T> Elements(const LinkedList<T>& list) {
  std::vector<T> elements;
  for (auto* node = list.GetHead(); node != nullptr; node = node->next)
    elements.push_back(node->element);
  return elements;
}

void Fill(LinkedList<std::uint32_t>& list, std::initializer_list<std::uint32_t> numbers) {
  for (std::uint32_t n : numbers) list.Append(n);
}

TEST(LinkedListTest, AppendPutsTheCursorOnTheNewNode) {
  LinkedList<std::uint32_t> list;
  EXPECT_TRUE(list.Append(1));
  EXPECT_TRUE(list.Append(2));
  EXPECT_EQ(list.GetCursor()->element, 2u);
  list.SetCursor(list.GetHead());  // appending still goes to the end
  EXPECT_TRUE(list.Append(3));
  EXPECT_EQ(Elements(list), (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(list.GetCount(), 3u);
}

TEST(LinkedListTest, RemoveCurrent) {
  LinkedList<std::uint32_t> list;
  Fill(list, {1, 2, 3});
  EXPECT_EQ(list.RemoveCurrent(), 3u);  // the cursor on the last node
  EXPECT_EQ(list.GetCursor(), nullptr);
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.RemoveCurrent(), 0u);  // no cursor

  list.SetCursor(list.GetHead());
  EXPECT_EQ(list.RemoveCurrent(), 1u);
  EXPECT_EQ(list.GetCursor(), list.GetHead());
  EXPECT_EQ(Elements(list), (std::vector<std::uint32_t>{2}));

  ListNode<std::uint32_t> stranger(9);
  list.SetCursor(&stranger);
  EXPECT_EQ(list.RemoveCurrent(), 0u);
  EXPECT_EQ(list.GetCount(), 1u);
}

TEST(LinkedListTest, CopyAndAppendListsShareTheElements) {
  int a = 1;
  int b = 2;
  LinkedList<int*> source;
  AppendPointer(source, &a);
  AppendPointer(source, &b);
  LinkedList<int*> target;
  AppendPointer(target, &b);
  EXPECT_TRUE(target.CopyFrom(source));
  EXPECT_EQ(Elements(target), (std::vector<int*>{&a, &b}));
  EXPECT_EQ(target.GetCursor()->element, &b);
  EXPECT_EQ(target.GetCount(), 2u);
  EXPECT_TRUE(target.CopyFrom(target));
  EXPECT_TRUE(AppendPointerList(target, target));
  EXPECT_EQ(Elements(target), (std::vector<int*>{&a, &b, &a, &b}));
}

TEST(LinkedListTest, QueueLinksItsTexts) {
  AnsiStr text("queued");
  {
    Queue queue;
    queue.Append(text);
    queue.Append(text);
    EXPECT_EQ(text.GetImp()->refs, 3);
    queue.Clear();
    EXPECT_EQ(text.GetImp()->refs, 1);
    EXPECT_EQ(queue.GetCount(), 0u);
    EXPECT_EQ(queue.GetHead(), nullptr);
    queue.Append(text);
  }
  EXPECT_EQ(text.GetImp()->refs, 1);
}

struct Owned {
  explicit Owned(int* deaths) : deaths(deaths) {}
  virtual ~Owned() { ++*deaths; }
  int* deaths;
};

TEST(LinkedListTest, PtrStoreDeletesItsElements) {
  int deaths = 0;
  {
    PtrStore<Owned> store;
    AppendPointer<Owned>(store, new Owned(&deaths));
    AppendPointer<Owned>(store, new Owned(&deaths));
    DeleteOwnedList(store);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(store.GetCount(), 0u);
    AppendPointer<Owned>(store, new Owned(&deaths));
  }
  EXPECT_EQ(deaths, 3);
}

TEST(LinkedListTest, ParallelCursorsStopWithTheShortestList) {
  LinkedList<std::uint32_t> a, b, c;
  Fill(a, {1, 2, 3});
  Fill(b, {4, 5});
  Fill(c, {6, 7, 8});
  for (auto* list : {&a, &b, &c}) list->SetCursor(nullptr);
  ASSERT_TRUE(ParallelListCursor::Next(a, b, c));
  EXPECT_EQ(a.GetCursor()->element + b.GetCursor()->element + c.GetCursor()->element, 11u);
  ASSERT_TRUE(ParallelListCursor::Next(a, b, c));
  EXPECT_FALSE(ParallelListCursor::Next(a, b, c));
  EXPECT_EQ(a.GetCursor()->element, 3u);
  EXPECT_EQ(b.GetCursor(), nullptr);
  EXPECT_EQ(c.GetCursor()->element, 7u);  // not advanced
}

// Sorting: elements are (key, tag) pairs compared by key only, so that the
// tags show the order of equal keys.
struct Item {
  int key;
  char tag;
  bool operator==(const Item&) const = default;
};

int ByKey(const Item& a, const Item& b, void* context) {
  ++*static_cast<int*>(context);
  return (a.key > b.key) - (a.key < b.key);
}

std::vector<Item> Sorted(std::vector<Item> items, bool ascending, bool& changed) {
  LinkedList<Item> list;
  for (const Item& item : items) list.Append(item);
  int calls = 0;
  changed = list.Sort(&ByKey, &calls, ascending);
  auto* last = list.GetHead();
  while (last != nullptr && last->next != nullptr) last = last->next;
  EXPECT_EQ(list.GetCursor(), last);
  return Elements(list);
}

TEST(SortLinkedListTest, SortsAndTellsWhetherAnythingMoved) {
  bool changed = false;
  EXPECT_EQ(Sorted({{3, 'a'}, {1, 'b'}, {2, 'c'}}, true, changed),
            (std::vector<Item>{{1, 'b'}, {2, 'c'}, {3, 'a'}}));
  EXPECT_TRUE(changed);
  EXPECT_EQ(Sorted({{1, 'a'}, {2, 'b'}, {3, 'c'}}, true, changed),
            (std::vector<Item>{{1, 'a'}, {2, 'b'}, {3, 'c'}}));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Sorted({{1, 'a'}, {2, 'b'}, {3, 'c'}}, false, changed),
            (std::vector<Item>{{3, 'c'}, {2, 'b'}, {1, 'a'}}));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(Sorted({}, true, changed).empty());
  EXPECT_FALSE(changed);
  EXPECT_EQ(Sorted({{1, 'a'}}, true, changed).size(), 1u);
}

TEST(SortLinkedListTest, EqualKeysKeepTheirOrder) {
  std::vector<Item> items;
  for (int i = 0; i < 200; ++i) items.push_back({(i * 37) % 5, static_cast<char>(i % 128)});
  std::vector<Item> expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](auto& a, auto& b) { return a.key < b.key; });
  bool changed = false;
  EXPECT_EQ(Sorted(items, true, changed), expected);
  std::vector<Item> descending = items;
  std::stable_sort(descending.begin(), descending.end(),
                   [](auto& a, auto& b) { return a.key > b.key; });
  EXPECT_EQ(Sorted(items, false, changed), descending);
  std::vector<Item> same(50, Item{4, 'x'});
  EXPECT_EQ(Sorted(same, true, changed), same);
  EXPECT_FALSE(changed);
}

TEST(SortLinkedListTest, WorksOnARawChain) {
  ListNode<int> n3(3), n1(1), n2(2);
  n3.next = &n1;
  n1.next = &n2;
  int changed = 0;
  int calls = 0;
  auto* first = SortLinkedList(
      &n3, changed,
      [](int a, int b, void* context) {
        ++*static_cast<int*>(context);
        return a - b;
      },
      &calls, true);
  EXPECT_EQ(first, &n1);
  EXPECT_EQ(n1.next, &n2);
  EXPECT_EQ(n2.next, &n3);
  EXPECT_EQ(n3.next, nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_GT(calls, 0);
}

}  // namespace
