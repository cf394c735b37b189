/*
 * The demo client's renderer, joined into the default dispatcher's
 * ovtscript.js.
 *
 * A minimal client of our own, not the browser-side script of a real
 * installation. Once the bootstrap has loaded it, it asks the page's own
 * address again with "xhr=1" and renders the page data the engine answers:
 * the page's caption, DocBody, PageData, Header, Footer, RawText (as the
 * markup it holds: raw markup is its job), HRule, DocError (its error
 * text, as an alert, in the entry of the field its "errorfieldid" names,
 * else on top of the page), the value fields (fieldElement,
 * valueControlElement) and the lists below; any other element is shown as a
 * box named after it, with what it holds inside. Other attributes are not
 * shown.
 *
 * Lists: a FlatList shows its grids as tables (a column per GridColumn
 * width, a cell per GridEntry with its spans, the ViewEntryHead caption as
 * the label and the Value's text or elements), its other blocks as rows of
 * label and value (ViewSection as a titled group), its FlatInfo captions
 * and FlatHelp texts; a BaseList shows a list item per Value; a List (or
 * ListPart) shows a table: a head cell per HeadEntry caption with its sort
 * mark (and its place among several sorted columns), per ListBody a row per GroupHead (caption, text, the value its
 * column's control wrote and row count) and
 * per ListData a cell per DataEntry (what its controls wrote, a Branch a
 * button), a list that selects a check box first in each row (selected
 * rows marked, the ticked ones posted as the list's "l" field with the
 * list as the focus), and below it the Navigation's texts and a button per
 * page. A page button and a head cell post the list's client event
 * ("NAV_LOAD", "COLMENU" with the head's fields) as answer 5001 with the
 * list as the focus; the answer replaces what it names (a List the list, a
 * ListPart its rows and navigation) or opens its Menu as a popup, whose
 * entries with a branch number post their callback as the list's event and
 * whose other callbacks run only when they call one of zirklist's own
 * functions (colFilter, adjustColSize, adjustColSizeManually, addCol) with
 * literal arguments; no other text is run. The filter row works on the rows
 * of the page shown, the rows loaded, and says so below the list; it stays,
 * with its texts, when the list is written again. "Adjust manually" gives
 * each head a grip to drag its width by; a fit brings the columns back to
 * their content's width. What lists carry only for behaviour (leaders, column entries,
 * overview, idents, criteria) is not shown.
 * A Tree shows its nodes as nested lists: a Node its open (▾), closed (▸)
 * or empty (·) mark by its "state", its TreeValue's icon name and header,
 * a Group the names of its first and last child, and its Children below.
 * A node's mark posts the tree's node request ("HANDLENODE" with the
 * node's reference: its place, its level, the key of its verb branch, its
 * object and its parent's from its "ovtarg" or branches) as answer 5001
 * with the tree as the focus; the Nodes answered replace it. A node's
 * label posts its click branch (its "arg1" as the answer, "arg2" as the
 * focus, "arg3" as the command) with the way from the root to the node as
 * the breadcrumb "bc" ({"breadcrumb": [{"object": address}, ...]}); a
 * Node marked "isselected" is shown selected. A row whose DataLeader holds
 * a branch of answer 5013 opens on a double-click or Enter: the answer with
 * the branch's "arg2" (the row) as the focus and its "arg3" (the
 * application that opens it) as the command. A
 * ThumbList shows a figure per Thumb (its name and page count); an
 * InfoList an entry per Info (its title, icon name and description) with
 * its InfoDetails. The descriptions are markup whose lines the engine
 * escaped; they pass the user's allow-list (userHtml) all the same. Icons
 * are shown by their names, never loaded.
 * A DocPageHeader is a tab (its "pagecaption", else the name its
 * "pagereference" ends with), selected when "isopen" is set; another tab
 * posts the page control's "CHANGETAB:" with its reference as answer 5001
 * without a focus, and the answer (the page headers and the open page) is
 * shown as the page's body, the view keeping its state parts. The open
 * page's Menu is an "Actions" button opening the same popup as a list's
 * menu (a "checkmark" entry checked); an entry that names an application
 * ("act") asks the page's address with "ax" set to it and "xhr=1" and shows
 * the answer, or asks the page anew when the answer is empty (and opens the
 * tab that was open when the new page opens another).
 * zirkctl.switchResponse renders page data that a hidden frame hands to its
 * parent the same way. Other files of the dispatcher render elements of
 * their own: zirkctl.renderers maps an element's name (in small letters) to
 * a function of the element's object and zirkctl.api.
 *
 * A RawText flagged "sanitize" holds a stored text, not markup of the
 * page's author: only inert text structure, lists and web links of it are
 * shown (sanitizedCopy).
 *
 * A Branch is a button when it carries the view's answer number ("arg1"):
 * a click posts the answer ("p1") with the view's inputs, the focus ("p2":
 * the field that had the focus last), an empty client command ("p3") and
 * the page's state parts ("state1" to "state5" sent back as "s1" to "s5")
 * to the address the page data came from and shows the next answer in place. An input posts
 * under its field's name, "f" and the field's index path: an entry's
 * "ident", else the page number and the data entry's place on the page, as
 * the engine numbers its items ("f0_1"); a date and its time both post under
 * that name; the parts of a field of several inputs under it followed by
 * "_" and the part's name: a currency's choice "v" and amount "1", a
 * duration's units "0" (days) to "3" (seconds), a phone number's parts "1"
 * to "3". A check box posts "1" or "0"; a chosen file makes the post a
 * multipart form. What the user types into an object's input is
 * posted in place of the object's address. An answer without state parts
 * (the page element of an ended run, or an empty answer) means the
 * application has ended.
 * A state is continued once: going back or forth to the history entry of
 * a continued page shows RESTORE_MESSAGE instead of the page it once
 * showed, and a reload opens the page's address anew. A page that ended and
 * one that cannot go on offer a link to the page's address, the way back to
 * the start page.
 * The answers, client events and tab changes of an application that a
 * menu entry ran go to that application's address, not the page's.
 * The engine leaves out what the user may not read without a word: the
 * page of an object it wrote with nothing to show says that it shows
 * nothing the user may read of it (NOTHING_READABLE), and a list row of an
 * object whose
 * cells are all empty says so in their place, naming the object.
 *
 * A List that carries MenuEntry elements of its own offers them as the
 * context menu of its rows, headed by the client library demomenus' text.
 * A List's Menubar becomes a bar below it: a drop-down button per menu
 * opening its entries as that popup, and a button per ButtonbarEntry that
 * asks its menu of the environment library's menu method (one direct call,
 * as ctxmenu.js asks a row's menu) and runs its only entry. A page's
 * DocTasks is drawn as a side pane of its headers and task groups, whose
 * entries run their applications and show their bubble counts; a group the
 * user collapsed is drawn closed.
 * The files a page's "lookelements" name are loaded, each once, before the
 * page is shown.
 *
 * Its labels come from the page's string table OVTSTR, in the user's
 * language; a small bar above the page offers the themes of
 * zirktheme.idents ("cs") and the languages of OVT in const.js ("lx"),
 * and choosing one loads the page anew; when that would drop typing not
 * yet posted or an application the user carried on, a warning asks first.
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

  // A renderer of a value as an element of `tag` and `className` that
  // `fill` (value, into) fills with the value's children or content.
  function boxed(tag, className, fill) {
    return function (value) {
      var element = box(tag, className);
      fill(value, element);
      return element;
    };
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

  // Copies the text below `source` (a node of an inert document) into `into`
  // of this document, and hands each element to `copyElement` (element,
  // into, isHtml); comments and the like are left out.
  function copyChildren(source, into, copyElement) {
    Array.prototype.forEach.call(source.childNodes, function (node) {
      if (node.nodeType === Node.TEXT_NODE) {
        into.appendChild(document.createTextNode(node.nodeValue));
      } else if (node.nodeType === Node.ELEMENT_NODE) {
        copyElement(node, into, node.namespaceURI === 'http://www.w3.org/1999/xhtml');
      }
    });
  }

  // Copies the kept nodes below `source` into `into`; an element that is not
  // kept leaves its shown content, a link without a web address its text.
  function copyKept(source, into) {
    copyChildren(source, into, function (node, into, isHtml) {
      var tag = node.localName;
      if (!isHtml || droppedElements[tag]) return;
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
  // loads nothing, copied out into this one by `copy` (source, into).
  function inertCopy(markup, copy) {
    var parsed = new DOMParser().parseFromString(
        '<!DOCTYPE html><html><body>' + markup, 'text/html');
    var fragment = document.createDocumentFragment();
    copy(parsed.body, fragment);
    return fragment;
  }

  // `markup` with only the kept nodes.
  function sanitizedCopy(markup) {
    return inertCopy(markup, copyKept);
  }

  // Whether a RawText asks to be sanitized: its attribute "sanitize" is set.
  function asksSanitize(value) {
    if (value === null || typeof value !== 'object') return false;
    var flag = attributeOf(value, 'sanitize');
    return flag !== '' && flag !== '0' && flag !== 'false';
  }

  var RESTORE_MESSAGE =
      'The page cannot be continued: its state cannot be restored; please reload it';
  var ENDED_MESSAGE = 'The application has ended.';
  var START_AGAIN = 'Back to the start page';
  // What a page or a list row shows when the engine wrote nothing of it
  // that the user may read.
  var NOTHING_READABLE = 'This page shows nothing you may read: you may not read {object} ' +
      'or what it holds.';
  var UNREADABLE_ROW = 'Nothing you may read of {object}';
  // What a history entry of this client holds once its page was continued.
  var CONTINUED = { ovt: 'continued' };

  // The page data shown, and its state parts, null when it carries none or
  // they were sent back; whether the user has carried its application on
  // by an answer.
  var shownPage = null;
  var shownParts = null;
  var carriedOn = false;
  // The index path of the field that had the focus last, posted as "p2",
  // and the inputs posted with the view's answer (not those a raw text
  // brings).
  var focusedField = '';
  var postedInputs = [];
  // What each posted input held when it was shown.
  var shownValues = new Map();
  // The entries of the page shown that name their fields, and its
  // DocErrors.
  var fieldEntries = [];
  var shownErrors = [];
  // The lists shown that select rows.
  var selectingLists = [];
  // The page data of each list shown, by its id, and the element a menu
  // answer opens beside.
  var shownLists = {};
  var menuAnchor = null;
  // The answer number of a client event of a list: acted on at the focused
  // item, the view kept.
  var LIST_EVENT = '5001';

  // The value of `object`'s attribute `name` as text; '' when it has none.
  function attributeOf(object, name) {
    var found = '';
    Object.keys(object || {}).forEach(function (key) {
      if (nameOf(key) === name && typeof object[key] !== 'object') found = String(object[key]);
    });
    return found;
  }

  function statePartsOf(data) {
    var parts = [1, 2, 3, 4, 5].map(function (n) {
      var part = data && data['p$state' + n];
      return typeof part === 'string' ? part : null;
    });
    if (parts.every(function (part) { return part === null; })) return null;
    return parts.map(function (part) { return part === null ? '' : part; });
  }

  function branchButton(branch) {
    var button = box('button', 'ovt-branch');
    button.type = 'button';
    var answer = attributeOf(branch, 'arg1');
    button.textContent = attributeOf(branch, 'caption') || answer;
    button.setAttribute('data-answer', answer);
    if (/^[0-9]+$/.test(answer)) {
      button.addEventListener('click', function () {
        postAnswer(answer);
      });
    } else {
      button.disabled = true;
    }
    return button;
  }

  // The containers it knows: element name (in small letters), tag, class.
  var containers = {
    docbody: ['section', 'ovt-docbody'],
    header: ['header', 'ovt-header'],
    footer: ['footer', 'ovt-footer']
  };

  // The attribute `name` of an element's object, as text.
  function attributeOf(value, name) {
    if (value === null || typeof value !== 'object') return '';
    var found = Object.keys(value).filter(function (key) {
      return nameOf(key).toLowerCase() === name;
    })[0];
    return found === undefined ? '' : textOf(value[found]);
  }

  // A text input holding `text`, sized by the element's "size" and, unless
  // it holds a number, limited to its "maxlength": a number typed too long
  // is the engine's to refuse with its message, not the input's to cut.
  function textInput(value, text, holdsNumber) {
    var input = box('input', 'ovt-input');
    input.type = 'text';
    input.value = text;
    var most = attributeOf(value, 'maxlength');
    if (most && !holdsNumber) input.maxLength = Number(most);
    var size = attributeOf(value, 'size');
    if (size) input.size = Number(size);
    return input;
  }

  function checkbox(value, disabled) {
    var input = box('input', 'ovt-input');
    input.type = 'checkbox';
    var state = attributeOf(value, 'boolvalue');
    input.checked = state !== '' && state !== '0' && state !== 'false';
    input.disabled = disabled;
    return input;
  }

  // The choices of an EditEnum: its OptionList's Options, the one whose
  // "value" is the element's "intvalue" selected.
  function enumSelect(value) {
    var select = box('select', 'ovt-input');
    var current = attributeOf(value, 'intvalue');
    Object.keys(value || {}).forEach(function (key) {
      if (nameOf(key).toLowerCase() !== 'optionlist') return;
      [].concat(value[key]).forEach(function (list) {
        Object.keys(list || {}).forEach(function (inner) {
          if (nameOf(inner).toLowerCase() !== 'option') return;
          [].concat(list[inner]).forEach(function (entry) {
            var option = document.createElement('option');
            option.value = attributeOf(entry, 'value');
            option.textContent = textOf(entry);
            option.selected = option.value !== '' && option.value === current;
            select.appendChild(option);
          });
        });
      });
    });
    return select;
  }

  // ---- The value controls of their own kinds (currency, multilingual
  // name, text, password, links, rating, progress).

  // What an HTML text of a user (a ViewText or EditText with
  // "ishtmlproperty") may show: these elements, no attribute but a link's
  // http or https address; everything else as its text.
  var userHtmlElements = toSet('p br b i em strong ul ol li a');

  function copyUserHtml(source, into) {
    copyChildren(source, into, function (node, into, isHtml) {
      var tag = node.localName;
      var href = tag === 'a' ? node.getAttribute('href') : null;
      if (!isHtml || !userHtmlElements[tag] || (tag === 'a' && !isWebLink(href))) {
        into.appendChild(document.createTextNode(node.textContent));
        return;
      }
      var copy = document.createElement(tag);
      if (tag === 'a') {
        copy.setAttribute('href', href);
        copy.setAttribute('rel', 'noopener noreferrer');
      }
      copyUserHtml(node, copy);
      into.appendChild(copy);
    });
  }

  // A user's HTML text, parsed where nothing runs or loads, through the
  // allow-list.
  function userHtml(markup) {
    return inertCopy(markup, copyUserHtml);
  }

  // A link only for http, https, mailto or a relative address; any other
  // text as text.
  function isShownLink(href) {
    if (!href) return false;
    if (!/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(href)) return true;
    try {
      var protocol = new URL(href).protocol;
      return protocol === 'http:' || protocol === 'https:' || protocol === 'mailto:';
    } catch (error) {
      return false;
    }
  }

  function isSet(flag) {
    return flag !== '' && flag !== '0' && flag !== 'false';
  }

  function textLines(value) {
    return childrenNamed(value, 'textline').map(textOf);
  }

  function valueControlElement(key, value) {
    var element;
    if (key === 'currencycontrol' || key === 'viewrefcurrency' || key === 'mlname') {
      element = box('span', 'ovt-' + key);
      renderChildren(value, element);
      // A currency's choice and amount post as its parts "v" and "1".
      if (key === 'currencycontrol') {
        markParts(element, ':scope > select', 'v');
        markParts(element, ':scope > input[data-element="editnumber"]', '1');
      }
    } else if (key === 'viewlanguageentry' || key === 'editlanguageentry') {
      element = box('div', 'ovt-language-entry');
      element.setAttribute('lang', attributeOf(value, 'value'));
      var language = element.appendChild(box('span', 'ovt-language'));
      language.textContent = attributeOf(value, 'langstring') + ': ';
      if (key === 'viewlanguageentry') {
        element.appendChild(box('span', 'ovt-value')).textContent = textOf(value);
      } else {
        renderChildren(value, element);
      }
    } else if (key === 'option') {
      element = box('span', 'ovt-language-option');
      element.textContent = textOf(value);
    } else if (key === 'viewtext') {
      element = box('div', 'ovt-text');
      textLines(value).forEach(function (line, index) {
        if (index > 0) element.appendChild(document.createElement('br'));
        if (isSet(attributeOf(value, 'ishtmlproperty'))) {
          element.appendChild(userHtml(line));
        } else {
          element.appendChild(document.createTextNode(line));
        }
      });
    } else if (key === 'edittext') {
      element = box('textarea', 'ovt-input');
      element.rows = Number(attributeOf(value, 'rows')) || 4;
      var cols = Number(attributeOf(value, 'cols'));
      if (cols > 0) element.cols = cols;
      element.value = textLines(value).join('\n');
    } else if (key === 'passwordedit') {
      element = box('input', 'ovt-input');
      element.type = 'password';
      element.value = attributeOf(value, 'value');
      element.autocomplete = attributeOf(value, 'inputautocomplete') || 'new-password';
    } else if (key === 'readurlnav') {
      var address = attributeOf(value, 'value');
      var shown = attributeOf(value, 'displayname') || address;
      if (isShownLink(address)) {
        element = box('a', 'ovt-link');
        element.setAttribute('href', address);
        element.setAttribute('rel', 'noopener noreferrer');
      } else {
        element = box('span', 'ovt-value');
      }
      element.textContent = shown;
    } else if (key === 'editurlnav') {
      element = textInput(value, attributeOf(value, 'value'));
      element.type = 'url';
    } else if (key === 'pdflink') {
      element = box('span', 'ovt-pdflink');
      renderChildren(value, element);
    } else if (key === 'rating') {
      element = box('meter', 'ovt-rating');
      element.min = 0;
      element.max = 1;
      element.value = Number(attributeOf(value, 'score')) || 0;
      element.textContent = attributeOf(value, 'score');
    } else if (key === 'progress') {
      element = box('div', 'ovt-progress');
      var bar = element.appendChild(box('progress', 'ovt-progress-bar'));
      bar.max = Number(attributeOf(value, 'countmax')) || 1;
      bar.value = Number(attributeOf(value, 'count')) || 0;
      var counter = element.appendChild(box('span', 'ovt-progress-count'));
      counter.textContent = attributeOf(value, 'countfmt') ||
          attributeOf(value, 'count') + ' / ' + attributeOf(value, 'countmax');
      // The information lines come escaped, joined by "<br/>": each shows
      // as text on its own line.
      var info = element.appendChild(box('div', 'ovt-progress-info'));
      attributeOf(value, 'info').split('<br/>').forEach(function (line, index) {
        if (index > 0) info.appendChild(document.createElement('br'));
        var unescaped = new DOMParser().parseFromString(
            '<!DOCTYPE html><html><body>' + line, 'text/html').body.textContent;
        info.appendChild(document.createTextNode(unescaped));
      });
    } else {
      return null;
    }
    element.setAttribute('data-element', key);
    return element;
  }

  // Elements the demo's other client files draw (window.ovtrenderers, by
  // element name in small letters): each gets the element's value and this
  // client's helpers, and answers its element, or null to leave it to the
  // renderer here.
  var clientHelpers = {
    box: box,
    attributeOf: attributeOf,
    textOf: textOf,
    childrenNamed: childrenNamed,
    // The renderer's own element of `key`.
    fieldElement: function (key, value) { return fieldElement(key, value, true); },
    // A request of the field `element` stands in ("p1" 5001, the field as
    // the focus, `event` in "p3"); the answer's page data, whose state
    // parts are posted next.
    request: function (element, event) {
      var entry = element.closest('[data-ident]');
      if (!shownParts || !entry) return Promise.resolve(null);
      return postClientEvent(shownParts, LIST_EVENT, entry.getAttribute('data-ident'), event)
          .then(function (data) {
            var parts = statePartsOf(data);
            if (parts) shownParts = parts;
            return data;
          });
    },
    // Posts the view with the command `event` of the field `element` as
    // answer `answer`.
    command: function (element, answer, event) {
      var entry = element.closest('[data-ident]');
      if (entry) focusedField = entry.getAttribute('data-ident');
      postAnswer(answer, event);
    }
  };

  function ownElement(key, value) {
    var draw = (window.ovtrenderers || {})[key];
    var element = draw ? draw(value, clientHelpers) : null;
    if (!element) return null;
    element.setAttribute('data-element', key);
    return element;
  }

  // The value fields of the generic field schema: texts as text, inputs
  // holding their values. An object shows its text without a link; its
  // input shows the object's text and keeps its address.
  function fieldElement(key, value, own) {
    var element;
    var drawn = own ? null : ownElement(key, value);
    if (drawn !== null) return drawn;
    if (key === 'viewstring' || key === 'viewnumber' || key === 'viewobject') {
      element = box('span', 'ovt-value');
      element.textContent = textOf(value);
    } else if (key === 'viewbool') {
      element = checkbox(value, true);
    } else if (key === 'editstring' || key === 'editnumber') {
      element = textInput(value, textOf(value), key === 'editnumber');
    } else if (key === 'editbool') {
      element = checkbox(value, false);
    } else if (key === 'editenum') {
      element = enumSelect(value);
    } else if (key === 'editobject') {
      element = textInput(value, attributeOf(value, 'defaultstr'));
      element.setAttribute('data-value', attributeOf(value, 'value'));
      // What the user types replaces the object: its address is posted.
      element.addEventListener('input', function () {
        element.removeAttribute('data-value');
      }, { once: true });
    } else if (key === 'queryterm') {
      element = box('span', 'ovt-query');
      if (attributeOf(value, 'defaultstr') || attributeOf(value, 'value')) {
        element.appendChild(
            textInput(value, attributeOf(value, 'defaultstr') || attributeOf(value, 'value')));
      }
      renderChildren(value, element);
    } else if (key === 'editdatetime') {
      element = box('span', 'ovt-datetime');
      element.appendChild(textInput(value, attributeOf(value, 'date')));
      renderChildren(value, element);
    } else if (key === 'edittime') {
      element = textInput(value, textOf(value));
    } else if (key === 'timespan') {
      element = timeSpan(value);
    } else if (key === 'timestamp' || key === 'phonecontrol') {
      element = partsOf(value, key === 'timestamp' ? ['time'] : ['value1', 'value2', 'value3']);
    } else if (key === 'editfile') {
      element = box('input', 'ovt-input');
      element.type = 'file';
    } else if (key === 'viewfile') {
      element = box('span', 'ovt-value');
      element.textContent = textOf(value) || attributeOf(value, 'name');
    } else {
      return valueControlElement(key, value);
    }
    element.setAttribute('data-element', key);
    return element;
  }

  // Marks the inputs below `element` that `selector` finds as the part
  // `part` of their field.
  function markParts(element, selector, part) {
    Array.prototype.forEach.call(element.querySelectorAll(selector), function (input) {
      input.setAttribute('data-part', part);
    });
  }

  function isEdit(value) {
    var edit = attributeOf(value, 'isedit');
    return edit !== '' && edit !== '0' && edit !== 'false';
  }

  // The attributes `names` of an element: inputs when it is edited, each
  // posting as the part of its place from 1 when there are several, else
  // their texts.
  function partsOf(value, names) {
    var element = box('span', 'ovt-parts');
    names.forEach(function (name, index) {
      var text = attributeOf(value, name);
      if (isEdit(value)) {
        var input = element.appendChild(textInput(value, text));
        if (names.length > 1) input.setAttribute('data-part', String(index + 1));
      } else if (text) {
        var part = box('span', 'ovt-value');
        part.textContent = text;
        element.appendChild(part);
      }
    });
    return element;
  }

  // A TimeSpan: each unit that has a label, its number and the label; a
  // unit's input posts as the part of its place ("0" the days to "3" the
  // seconds).
  function timeSpan(value) {
    var element = box('span', 'ovt-timespan');
    [['d', 'sd'], ['h', 'sh'], ['m', 'sm'], ['s', 'ss']].forEach(function (unit, place) {
      var label = attributeOf(value, unit[1]);
      if (!label) return;
      var number = attributeOf(value, unit[0]);
      if (isEdit(value)) {
        var input = element.appendChild(textInput(value, number));
        input.setAttribute('data-part', String(place));
      } else {
        var part = box('span', 'ovt-value');
        part.textContent = number || '0';
        element.appendChild(part);
      }
      element.appendChild(document.createTextNode(' ' + label + ' '));
    });
    return element;
  }

  // The elements of `value` named `name` (one or repeated), as a list.
  function childrenNamed(value, name) {
    if (value === null || typeof value !== 'object') return [];
    var found = [];
    Object.keys(value).forEach(function (key) {
      if (nameOf(key).toLowerCase() !== name) return;
      found = found.concat(Array.isArray(value[key]) ? value[key] : [value[key]]);
    });
    return found;
  }

  // An element's own text, then what its children show.
  function renderContent(value, into) {
    var text = textOf(value);
    if (text) into.appendChild(document.createTextNode(text));
    renderChildren(value, into);
  }

  // The page whose entries are being rendered: its number, the index of
  // its next field, and how deep the rendering is inside a field's entry
  // (entries there belong to that field).
  var fieldPage = null;

  // An entry's field: the index path the engine reads its posted value by.
  // An entry names it by its "ident"; else the page's data entries are its
  // fields in their order ("0_8": page 0, its ninth field), as the engine
  // numbers the items it writes.
  function fieldIdent(entry, isData) {
    var ident = attributeOf(entry, 'ident');
    if (/^[0-9]+(_[0-9]+)*$/.test(ident)) return ident;
    if (!fieldPage || fieldPage.depth > 0 || !isData) return '';
    return fieldPage.number + '_' + fieldPage.next++;
  }

  // Renders an entry's content into `element`, which names the entry's
  // field.
  function renderEntry(element, entry, isData) {
    var ident = fieldIdent(entry, isData);
    if (ident) {
      element.setAttribute('data-ident', ident);
      fieldEntries.push(element);
    }
    if (fieldPage) fieldPage.depth++;
    renderChildren(entry, element);
    if (fieldPage) fieldPage.depth--;
  }

  // Renders a PageData's content, whose fields it numbers.
  function renderFieldPage(value, into) {
    var outer = fieldPage;
    fieldPage = { number: attributeOf(value, 'pagenumber') || '0', next: 0, depth: 0 };
    renderChildren(value, into);
    fieldPage = outer;
  }

  function setSpan(cell, value, attribute, name) {
    var span = parseInt(attributeOf(value, attribute), 10);
    if (span > 1) cell[name] = span;
  }

  // The grid being rendered lays out a form's layout document, whose cells
  // carry their labels.
  var formLayout = false;

  // A grid cell's label (its "position" text), beside the inputs it names.
  function gridLabel(text) {
    var label = box('span', 'ovt-gridlabel');
    label.textContent = text;
    return label;
  }

  // A grid entry's content, on a form layout its label before it. An entry
  // whose label the next entry repeats is that field's label above it: it
  // shows the label alone, and only takes its place among the page's fields.
  function renderGridEntry(cell, entry, next, labelAbove) {
    var isData = attributeOf(entry, 'entrytype') === '2';
    var label = formLayout ? attributeOf(entry, 'position') : '';
    if (label && next && attributeOf(next, 'position') === label) {
      cell.appendChild(gridLabel(label));
      fieldIdent(entry, isData);
      return true;
    }
    if (label && !labelAbove) cell.appendChild(gridLabel(label));
    renderEntry(cell, entry, isData);
    return false;
  }

  // A FlatGrid: a column per GridColumn, its width the column's share of
  // the widths given (the engine's add up to 100), a row per GridRow, a
  // cell per GridEntry.
  function flatGrid(value) {
    var table = box('table', 'ovt-flatgrid');
    var columns = box('colgroup', '');
    var widths = childrenNamed(value, 'gridcolumn').map(function (column) {
      var width = parseInt(attributeOf(column, 'width'), 10);
      return width > 0 ? width : 0;
    });
    var total = widths.reduce(function (sum, width) { return sum + width; }, 0);
    widths.forEach(function (width) {
      var col = document.createElement('col');
      if (width > 0) col.style.width = (100 * width / total) + '%';
      columns.appendChild(col);
    });
    table.appendChild(columns);
    var body = document.createElement('tbody');
    var rows = childrenNamed(value, 'gridrow').map(function (row) {
      return childrenNamed(row, 'gridentry');
    });
    var entries = [].concat.apply([], rows);
    var at = 0;
    var labelAbove = false;
    rows.forEach(function (row) {
      var tr = document.createElement('tr');
      row.forEach(function (entry) {
        var cell = box('td', 'ovt-gridentry');
        setSpan(cell, entry, 'colspan', 'colSpan');
        setSpan(cell, entry, 'rowspan', 'rowSpan');
        labelAbove = renderGridEntry(cell, entry, entries[++at], labelAbove);
        tr.appendChild(cell);
      });
      body.appendChild(tr);
    });
    table.appendChild(body);
    return table;
  }

  // The source rows a list's selection text ("2#ident;5#ident/column")
  // names.
  function selectedRows(value) {
    var text = attributeOf(value, 'fullselectionstring').split('/')[0];
    return text === '' ? [] : text.split(';').map(function (entry) {
      return entry.split('#')[0];
    });
  }

  // A List or ListPart: a head cell per HeadEntry with its sort mark; per
  // ListBody a row per GroupHead and per ListData, in their order; below,
  // the Navigation. A list that selects (its selection type is not 1) leads
  // each row with a check box, ticked and marked for the rows its selection
  // names; the ticked rows are posted as its "l" field, and ticking one
  // makes the list the focus ("p2").
  function listTable(value) {
    var id = attributeOf(value, 'id');
    shownLists[id] = value;
    var type = attributeOf(value, 'selectiontype');
    var selecting = type !== '' && type !== '1';
    var selected = selectedRows(value);
    var table = box('table', 'ovt-list');
    if (selecting) {
      table.setAttribute('data-list', id);
      selectingLists.push(table);
      table.addEventListener('change', function (event) {
        if (!event.target.classList.contains('ovt-list-select')) return;
        focusedField = id;
        event.target.closest('tr').classList.toggle('ovt-list-selected', event.target.checked);
      });
    }
    var heads = [];
    childrenNamed(value, 'listhead').forEach(function (head) {
      heads = heads.concat(childrenNamed(head, 'headentry'));
    });
    var keys = columnKeys(value);
    if (heads.length) {
      var headRow = document.createElement('tr');
      if (selecting) headRow.appendChild(document.createElement('th'));
      heads.forEach(function (head, index) {
        headRow.appendChild(headCell(head, id, keys[index]));
      });
      table.appendChild(document.createElement('thead')).appendChild(headRow);
    }
    var columns = heads.length + (selecting ? 1 : 0);
    var rowMenu = childrenNamed(value, 'menuentry').length ? value : null;
    childrenNamed(value, 'listbody').forEach(function (body) {
      var tbody = table.appendChild(document.createElement('tbody'));
      Object.keys(body).forEach(function (key) {
        var name = nameOf(key).toLowerCase();
        [].concat(body[key]).forEach(function (part) {
          if (name === 'grouphead') tbody.appendChild(groupRow(part, columns));
          if (name === 'listdata') tbody.appendChild(dataRow(part, selecting, selected, rowMenu));
        });
      });
    });
    var element = box('div', 'ovt-listbox');
    element.setAttribute('data-listbox', id);
    element.appendChild(table);
    var navigation = childrenNamed(value, 'navigation')[0];
    if (navigation) element.appendChild(navigationBar(navigation, id));
    childrenNamed(value, 'menubar').forEach(function (bar) {
      element.appendChild(menubarElement(bar, id));
    });
    return element;
  }

  // The column keys of a list's head entries, in their order: the "colid"
  // of each column entry that stands for a column.
  function columnKeys(value) {
    var keys = [];
    childrenNamed(value, 'listhead').forEach(function (head) {
      childrenNamed(head, 'columnentry').forEach(function (column) {
        var key = attributeOf(column, 'colid');
        if (key) keys.push(key);
      });
    });
    return keys;
  }

  // The sort marks of a head entry's "sortmode": 1 ascending, 2 descending.
  var sortMarks = { '1': ['ascending', '\u25b2'], '2': ['descending', '\u25bc'] };

  // A head cell; clicking it asks the list for the column's menu.
  function headCell(head, list, key) {
    var th = document.createElement('th');
    th.textContent = attributeOf(head, 'caption');
    if (key) {
      th.className = 'ovt-list-head';
      th.setAttribute('data-column', key);
      th.tabIndex = 0;
      th.addEventListener('click', function () {
        var changeable = isSet(attributeOf(head, 'changeable'));
        menuAnchor = th;
        postListEvent(list, LIST_EVENT,
                      'COLMENU:' + [key, changeable, false, false, false, 0, false].join('|'));
      });
    }
    var mark = sortMarks[attributeOf(head, 'sortmode')];
    if (mark) {
      th.setAttribute('aria-sort', mark[0]);
      var sign = box('span', 'ovt-list-sort');
      var position = sortPosition(head);
      sign.textContent = ' ' + mark[1] + position;
      if (position) th.setAttribute('data-sort-position', position);
      th.appendChild(sign);
    }
    return th;
  }

  // The place of a head's column among several sorted ones, from 1, as the
  // caption of its branch that removes the sort; '' when it sorts alone.
  function sortPosition(head) {
    var remove = childrenNamed(head, 'branch').filter(function (branch) {
      return /^SORTRM:/.test(attributeOf(branch, 'arg3')) &&
          /^[0-9]+$/.test(attributeOf(branch, 'caption'));
    })[0];
    return remove ? attributeOf(remove, 'caption') : '';
  }

  // A list's Navigation: its message, the page texts around the rows it
  // shows of how many, and a button per page, the shown one marked; a
  // button asks the list for its page ("NAV_LOAD:<first row>|<rows>").
  function navigationBar(navigation, list) {
    var bar = box('div', 'ovt-list-navigation');
    var count = Number(attributeOf(navigation, 'rowcount')) || 0;
    var parts = [attributeOf(navigation, 'message'), attributeOf(navigation, 'preinputtext')];
    var size = Number(attributeOf(navigation, 'rowsperpage')) || 0;
    var first = Number(attributeOf(navigation, 'rowindex')) || 0;
    if (size > 0) {
      parts.push((first + 1) + '\u2013' + Math.min(first + size, count) + ' / ' + count);
    } else {
      parts.push(String(count));
    }
    parts.push(attributeOf(navigation, 'postinputtext'));
    var text = box('span', 'ovt-list-rows');
    text.textContent = parts.filter(Boolean).join(' ');
    bar.appendChild(text);
    if (size <= 0 || count <= size) return bar;
    for (var page = 0; page * size < count; ++page) {
      var button = box('button', 'ovt-list-page');
      button.type = 'button';
      button.textContent = String(page + 1);
      button.setAttribute('data-firstrow', String(page * size));
      button.addEventListener('click', pageRequest(list, page * size, count));
      if (page * size <= first && first < (page + 1) * size) {
        button.setAttribute('aria-current', 'page');
      }
      bar.appendChild(button);
    }
    return bar;
  }

  function pageRequest(list, first, count) {
    return function () {
      postListEvent(list, LIST_EVENT, 'NAV_LOAD:' + first + '|' + count);
    };
  }

  function groupRow(head, columns) {
    var tr = box('tr', 'ovt-list-group');
    var cell = document.createElement('td');
    if (columns > 1) cell.colSpan = columns;
    // Its caption and text, then the value its column's control wrote.
    var parts = [attributeOf(head, 'caption'), textOf(head)].filter(Boolean);
    var count = attributeOf(head, 'message');
    cell.textContent = parts.join(': ');
    var value = box('span', 'ovt-list-group-value');
    renderChildren(head, value);
    if (value.childNodes.length) {
      if (parts.length) cell.appendChild(document.createTextNode(' '));
      cell.appendChild(value);
    }
    if (count) cell.appendChild(document.createTextNode(' (' + count + ')'));
    tr.appendChild(cell);
    return tr;
  }

  function dataRow(data, selecting, selected, rowMenu) {
    var tr = box('tr', 'ovt-list-row');
    if (rowMenu) {
      tr.addEventListener('contextmenu', function (event) {
        event.preventDefault();
        menuAnchor = tr;
        var shown = function () { openMenu('', rowMenu, menuTitle('rowMenu')); };
        // The server's answer when the page names the row menu (ctxmenu.js).
        var asked = window.zirkctxmenu && window.zirkctxmenu.open(
            attributeOf(rowMenu, 'ctxmenu'), { txvars: shownParts ? shownParts[4] : '' },
            function (menu) {
              menuAnchor = tr;
              openMenu('', menu, attributeOf(menu, 'text') || menuTitle('rowMenu'));
            }, shown);
        if (!asked) shown();
      });
    }
    if (selecting) {
      var row = attributeOf(data, 'idx');
      var tick = document.createElement('input');
      tick.type = 'checkbox';
      tick.className = 'ovt-list-select';
      tick.setAttribute('data-row', row);
      tick.checked = selected.indexOf(row) >= 0;
      if (tick.checked) tr.classList.add('ovt-list-selected');
      tr.appendChild(document.createElement('td')).appendChild(tick);
    }
    var cells = childrenNamed(data, 'dataentry').map(function (entry) {
      var cell = document.createElement('td');
      renderContent(entry, cell);
      return cell;
    });
    openOnDoubleClick(tr, rowOpenBranch(data));
    var key = attributeOf(data, 'key');
    if (key && cells.length && cells.every(isEmptyCell)) {
      // The engine leaves the cells of an object the user may not read
      // empty: the row says so instead of showing nothing.
      var unreadable = box('td', 'ovt-list-unreadable');
      unreadable.colSpan = cells.length;
      unreadable.textContent = UNREADABLE_ROW.replace('{object}', key);
      cells = [unreadable];
    }
    cells.forEach(function (cell) {
      tr.appendChild(cell);
    });
    return tr;
  }

  // The branch of a row's leader that opens the row's object: an
  // application the engine runs on the row (answer OPEN_ROW with the row as
  // the focus and the application's address as the command).
  var OPEN_ROW = '5013';

  function rowOpenBranch(data) {
    var leader = childrenNamed(data, 'dataleader')[0];
    return childrenNamed(leader, 'branch').filter(function (branch) {
      return attributeOf(branch, 'arg1') === OPEN_ROW && attributeOf(branch, 'arg3');
    })[0];
  }

  // A double-click on the row, or Enter on it, posts its open branch; a
  // double-click on the row's tick only ticks it.
  function openOnDoubleClick(tr, branch) {
    if (!branch) return;
    var open = function () {
      postAnswer(OPEN_ROW, attributeOf(branch, 'arg3'), attributeOf(branch, 'arg2'));
    };
    tr.classList.add('ovt-list-openable');
    tr.tabIndex = 0;
    tr.title = attributeOf(branch, 'caption') || 'Open';
    tr.addEventListener('dblclick', function (event) {
      if (event.target.closest('input, button, a')) return;
      open();
    });
    tr.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' && event.target === tr) open();
    });
  }

  function isEmptyCell(cell) {
    return cell.childNodes.length === 0;
  }

  // The mark of a tree node by its state: the root and open nodes (1, 3),
  // closed ones to fill or open (2, 4), empty ones (5).
  var nodeMarks = { 1: '\u25be', 2: '\u25b8', 3: '\u25be', 4: '\u25b8', 5: '\u00b7' };

  // An icon by its name (an address or an image path): a named box, so that
  // nothing is loaded.
  function iconName(name) {
    var icon = box('span', 'ovt-icon');
    icon.setAttribute('data-icon', name);
    icon.title = name;
    return icon;
  }

  // The tree being rendered: its item's place on the page, and the nodes
  // above the one being rendered (their objects and keys).
  var treeWalk = null;

  // A branch's argument without the quotes the tree puts around it.
  function branchArgument(branch, name) {
    return attributeOf(branch, name).replace(/^'(.*)'$/, '$1');
  }

  // The node reference of a node a tree request names: its place (the
  // index path its value's click branch names), its level, the key of its
  // verb branch (a group's "<key>|<start>"), its object (the first field of
  // "ovtarg", else the click branch's) and its parent's.
  function nodeReference(value, walk) {
    var shownValue = childrenNamed(value, 'treevalue')[0];
    var own = childrenNamed(shownValue, 'branch')[0];
    var place = branchArgument(own, 'arg3');
    var tree = branchArgument(own, 'arg2');
    if (!walk.tree && tree) walk.tree = tree;
    var verb = childrenNamed(value, 'branch')[0];
    var object = attributeOf(shownValue, 'ovtarg').split(';')[0] || attributeOf(own, 'img');
    var parent = walk.parents[walk.parents.length - 1] || { object: '', key: '' };
    return {
      object: object,
      key: attributeOf(verb, 'img'),
      text: [place, walk.parents.length, attributeOf(verb, 'img'), object, parent.object, '', '',
             ''].join(';')
    };
  }

  // A tree node: its mark by its state, which asks the tree to open or
  // close it (a group node, to show its group) and is replaced by the
  // answer; then what it shows and its children.
  function treeNode(value) {
    var walk = treeWalk || { tree: '', parents: [] };
    var element = box('li', 'ovt-tree-node');
    var state = attributeOf(value, 'state');
    element.setAttribute('data-state', state);
    if (isSet(attributeOf(value, 'isselected'))) {
      element.classList.add('ovt-tree-selected');
      element.setAttribute('aria-selected', 'true');
    }
    var mark = element.appendChild(box('span', 'ovt-tree-mark'));
    mark.textContent = nodeMarks[state] || '';
    var reference = nodeReference(value, walk);
    element.setAttribute('data-node', reference.text);
    var tree = walk.tree;
    var parents = walk.parents.slice();
    if (tree && reference.key && state !== '5') {
      mark.setAttribute('role', 'button');
      mark.tabIndex = 0;
      mark.addEventListener('click', function () {
        answeringNode = { element: element, parents: parents, tree: tree };
        postListEvent(tree, LIST_EVENT, 'HANDLENODE:' + reference.text);
      });
    }
    // The node's own branch is its verb: its mark stands for it.
    var shown = Object.assign({}, value);
    delete shown['br$branch'];
    walk.parents.push({ object: reference.object, key: reference.key });
    var outer = treeWalk;
    treeWalk = walk;
    renderChildren(shown, element);
    treeWalk = outer;
    walk.parents.pop();
    return element;
  }

  // A tree's nodes rendered below its own walk.
  function tree(value) {
    var outer = treeWalk;
    treeWalk = { tree: '', parents: [] };
    var element = boxed('ul', 'ovt-tree', renderChildren)(value);
    treeWalk = outer;
    return element;
  }

  // The node a tree request asked for, replaced by the nodes of its answer.
  var answeringNode = null;

  function replaceNode(value) {
    var asked = answeringNode;
    if (!asked || !document.contains(asked.element)) return;
    var outer = treeWalk;
    treeWalk = { tree: asked.tree, parents: asked.parents.slice() };
    var node = treeNode(value);
    treeWalk = outer;
    asked.element.parentNode.replaceChild(node, asked.element);
    asked.element = node;
  }

  function treeValue(value) {
    var element = box('span', 'ovt-tree-value');
    var icon = attributeOf(value, 'imgurl');
    if (icon) element.appendChild(iconName(icon));
    var header = element.appendChild(box('span', 'ovt-tree-header'));
    header.textContent = attributeOf(value, 'header');
    selectOnClick(header, childrenNamed(value, 'branch')[0], treeWalk);
    return element;
  }

  // A node's label posts its click branch, the view's answer with the tree
  // as the focus, and the way from the tree's root to the node as the
  // breadcrumb ("bc") the engine opens the tree along and marks the node
  // selected by.
  function selectOnClick(header, branch, walk) {
    var answer = attributeOf(branch, 'arg1');
    if (!walk || !/^[0-9]+$/.test(answer)) return;
    var trail = walk.parents.map(function (parent) {
      return { object: parent.object };
    });
    if (!trail.length || trail.some(function (entry) { return !entry.object; })) return;
    header.setAttribute('role', 'button');
    header.tabIndex = 0;
    var select = function () {
      postAnswer(answer, attributeOf(branch, 'arg3'), branchArgument(branch, 'arg2'),
                 { bc: JSON.stringify({ breadcrumb: trail }) });
    };
    header.addEventListener('click', select);
    header.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') select();
    });
  }

  function thumb(value) {
    var element = box('figure', 'ovt-thumb');
    element.setAttribute('data-address', attributeOf(value, 'address'));
    element.appendChild(box('figcaption', 'ovt-thumb-name')).textContent =
        attributeOf(value, 'name');
    element.appendChild(box('span', 'ovt-thumb-count')).textContent =
        attributeOf(value, 'count');
    return element;
  }

  function infoEntry(value) {
    var element = box('section', 'ovt-info');
    var icon = attributeOf(value, 'icon');
    var title = attributeOf(value, 'title');
    if (icon || title) {
      var heading = element.appendChild(box('h3', 'ovt-info-title'));
      if (icon) heading.appendChild(iconName(icon));
      heading.appendChild(document.createTextNode(title));
    }
    element.appendChild(box('div', 'ovt-info-description'))
        .appendChild(userHtml(attributeOf(value, 'description')));
    renderChildren(value, element);
    return element;
  }

  function infoDetails(value) {
    var element = box('div', 'ovt-info-details');
    var title = attributeOf(value, 'title');
    if (title) {
      element.appendChild(box('b', 'ovt-info-details-title')).textContent = title;
      element.appendChild(document.createTextNode(' '));
    }
    var icon = attributeOf(value, 'icon');
    if (icon) element.appendChild(iconName(icon));
    element.appendChild(box('span', 'ovt-info-details-text')).appendChild(userHtml(textOf(value)));
    return element;
  }

  // The list elements by their schema key: what each becomes.
  var listElements = {
    'f$flatlist': function (value) {
      var element = box('div', 'ovt-flatlist');
      var outer = formLayout;
      formLayout = attributeOf(value, 'haswexllayout') === '1';
      renderChildren(value, element);
      formLayout = outer;
      return element;
    },
    'f$flatgrid': flatGrid,
    'f$flatview': boxed('div', 'ovt-flatview', renderChildren),
    'f$view': boxed('div', 'ovt-flatblock', renderChildren),
    'f$floatentry': function (value) {
      var element = box('div', 'ovt-floatentry');
      renderEntry(element, value, true);
      return element;
    },
    'f$viewsection': function (value) {
      var element = box('fieldset', 'ovt-viewsection');
      element.appendChild(document.createElement('legend')).textContent =
          attributeOf(value, 'caption');
      renderChildren(value, element);
      return element;
    },
    'f$viewentryhead': function (value) {
      var element = box('span', 'ovt-flat-label');
      element.textContent = attributeOf(value, 'caption');
      return element;
    },
    'f$viewentrydata': boxed('span', 'ovt-flat-data', renderChildren),
    'f$value': boxed('span', 'ovt-flat-value', renderContent),
    // An item's info entry describes it for help; only its error is shown.
    'f$flatinfo': function (value) {
      var error = attributeOf(value, 'error');
      if (!error) return null;
      var element = box('p', 'ovt-flatinfo');
      element.setAttribute('role', 'alert');
      element.textContent = error;
      return element;
    },
    'f$flathelp': function (value) {
      var element = box('aside', 'ovt-flathelp');
      element.appendChild(document.createElement('b')).textContent =
          attributeOf(value, 'caption');
      element.appendChild(document.createTextNode(' ' + attributeOf(value, 'message')));
      return element;
    },
    'f$flatlistheadtool': boxed('div', 'ovt-flat-tools', renderChildren),
    'f$viewleader': null,
    'f$gridcolumn': null,
    'bl$baselist': boxed('ul', 'ovt-baselist', renderChildren),
    'bl$value': boxed('li', 'ovt-baselist-value', renderContent),
    'l$list': listTable,
    'l$listpart': listTable,
    't$tree': tree,
    't$node': treeNode,
    't$treevalue': treeValue,
    't$children': boxed('ul', 'ovt-tree-children', renderChildren),
    't$group': function (value) {
      var element = box('span', 'ovt-tree-group');
      element.textContent = [attributeOf(value, 'fromname'), attributeOf(value, 'tillname')]
          .filter(Boolean).join(' \u2013 ');
      return element;
    },
    'tl$thumblist': boxed('div', 'ovt-thumblist', renderChildren),
    'tl$thumb': thumb,
    'il$infolist': boxed('div', 'ovt-infolist', renderChildren),
    'il$info': infoEntry,
    'il$infodetails': infoDetails,
    'ta$doctasks': taskPaneElement
  };

  function renderElement(name, value, into, schemaKey) {
    var key = name.toLowerCase();
    var element;
    // Another file of the dispatcher renders this element, unless it
    // answers undefined (null: nothing is shown).
    if (zirkctl.renderers && zirkctl.renderers.hasOwnProperty(key)) {
      element = zirkctl.renderers[key](value, zirkctl.api);
      if (element !== undefined) {
        if (element) into.appendChild(element);
        return;
      }
    }
    var listKey = (schemaKey || '').toLowerCase();
    if (listElements.hasOwnProperty(listKey)) {
      var make = listElements[listKey];
      var made = make ? make(value) : null;
      if (made) into.appendChild(made);
      return;
    }
    // Elements another file of the client draws (ctxmenu.js: widgets).
    var drawer = zirkctl.drawers && zirkctl.drawers[listKey];
    if (drawer) {
      into.appendChild(drawer(value));
      return;
    }
    element = fieldElement(key, value);
    if (element) {
      into.appendChild(element);
      return;
    }
    if (key === 'docerror') {
      element = box('p', 'ovt-docerror');
      element.setAttribute('role', 'alert');
      element.textContent = attributeOf(value, 'errortext');
      var field = attributeOf(value, 'errorfieldid');
      if (field) element.setAttribute('data-field', field);
      shownErrors.push(element);
    } else if (key === 'rawtext') {
      element = box('div', 'ovt-rawtext');
      if (asksSanitize(value)) {
        element.appendChild(sanitizedCopy(textOf(value)));
      } else {
        element.innerHTML = textOf(value);
      }
    } else if (key === 'branch') {
      element = branchButton(value);
    } else if (key === 'docpageheader') {
      pageTab(value, into);
      return;
    } else if (key === 'hrule') {
      element = box('hr', 'ovt-hrule');
    } else if (key === 'page') {
      element = box('div', 'ovt-page');
      renderPage(value, element);
    } else if (key === 'pagedata') {
      element = box('section', 'ovt-pagedata');
      renderFieldPage(value, element);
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
          renderElement(name, item, into, key);
        });
      } else {
        renderElement(name, value, into, key);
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

  // The bar above the page: its labels, and the choosers of the theme
  // ("cs", the themes of zirktheme.idents) and of the language ("lx", the
  // languages of OVT in const.js); none on a page without a string table.
  function showBar() {
    if (!window.OVTSTR || document.getElementById('ovtbar')) return;
    var bar = box('nav', 'ovt-bar');
    bar.id = 'ovtbar';
    var item = box('span', 'ovt-bar-item');
    item.textContent = label('ACTIONS');
    bar.appendChild(item);
    var themes = window.zirktheme && window.zirktheme.idents ? window.zirktheme.idents : {};
    bar.appendChild(chooser('ovttheme', 'ovt-bar-item', label('THEME'), 'cs',
                            Object.keys(themes).map(function (address) {
                              return { value: address, text: themeName(address, themes[address]) };
                            }), window.zirktheme ? window.zirktheme.addr : ''));
    var languages = window.OVT || {};
    bar.appendChild(chooser('ovtlanguage', 'ovt-bar-language', label('LANGUAGE'), 'lx',
                            Object.keys(languages).map(function (code) {
                              return { value: String(languages[code]), text: code };
                            }), languages[document.documentElement.lang] || ''));
    document.body.insertBefore(bar, document.body.firstChild);
  }

  // A theme's name in the user's language ("THEME" and the number its
  // address ends with), else its ident.
  function themeName(address, ident) {
    return label('THEME' + address.slice(address.lastIndexOf('.') + 1)) || String(ident);
  }

  // A labelled choice among `options` ({value, text}) with `current`
  // chosen; choosing another loads the page anew with it as `argument`.
  function chooser(id, className, text, argument, options, current) {
    var holder = box('label', className);
    holder.appendChild(document.createTextNode(text + ': '));
    var select = holder.appendChild(box('select', 'ovt-chooser'));
    select.id = id;
    options.forEach(function (option) {
      var element = select.appendChild(document.createElement('option'));
      element.value = option.value;
      element.textContent = option.text;
      element.selected = option.value === current;
    });
    select.addEventListener('change', function () {
      var address = new URL(window.location.href.split('#')[0]);
      address.searchParams.set(argument, select.value);
      var go = function () {
        window.location.assign(address.toString());
      };
      if (!hasUnsavedWork()) {
        go();
        return;
      }
      // The choice waits until the user agrees to drop what the page holds.
      select.value = current;
      warnBeforeLeaving(go);
    });
    return holder;
  }

  var LEAVE_WARNING = 'The page holds changes that are not saved, or an application that ' +
      'is still running: loading it anew drops them.';
  var LEAVE_ANYWAY = 'Load anew and drop them';
  var LEAVE_STAY = 'Stay on the page';

  // Whether loading the page anew would drop something: an input changed
  // since it was shown, or an application the user has carried on.
  function hasUnsavedWork() {
    if (carriedOn && shownParts) return true;
    return postedInputs.some(function (input) {
      if (input.type === 'file') return input.files.length > 0;
      return postedValue(input) !== shownValues.get(input);
    });
  }

  // A warning below the bar, whose buttons go on with `go` or keep the
  // page as it is.
  function warnBeforeLeaving(go) {
    var old = document.getElementById('ovtleave');
    if (old) old.parentNode.removeChild(old);
    var warning = box('div', 'ovt-leave-warning');
    warning.id = 'ovtleave';
    warning.setAttribute('role', 'alertdialog');
    warning.appendChild(box('p', 'ovt-leave-text')).textContent = LEAVE_WARNING;
    var leave = warning.appendChild(box('button', 'ovt-leave-go'));
    leave.type = 'button';
    leave.textContent = LEAVE_ANYWAY;
    leave.addEventListener('click', go);
    var stay = warning.appendChild(box('button', 'ovt-leave-stay'));
    stay.type = 'button';
    stay.textContent = LEAVE_STAY;
    stay.addEventListener('click', function () {
      warning.parentNode.removeChild(warning);
    });
    var bar = document.getElementById('ovtbar');
    bar.parentNode.insertBefore(warning, bar.nextSibling);
    stay.focus();
  }

  // The emptied place of what is shown.
  function showRoot() {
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
    return root;
  }

  function rendered() {
    document.documentElement.setAttribute('data-ovt-rendered', 'true');
  }

  // The inputs an entry posts, each with what follows the field's name in
  // its own: a lone input the field's name alone; a date and its time both
  // under it, in that order, as the date control reads them; the inputs of
  // a field of several parts (a currency's choice and amount, a duration's
  // units, a phone number's parts) each under the name of its part
  // ("_<part>"). Disabled inputs post nothing.
  function postedParts(entry) {
    var inputs = Array.prototype.filter.call(
        entry.querySelectorAll('input, select, textarea'), function (input) {
          return input.closest('[data-ident]') === entry && !input.disabled;
        });
    // A control that posts one input of its own marks it.
    var own = inputs.filter(function (input) { return input.classList.contains('ovt-posted'); });
    if (own.length === 1) return [[own[0], '']];
    var control = entry.querySelector('[data-element]');
    var kind = control ? control.getAttribute('data-element') : '';
    if (kind === 'editdatetime' || (inputs.length === 1 && !inputs[0].hasAttribute('data-part'))) {
      return inputs.map(function (input) { return [input, '']; });
    }
    return inputs.filter(function (input) {
      return input.hasAttribute('data-part');
    }).map(function (input) { return [input, '_' + input.getAttribute('data-part')]; });
  }

  // The inputs of the page's fields, under the names the engine reads them
  // by: "f", the field's index path and the part's name.
  function nameFields() {
    fieldEntries.forEach(function (entry) {
      var ident = entry.getAttribute('data-ident');
      postedParts(entry).forEach(function (part) {
        var input = part[0];
        input.name = 'f' + ident + part[1];
        postedInputs.push(input);
        shownValues.set(input, postedValue(input));
        input.addEventListener('focus', function () {
          focusedField = ident;
        });
      });
    });
  }

  // Each DocError beside the field it names, below its input; one that
  // names no field shown on the page on top.
  function placeErrors(root) {
    shownErrors.forEach(function (error) {
      var field = error.getAttribute('data-field');
      var entry = fieldEntries.filter(function (candidate) {
        return field && candidate.getAttribute('data-ident') === field;
      })[0];
      if (entry) {
        entry.appendChild(error);
      } else {
        root.insertBefore(error, root.firstChild);
      }
    });
  }

  // ---- A list's client events, and the answers that replace what they
  // name.

  // The ticked rows of each selecting list shown, as its "l" field.
  function appendSelections(form) {
    selectingLists.forEach(function (table) {
      if (!document.contains(table)) return;
      var rows = Array.prototype.filter.call(table.querySelectorAll('.ovt-list-select'),
                                             function (tick) {
                                               return tick.checked;
                                             }).map(function (tick) {
        return tick.getAttribute('data-row');
      });
      form.append('l' + table.getAttribute('data-list'), rows.join(';'));
    });
  }

  // Posts the client event `event` of the list `list` with the answer
  // `answer` ("p1"), the list as the focus and the state parts shown last,
  // the page's or those of the last answer that brought any; the answer
  // replaces what it names.
  function postListEvent(list, answer, event) {
    var parts = shownParts;
    if (!parts) return;
    closeMenu();
    document.documentElement.removeAttribute('data-ovt-rendered');
    postClientEvent(parts, answer, list, event, appendSelections).then(function (data) {
      if (data !== null) showListAnswer(list, data);
      rendered();
    }).catch(failed);
  }

  // The list `list` shown again from `value`, in place of its element; a
  // filter row it had stays, with its texts, on the rows now shown.
  function replaceList(list, value) {
    var old = document.querySelector('[data-listbox="' + CSS.escape(list) + '"]');
    if (!old) return;
    var texts = filterTexts(old.querySelector('table.ovt-list'));
    var fresh = listTable(value);
    old.parentNode.replaceChild(fresh, old);
    var table = fresh.querySelector('table.ovt-list');
    if (texts && table.tHead) {
      showFilterRow(table, texts);
      filterRows(table);
    }
  }

  // An answer to a list's event: a List replaces the list, a ListPart the
  // parts it holds (its rows and navigation), a Menu opens as a popup; an
  // answer with state parts brings the ones to post next.
  function showListAnswer(list, data) {
    var parts = statePartsOf(data);
    if (parts) shownParts = parts;
    Object.keys(data).forEach(function (key) {
      var name = nameOf(key).toLowerCase();
      [].concat(data[key]).forEach(function (value) {
        if (name === 'list') {
          replaceList(attributeOf(value, 'id') || list, value);
        } else if (name === 'listpart') {
          var merged = Object.assign({}, shownLists[list] || {});
          Object.keys(value).forEach(function (part) {
            merged[part] = value[part];
          });
          replaceList(list, merged);
        } else if (name === 'menu') {
          openMenu(list, value);
        } else if (name === 'node') {
          replaceNode(value);
        }
      });
    });
  }

  // ---- Page headers as tabs, the open page's menu as its "Actions" button

  // The bar of tabs in `into`, made with its first tab: the tabs, then the
  // buttons of the open page's menus.
  function tabBar(into) {
    var bar = into.querySelector(':scope > .ovt-tabbar');
    if (!bar) {
      bar = into.appendChild(box('div', 'ovt-tabbar'));
      bar.appendChild(box('div', 'ovt-tabs')).setAttribute('role', 'tablist');
      bar.appendChild(box('span', 'ovt-tab-actions'));
    }
    return { tabs: bar.firstChild, actions: bar.lastChild };
  }

  // A tab's label: the page's caption, else the name its reference ends with
  // ("OVTDEMO@1.2000:frontpagedetails"), else its place counted from 1.
  function tabLabel(header, reference) {
    var caption = attributeOf(header, 'pagecaption');
    if (caption) return caption;
    var name = reference.slice(reference.lastIndexOf(':') + 1);
    return name || String(Number(attributeOf(header, 'pagenumber')) + 1);
  }

  // A DocPageHeader: a tab, selected when its page is open; another tab asks
  // the view to open its page.
  function pageTab(header, into) {
    var bar = tabBar(into);
    var reference = attributeOf(header, 'pagereference');
    var tab = bar.tabs.appendChild(box('button', 'ovt-tab'));
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.setAttribute('data-page', attributeOf(header, 'pagenumber'));
    tab.textContent = tabLabel(header, reference);
    var open = isSet(attributeOf(header, 'isopen'));
    tab.setAttribute('aria-selected', open ? 'true' : 'false');
    if (open) {
      childrenNamed(header, 'menu').forEach(function (menu) {
        bar.actions.appendChild(actionsButton(menu));
      });
    } else if (reference) {
      tab.addEventListener('click', function () {
        changeTab(reference);
      });
    } else {
      tab.disabled = true;
    }
  }

  function actionsButton(menu) {
    var button = box('button', 'ovt-actions');
    button.type = 'button';
    button.textContent = label('ACTIONS') || 'Actions';
    button.setAttribute('aria-haspopup', 'menu');
    button.addEventListener('click', function () {
      menuAnchor = button;
      openMenu('', menu);
    });
    return button;
  }

  // Asks the view to open the tab of `reference` (the page control's
  // "CHANGETAB" as a client event without a focus item). The answer holds
  // the page headers and the open page, shown as the page's body; the view
  // keeps its page, so the shown state parts post again.
  function changeTab(reference) {
    var page = shownPage;
    if (!shownParts) return;
    closeMenu();
    document.documentElement.removeAttribute('data-ovt-rendered');
    postTabChange(shownParts, reference).then(function (data) {
      if (isEmptyAnswer(data)) return loadPage('');
      showTabAnswer(page, data);
    }).catch(failed);
  }

  // The answer to the tab change of `reference` on the view of the state
  // parts `parts`.
  function postTabChange(parts, reference) {
    return postClientEvent(parts, LIST_EVENT, '', 'CHANGETAB:' + reference);
  }

  // Posts the client event `event` with the answer `answer` ("p1") and the
  // focus `focus` ("p2") on the view of the state parts `parts`; `addFields`,
  // when given, adds fields of its own first. Resolves to the answer's data.
  function postClientEvent(parts, answer, focus, event, addFields) {
    var form = new URLSearchParams();
    if (addFields) addFields(form);
    parts.forEach(function (part, i) {
      form.append('s' + (i + 1), part);
    });
    form.append('p1', answer);
    form.append('p2', focus);
    form.append('p3', event);
    return fetchData({
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: form.toString()
    });
  }

  // A tab change's answer on `page`: a whole page, or the body of `page`.
  function showTabAnswer(page, data) {
    show(data['p$docBody'] ? data : withBody(page, data));
  }

  // The references of the tabs of `page`, and that of its open tab.
  function tabsOf(page) {
    var tabs = { references: [], open: '' };
    childrenNamed(page && page['p$docBody'], 'docpageheader').forEach(function (header) {
      var reference = attributeOf(header, 'pagereference');
      tabs.references.push(reference);
      if (isSet(attributeOf(header, 'isopen'))) tabs.open = reference;
    });
    return tabs;
  }

  // `page` with `body` as its DocBody.
  function withBody(page, body) {
    var copy = Object.assign({}, page);
    copy['p$docBody'] = body;
    return copy;
  }

  function isEmptyAnswer(data) {
    return data === null || (typeof data === 'object' && Object.keys(data).length === 0);
  }

  // The page's own address with "ax" naming `application` and "xhr=1".
  function applicationAddress(application) {
    var address = new URL(window.location.href.split('#')[0]);
    address.searchParams.set('ax', application);
    address.searchParams.set('xhr', '1');
    return address.toString();
  }

  // A menu entry that names an application runs it: its answer is shown;
  // an empty answer (the application ended without a page) asks the page
  // anew.
  function runApplication(application) {
    var open = tabsOf(shownPage).open;
    closeMenu();
    document.documentElement.removeAttribute('data-ovt-rendered');
    var address = applicationAddress(application);
    fetchData({}, address).then(function (data) {
      if (isEmptyAnswer(data)) return loadPage(open);
      runningAddress = address;
      carriedOn = false;
      show(data);
    }).catch(failed);
  }

  // ---- The menu bar and the task pane

  // A Menubar: a drop-down button per MenubarEntry opening the entries its
  // Buttons hold (the whole menu's Buttons first, when the bar carries
  // them), and a button per ButtonbarEntry, which asks its menu of the
  // environment library's menu method and runs its only entry, or opens
  // them all.
  function menubarElement(bar, list) {
    var element = box('nav', 'ovt-menubar');
    element.setAttribute('aria-label', 'menu bar');
    var whole = childrenNamed(bar, 'button');
    childrenNamed(bar, 'menubarentry').forEach(function (menu) {
      var entries = whole.concat(childrenNamed(menu, 'button')).map(function (button) {
        return childrenNamed(button, 'menuentry')[0];
      }).filter(Boolean);
      var button = barButton(element, attributeOf(menu, 'menutext'), 'ovt-menubar-menu');
      button.setAttribute('aria-haspopup', 'menu');
      button.disabled = !entries.length;
      button.addEventListener('click', function () {
        menuAnchor = button;
        openMenu(list, { 'm$menuEntry': entries }, '');
      });
    });
    childrenNamed(bar, 'buttonbarentry').forEach(function (entry) {
      var button = barButton(element, attributeOf(entry, 'menutext'), 'ovt-menubar-button');
      button.addEventListener('click', function () {
        menuAnchor = button;
        askBarMenu(attributeOf(entry, 'menuroot')).then(function (menu) {
          var entries = childrenNamed(menu, 'menuentry');
          if (entries.length === 1 && attributeOf(entries[0], 'act')) {
            runApplication(attributeOf(entries[0], 'act'));
          } else {
            openMenu(list, menu, attributeOf(entry, 'menutext'));
          }
        }).catch(failed);
      });
    });
    return element;
  }

  function barButton(bar, text, className) {
    var button = bar.appendChild(box('button', className));
    button.type = 'button';
    button.textContent = text;
    return button;
  }

  // The entries of a button's menu, as the menu method answers them.
  function askBarMenu(root) {
    return postMethod('OVTMOSK@1.1001:GetMenuXMLHTTP',
                      { menuargs: '[weightedmenu:' + root + '];;;;;;;;' });
  }

  // One direct call of a client-callable model method with `request`
  // posted as "args"; the answer's JSON.
  function postMethod(method, request) {
    return fetch(window.location.pathname + '?xhr=1&op=d&method=' + encodeURIComponent(method), {
      method: 'POST',
      credentials: 'same-origin',
      headers: { Accept: 'application/json',
                 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'args=' + encodeURIComponent(JSON.stringify(request))
    }).then(function (response) {
      if (!response.ok) throw new Error('the menu answered ' + response.status);
      return response.json();
    });
  }

  // DocTasks as a side pane: its Headers, each TaskPane group with its
  // caption (drawn collapsed when the user collapsed it) and its entries,
  // each running its application and showing its bubble counts; sub-menus
  // nested, separators as rules, the guided-tour mark as a badge. A widget
  // pane holds what its widget writes into it.
  function taskPaneElement(value) {
    var element = box('aside', 'ovt-tasks');
    childrenNamed(value, 'header').forEach(function (header) {
      element.appendChild(box('h2', 'ovt-tasks-header')).textContent = textOf(header);
    });
    taskEntries(value, element);
    return element;
  }

  function taskEntries(value, into) {
    Object.keys(value || {}).forEach(function (key) {
      var name = nameOf(key).toLowerCase();
      var items = Array.isArray(value[key]) ? value[key] : [value[key]];
      items.forEach(function (item) {
        if (name === 'taskpane') into.appendChild(taskGroup(item));
        if (name === 'menuentry') into.appendChild(taskEntry(item));
        if (name === 'guidedtour') into.appendChild(box('span', 'ovt-tasks-tour')).textContent = '\u2691';
      });
    });
  }

  function taskGroup(group) {
    var element = box('section', 'ovt-tasks-group');
    var caption = attributeOf(group, 'caption');
    if (caption) element.appendChild(box('h3', 'ovt-tasks-caption')).textContent = caption;
    if (isSet(attributeOf(group, 'collapsed'))) element.classList.add('ovt-tasks-collapsed');
    var key = attributeOf(group, 'key');
    if (key) element.setAttribute('data-key', key);
    var entries = element.appendChild(box('div', 'ovt-tasks-entries'));
    taskEntries(group, entries);
    return element;
  }

  function taskEntry(entry) {
    var type = attributeOf(entry, 'type');
    if (type === MENU_SEPARATOR) return box('hr', 'ovt-tasks-separator');
    var text = attributeOf(entry, 'text');
    if (type === MENU_SUBMENU) {
      var sub = box('div', 'ovt-tasks-submenu');
      sub.appendChild(box('span', 'ovt-tasks-subtitle')).textContent = text;
      taskEntries(entry, sub);
      return sub;
    }
    var button = box('button', 'ovt-tasks-entry');
    button.type = 'button';
    button.textContent = text;
    childrenNamed(entry, 'activitylist').forEach(function (activities) {
      childrenNamed(activities, 'activity').forEach(function (activity) {
        var count = attributeOf(activity, 'count');
        if (count) button.appendChild(box('span', 'ovt-tasks-bubble')).textContent = count;
      });
    });
    var application = attributeOf(entry, 'act');
    button.disabled = !application;
    button.addEventListener('click', function () { runApplication(application); });
    return button;
  }

  // ---- The popup of a Menu answer

  var MENU_SEPARATOR = '3';
  var MENU_SUBMENU = '1';

  // A menu's heading in the user's language, from the client library
  // demomenus that the page's lookelements load; none without it.
  function menuTitle(key) {
    var texts = window.zirkmenus && window.zirkmenus.texts;
    return texts && texts[key] ? String(texts[key]) : '';
  }

  function closeMenu() {
    var open = document.getElementById('ovtmenu');
    if (open) open.parentNode.removeChild(open);
  }

  // A Menu beside the element that asked for it: an entry per MenuEntry, a
  // submenu's entries below its title, a separator as a rule.
  function openMenu(list, menu, title) {
    closeMenu();
    var popup = box('div', 'ovt-menu');
    popup.id = 'ovtmenu';
    popup.setAttribute('role', 'menu');
    if (title) popup.appendChild(box('div', 'ovt-menu-heading')).textContent = title;
    popup.appendChild(menuEntries(list, menu));
    var anchor = menuAnchor || document.getElementById('ovtdemo');
    var place = anchor.getBoundingClientRect();
    popup.style.left = (window.scrollX + place.left) + 'px';
    popup.style.top = (window.scrollY + place.bottom) + 'px';
    document.body.appendChild(popup);
  }

  function menuEntries(list, menu) {
    var entries = box('ul', 'ovt-menu-entries');
    childrenNamed(menu, 'menuentry').forEach(function (entry) {
      var type = attributeOf(entry, 'type');
      var item = entries.appendChild(box('li', 'ovt-menu-entry'));
      if (type === MENU_SEPARATOR) {
        item.className = 'ovt-menu-separator';
        item.setAttribute('role', 'separator');
        return;
      }
      var text = attributeOf(entry, 'text');
      if (type === MENU_SUBMENU && childrenNamed(entry, 'menuentry').length) {
        item.appendChild(box('span', 'ovt-menu-title')).textContent = text;
        item.appendChild(menuEntries(list, entry));
        return;
      }
      var button = item.appendChild(box('button', 'ovt-menu-item'));
      button.type = 'button';
      button.textContent = text;
      if (isSet(attributeOf(entry, 'checkmark'))) {
        button.setAttribute('role', 'menuitemcheckbox');
        button.setAttribute('aria-checked', 'true');
      } else {
        button.setAttribute('role', 'menuitem');
      }
      var application = attributeOf(entry, 'act');
      var callback = attributeOf(entry, 'callback');
      button.setAttribute('data-callback', callback);
      button.addEventListener('click', function (event) {
        if (application) {
          runApplication(application);
        } else {
          runMenuCallback(list, attributeOf(entry, 'branchid'), callback, event);
        }
      });
    });
    return entries;
  }

  // A menu entry's callback: with a branch number the list's client event
  // it names; else a call of one of this client's own functions, which runs
  // with its literal arguments. No other text is run.
  function runMenuCallback(list, branch, callback, event) {
    if (/^[0-9]+$/.test(branch)) {
      postListEvent(list, branch, callback);
      return;
    }
    closeMenu();
    var call = ownCall(callback);
    if (call) call.run(event, list);
  }

  // "zirklist.<name>(<literals>)", optionally after "return", as a function
  // of zirklist and its arguments; null for any other text. The literals are
  // true, false, null, numbers, quoted texts and "event".
  function ownCall(text) {
    var found = /^\s*(?:return\s+)?zirklist\.([A-Za-z]+)\((.*)\)\s*;?\s*$/.exec(text || '');
    if (!found || !Object.prototype.hasOwnProperty.call(zirklist, found[1])) return null;
    var args = [];
    var rest = found[2].trim();
    var literal = /^(true|false|null|event|-?[0-9]+(?:\.[0-9]+)?|'[^'\\]*'|"[^"\\]*")\s*(?:,\s*|$)/;
    while (rest) {
      var part = literal.exec(rest);
      if (!part) return null;
      args.push(part[1]);
      rest = rest.slice(part[0].length);
    }
    return {
      run: function (event, list) {
        zirklist[found[1]].apply(null, args.map(function (arg) {
          if (arg === 'event') return event;
          if (arg === 'null') return null;
          if (arg === 'true' || arg === 'false') return arg === 'true';
          if (arg[0] === "'" || arg[0] === '"') return arg.slice(1, -1);
          return Number(arg);
        }).concat([list]));
      }
    };
  }

  // ---- The column commands the client carries out itself

  function listBox(list) {
    var found = document.querySelector('[data-listbox="' + CSS.escape(list || '') + '"]');
    return found || document.querySelector('[data-listbox]');
  }

  function showListNotice(list, text) {
    var element = listBox(list);
    if (!element) return;
    var notice = element.querySelector('.ovt-list-notice');
    if (!notice) notice = element.appendChild(box('p', 'ovt-list-notice'));
    notice.setAttribute('role', 'status');
    notice.textContent = text;
  }

  var zirklist = (window.zirklist = {
    // Shows or hides a filter row below the heads: a text per column that
    // hides the rows of the page shown whose cell does not hold it. It
    // filters the rows loaded, one page, and says so; the list's count
    // stays the engine's.
    colFilter: function (show, list) {
      var table = shownListTable(list);
      if (!table || !table.tHead) return;
      var row = table.tHead.querySelector('.ovt-list-filter');
      if (row) row.parentNode.removeChild(row);
      if (show && !row) showFilterRow(table, []);
      filterRows(table);
    },
    // Fits the column of the menu (all columns with `all`) to its content
    // again: the widths the user dragged go, and its cells do not wrap.
    adjustColSize: function (all, list) {
      var table = shownListTable(list);
      if (!table) return;
      Array.prototype.forEach.call(table.querySelectorAll('th.ovt-list-head'), function (head) {
        if (all || head === menuAnchor) fitColumn(table, head);
      });
    },
    // Lets the user drag each head's width by the grip at its corner.
    adjustColSizeManually: function (list) {
      var table = shownListTable(list);
      if (!table) return;
      Array.prototype.forEach.call(table.querySelectorAll('th.ovt-list-head'), function (head) {
        if (head.querySelector(':scope > .ovt-list-grip')) return;
        var grip = box('div', 'ovt-list-grip');
        while (head.firstChild) grip.appendChild(head.firstChild);
        head.appendChild(grip);
        head.classList.add('ovt-list-resizable');
      });
    },
    // The demo offers no column picker.
    addCol: function (event, column, list) {
      showListNotice(list, 'This demo offers no column picker.');
      return false;
    }
  });

  // The table of the list `list`, else of the first list shown.
  function shownListTable(list) {
    var element = listBox(list);
    return element && element.querySelector('table.ovt-list');
  }

  // The column of `head` as wide as its content: its dragged width gone,
  // its cells unwrapped.
  function fitColumn(table, head) {
    var grip = head.querySelector(':scope > .ovt-list-grip');
    if (grip) grip.style.width = '';
    head.style.width = '';
    Array.prototype.forEach.call(table.rows, function (row) {
      var cell = row.cells[head.cellIndex];
      if (cell && !row.classList.contains('ovt-list-filter')) cell.style.whiteSpace = 'nowrap';
    });
  }

  // A filter row below the heads, its inputs holding `texts` by column.
  function showFilterRow(table, texts) {
    var row = table.tHead.appendChild(box('tr', 'ovt-list-filter'));
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (head, index) {
      var cell = row.appendChild(document.createElement('th'));
      if (!head.hasAttribute('data-column')) return;
      var input = cell.appendChild(box('input', 'ovt-input'));
      input.type = 'search';
      input.value = texts[index] || '';
      input.setAttribute('aria-label', head.textContent);
      input.addEventListener('input', function () {
        filterRows(table);
      });
    });
  }

  // The texts of a table's filter row by column; null without one.
  function filterTexts(table) {
    var row = table && table.tHead && table.tHead.querySelector('.ovt-list-filter');
    if (!row) return null;
    return Array.prototype.map.call(row.cells, function (cell) {
      var input = cell.querySelector('input');
      return input ? input.value : '';
    });
  }

  // Hides the rows whose cells do not hold the filter row's texts, and says
  // how many of the page's rows it shows.
  function filterRows(table) {
    var texts = (filterTexts(table) || []).map(function (text) { return text.toLowerCase(); });
    var rows = table.querySelectorAll('tbody tr.ovt-list-row');
    var shown = 0;
    Array.prototype.forEach.call(rows, function (row) {
      row.hidden = !Array.prototype.every.call(row.cells, function (cell, i) {
        return !texts[i] || cell.textContent.toLowerCase().indexOf(texts[i]) >= 0;
      });
      if (!row.hidden) ++shown;
    });
    var holder = table.closest('[data-listbox]');
    var status = holder.querySelector('.ovt-list-filter-status');
    if (!filterTexts(table)) {
      if (status) status.parentNode.removeChild(status);
      return;
    }
    if (!status) {
      status = box('p', 'ovt-list-filter-status');
      status.setAttribute('role', 'status');
      holder.insertBefore(status, table.nextSibling);
    }
    status.textContent = FILTER_STATUS.replace('{shown}', shown).replace('{rows}', rows.length);
  }

  var FILTER_STATUS = 'The filter shows {shown} of the {rows} rows of this page; ' +
      'it does not search the other pages.';

  document.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') closeMenu();
  });
  document.addEventListener('click', function (event) {
    var open = document.getElementById('ovtmenu');
    if (open && !open.contains(event.target) && event.target !== menuAnchor) closeMenu();
  });

  // Shows `data` (page data, or its JSON text) in place of what was shown,
  // once the files its "lookelements" name are loaded.
  function show(data) {
    if (typeof data === 'string') data = JSON.parse(data);
    var missing = lookElementsOf(data).filter(function (url) {
      return !loadedElements[url];
    });
    if (!missing.length) {
      showLoaded(data);
      return;
    }
    var url = missing[0];
    loadedElements[url] = true;
    zirkreq.loadFile(url, function (error) {
      if (error) {
        failed(error);
        return;
      }
      show(data);
    });
  }

  // The files the page's controls need, each once ("lookelements": names
  // joined by ";").
  var loadedElements = Object.create(null);

  function lookElementsOf(data) {
    var text = data && typeof data === 'object' ? attributeOf(data, 'lookelements') : '';
    return text.split(';').filter(function (url) {
      return url !== '';
    });
  }

  function showLoaded(data) {
    shownPage = data;
    shownParts = statePartsOf(data);
    focusedField = '';
    postedInputs = [];
    shownValues = new Map();
    fieldEntries = [];
    selectingLists = [];
    shownLists = {};
    shownErrors = [];
    closeMenu();
    var root = showRoot();
    renderPage(data, root);
    nameFields();
    placeErrors(root);
    var object = attributeOf(data, 'object');
    if (object && showsNothing(root)) {
      var notice = root.appendChild(box('p', 'ovt-unreadable'));
      notice.setAttribute('role', 'alert');
      notice.textContent = NOTHING_READABLE.replace('{object}', object);
    }
    rendered();
  }

  // A page of an object that the engine wrote without anything to show: no
  // text, no input, no button, no rule. The engine leaves out what the user
  // may not read without a word of its own; the page element of an ended
  // run names no object.
  function showsNothing(root) {
    return root.textContent.trim() === '' &&
        !root.querySelector('input, select, textarea, button, hr, .ovt-icon');
  }

  // Shows one line of the client's own in place of the page.
  function showNotice(text, className) {
    var notice = box('p', className);
    notice.textContent = text;
    showRoot().appendChild(notice);
    rendered();
  }

  // A link that opens the page's address anew, a new run of its
  // application: the way on from a page that cannot go on.
  function startLink() {
    var link = box('a', 'ovt-restart');
    link.href = window.location.href.split('#')[0];
    link.textContent = START_AGAIN;
    return link;
  }

  // The application of the page has ended: said alone, or below its last
  // page, with the way back to the start page.
  function endedNotice(alone) {
    if (alone) {
      showNotice(ENDED_MESSAGE, 'ovt-ended');
    } else {
      var notice = box('p', 'ovt-ended');
      notice.textContent = ENDED_MESSAGE;
      document.getElementById('ovtdemo').appendChild(notice);
    }
    document.getElementById('ovtdemo').appendChild(startLink());
  }

  function showRestoreFailure() {
    shownParts = null;
    showNotice(RESTORE_MESSAGE, 'ovt-restore');
    document.getElementById('ovtdemo').appendChild(startLink());
  }

  // The page's own address with "xhr=1".
  function ownDataAddress() {
    var address = window.location.href.split('#')[0];
    return address + (address.indexOf('?') < 0 ? '?' : '&') + 'xhr=1';
  }

  // The data address of the application shown: the one a menu entry ran,
  // else the page's own. Its answers, client events and tab changes go
  // there; another application knows nothing of its state.
  var runningAddress = null;

  function dataAddress() {
    return runningAddress || ownDataAddress();
  }

  // The page data at `address` (the running application's by default),
  // asked with `init`; null for an empty answer.
  function fetchData(init, address) {
    init.credentials = 'same-origin';
    init.headers = Object.assign({ Accept: 'application/json' }, init.headers);
    return fetch(address || dataAddress(), init).then(function (response) {
      if (!response.ok) throw new Error('the page data answered ' + response.status);
      return response.text();
    }).then(function (text) {
      return text === '' ? null : JSON.parse(text);
    });
  }

  function failed(error) {
    console.error('cannot show the page: ' + error.message);
  }

  // What an input posts: an object's input its address, a check box "1"
  // or "0", any other its text.
  function postedValue(input) {
    if (input.type === 'checkbox') return input.checked ? '1' : '0';
    return input.hasAttribute('data-value') ? input.getAttribute('data-value') : input.value;
  }

  // The view's inputs as the form to post, in the order of their fields, as
  // the engine reads them: a chosen file goes as a part of a multipart
  // form, which then carries every field; without one the form is
  // URL-encoded. A file input without a file posts nothing.
  function answerForm() {
    var chosen = function (input) {
      return input.type === 'file' && input.files.length > 0;
    };
    var form = postedInputs.some(chosen) ? new FormData() : new URLSearchParams();
    postedInputs.forEach(function (input) {
      if (chosen(input)) {
        form.append(input.name, input.files[0], input.files[0].name);
      } else if (input.type !== 'file') {
        form.append(input.name, postedValue(input));
      }
    });
    return form;
  }

  // Sends the view's answer with its inputs, the focus (`focus`, else the
  // field that had it last), the command `event` (none when not given), the
  // `fields` given and the shown state parts, which are then used up: this
  // entry of the history and the next show no page of them again.
  function postAnswer(answer, event, focus, fields) {
    var parts = shownParts;
    if (!parts) return;
    shownParts = null;
    Array.prototype.forEach.call(document.querySelectorAll('#ovtdemo .ovt-branch'),
                                 function (button) {
                                   button.disabled = true;
                                 });
    var form = answerForm();
    appendSelections(form);
    parts.forEach(function (part, i) {
      form.append('s' + (i + 1), part);
    });
    Object.keys(fields || {}).forEach(function (name) {
      form.append(name, fields[name]);
    });
    form.append('p1', answer);
    form.append('p2', focus === undefined ? focusedField : focus);
    form.append('p3', event || '');
    history.replaceState(CONTINUED, '');
    // A multipart form names its own content type and boundary.
    var init = form instanceof FormData ? { method: 'POST', body: form } : {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: form.toString()
    };
    fetchData(init).then(function (data) {
      carriedOn = true;
      history.pushState(CONTINUED, '');
      if (data !== null) show(data);
      if (!shownParts) endedNotice(data === null);
    }).catch(failed);
  }

  // Asks the page's data anew and shows it, on the tab of `reference` when
  // the page has that tab and opens another.
  function loadPage(reference) {
    runningAddress = null;
    carriedOn = false;
    return fetchData({}).then(function (data) {
      if (data === null) throw new Error('the page data is empty');
      var tabs = tabsOf(data);
      var parts = statePartsOf(data);
      if (!reference || !parts || tabs.open === reference ||
          tabs.references.indexOf(reference) < 0) {
        show(data);
        return;
      }
      return postTabChange(parts, reference).then(function (answer) {
        if (isEmptyAnswer(answer)) {
          show(data);
        } else {
          showTabAnswer(data, answer);
        }
      });
    });
  }

  function continued(state) {
    return !!state && state.ovt === CONTINUED.ovt;
  }

  zirkctl.switchResponse = show;
  // What the renderers of the dispatcher's other files may use.
  zirkctl.api = {
    box: box,
    textOf: textOf,
    attributeOf: attributeOf,
    renderChildren: renderChildren,
    show: show,
    fetchData: fetchData,
    postMethod: postMethod,
    failed: failed
  };

  window.addEventListener('popstate', function (event) {
    if (continued(event.state)) showRestoreFailure();
  });

  var started = false;

  zirkreq.onLoad = function () {
    if (started) return;
    started = true;
    var loading = document.getElementById('OvtLoadImg');
    if (loading && label('LOADING')) loading.title = label('LOADING');
    // A reload of a continued page opens its address anew: its state was
    // used up, and the new run's is not yet.
    if (continued(history.state)) history.replaceState(null, '');
    loadPage('').catch(failed);
  };
})();
