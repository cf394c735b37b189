#!/usr/bin/python3
"""Reads the cells of the form layouts in a folder with xml.dom.minidom.

One line per cell, files in name order: the target text, rowspan and
colspan (0 when absent), the label texts, then the lines of "visible" and
"weight" ("/" between lines, an empty line empty), all "|"-separated.
"""
import os
import sys
from xml.dom import minidom


def local(node):
    return node.localName or node.nodeName


def children(node, name):
    return [c for c in node.childNodes
            if c.nodeType == c.ELEMENT_NODE and local(c) == name]


def text(node):
    parts = []
    for c in node.childNodes:
        if c.nodeType in (c.TEXT_NODE, c.CDATA_SECTION_NODE):
            parts.append(c.data)
        elif c.nodeType == c.ELEMENT_NODE:
            parts.append(text(c))
    return "".join(parts)


def lines(value):
    pieces = value.split("\n")
    if pieces and pieces[-1] == "":
        pieces.pop()
    return "/".join(p[:-1] if p.endswith("\r") else p for p in pieces)


def behaviour(cell, name):
    for b in children(cell, "behavior"):
        found = children(b, name)
        if found:
            return lines(text(found[-1]))
    return ""


def describe(cell):
    targets = children(cell, "target")
    fields = [text(targets[0]) if targets else "",
              cell.getAttribute("rowspan") or "0",
              cell.getAttribute("colspan") or "0"]
    for label in children(cell, "label"):
        fields += [text(t) for t in children(label, "text")]
    fields += [behaviour(cell, "visible"), behaviour(cell, "weight")]
    return "|".join(fields)


def main(folder):
    out = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".xml"):
            continue
        document = minidom.parse(os.path.join(folder, name))
        for page in children(document.documentElement, "page"):
            for layout in children(page, "layout"):
                for row in children(layout, "row"):
                    out += [describe(cell) for cell in children(row, "cell")]
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
