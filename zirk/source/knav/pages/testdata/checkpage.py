"""Reads a page answer the way a client does.

  checkpage.py json ANSWER            python's json accepts the page data
  checkpage.py frame ANSWER DATA      the hidden-frame document: html5lib finds
                                      one script element, and node, running it
                                      with a stub window.parent.zirkctl,
                                      hands switchResponse a value equal to
                                      the JSON page data in DATA
"""
import json
import subprocess
import sys

import html5lib


def check_json(path):
    with open(path, encoding='utf-8') as f:
        json.load(f)


def check_frame(path, data_path):
    with open(path, 'rb') as f:
        document = html5lib.parse(f.read(), namespaceHTMLElements=False)
    scripts = document.findall('.//script')
    if len(scripts) != 1:
        sys.exit('expected one script element, found %d' % len(scripts))
    stub = ('var received = [];'
            'var window = {parent: {zirkctl: {switchResponse: function (d) {'
            ' received.push(d); }}}};\n')
    run = subprocess.run(
        ['node', '-e', stub + scripts[0].text +
         '\nprocess.stdout.write(JSON.stringify(received));'],
        capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit('node: ' + run.stderr)
    received = json.loads(run.stdout)
    with open(data_path, encoding='utf-8') as f:
        expected = json.load(f)
    if received != [expected]:
        sys.exit('switchResponse received %r' % received)


if __name__ == '__main__':
    if sys.argv[1] == 'json':
        check_json(sys.argv[2])
    else:
        check_frame(sys.argv[2], sys.argv[3])
