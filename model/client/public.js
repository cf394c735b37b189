/*
 * The demo client's renderers of the public pages, joined into the default
 * dispatcher's ovtscript.js after render.js, whose zirkctl.renderers they
 * fill.
 *
 * A Portal, its PortalRoot and Page are boxes of what they hold; a
 * HeaderLayout a bar in its "bgcolor" (a colour name or #rgb text, else
 * none) with its logo's name; a BreadCrumb the shown object's name as the
 * page's heading. A PasswordEdit is a password input posted as "f0_0", its
 * only field. A branch that names a header ("xheadername", "xheadervalue")
 * is a button that posts the inputs of its page with that header to the
 * page's own address (with "xhr=1"); an answer that is a page is shown in
 * place, any other's DocError texts are shown above the button, and the
 * input is emptied. A DocQueuedEvent shows nothing.
 */
(function () {
  'use strict';

  var zirkctl = (window.zirkctl = window.zirkctl || {});
  var renderers = (zirkctl.renderers = zirkctl.renderers || {});

  function contents(className) {
    return function (value, api) {
      var element = api.box('div', className);
      api.renderChildren(value, element);
      return element;
    };
  }

  function isColour(text) {
    return /^(#[0-9a-fA-F]{3,8}|[a-zA-Z]+)$/.test(text);
  }

  renderers.portalroot = contents('ovt-portal-root');
  renderers.portal = contents('ovt-portal');

  renderers.headerlayout = function (value, api) {
    var element = api.box('div', 'ovt-header-layout');
    var colour = api.attributeOf(value, 'bgcolor');
    if (isColour(colour)) element.style.backgroundColor = colour;
    var logo = api.attributeOf(value, 'logo');
    if (logo) element.appendChild(api.box('span', 'ovt-logo')).textContent = logo;
    return element;
  };

  // The page's "breadcrumb" flag shares the element's name.
  renderers.breadcrumb = function (value, api) {
    if (value === null || typeof value !== 'object') return undefined;
    var element = api.box('h2', 'ovt-breadcrumb');
    element.textContent = api.textOf(value);
    return element;
  };

  renderers.docqueuedevent = function () {
    return null;
  };

  renderers.passwordedit = function (value, api) {
    var input = api.box('input', 'ovt-password');
    input.type = 'password';
    input.name = 'f0_0';
    input.autocomplete = 'current-password';
    return input;
  };

  // The DocError texts of an answer that is no page.
  function errorTexts(data) {
    var texts = [];
    Object.keys(data || {}).forEach(function (key) {
      if (key.slice(key.indexOf('$') + 1).toLowerCase() !== 'docerror') return;
      [].concat(data[key]).forEach(function (error) {
        Object.keys(error || {}).forEach(function (name) {
          if (name.slice(name.indexOf('$') + 1) === 'errortext') texts.push(String(error[name]));
        });
      });
    });
    return texts;
  }

  function isPage(data) {
    return Object.keys(data || {}).some(function (key) {
      return key.slice(key.indexOf('$') + 1) === 'uribase';
    });
  }

  function postWithHeader(button, name, value, api) {
    var page = button.closest('.ovt-page') || document;
    var form = new URLSearchParams();
    Array.prototype.forEach.call(page.querySelectorAll('input[name]'), function (input) {
      form.append(input.name, input.value);
    });
    var headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
    headers[name] = value;
    button.disabled = true;
    api.fetchData({ method: 'POST', headers: headers, body: form.toString() }).then(function (data) {
      if (isPage(data)) {
        api.show(data);
        return;
      }
      button.disabled = false;
      Array.prototype.forEach.call(page.querySelectorAll('input[type=password]'), function (input) {
        input.value = '';
      });
      var message = page.querySelector('.ovt-public-message') ||
                    button.parentNode.insertBefore(api.box('p', 'ovt-public-message'), button);
      message.setAttribute('role', 'alert');
      message.textContent = errorTexts(data).join(' ');
    }).catch(api.failed);
  }

  renderers.branch = function (value, api) {
    var name = api.attributeOf(value, 'xheadername');
    if (!name) return undefined;
    var button = api.box('button', 'ovt-branch');
    button.type = 'button';
    button.textContent = api.attributeOf(value, 'caption');
    var header = api.attributeOf(value, 'xheadervalue');
    button.addEventListener('click', function () {
      postWithHeader(button, name, header, api);
    });
    return button;
  };
})();
