// CMenuCtx: the RPC context of a menu answer. It writes the elements Menu
// and MenuEntry of CmGen::CommonMenu into its own tree, serialised like any
// other through GenerateOutput, and the activity lists of full entries into
// an embedded context of CmGen::CommonSchema with a tree of its own. A
// context made on a control's context writes both into that control's
// output instead.
//
// Every operation answers E_UNEXPECTED when the menu schema has no element
// stack. Texts that are empty leave their attribute out; icons are written
// only when the icon flag is on.
#pragma once

#include "h/rpcctx.h"
#include "wytgui/ansistr.h"

#include <cstdint>

namespace JuxLib {
class CJuxValue;
}

class CMenuCtx : public CRpcCtx<CmGen::CommonMenu> {
 public:
  // Entry types written by the operations below.
  static constexpr std::int32_t kTypeSubMenu = 1;
  static constexpr std::int32_t kTypeBranchEx = 2;
  static constexpr std::int32_t kTypeSeparator = 3;
  // Branch ids of branch entries: the plain one and the one for flagged
  // entries.
  static constexpr std::int32_t kBranchId = 5001;
  static constexpr std::int32_t kBranchIdEx = 5021;

  // Takes the icon flag from QueryMenuTextOption (menutextoption.h).
  CMenuCtx();
  // Writes into the output of the control whose context is `control`, as
  // do its activity lists. Icons are on when `icons_forced` or when the
  // current dispatcher has option 3. Without the control's element stack or
  // buffer every entry answers E_UNEXPECTED. Defined by the controls
  // library, which holds the control context.
  CMenuCtx(UICtx& control, bool icons_forced);

  // A context on the heap with one reference, held by the result; null when
  // out of memory.
  static ComPtr<CMenuCtx> Create() { return CreateOnHeap<CMenuCtx>(); }

  // `icon` when the icon flag is set, else the empty text.
  WytGuiBase::AnsiStr IconIfEnabled(const WytGuiBase::AnsiStr& icon) const;

  // Opens Menu with its text; it stays open for the entries.
  [[nodiscard]] HRESULT BeginMenu(const WytGuiBase::AnsiStr& text);
  // Opens a MenuEntry of type 1; it stays open for the child entries.
  [[nodiscard]] HRESULT BeginSubMenu(const WytGuiBase::AnsiStr& text,
                                     const WytGuiBase::AnsiStr& icon,
                                     const WytGuiBase::AnsiStr& description);

  // Writes a closed MenuEntry; `branchId` 0 leaves the branch id out, and
  // ishtml is written only when true. A failing step ends the operation.
  [[nodiscard]] HRESULT AddEntry(std::int32_t type, const WytGuiBase::AnsiStr& text,
                                 const WytGuiBase::AnsiStr& callback,
                                 const WytGuiBase::AnsiStr& icon,
                                 const WytGuiBase::AnsiStr& description, std::int32_t branch_id,
                                 const WytGuiBase::AnsiStr& condition, bool is_html);
  // AddEntry with branch id kBranchId.
  [[nodiscard]] HRESULT AddBranchEntry(std::int32_t type, const WytGuiBase::AnsiStr& text,
                                       const WytGuiBase::AnsiStr& callback,
                                       const WytGuiBase::AnsiStr& icon,
                                       const WytGuiBase::AnsiStr& description);
  // AddEntry of type kTypeBranchEx, with branch id kBranchIdEx when `flag`
  // is set, else kBranchId.
  [[nodiscard]] HRESULT AddBranchEntryEx(bool flag, const WytGuiBase::AnsiStr& text,
                                         const WytGuiBase::AnsiStr& callback,
                                         const WytGuiBase::AnsiStr& icon,
                                         const WytGuiBase::AnsiStr& description);
  // AddEntry of `type`, with branch id kBranchIdEx when `flag` is set, else
  // kBranchId.
  [[nodiscard]] HRESULT AddTypedBranchEntry(bool flag, std::int32_t type,
                                            const WytGuiBase::AnsiStr& text,
                                            const WytGuiBase::AnsiStr& callback,
                                            const WytGuiBase::AnsiStr& icon,
                                            const WytGuiBase::AnsiStr& description);
  // A closed MenuEntry of type 1 that runs `script` (its callback).
  [[nodiscard]] HRESULT AddScriptEntry(const WytGuiBase::AnsiStr& text,
                                       const WytGuiBase::AnsiStr& script);
  // A closed MenuEntry of type 3 and nothing else.
  [[nodiscard]] HRESULT AddSeparator();

  // A closed MenuEntry with the attributes of an application entry: the
  // texts when not empty, the target window and both transaction flags
  // always, the display effect and check mark as numbers (0 for a text that
  // is not a whole base-10 number). When `activities` holds aggregates,
  // they are written as an ActivityList into the activity context; a
  // failure there drops that list and is not reported.
  [[nodiscard]] HRESULT AddEntryFull(
      std::int32_t type, const WytGuiBase::AnsiStr& text, const WytGuiBase::AnsiStr& app,
      const WytGuiBase::AnsiStr& act, const WytGuiBase::AnsiStr& prototype,
      const WytGuiBase::AnsiStr& icon, const WytGuiBase::AnsiStr& description,
      const WytGuiBase::AnsiStr& key, std::int32_t target_window, bool use_new_transaction,
      bool same_transaction, const WytGuiBase::AnsiStr& display_effect,
      const WytGuiBase::AnsiStr& check_mark, const WytGuiBase::AnsiStr& state_callback,
      const WytGuiBase::AnsiStr& condition, const JuxLib::CJuxValue& activities);

  // The context that activity lists are written into.
  CRpcCtx<CmGen::CommonSchema>& GetActivityContext() { return activities_; }

 private:
  // Closes the entry that `written` opened, when it succeeded.
  [[nodiscard]] HRESULT CloseEntry(HRESULT written);
  [[nodiscard]] HRESULT WriteActivities(const JuxLib::CJuxValue& activities);
  [[nodiscard]] HRESULT WriteActivity(const JuxLib::CJuxValue& activity);

  bool icon_flag_;
  CRpcCtx<CmGen::CommonSchema> activities_;
};
