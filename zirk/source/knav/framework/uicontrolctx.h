// UIControlCtx: the base of every control. It carries the control's context
// (UICtx) and answers the operations every control has: siting, binding
// and initialising, the layout word and the end of the control's part in a
// page.
#pragma once

#include "h/contract/controlcontract.h"
#include "juxlib/uictx.h"

#include <cstdint>

class UIControlCtx : public UICtx, public IControl, public ILayout, public IPageElement {
 public:
  // Layout bits that the definition object's layout list (JUX.1.1001.1.439079)
  // gives, by list entry 1, 2, 3 and 5.
  static constexpr std::uint32_t kLayoutEntry1 = 1;
  static constexpr std::uint32_t kLayoutEntry2 = 4;
  static constexpr std::uint32_t kLayoutEntry3 = 16;
  static constexpr std::uint32_t kLayoutEntry5 = 32;

  // Keeps `site` (a different one drops every cached service) and starts
  // afresh: buffers, transaction and cached values dropped. S_OK.
  [[nodiscard]] HRESULT SetSite(IUnknown* site) override;
  // E_POINTER without `ppv`, E_FAIL without a site.
  [[nodiscard]] HRESULT GetSite(REFIID riid, void** ppv) override;
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  [[nodiscard]] HRESULT InitializeEx(const JuxLib::CJuxValue* attribute,
                                     const JuxLib::CJuxValue* definition, const char* prog_id,
                                     const char* name, const JuxLib::CJuxDictionary* parameters,
                                     std::uint64_t reserved) override;
  // S_OK, `shown` unchanged.
  [[nodiscard]] HRESULT GetDisplayValue(const JuxLib::CJuxValue* value,
                                        JuxLib::CJuxValue* shown) override;
  // A null `layout` is left alone.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;
  [[nodiscard]] HRESULT EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) override;

  std::uint32_t GetLayoutWord() const { return layout_word_; }

  // The layout word a definition object's layout list gives.
  static std::uint32_t LayoutOfDefinition(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& definition);

 protected:
  explicit UIControlCtx(std::uint32_t layout = 0)
      : UICtx(0, nullptr, nullptr), layout_word_(layout) {}
  virtual ~UIControlCtx() = default;

  std::uint32_t layout_word_;
};
