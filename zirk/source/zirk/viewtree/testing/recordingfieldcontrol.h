// A control for tests of an item's branches and fields: it answers the flat
// view's value calls, the template-branch interface and the value and query
// views of an item's own control, and records every call as one line of
// text, in order:
//   "open <caption> f<flags> i:<icon> l:<link text> k:<key>/<modifiers>"
//   "end f<flags>", "begin <first>|<second>", "value", "query <condition>",
//   "close <text>|<flag>"   (a null text reads "null")
// A call named in `failures` ("open", "end", "begin", "value", "query",
// "close") is recorded and answers that failure. Lives on the stack.
#pragma once

#include "h/contract/controlcontract.h"
#include "h/contract/controlshells.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RecordingFieldControl final : public FlatViewWriterShell,
                                    public ITemplateBranch,
                                    public IViewValue,
                                    public IViewQuery {
 public:
  std::vector<std::string> calls;
  std::map<std::string, HRESULT> failures;

  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT WriteBranch(std::int32_t flags, const char*, const char*, const char*, const char*,
                      const char* caption, const char*, const char* key, const char* icon,
                      std::int32_t modifiers, const JuxLib::CJuxValue*, const char*,
                      const char* link) override {
    return Record("open", std::string(caption) + " f" + std::to_string(flags) + " i:" + icon +
                              " l:" + link + " k:" + key + "/" + std::to_string(modifiers));
  }
  HRESULT EndBranch(std::uint64_t flags, std::uint64_t, std::uint64_t) override {
    return Record("end", "f" + std::to_string(flags));
  }
  HRESULT BeginValue(const char* first, const char* second) override {
    return Record("begin", Text(first) + "|" + Text(second));
  }
  HRESULT EndValue(const char* text, std::uint8_t flag) override {
    return Record("close", Text(text) + "|" + std::to_string(flag));
  }
  HRESULT ViewValue(const JuxLib::CJuxValue*) override { return Record("value", ""); }
  HRESULT ViewQuery(const char* condition) override { return Record("query", Text(condition)); }

 private:
  static std::string Text(const char* text) { return text != nullptr ? text : "null"; }
  HRESULT Record(const std::string& name, const std::string& detail) {
    calls.push_back(detail.empty() ? name : name + " " + detail);
    const auto failure = failures.find(name);
    return failure != failures.end() ? failure->second : S_OK;
  }
};
