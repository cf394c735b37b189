// The cookie settings: one block of the default web configuration (the
// aggregate JUX.1.1001.1.156187) that the cookie writers and readers, the
// public-cookie cipher and the session use cases share.
//
// The block is read once per process and kept; a failed read is not kept,
// so the next use reads again. When the uncached switch is on
// (IsCookieSettingsUncached), every use reads the block afresh instead, and
// a change of the configuration shows at once.
//
// The block holds the cipher key of protected cookies. Whoever hands the
// settings on to other code (kernel parameters, pages) hands WithoutKey().
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>

class CookieSettings {
 public:
  // Blank: no Secure, no SameSite, no lifetime, no key.
  CookieSettings() = default;
  explicit CookieSettings(const JuxLib::CJuxAggregate& aggregate) : aggregate_(aggregate) {}

  const JuxLib::CJuxAggregate& GetAggregate() const { return aggregate_; }

  // 0 (none), 1 "None", 2 "Lax", any other "Strict".
  std::int64_t GetSameSiteMode() const;
  // Minutes; 0 or less: no expiry.
  std::int64_t GetLifetimeMinutes() const;
  std::int64_t GetSessionMinutes() const;
  bool IsSecure() const;
  // The key text of protected cookies; empty when none is configured.
  std::string GetCipherKey() const;

  // The same settings without the cipher key; blank when the key cannot be
  // taken out.
  CookieSettings WithoutKey() const;

  // Each of the SameSite mode, lifetime and session minutes that
  // `overrides` holds as a non-zero number or a true boolean replaces the
  // setting. The cipher key and the secure flag stay.
  void ApplyOverrides(const JuxLib::CJuxAggregate& overrides);

 private:
  JuxLib::CJuxAggregate aggregate_;
};

// Reads the block afresh in a transaction of its own; a failed read answers
// its failure and blank settings.
[[nodiscard]] HRESULT BuildCookieSettings(CookieSettings& settings);

// The process-wide settings, read on first use; blank (and read again next
// time) while the read fails.
CookieSettings GetCookieSettings();

// The settings for `object`: the process-wide ones (or, with `uncached`,
// fresh ones), adjusted by what the object's override action
// JUX.1.1001.1.439173 answers. A blank object or a failing action leaves
// them as configured.
CookieSettings GetEffectiveCookieSettings(const JuxLib::CJuxValue& object, bool uncached);

// The uncached switch (JUX.1.1001.1.439174 of JUX.1.1.1.10271) in
// `transaction`.
bool IsCookieSettingsUncached(const JuxLib::CJuxTransaction& transaction);

// GetEffectiveCookieSettings with the uncached switch of `transaction`.
CookieSettings GetTransactionCookieSettings(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxValue& object = JuxLib::CJuxValue());
