/*
 * The demo client's context menus asked of the server, joined into the
 * default dispatcher's ovtscript.js after render.js.
 *
 * A list whose page data names its rows' context menu ("ctxmenu" of the
 * List) has a row's menu asked when it opens: one direct call ("op=d") of
 * the model method OVTMOSK@1.1001:GetMenuXMLHTTP with the request text
 * {"menuargs": the list's "ctxmenu", "txvars": the page's fifth state
 * part, when it has one} posted as "args". The answer, a Menu with its
 * MenuEntry elements, is drawn by the renderer as any menu of the page
 * (sub-menus nested, separators, entries by their "callback" or their
 * action attributes); a callback runs only when it calls one of the
 * client's own functions, nothing of the answer is evaluated. When the
 * call fails the menu the page carries is shown instead.
 */
(function () {
  'use strict';

  var METHOD = 'OVTMOSK@1.1001:GetMenuXMLHTTP';

  function requestText(menuArguments, state) {
    var request = { menuargs: menuArguments };
    if (state && state.txvars) request.txvars = state.txvars;
    return JSON.stringify(request);
  }

  function callAddress() {
    return window.location.pathname + '?xhr=1&op=d&method=' + encodeURIComponent(METHOD);
  }

  function askMenu(menuArguments, state) {
    return fetch(callAddress(), {
      method: 'POST',
      credentials: 'same-origin',
      headers: { Accept: 'application/json',
                 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'args=' + encodeURIComponent(requestText(menuArguments, state))
    }).then(function (response) {
      if (!response.ok) throw new Error('the menu answered ' + response.status);
      return response.json();
    });
  }

  window.zirkctxmenu = {
    // Asks the menu `menuArguments` names and has `show` draw the answer,
    // or `fallback` run when it cannot be had. False, asking nothing,
    // without arguments.
    open: function (menuArguments, state, show, fallback) {
      if (!menuArguments) return false;
      askMenu(menuArguments, state).then(show, fallback);
      return true;
    }
  };
})();
