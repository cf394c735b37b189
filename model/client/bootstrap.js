/*
 * The demo client's bootstrap: the first script of the demo's start page.
 *
 * A minimal client of our own for trying the demo in a browser, not the
 * browser-side script of a real installation. The default dispatcher lists
 * this file first, so it defines the objects the page's inline scripts fill
 * (zirkreq, zirktheme, zirkquellbrookdata), and zirkreq.first, which the
 * body's load handler calls with the files still to load: the combined style
 * sheet and the dispatcher's ovtscript.js, whose last line runs
 * zirkreq.onLoad. A list without that script still gets zirkreq.onLoad once
 * all its files are in (zirkreq.onLoad itself runs only once).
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
  zirkreq.loadFile = function loadFile(url, done) {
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
  };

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
        zirkreq.loadFile(list.shift(), next);
      } else if (typeof zirkreq.onLoad === 'function') {
        zirkreq.onLoad();
      } else {
        console.error('the dispatcher script set no zirkreq.onLoad');
      }
    }
    next(null);
  };
})();
