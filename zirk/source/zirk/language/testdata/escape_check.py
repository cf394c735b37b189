"""Reads back the XML and URL escapes of placeholderescape_test.cpp.

Argument: a JSON file of {text, xml, jsxml, url} cases. The XML escapes go
into one document that xmllint must accept as well-formed and that a second
XML parser then reads back: the xml escape as an attribute value and as
element content, the jsstring+xml escape as element content, where it must
stand unchanged. The URL escapes must decode to the text's bytes. Exits 1
after printing every case that does not read back.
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
    body = ''.join('<c a="%s">%s</c><s>%s</s>' % (c['xml'], c['xml'], c['jsxml']) for c in cases)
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
        if element.getAttribute('a') != xml_attribute(c['text']):
            fail('xml attribute %r reads %r' % (c['xml'], element.getAttribute('a')))
        if ''.join(node.data for node in script.childNodes) != c['jsxml']:
            fail('jsstring+xml %r does not stand unchanged in XML' % c['jsxml'])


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
    check_url(cases, failures.append)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
