// A flat view writer for tests of the form and grid writers: it records the
// calls of the frame, the grid, its entries and its named cells as text; the call numbered
// `fail_at` (from 1) fails.
#pragma once

#include "h/contract/controlcontract.h"
#include "h/contract/controlshells.h"
#include "h/juxvaluearray.h"

#include <string>
#include <vector>

class RecordingFlatView final : public FlatViewWriterShell {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT BeginGridRow() override { return Record("row"); }
  HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Record("/row");
  }
  HRESULT BeginGridEntry(const char* id, std::int32_t columns, std::int32_t rows, std::int32_t kind,
                         std::int32_t view, const char* first, const char*, const char*,
                         const char*) override {
    return Record("entry " + std::string(id != nullptr ? id : "-") + " " + std::to_string(columns) +
                  "x" + std::to_string(rows) + " kind " + std::to_string(kind) + " view " +
                  std::to_string(view) + (first != nullptr ? std::string(" ") + first : ""));
  }
  HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Record("/entry");
  }
  HRESULT WriteViewEntryHead(const char* name, std::int32_t flag, std::int32_t mode) override {
    return Record("head " + std::string(name) + " " + std::to_string(flag) + " " +
                  std::to_string(mode));
  }
  HRESULT WriteViewEntryData(std::int32_t, std::int32_t, const char* entry, const char*,
                             std::int32_t flag, const char*) override {
    return Record("data " + std::string(entry) + " " + std::to_string(flag));
  }
  HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Record("/data");
  }
  HRESULT WriteFlatInfo(const char* prefix, const char* id, const char* text, const char* name,
                        std::int32_t flag, const char*, std::int32_t) override {
    return Record("info " + std::string(prefix) + " " + id + " " + text + " " + name + " " +
                  std::to_string(flag));
  }

  HRESULT ListEnter(std::int32_t, std::int32_t, std::int32_t) override { return Record("list"); }
  HRESULT ListLeave() override { return Record("/list"); }
  HRESULT ViewEnter(std::int32_t level, std::int32_t index, std::int32_t, std::int32_t,
                    const JuxLib::CJuxValueArray*) override {
    return Record("view " + std::to_string(level) + " " + std::to_string(index));
  }
  HRESULT ViewLeave(std::uint8_t) override { return Record("/view"); }
  HRESULT WriteFloatEntry(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          const char* caption, const char*, const char*, const char*, const char*,
                          std::int32_t, const JuxLib::CJuxValueArray*) override {
    return Record("float " + std::string(caption != nullptr ? caption : "-"));
  }
  HRESULT EndElement() override { return Record("/float"); }
  HRESULT BeginValue(const char*, const char*) override { return Record("value"); }
  HRESULT EndValue(const char*, std::uint8_t) override { return Record("/value"); }
  HRESULT WriteFlatHelp(const char*, const char* text) override {
    return Record("help " + std::string(text != nullptr ? text : ""));
  }
  HRESULT BeginViewSection(const char* caption) override {
    return Record("section " + std::string(caption != nullptr ? caption : ""));
  }
  HRESULT EndViewSection() override { return Record("/section"); }

  using Calls = std::vector<std::string>;
  Calls calls;
  std::size_t fail_at = 0;

 private:
  HRESULT Record(std::string call) {
    calls.push_back(std::move(call));
    return calls.size() == fail_at ? E_FAIL : S_OK;
  }
};
