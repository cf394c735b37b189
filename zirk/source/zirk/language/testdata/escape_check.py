"""Reads back the XML and URL escapes of placeholderescape_test.cpp.

Arguments: a JSON file of {text, xml, jsxml, url} cases, and the HTML reader
of the platform's escape test (platform/wyttp/escapehtml_test.py). The XML
escapes go into one document that xmllint must accept as well-formed and
that a second XML parser then reads back: the xml escape as an attribute
value in either quote and as element content, the jsstring+xml escape as
element content, where it must stand unchanged. The HTML reader reads the
xml escape back from element content and a title in either quote. The URL
escapes must decode to the text's bytes. Exits 1 after printing every case
that does not read back.
"""

import json
import re
import subprocess
import sys
import tempfile
import urllib.parse
from xml.dom import minidom

# XML cannot hold these characters at all, escaped or not.
NOT_XML = re.compile('[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]')
URL_FORM = re.compile(r'^(?:[A-Za-z0-9.]|%[0-9A-F]{2})*$')


def xml_content(text):
    """What a parser reads from element content: line ends become LF."""
    return text.replace('\r\n', '\n').replace('\r', '\n')


def xml_attribute(text):
    """Attribute values also turn tab and LF into blanks."""
    return re.sub('[\t\n]', ' ', xml_content(text))


def check_xml(cases, fail):
    cases = [c for c in cases if not NOT_XML.search(c['text'])]
    body = ''.join('<c a="%s" b=\'%s\'>%s</c><s>%s</s>' % (c['xml'], c['xml'], c['xml'], c['jsxml'])
                   for c in cases)
    with tempfile.NamedTemporaryFile('w', suffix='.xml', encoding='utf-8') as document:
        document.write('<?xml version="1.0" encoding="UTF-8"?><cases>%s</cases>' % body)
        document.flush()
        lint = subprocess.run(['xmllint', '--noout', document.name], capture_output=True, text=True)
        if lint.returncode != 0:
            fail('xmllint refused the document: ' + lint.stderr)
            return
    root = minidom.parseString(('<cases>%s</cases>' % body).encode('utf-8')).documentElement
    elements = root.childNodes
    for i, c in enumerate(cases):
        element, script = elements[2 * i], elements[2 * i + 1]
        content = ''.join(node.data for node in element.childNodes)
        if content != xml_content(c['text']):
            fail('xml content %r reads %r' % (c['xml'], content))
        for name in ('a', 'b'):
            if element.getAttribute(name) != xml_attribute(c['text']):
                fail('xml attribute %s=%r reads %r' % (name, c['xml'], element.getAttribute(name)))
        if element.attributes.length != 2:
            fail('xml %r adds attributes to its element' % c['xml'])
        if ''.join(node.data for node in script.childNodes) != c['jsxml']:
            fail('jsstring+xml %r does not stand unchanged in XML' % c['jsxml'])


def check_html(cases, reader, fail):
    """The xml escape in an HTML page, read back by the platform's html5lib reader."""
    with tempfile.NamedTemporaryFile('w', suffix='.json', encoding='utf-8') as escaped:
        json.dump([c['xml'] for c in cases], escaped)
        escaped.flush()
        run = subprocess.run([sys.executable, reader, escaped.name], capture_output=True, text=True)
    if run.returncode != 0:
        fail('the HTML reader failed: ' + run.stderr)
        return
    for c, reading in zip(cases, json.loads(run.stdout)):
        expected = xml_content(c['text'])
        title = {'title': expected}
        if reading != {'content': expected, 'double': title, 'single': title}:
            fail('html %r reads %r' % (c['xml'], reading))


def check_url(cases, fail):
    for c in cases:
        if not URL_FORM.match(c['url']):
            fail('url %r is not of letters, digits, "." and %%XX' % c['url'])
        if urllib.parse.unquote_to_bytes(c['url']) != c['text'].encode('utf-8'):
            fail('url %r does not decode to %r' % (c['url'], c['text']))


def main():
    with open(sys.argv[1], encoding='utf-8') as source:
        cases = json.load(source)
    failures = []
    check_xml(cases, failures.append)
    check_html(cases, sys.argv[2], failures.append)
    check_url(cases, failures.append)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
