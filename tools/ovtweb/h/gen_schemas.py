#!/usr/bin/env python3
"""Writes the page-data schema classes (cmgenschemas.h, cmgenschemas.cpp)
from the table schemas.json.

  gen_schemas.py --write DIR    writes both files into DIR
  gen_schemas.py --check DIR    exits 1 when a file in DIR differs from the table

The build compiles the files it writes itself; the copies checked in beside
the table are for reading and must equal them (the check).
"""

import argparse
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "schemas.json")
HEADER = "cmgenschemas.h"
SOURCE = "cmgenschemas.cpp"
LINE_WIDTH = 100
MASK_BITS = 64

# Words that cannot name a parameter.
CPP_KEYWORDS = set("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not
    not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires
    return short signed sizeof static static_assert static_cast struct switch template this
    thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
    wchar_t while xor xor_eq""".split())


class TableError(Exception):
    pass


def require(condition, message):
    if not condition:
        raise TableError(message)


def upper_first(name):
    return name[:1].upper() + name[1:]


def constant(name):
    return "k" + upper_first(name)


class Schema:
    """One schema of the table, checked and with its names resolved to indices."""

    def __init__(self, row):
        self.name = row["class"]
        self.prefix = row["prefix"]
        self.same_short = row.get("short_names") == "long"
        self.attributes = self._read_attributes(row["attributes"])
        self.attribute_index = {a[0]: i for i, a in enumerate(self.attributes)}
        self.elements = self._read_elements(row["elements"])
        self.element_index = {e["name"]: i for i, e in enumerate(self.elements)}
        require(len(self.attributes) <= 255 and len(self.elements) <= 255,
                f"{self.name}: at most 255 attributes and 255 elements")
        for element in self.elements:
            self._resolve(element)
        self.writers = [self._read_writer(w) for w in row["writers"]]

    def _require_unique(self, kind, rows, name_of):
        names = [name_of(r) for r in rows]
        require(len(set(names)) == len(names), f"{self.name}: a {kind} name repeats")

    def _read_attributes(self, rows):
        attributes = []
        for position, row in enumerate(rows):
            require(row[0] == position, f"{self.name}: attribute {row[1]} out of order")
            require(len(row) == (2 if self.same_short else 3),
                    f"{self.name}: attribute {row[1]} needs {self._short_rule()}")
            require(row[1].isidentifier() and row[1].isascii(),
                    f"{self.name}: attribute {row[1]} is no identifier")
            attributes.append((row[1], row[1] if self.same_short else row[2]))
        self._require_unique("long attribute", attributes, lambda a: a[0])
        self._require_unique("short attribute", attributes, lambda a: a[1])
        return attributes

    def _read_elements(self, rows):
        for position, row in enumerate(rows):
            require(row["index"] == position, f"{self.name}: element {row['name']} out of order")
            require(("short" in row) != self.same_short,
                    f"{self.name}: element {row['name']} needs {self._short_rule()}")
            require(row["name"].isidentifier() and row["name"].isascii(),
                    f"{self.name}: element {row['name']} is no identifier")
            row.setdefault("short", row["name"])
        self._require_unique("long element", rows, lambda e: e["name"])
        self._require_unique("short element", rows, lambda e: e["short"])
        return rows

    def _short_rule(self):
        return "no short name" if self.same_short else "a short name"

    def _resolve(self, element):
        for name in element["attributes"]:
            require(name in self.attribute_index, f"{self.name}: unknown attribute {name}")
        element["attribute_row"] = [self.attribute_index[a] for a in element["attributes"]]
        children, mask = [], 0
        for child in element["children"]:
            repeats = child.endswith("*")
            name = child.rstrip("*")
            require(name in self.element_index, f"{self.name}: unknown child {name}")
            index = self.element_index[name]
            require(index < MASK_BITS or repeats,
                    f"{self.name}: child {name} needs a mask bit above {MASK_BITS - 1}")
            children.append(index)
            if repeats and index < MASK_BITS:
                mask |= 1 << index
        element["child_row"] = children
        element["mask"] = mask

    def _read_writer(self, row):
        require(0 <= row["index"] < len(self.elements),
                f"{self.name}::{row['name']}: no element at {row['index']}")
        element = self.elements[row["index"]]
        require(element["name"] == row["element"],
                f"{self.name}::{row['name']}: element {row['element']} is not at {row['index']}")
        require(sorted(row["attributes"]) == sorted(element["attributes"]),
                f"{self.name}::{row['name']}: arguments differ from the attributes of "
                f"{row['element']}")
        row["parameters"] = (["text"] if row["text"] else []) + row["attributes"]
        require(len(set(row["parameters"])) == len(row["parameters"]),
                f"{self.name}::{row['name']}: an attribute is named text")
        for name in row["parameters"]:
            require(name not in CPP_KEYWORDS, f"{self.name}::{row['name']}: {name} is a keyword")
        return row


def wrap(head, items, tail, indent):
    """head, the items joined by ", ", tail; broken before an item that passes the width."""
    lines, line = [], head
    for position, item in enumerate(items):
        piece = item + ("," if position < len(items) - 1 else tail)
        joiner = "" if line == head else " "
        if len(line) + len(joiner) + len(piece) > LINE_WIDTH and line.strip():
            lines.append(line.rstrip())
            line = " " * indent + piece
        else:
            line += joiner + piece
    if not items:
        line += tail
    lines.append(line)
    return lines


def quoted(names):
    return [json.dumps(n) for n in names]


def header_lines(schemas):
    out = [
        "// Generated by gen_schemas.py from schemas.json: edit those, not this file.",
        "//",
        "// The page-data schemas of the system: each class carries its schema's",
        "// descriptor, the indices of its elements and attributes, and a writer for",
        "// each element that callers open directly. A writer opens its element on",
        "// the bound element stack, sets the attributes that are given (an absent",
        "// ElementValue is skipped) and leaves the element open: the caller adds",
        "// children and closes it with IElementStackService::PopElement.",
        "#pragma once",
        "",
        '#include "h/cmgenbasexml.h"',
        "",
        "#include <cstdint>",
        "",
        "namespace CmGen {",
    ]
    for schema in schemas:
        out += [
            "",
            f'// Prefix "{schema.prefix}"; {len(schema.attributes)} attributes, '
            f"{len(schema.elements)} element{'s' if len(schema.elements) != 1 else ''}"
            + ("; short names equal the long names." if schema.same_short else "."),
            f"class {schema.name} : public CmGenBaseXml {{",
            " public:",
            "  struct Element {",
        ]
        out += [f"    static constexpr std::uint8_t {constant(e['name'])} = {i};"
                for i, e in enumerate(schema.elements)]
        out += ["  };", "  struct Attribute {"]
        out += [f"    static constexpr std::uint8_t {constant(a[0])} = {i};"
                for i, a in enumerate(schema.attributes)]
        out += ["  };", "", "  // Unbound until Bind.", f"  {schema.name}();"]
        for writer in schema.writers:
            with_text = " with its text" if writer["text"] else ""
            out += ["", f"  // Opens {writer['element']}{with_text}."]
            parameters = [f"const ElementValue& {n} = {{}}" for n in writer["parameters"]]
            out += wrap(f"  [[nodiscard]] HRESULT {writer['name']}(", parameters, ");", 6)
        out.append("};")
    out += ["", "}  // namespace CmGen", "",
            "// X(name) for every schema class CmGen::name, in the order of the table."]
    out.append("#define CMGEN_FOR_EACH_SCHEMA(X) \\")
    out += [f"  X({s.name})" + (" \\" if s is not schemas[-1] else "") for s in schemas]
    writers = [(s.name, w["name"]) for s in schemas for w in s.writers]
    out += ["", "// X(schema, writer) for every writer CmGen::schema::writer, in the order of the table."]
    out.append("#define CMGEN_FOR_EACH_WRITER(X) \\")
    out += [f"  X({name}, {writer})" + (" \\" if i < len(writers) - 1 else "")
            for i, (name, writer) in enumerate(writers)]
    return out


def names_lines(array, names):
    """A table of names, or nothing (the descriptor then holds null) for no names."""
    return wrap(f"constexpr const char* {array}[] = {{", quoted(names), "};", 4) if names else []


def rows_lines(array, rows, width):
    """Rows of a count and that many indices, each padded with zeros to `width`."""
    out = [f"constexpr std::int32_t {array}[{len(rows)}][{width}] = {{"]
    for row in rows:
        out += wrap("    {", [str(n) for n in [len(row)] + row], "},", 6)
    return out + ["};"]


def table_lines(schema):
    name = schema.name
    elements, attributes = schema.elements, schema.attributes
    long_elements = f"k{name}LongElements"
    long_attributes = f"k{name}LongAttributes" if attributes else "nullptr"
    short_elements, short_attributes = long_elements, long_attributes
    out = [f"// {name}"]
    out += names_lines(long_elements, [e["name"] for e in elements])
    out += names_lines(long_attributes, [a[0] for a in attributes])
    if not schema.same_short:
        short_elements = f"k{name}ShortElements"
        short_attributes = f"k{name}ShortAttributes" if attributes else "nullptr"
        out += names_lines(short_elements, [e["short"] for e in elements])
        out += names_lines(short_attributes, [a[1] for a in attributes])
    out += rows_lines(f"k{name}AttributeRows", [e["attribute_row"] for e in elements],
                      len(attributes) + 1)
    out += rows_lines(f"k{name}ChildRows", [e["child_row"] for e in elements], len(elements) + 1)
    out += wrap(f"constexpr std::uint64_t k{name}MultipleMasks[] = {{",
                [hex(e["mask"]) for e in elements], "};", 4)
    out += [
        f"constexpr SchemaInfo k{name}Schema = {{",
        f"    .long_element_names = {long_elements},",
        f"    .long_attribute_names = {long_attributes},",
        f"    .short_element_names = {short_elements},",
        f"    .short_attribute_names = {short_attributes},",
        f'    .prefix = "{schema.prefix}",',
        f"    .counts = SchemaInfo::MakeCounts({len(attributes)}, {len(elements)}),",
        f"    .attribute_rows = &k{name}AttributeRows[0][0],",
        f"    .child_rows = &k{name}ChildRows[0][0],",
        f"    .multiple_masks = k{name}MultipleMasks,",
        "    .type = 0,",
        "};",
    ]
    return out


def writer_lines(schema, writer):
    name = schema.name
    head = f"HRESULT {name}::{writer['name']}("
    parameters = [f"const ElementValue& {n}" for n in writer["parameters"]]
    out = wrap(head, parameters, ") {", 4)
    text = "&text" if writer["text"] else "nullptr"
    arguments = [f"{{Attribute::{constant(a)}, {a}}}" for a in writer["attributes"]]
    call = f"  return WriteElement(Element::{constant(writer['element'])}, {text}, {{"
    out += wrap(call, arguments, "});", 6) if arguments else [call + "});"]
    out.append("}")
    return out


def source_lines(schemas):
    out = [
        "// Generated by gen_schemas.py from schemas.json: edit those, not this file.",
        '#include "h/cmgenschemas.h"',
        "",
        "namespace CmGen {",
        "",
        "namespace {",
    ]
    for schema in schemas:
        out.append("")
        out += table_lines(schema)
    out += ["", "}  // namespace"]
    for schema in schemas:
        constructor = f"{schema.name}::{schema.name}()"
        initializer = f": CmGenBaseXml(k{schema.name}Schema) {{}}"
        if len(constructor) + 1 + len(initializer) <= LINE_WIDTH:
            out += ["", f"{constructor} {initializer}"]
        else:
            out += ["", constructor, f"    {initializer}"]
        for writer in schema.writers:
            out.append("")
            out += writer_lines(schema, writer)
    out += ["", "}  // namespace CmGen"]
    return out


def generate(table_path):
    with open(table_path, encoding="utf-8") as table:
        schemas = [Schema(row) for row in json.load(table)["schemas"]]
    return {
        HEADER: "\n".join(header_lines(schemas)) + "\n",
        SOURCE: "\n".join(source_lines(schemas)) + "\n",
    }


def read(path):
    try:
        with open(path, encoding="utf-8") as existing:
            return existing.read()
    except FileNotFoundError:
        return None


def write_atomically(path, text):
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".gen_schemas.")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as out:
            out.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=TABLE)
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--write", metavar="DIR", help="write the files into DIR")
    action.add_argument("--check", metavar="DIR", help="compare the files in DIR with the table")
    args = parser.parse_args()
    try:
        files = generate(args.table)
    except (TableError, KeyError, IndexError, TypeError, ValueError) as error:
        print(f"gen_schemas.py: {args.table}: {error}", file=sys.stderr)
        return 2
    if args.write:
        os.makedirs(args.write, exist_ok=True)
        for name, text in files.items():
            write_atomically(os.path.join(args.write, name), text)
        return 0
    stale = [name for name, text in files.items()
             if read(os.path.join(args.check, name)) != text]
    for name in stale:
        print(f"gen_schemas.py: {os.path.join(args.check, name)} differs from {args.table}; "
              f"run gen_schemas.py --write {args.check}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
