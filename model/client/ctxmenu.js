/*
 * The demo client's menus asked of the server, joined into the default
 * dispatcher's ovtscript.js after render.js.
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
 *
 * A dashboard Widget is drawn with its title and a button per sub-menu it
 * offers, the choice of its view ("VIEW") and of the widget to move it
 * before ("MOVEBEFORE"); a button asks its sub-menu by a direct call of
 * OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP with {"ident", "obj":
 * the widget's object, "size": its view, "allobjects": the objects of the
 * widgets beside it, in order} and lists the answer's "menuentries" by
 * their "description", the "checked" one marked as the current choice.
 * The entries only show the choice: choosing is no part of this client.
 */
(function () {
  'use strict';

  function post(method, request) {
    return zirkctl.api.postMethod(method, request);
  }

  // ---- Dashboard widgets

  var WIDGET_METHOD = 'OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP';
  var SUB_MENUS = [['VIEW', 'WIDGETVIEW', 'View'], ['MOVEBEFORE', 'WIDGETMOVEBEFORE', 'Move before']];

  // A page data attribute by its name, whatever its schema.
  function attribute(value, name) {
    var found = '';
    Object.keys(value || {}).forEach(function (key) {
      if (key.slice(key.indexOf('$') + 1) === name && typeof value[key] !== 'object') {
        found = String(value[key]);
      }
    });
    return found;
  }

  function label(key, fallback) {
    var strings = window.OVTSTR || {};
    return strings[key] === undefined ? fallback : String(strings[key]);
  }

  function subMenuRequest(widget, ident) {
    var beside = Array.prototype.map.call(
        widget.parentNode.querySelectorAll(':scope > .ovt-widget'), function (other) {
          return other.getAttribute('data-object');
        });
    return { ident: ident, obj: widget.getAttribute('data-object'),
             size: Number(widget.getAttribute('data-size')) || 0, allobjects: beside };
  }

  function drawSubMenu(widget, ident, answer) {
    var shown = widget.querySelector('.ovt-widget-menu');
    if (shown) shown.parentNode.removeChild(shown);
    var list = widget.appendChild(document.createElement('ul'));
    list.className = 'ovt-widget-menu';
    list.setAttribute('data-ident', ident);
    (answer && Array.isArray(answer.menuentries) ? answer.menuentries : []).forEach(
        function (entry) {
          var item = list.appendChild(document.createElement('li'));
          item.className = 'ovt-widget-entry';
          item.setAttribute('data-value', String(entry.value));
          item.textContent = entry.description === null ? '' : String(entry.description);
          if (entry.checked === true) item.setAttribute('aria-current', 'true');
        });
  }

  function drawWidget(value) {
    var widget = document.createElement('section');
    widget.className = 'ovt-widget';
    widget.setAttribute('data-object', attribute(value, 'objaddr'));
    widget.setAttribute('data-size', attribute(value, 'size'));
    widget.appendChild(document.createElement('h3')).textContent = attribute(value, 'title');
    SUB_MENUS.forEach(function (sub) {
      var button = widget.appendChild(document.createElement('button'));
      button.type = 'button';
      button.className = 'ovt-widget-submenu';
      button.setAttribute('data-ident', sub[0]);
      button.textContent = label(sub[1], sub[2]);
      button.addEventListener('click', function () {
        post(WIDGET_METHOD, subMenuRequest(widget, sub[0])).then(function (answer) {
          drawSubMenu(widget, sub[0], answer);
        }, function () {
          drawSubMenu(widget, sub[0], null);
        });
      });
    });
    return widget;
  }

  var zirkctl = (window.zirkctl = window.zirkctl || {});
  zirkctl.drawers = zirkctl.drawers || {};
  zirkctl.drawers['db$widget'] = drawWidget;

  // ---- Context menus

  var MENU_METHOD = 'OVTMOSK@1.1001:GetMenuXMLHTTP';

  window.zirkctxmenu = {
    // Asks the menu `menuArguments` names and has `show` draw the answer,
    // or `fallback` run when it cannot be had. False, asking nothing,
    // without arguments.
    open: function (menuArguments, state, show, fallback) {
      if (!menuArguments) return false;
      var request = { menuargs: menuArguments };
      if (state && state.txvars) request.txvars = state.txvars;
      post(MENU_METHOD, request).then(show, fallback);
      return true;
    }
  };
})();
