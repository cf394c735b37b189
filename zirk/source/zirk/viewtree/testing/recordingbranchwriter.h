// A template-branch interface for tests: records each branch opened (its
// flags, id, caption, description and link text) and each end, in order,
// and answers `answer`. Lives on the stack; counts nothing.
#pragma once

#include "viewtree/tree/templatebranchwriter.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingBranchWriter : public ITemplateBranch {
 public:
  struct Call {
    // "write" or "end".
    std::string op;
    std::uint32_t flags = 0;
    std::string id;
    std::string caption;
    std::string description;
    std::string link_text;
    std::int32_t key_modifiers = 0;
  };
  std::vector<Call> calls;
  HRESULT answer = S_OK;
  // Fails the end of a branch with this result when set.
  HRESULT end_answer = S_OK;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = riid == IUnknown::kIid || riid == ITemplateBranch::kIid ? this : nullptr;
    return *ppv != nullptr ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT WriteBranch(std::int32_t flags, const char*, const char* id, const char*, const char*,
                      const char* caption, const char* description, const char*, const char*,
                      std::int32_t key_modifiers, const JuxLib::CJuxValue*, const char*,
                      const char* link_text) override {
    calls.push_back({"write", static_cast<std::uint32_t>(flags), id, caption, description,
                     link_text, key_modifiers});
    return answer;
  }
  HRESULT EndBranch(std::uint64_t flags, std::uint64_t, std::uint64_t) override {
    calls.push_back({"end", static_cast<std::uint32_t>(flags), "", "", "", "", 0});
    return end_answer;
  }
};
