// Control doubles for list tests: a list-view writer that records its
// aggregation entries and an in-place writer that records the menus it is
// given, both as lines of text in call order; a value comparer that orders
// integers by their last decimal digit. Each lives on the stack; none
// counts references.
#pragma once

#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string>
#include <vector>

template <class Interface>
class StackDouble : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = riid == IUnknown::kIid || riid == Interface::kIid ? this : nullptr;
    return *ppv != nullptr ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

class RecordingListWriter : public StackDouble<IListViewWriter> {
 public:
  // "begin <first>|<second>|<column>|<first entry>", "end <text>|<last>".
  std::vector<std::string> calls;
  // The answer of every call from the `fail_at`-th on (counted from 0).
  std::size_t fail_at = SIZE_MAX;
  HRESULT failure = E_FAIL;

  HRESULT BeginAggregation(const char* first, const char* second, const char* column,
                           std::int32_t first_entry) override {
    return Record("begin " + std::string(first) + "|" + second + "|" + column + "|" +
                  std::to_string(first_entry));
  }
  HRESULT EndAggregation(const char* text, std::uint8_t last) override {
    return Record("end " + std::string(text) + "|" + std::to_string(last));
  }

  HRESULT BeginList(std::int32_t, std::int32_t, std::int32_t, const char*, const char*,
                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, std::int32_t, std::int32_t) override {
    return Unexpected();
  }
  HRESULT EndList(std::int32_t, std::uint64_t, const char*) override { return Unexpected(); }
  HRESULT WriteSelectTool(std::int32_t, std::int32_t) override { return Unexpected(); }
  HRESULT EndSelectTool() override { return Unexpected(); }
  HRESULT WriteNavigation(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t,
                          std::uint8_t) override {
    return Unexpected();
  }
  HRESULT BeginOverview() override { return Unexpected(); }
  HRESULT EndOverview() override { return Unexpected(); }
  HRESULT WriteOverviewEntry(const JuxLib::CJuxValue*, const char*, std::int32_t) override {
    return Unexpected();
  }
  HRESULT WriteListIdent(const char*, const char*) override { return Unexpected(); }
  HRESULT BeginListHead() override { return Unexpected(); }
  HRESULT EndListHead() override { return Unexpected(); }
  HRESULT WriteColumnEntry(std::int32_t, std::int32_t, const char*, const char*,
                           std::int32_t) override {
    return Unexpected();
  }
  HRESULT WriteHeadEntry(std::int32_t, std::int32_t, const JuxLib::CJuxValue*, std::int32_t,
                         std::int32_t, std::int32_t, const char*, std::int32_t, std::int32_t,
                         const char*, const char*, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, std::int32_t) override {
    return Unexpected();
  }
  HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Unexpected();
  }
  HRESULT BeginGroupHead(const char*, const char*, std::int32_t, std::int32_t) override {
    return Unexpected();
  }
  HRESULT EndGroupHead(const char*) override { return Unexpected(); }
  HRESULT BeginListBody() override { return Unexpected(); }
  HRESULT EndListBody() override { return Unexpected(); }
  HRESULT BeginListData(std::int32_t, const JuxLib::CJuxValue*, const char*, const char*,
                        std::int32_t, const JuxLib::CJuxValue*, const JuxLib::CJuxValue*) override {
    return Unexpected();
  }
  HRESULT EndListData() override { return Unexpected(); }
  HRESULT BeginDataLeader(std::uint64_t, std::int32_t, std::int32_t) override {
    return Unexpected();
  }
  HRESULT EndDataLeader() override { return Unexpected(); }
  HRESULT BeginDataEntry(std::int32_t, const char*, std::int32_t) override { return Unexpected(); }
  HRESULT EndDataEntry(const char*) override { return Unexpected(); }
  HRESULT BeginStreamingCriteria() override { return Unexpected(); }
  HRESULT EndStreamingCriteria() override { return Unexpected(); }
  HRESULT BeginSortColumn(const char*, const char*) override { return Unexpected(); }
  HRESULT EndSortColumn() override { return Unexpected(); }
  HRESULT BeginGroupColumn(const char*, const char*) override { return Unexpected(); }
  HRESULT EndGroupColumn() override { return Unexpected(); }
  HRESULT BeginFilterColumn(const char*, const char*) override { return Unexpected(); }
  HRESULT EndFilterColumn() override { return Unexpected(); }

 private:
  HRESULT Record(std::string call) {
    calls.push_back(std::move(call));
    return calls.size() > fail_at ? failure : S_OK;
  }
  HRESULT Unexpected() { return Record("unexpected"); }
};

class RecordingInplaceWriter : public StackDouble<IInplaceWriter> {
 public:
  // One "menu" per menu written, and the last menu.
  std::vector<std::string> calls;
  JuxLib::CJuxDictionary menu;

  HRESULT BeginInplace() override { return E_NOTIMPL; }
  HRESULT EndInplace(const char*, const JuxLib::CJuxValueArray*, std::uint8_t,
                     std::uint8_t) override {
    return E_NOTIMPL;
  }
  HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary* written) override {
    calls.push_back("menu");
    menu = written != nullptr ? *written : JuxLib::CJuxDictionary();
    return S_OK;
  }
};

// Integers are equal when their last decimal digits are.
class LastDigitComparer : public StackDouble<ICompareValues> {
 public:
  std::int32_t CompareValues(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue& first,
                             const JuxLib::CJuxValue& second) override {
    return static_cast<std::int32_t>(first.ToInteger() % 10 - second.ToInteger() % 10);
  }
};
