/*
 * The demo client's drawing of the reference and selection fields, joined
 * into the default dispatcher's ovtscript.js after render.js, which asks
 * it by element name (window.ovtrenderers):
 *
 * - Pick: a check box (or radio button, its "inptype") per PickOption with
 *   the option's text, its icon's class name as a tooltip, checked as
 *   "checked" says, in "columns" columns; in edit mode ("isedit") the
 *   boxes post the ticked options' values joined by ";" as the field, and
 *   "selectall" adds a box that ticks them all; read-only otherwise.
 * - EditEnum: a drop-down of the current "intvalue" with its text
 *   ("defaultstr"); opened the first time, it asks the field's own request
 *   for its OptionList and offers its Options ("value", text).
 * - EditObject with branches: the generic input, then a button per branch
 *   of the field ("DO_BROWSE", "DO_SEARCH"), which posts the view with the
 *   branch's verb as the field's command.
 * - AttrPath: a line per AttrPathElement, indented by its "indent" in
 *   pixels, with its icon's name and its text.
 */
(function () {
  'use strict';

  var renderers = (window.ovtrenderers = window.ovtrenderers || {});

  function isSet(text) {
    return text !== '' && text !== '0' && text !== 'false';
  }

  renderers.pick = function (value, client) {
    var edit = isSet(client.attributeOf(value, 'isedit'));
    var kind = client.attributeOf(value, 'inptype') === 'radio' ? 'radio' : 'checkbox';
    var element = client.box('div', 'ovt-pick');
    var columns = Number(client.attributeOf(value, 'columns')) || 1;
    element.style.gridTemplateColumns = 'repeat(' + columns + ', auto)';
    var posted = client.box('input', 'ovt-posted');
    posted.type = 'hidden';
    var group = 'ovtpick' + Math.random().toString(36).slice(2);
    var boxes = [];
    function post() {
      posted.value = boxes.filter(function (input) { return input.checked; })
          .map(function (input) { return input.value; }).join(';');
    }
    client.childrenNamed(value, 'pickoption').forEach(function (option) {
      var holder = element.appendChild(client.box('label', 'ovt-pick-option'));
      var input = holder.appendChild(client.box('input', 'ovt-pick-box'));
      input.type = kind;
      input.name = kind === 'radio' ? group : '';
      input.value = client.attributeOf(option, 'value');
      input.checked = isSet(client.attributeOf(option, 'checked'));
      input.disabled = !edit;
      input.addEventListener('change', post);
      boxes.push(input);
      var alt = client.attributeOf(option, 'imgalttext');
      if (alt) holder.title = alt;
      holder.appendChild(document.createTextNode(' ' + client.textOf(option)));
    });
    if (edit && isSet(client.attributeOf(value, 'selectall'))) {
      var all = element.insertBefore(client.box('label', 'ovt-pick-all'), element.firstChild);
      var tick = all.appendChild(client.box('input', 'ovt-pick-box'));
      tick.type = 'checkbox';
      tick.addEventListener('change', function () {
        boxes.forEach(function (input) { input.checked = tick.checked; });
        post();
      });
      all.appendChild(document.createTextNode(' *'));
    }
    if (edit) {
      post();
      element.appendChild(posted);
    }
    return element;
  };

  // The Options of the OptionList elements in `data`.
  function optionsOf(data, client) {
    var found = [];
    client.childrenNamed(data, 'optionlist').forEach(function (list) {
      found = found.concat(client.childrenNamed(list, 'option'));
    });
    return found;
  }

  renderers.editenum = function (value, client) {
    if (optionsOf(value, client).length > 0) return null;  // its choices came with it
    var select = client.box('select', 'ovt-input');
    var current = client.attributeOf(value, 'intvalue');
    var shown = select.appendChild(document.createElement('option'));
    shown.value = current;
    shown.textContent = client.attributeOf(value, 'defaultstr');
    var asked = false;
    function ask() {
      if (asked) return;
      asked = true;
      client.request(select, 'OPTIONS').then(function (data) {
        var options = optionsOf(data, client).filter(function (option) {
          return client.attributeOf(option, 'value') !== '';
        });
        if (options.length === 0) return;
        select.textContent = '';
        options.forEach(function (option) {
          var choice = select.appendChild(document.createElement('option'));
          choice.value = client.attributeOf(option, 'value');
          choice.textContent = client.textOf(option);
          choice.selected = choice.value === current;
        });
      }).catch(function (error) {
        console.error('cannot ask for the choices: ' + error.message);
      });
    }
    select.addEventListener('focus', ask);
    select.addEventListener('mousedown', ask);
    return select;
  };

  renderers.editobject = function (value, client) {
    var branches = client.childrenNamed(value, 'branch');
    if (branches.length === 0) return null;
    var element = client.box('span', 'ovt-reference');
    element.appendChild(client.fieldElement('editobject', value));
    branches.forEach(function (branch) {
      var verb = client.attributeOf(branch, 'arg3');
      var button = element.appendChild(client.box('button', 'ovt-field-branch'));
      button.type = 'button';
      button.textContent = client.attributeOf(branch, 'desc') || verb;
      button.setAttribute('data-verb', verb);
      button.addEventListener('click', function () {
        client.command(button, client.attributeOf(branch, 'arg1'), verb);
      });
    });
    return element;
  };

  renderers.attrpath = function (value, client) {
    var element = client.box('div', 'ovt-attrpath');
    client.childrenNamed(value, 'attrpathelement').forEach(function (step) {
      var line = element.appendChild(client.box('div', 'ovt-attrpath-step'));
      line.style.paddingLeft = (Number(client.attributeOf(step, 'indent')) || 0) + 'px';
      var name = client.attributeOf(step, 'icon');
      if (name) {
        var icon = line.appendChild(client.box('span', 'ovt-icon'));
        icon.setAttribute('data-icon', name);
        icon.title = name;
      }
      line.appendChild(document.createTextNode(client.textOf(step)));
    });
    return element;
  };
})();
