/*
 * Demo renderer, part 1 of 2: the bootstrap of the demo's start page.
 *
 * A minimal client of our own for trying the demo in a browser, not the
 * browser-side script of a real installation: it knows a handful of page
 * elements and offers no forms, menus or lists. The start page names this
 * file as its bundle; it defines the objects the page's inline scripts fill
 * (zirkreq, zirktheme, zirkquellbrookdata), and zirkreq.first, which the
 * body's load handler calls with the files still to load. Once they are in,
 * zirkreq.onLoad (set by the dispatcher's ovtscript.js) runs.
 */
(function () {
  'use strict';

  var zirkreq = (window.zirkreq = window.zirkreq || {});
  window.zirktheme = window.zirktheme || { idents: {}, addr: '' };
  window.zirkquellbrookdata = window.zirkquellbrookdata || { url: '' };
  zirkreq.state = zirkreq.state || null;

  function extensionOf(url) {
    var path = url.split('?')[0];
    return path.slice(path.lastIndexOf('.') + 1);
  }

  // Adds one script or style sheet to the head; calls done(error) once.
  function loadFile(url, done) {
    var element;
    if (extensionOf(url) === 'css') {
      element = document.createElement('link');
      element.rel = 'stylesheet';
      element.href = url;
    } else {
      element = document.createElement('script');
      element.src = url;
    }
    element.onload = function () {
      done(null);
    };
    element.onerror = function () {
      done(new Error('cannot load ' + url));
    };
    document.head.appendChild(element);
  }

  // Loads `files` in order, then hands over to the dispatcher's script.
  // `data` is page data given with the start page, or null.
  zirkreq.first = function (data, files) {
    var list = (files || []).slice();
    if (data) zirkreq.firstjson = data;
    function next(error) {
      if (error) {
        console.error(error.message);
        return;
      }
      if (list.length > 0) {
        loadFile(list.shift(), next);
      } else if (typeof zirkreq.onLoad === 'function') {
        zirkreq.onLoad();
      } else {
        console.error('the dispatcher script set no zirkreq.onLoad');
      }
    }
    next(null);
  };
})();
