/*
 * Demo renderer, part 2 of 2: the demo dispatcher's ovtscript.js.
 *
 * A minimal client of our own, not the browser-side script of a real
 * installation. Once the bootstrap has loaded it, it asks the page's own
 * address again with "xhr=1" and renders the page data the engine answers:
 * the page's caption, DocBody, PageData, Header, Footer, RawText (as the
 * markup it holds: raw markup is its job) and HRule; any other element is
 * shown as a box named after it, with what it holds inside. Attributes are
 * not shown. zirkctl.switchResponse renders page data that a hidden frame
 * hands to its parent the same way. Its labels come from the page's string
 * table OVTSTR, in the user's language, which a small bar names.
 */
(function () {
  'use strict';

  var zirkreq = window.zirkreq;
  var zirkctl = (window.zirkctl = window.zirkctl || {});

  // Page data keys are "<schema>$<element or attribute>".
  function nameOf(key) {
    var at = key.indexOf('$');
    return at < 0 ? '' : key.slice(at + 1);
  }

  // The text of an element: a bare text, or the "_" of its object.
  function textOf(value) {
    if (value === null || value === undefined) return '';
    if (typeof value === 'object') return value._ === undefined ? '' : String(value._);
    return String(value);
  }

  function box(tag, className) {
    var element = document.createElement(tag);
    element.className = className;
    return element;
  }

  // The containers it knows: element name (in small letters), tag, class.
  var containers = {
    docbody: ['section', 'ovt-docbody'],
    pagedata: ['section', 'ovt-pagedata'],
    header: ['header', 'ovt-header'],
    footer: ['footer', 'ovt-footer']
  };

  function renderElement(name, value, into) {
    var key = name.toLowerCase();
    var element;
    if (key === 'rawtext') {
      element = box('div', 'ovt-rawtext');
      element.innerHTML = textOf(value);
    } else if (key === 'hrule') {
      element = box('hr', 'ovt-hrule');
    } else if (key === 'page') {
      element = box('div', 'ovt-page');
      renderPage(value, element);
    } else if (containers.hasOwnProperty(key)) {
      element = box(containers[key][0], containers[key][1]);
      renderChildren(value, element);
    } else if (typeof value === 'object' && value !== null) {
      element = box('div', 'ovt-box');
      element.setAttribute('data-element', name);
      var label = box('span', 'ovt-box-name');
      label.textContent = name.charAt(0).toUpperCase() + name.slice(1);
      element.appendChild(label);
      renderChildren(value, element);
    } else {
      return;  // an attribute
    }
    into.appendChild(element);
  }

  function renderChildren(object, into) {
    if (object === null || typeof object !== 'object') return;
    Object.keys(object).forEach(function (key) {
      var name = nameOf(key);
      if (!name) return;
      var value = object[key];
      if (Array.isArray(value)) {
        value.forEach(function (item) {
          renderElement(name, item, into);
        });
      } else {
        renderElement(name, value, into);
      }
    });
  }

  function renderPage(page, into) {
    var caption = page && page['p$caption'];
    if (caption) {
      var title = box('h1', 'ovt-caption');
      title.textContent = String(caption);
      into.appendChild(title);
      document.title = String(caption);
    }
    renderChildren(page, into);
  }

  // The texts of the user's language that the start page carries.
  var strings = window.OVTSTR || {};

  function label(key) {
    return strings[key] === undefined ? '' : String(strings[key]);
  }

  // The bar above the page: its labels, and the user's language by name;
  // none on a page without a string table.
  function showBar() {
    if (!window.OVTSTR || document.getElementById('ovtbar')) return;
    var bar = box('nav', 'ovt-bar');
    bar.id = 'ovtbar';
    ['ACTIONS', 'THEME'].forEach(function (key) {
      var item = box('span', 'ovt-bar-item');
      item.textContent = label(key);
      bar.appendChild(item);
    });
    var language = box('span', 'ovt-bar-language');
    language.textContent = label('LANGUAGE') + ': ' + label('LANGUAGENAME');
    bar.appendChild(language);
    document.body.insertBefore(bar, document.body.firstChild);
  }

  // Shows `data` (page data, or its JSON text) in place of what was shown.
  function show(data) {
    if (typeof data === 'string') data = JSON.parse(data);
    var loading = document.getElementById('OvtLoadImg');
    if (loading) loading.parentNode.removeChild(loading);
    var root = document.getElementById('ovtdemo');
    if (!root) {
      root = box('main', 'ovt-demo');
      root.id = 'ovtdemo';
      document.body.appendChild(root);
    }
    root.textContent = '';
    showBar();
    renderPage(data, root);
    document.documentElement.setAttribute('data-ovt-rendered', 'true');
  }

  // The page's own address with "xhr=1".
  function dataAddress() {
    var address = window.location.href.split('#')[0];
    return address + (address.indexOf('?') < 0 ? '?' : '&') + 'xhr=1';
  }

  zirkctl.switchResponse = show;

  zirkreq.onLoad = function () {
    var loading = document.getElementById('OvtLoadImg');
    if (loading && label('LOADING')) loading.title = label('LOADING');
    fetch(dataAddress(), { credentials: 'same-origin', headers: { Accept: 'application/json' } })
      .then(function (response) {
        if (!response.ok) throw new Error('the page data answered ' + response.status);
        return response.json();
      })
      .then(show)
      .catch(function (error) {
        console.error('cannot show the page: ' + error.message);
      });
  };
})();
