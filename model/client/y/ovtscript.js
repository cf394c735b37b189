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
 * hands to its parent the same way.
 *
 * A RawText flagged "sanitize" holds a stored text, not markup of the
 * page's author: only inert text structure, lists and web links of it are
 * shown (sanitizedCopy).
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

  // What a sanitized text keeps: elements whose content is shown, and the
  // attributes each may carry ("*" for every kept element).
  var keptElements = toSet(
      'p br div span blockquote pre code h1 h2 h3 h4 h5 h6 b strong i em u s small sub sup ' +
      'mark abbr cite q ul ol li dl dt dd a');
  var keptAttributes = {
    '*': toSet('title class style'),
    a: toSet('href'),
    ol: toSet('start'),
    li: toSet('value')
  };
  // Elements dropped with all they hold: their content is no text to show.
  var droppedElements = toSet(
      'script style iframe frame frameset object embed applet form input button select ' +
      'textarea option svg math template noscript noembed noframes xmp plaintext audio ' +
      'video source track canvas img picture map area link meta base title head');

  function toSet(names) {
    var set = Object.create(null);
    names.split(' ').forEach(function (name) {
      set[name] = true;
    });
    return set;
  }

  // A link goes only to a web address, the page's own relative ones included.
  function isWebLink(href) {
    try {
      var protocol = new URL(href, document.baseURI).protocol;
      return protocol === 'http:' || protocol === 'https:';
    } catch (error) {
      return false;
    }
  }

  // A style that can load nothing: no url(), no escapes that could spell one.
  function isInertStyle(style) {
    return !/url\s*\(|image-set|expression|@import|\\/i.test(style);
  }

  function keepsAttribute(tag, name, value) {
    var own = keptAttributes[tag];
    if (!keptAttributes['*'][name] && !(own && own[name])) return false;
    if (name === 'href') return isWebLink(value);
    if (name === 'style') return isInertStyle(value);
    return true;
  }

  // Copies the kept nodes below `source` (a node of an inert document) into
  // `into` of this document; an element that is not kept leaves its shown
  // content, a link without a web address its text.
  function copyKept(source, into) {
    Array.prototype.forEach.call(source.childNodes, function (node) {
      if (node.nodeType === Node.TEXT_NODE) {
        into.appendChild(document.createTextNode(node.nodeValue));
        return;
      }
      if (node.nodeType !== Node.ELEMENT_NODE) return;
      var tag = node.localName;
      if (node.namespaceURI !== 'http://www.w3.org/1999/xhtml' || droppedElements[tag]) return;
      var kept = keptElements[tag] && !(tag === 'a' && !isWebLink(node.getAttribute('href')));
      if (!kept) {
        copyKept(node, into);
        return;
      }
      var copy = document.createElement(tag);
      Array.prototype.forEach.call(node.attributes, function (attribute) {
        if (keepsAttribute(tag, attribute.name, attribute.value)) {
          copy.setAttribute(attribute.name, attribute.value);
        }
      });
      if (tag === 'a') copy.setAttribute('rel', 'noopener noreferrer');
      copyKept(node, copy);
      into.appendChild(copy);
    });
  }

  // What a browser makes of `markup`, parsed into a document that runs and
  // loads nothing, with only the kept nodes copied out.
  function sanitizedCopy(markup) {
    var parsed = new DOMParser().parseFromString(
        '<!DOCTYPE html><html><body>' + markup, 'text/html');
    var fragment = document.createDocumentFragment();
    copyKept(parsed.body, fragment);
    return fragment;
  }

  // Whether a RawText asks to be sanitized: its attribute "sanitize" is set.
  function asksSanitize(value) {
    if (value === null || typeof value !== 'object') return false;
    return Object.keys(value).some(function (key) {
      var flag = value[key];
      return nameOf(key) === 'sanitize' && flag !== 0 && flag !== false && flag !== '0';
    });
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
      if (asksSanitize(value)) {
        element.appendChild(sanitizedCopy(textOf(value)));
      } else {
        element.innerHTML = textOf(value);
      }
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
