// TemplateText: the part of a template branch that the branch writer hands
// to the control: what the branch is (kind, flags), how it reads (caption,
// description, icon, access key) and where it leads (target, application).
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct AccessKeys;

struct TemplateText {
  // Kinds of the branches the engine writes itself.
  static constexpr std::int32_t kApplicationKind = 5013;
  // Flag bits: 0x4 is the default branch; 0x10 takes the caller's text as
  // its default icon; the others pass through to the control.
  static constexpr std::uint32_t kDefaultFlag = 0x4;
  static constexpr std::uint32_t kCallerIconFlag = 0x10;

  // The caption and, when `combine` is set and there is one, the
  // description after one space (the description alone when the caption is
  // empty). (viewtree/item/scopeoperations.cpp)
  WytGuiBase::AnsiStr GetCombined(bool combine) const;

  // Settles the access key, key hint and description. A key that is not
  // fixed is chosen anew: with `no_key` none, and the caption loses its
  // first key marker (ExtractAccessKey); otherwise the key configured for
  // the caption (FindConfiguredAccessKey), else a free one
  // (ChooseAccessKey), taken from `keys` (null: a view without keys).
  // Such a key gets the hint "<key-hint text>+<key>"; a fixed key keeps
  // the hint of its key combination. The description loses its first key
  // marker; an empty one takes the caption. (viewtree/setup/templatetext.cpp)
  void Build(bool no_key, AccessKeys* keys);

  // Whether the branch shows anything: flags, a caption, an icon or a
  // fixed key.
  bool HasContent() const {
    return flags != 0 || !caption.IsEmpty() || !icon_address.IsEmpty() || fixed_key;
  }

  // ---- What the branch is
  std::int32_t kind = 0;
  std::uint32_t flags = 0;
  // ---- How it reads
  WytGuiBase::AnsiStr caption;
  WytGuiBase::AnsiStr description;
  WytGuiBase::AnsiStr icon_address;
  WytGuiBase::AnsiStr access_key;
  // Modifier bits 1, 2 and 4 of the key; the default branch written for a
  // pattern that matched nothing carries WriteBranch's `last` here.
  std::int32_t key_modifiers = 0;
  WytGuiBase::AnsiStr key_hint;
  bool fixed_key = false;
  WytGuiBase::AnsiStr display_text;
  // The link texts are fixed: the writer computes no target texts.
  bool fixed_link = false;
  // ---- Where it leads
  JuxLib::CJuxValue target_object;
  WytGuiBase::AnsiStr target_name;
  JuxLib::CJuxValue application;
  JuxLib::CJuxExpression application_expression;
};
