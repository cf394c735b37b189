// PublicUI: the context of one public page, the page of a shared kernel
// object that a visitor sees without signing in, and of the refusal pages
// of public requests. One per call, on the caller's stack: it owns the
// page's element stack, into which the page schema and the portal and
// common records write alike, in the order of writing; the frame
// (publicframe.h) opens the tree, the shell (publicshell.h) closes and
// answers it. Least form: the writer of a shared object's page adds its
// list, task and menu records and its button writer.
//
// Building it sends the begin of telemetry event 500 ("PublicUI"),
// destroying it the end, also when writing failed.
#pragma once

#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "h/timedevent.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class APPControl;

// The transaction variable of the kernel component (JUX.1.1.1.8) that holds
// the share record of a public request.
inline constexpr std::uint32_t kShareRecordVariable = 35;

struct PublicUI {
  // The profile and theme are the request control's (none without one;
  // the default theme when the control has none).
  explicit PublicUI(const JuxLib::CJuxTransaction& transaction = {}, APPControl* request = nullptr,
                    WytGuiBase::AnsiStr base_path = {}, WytGuiBase::AnsiStr token_path = {},
                    bool show_feedback = false);
  ~PublicUI();
  PublicUI(const PublicUI&) = delete;
  PublicUI& operator=(const PublicUI&) = delete;

  // The request control's kind is 1: a page load, answered by the HTML
  // start page; anything else is a script request, answered by page data.
  bool IsFullPageLoad() const;
  // No request control, or its kind is 2 ("xhr=1").
  bool IsScriptRequest() const;

  // Appends the client files (style sheets and scripts) that `object`
  // names to the page's list: the debugging files when the request
  // control debugs the client. Defined with the shell.
  void AddClientFiles(const JuxLib::CJuxObject& object);

  // Event 500, from the first member to the last.
  TimedEvent event;
  // The kernel runtime's start on the calling thread.
  HRESULT runtime = S_OK;
  JuxLib::CJuxObject user;
  // Every kernel read and action of the page runs in it.
  JuxLib::CJuxTransaction transaction;
  // The request; borrowed, it outlives the page.
  APPControl* request = nullptr;
  // The site's path and the URL base of the page (publicurl.h).
  WytGuiBase::AnsiStr base_path;
  WytGuiBase::AnsiStr token_path;
  bool show_feedback = false;
  JuxLib::CJuxValue profile;
  JuxLib::CJuxObject theme;
  // The client files the page loads, as texts.
  JuxLib::CJuxValueArray client_files;
  // The share record of the request, its filter object and filter text;
  // blank until ReadShareFilter.
  JuxLib::CJuxValue share;
  JuxLib::CJuxValue filter_object;
  WytGuiBase::AnsiStr filter_text;
  // The page's element stack and buffer, into which every record writes.
  CRpcCtx<CmGen::OVTZIRK_1_1001_Page> page;
  CRpcCtx<CmGen::OVTDRELL_1_1001_Portal> portal{&page, &page};
  CRpcCtx<CmGen::CommonSchema> common{&page, &page};

  // Reads the share record; when its shared entry (JUX.1.1.1.12586) names
  // an object (JUX.1.1.1.18185) of exactly the filter class
  // (JUX.1.1.1.18180), takes its filter text (JUX.1.1.1.18181) and, when
  // that is not empty, the object as the filter object.
  void ReadShareFilter();

  // The children of `object` (JUX.1.1.1.12626) in their order. With a
  // filter object a child stays only when its filter test
  // (JUX.1.1.1.18183) succeeds and answers true; a child whose test fails
  // is dropped. A failed read answers its error value.
  JuxLib::CJuxValue GetChildren(const JuxLib::CJuxObject& object) const;

  // The number of children shown as an integer. With a filter object: the
  // length of GetChildren, blank when it answers nothing, its error value
  // when the read failed.
  JuxLib::CJuxValue GetChildCount(const JuxLib::CJuxObject& object) const;

  // Appends the cell texts of `object`'s row for `columns` (a list, or one
  // column as a single value) to `texts`, and per text a key to `keys`:
  //   - the content (JUX.1.1.1.332): the size text (JUX.1.1001.1.322525) of
  //     the content's size, keyed by the column's key; skipped under a
  //     filter text, and when content or size is missing;
  //   - the child count (JUX.1.1.1.333): the count text
  //     (JUX.1.1001.1.434656) when the count is a value, keyed blank;
  //   - any other attribute: nothing for an empty value, else its text (a
  //     date-time in the default format, "" when invalid; an object its
  //     name), keyed by the column's key.
  // A failing text action ends the row after its blank text and key were
  // appended and answers its result; S_OK otherwise.
  [[nodiscard]] HRESULT GetColumnTexts(const JuxLib::CJuxObject& object,
                                       const JuxLib::CJuxValue& columns,
                                       const JuxLib::CJuxValue& column_keys,
                                       JuxLib::CJuxValueArray& texts,
                                       JuxLib::CJuxValueArray& keys) const;
};
