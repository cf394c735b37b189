"""The grammar-driven reading of search-condition texts: querycondition.lark
gives the tokens and the shapes of the number, currency and text conditions;
this module gives each token its value and code and each accepted tree its
operator and values, in the form the test driver prints them.

  reference = Reference()
  reference.tokens("$ >= 5")              [[62, 1, None], [58, 1, None], [12, 1, 5], [1, 1, None]]
  reference.record("number", 12, "$ = 5") {"accepted": True, "op": 1, "values": [5, None]}
"""
import datetime
import math
import pathlib
import re

import lark

GRAMMAR = pathlib.Path(__file__).with_name("querycondition.lark")

KEYWORDS = ["AND", "FROM", "IN", "IS", "LIKE", "NOT", "NULL", "OR", "SELECT", "EVALUATE",
            "WHERE", "LOWER", "UPPER", "LOCAL", "GLOBAL", "DOMAINS", "LIMIT", "TIMEOUT",
            "BETWEEN", "SCOPE", "CONTAINS", "AVG", "COUNT", "MAX", "MIN", "SUM", "NOCHECK",
            "SOUNDS"]
CODES = {"ERROR": 0, "EOF": 1, "IDENTIFIER": 10, "STRING": 11, "INTEGER": 12, "FLOAT": 13,
         "DATETIME": 15, "DOMAIN": 16, "ADDRESS": 17, "LPAR": 50, "RPAR": 51, "STAR": 52,
         "COMMA": 53, "COLON": 54, "LESS": 55, "LESSEQUAL": 56, "GREATER": 57,
         "GREATEREQUAL": 58, "EQUAL": 59, "NOTEQUAL": 60, "DOT": 61, "DOLLAR": 62}
CODES.update({keyword: 20 + index for index, keyword in enumerate(KEYWORDS)})

EQUAL, NOT_EQUAL, ANY_VALUE, NO_VALUE, FROM, TO, BETWEEN = range(1, 8)
STARTS_WITH, ENDS_WITH, CONTAINS, SOUNDS_LIKE = range(8, 12)
NOT_BEGINS_WITH, NOT_ENDS_WITH, NOT_CONTAINS, NOT_SOUNDS_LIKE, FULL_TEXT = range(12, 17)
INT32 = range(-2**31, 2**31)
FLOAT_PREFIX = re.compile(r"-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+\-]?[0-9]+)?")
DATE_FIELDS = [("-", 1, 12), ("-", 1, 31), (" ", 0, 23), (":", 0, 59), (":", 0, 59)]
NUMBER_TEXT = re.compile(r"[ \t]*([+\-]?)([0-9]*)(?:\.([0-9]+))?")


class Refused(Exception):
    """The text is no condition of the grammar."""


class LexError(Exception):
    """No token starts here."""


def decode_string(literal):
    quote, body, out, i = literal[0], literal[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == quote:  # doubled
            out.append(quote)
            i += 2
        elif c == "\\":
            i = decode_escape(body, i + 1, out)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def hex_unit(text, i):
    digits = text[i:i + 4]
    if len(digits) == 4 and all(d in "0123456789abcdefABCDEF" for d in digits):
        return int(digits, 16)
    return None


def decode_escape(body, i, out):
    c = body[i]
    simple = {"\n": "\n", "'": "'", '"': '"', "\\": "\\", "t": "\t", "n": "\n", "r": "\r"}
    if c in simple:
        out.append(simple[c])
        return i + 1
    unit = hex_unit(body, i + 1) if c == "u" else None
    if unit is None:
        out.append("\\" + c)
        return i + 1
    if 0xD800 <= unit <= 0xDBFF and body[i + 5:i + 7] == "\\u":
        low = hex_unit(body, i + 7)
        if low is not None and 0xDC00 <= low <= 0xDFFF:
            out.append(chr(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)))
            return i + 11
    out.append("\ufffd" if 0xD800 <= unit <= 0xDFFF else chr(unit))
    return i + 5


def read_int32(text):
    value = int(text) if re.fullmatch(r"[+\-]?[0-9]+", text) else None
    if value is None or value not in INT32:
        raise LexError()
    return value


def read_number(token):
    raw = token.value
    if any(c in raw for c in ".eE"):
        match = FLOAT_PREFIX.match(raw[1:] if raw.startswith("+") else raw)
        value = float(match.group(0)) if match else math.inf
        if math.isinf(value):
            raise LexError()
        return "FLOAT", value
    if "-" not in raw[1:]:
        return "INTEGER", read_int32(raw)
    split = raw.index("-", 1)
    fields, rest = [read_int32(raw[:split]), 1, 1, 0, 0, 0], raw[split:]
    for index, (separator, low, high) in enumerate(DATE_FIELDS):
        if not rest.startswith(separator):
            break
        digits = re.match(r"[0-9]*", rest[1:]).group(0)
        if not digits or read_int32(digits) not in range(low, high + 1):
            raise LexError()
        fields[index + 1] = int(digits)
        rest = rest[1 + len(digits):]
    return "DATETIME", tuple(fields)


def date_text(fields):
    return "%04d-%02d-%02d %02d:%02d:%02d" % tuple(fields)


class Reference:
    def __init__(self):
        self.parser = lark.Lark(GRAMMAR.read_text(), start=["number", "currency", "text", "raw"],
                                parser="earley", lexer="basic")
        self.grammar_parsers = {}

    # Tokens -----------------------------------------------------------------

    def lex(self, text):
        """(type, value, start) of each token up to the end or the first error."""
        tokens = []
        try:
            for token in self.parser.lex(text):
                tokens.append(self.classify(token))
        except (lark.exceptions.UnexpectedCharacters, LexError) as error:
            start = getattr(error, "pos_in_stream", None)
            if start is None:
                start = error.args[0]
            tokens.append(("ERROR", None, start))
            return tokens
        tokens.append(("EOF", None, len(text)))
        return tokens

    def classify(self, token):
        kind, value = token.type, token.value
        try:
            if kind in ("INTLIKE", "FLOATLIKE"):
                kind, value = read_number(token)
            elif kind == "WORD":
                upper = value.translate(str.maketrans("abcdefghijklmnopqrstuvwxyz",
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                kind = upper if upper in KEYWORDS else "IDENTIFIER"
            elif kind == "STRING":
                value = decode_string(value)
            elif kind == "DOMAIN":
                value = [read_int32(n) for n in re.findall(r"[0-9]+", value)]
        except LexError:
            raise LexError(token.start_pos)
        return kind, value, token.start_pos

    def tokens(self, text):
        out = []
        for kind, value, start in self.lex(text):
            if kind == "DATETIME":
                value = date_text(value)
            elif kind in ("ERROR", "EOF") or kind in KEYWORDS or kind not in (
                    "IDENTIFIER", "STRING", "INTEGER", "FLOAT", "DOMAIN", "ADDRESS"):
                value = None
            out.append([CODES[kind], 1 + text[1:start].count("\n"), value])
        return out

    # Records ----------------------------------------------------------------

    def record(self, grammar, kind, text):
        tokens = self.lex(text)
        if tokens[-1][0] == "ERROR":
            return {"accepted": False}
        stream = [lark.Token(t, v, start_pos=s) for t, v, s in tokens[:-1]]
        try:
            tree = self.grammar_parser(grammar).parse(stream)
            record = getattr(self, "read_" + grammar)(kind, tree)
        except (Refused, lark.exceptions.LarkError):
            return {"accepted": False}
        record["values"] = [printed(v) for v in record["values"]]
        record["accepted"] = True
        return record

    def grammar_parser(self, grammar):
        """A parser of `grammar` over tokens already read and valued."""
        if grammar not in self.grammar_parsers:
            self.grammar_parsers[grammar] = lark.Lark(
                GRAMMAR.read_text(), start=grammar, parser="earley", lexer=TokenList)
        return self.grammar_parsers[grammar]

    # Number and date-time conditions ---------------------------------------

    def read_number(self, kind, tree):
        terms = [c for c in subtrees(tree) if c.data != "join"]
        joins = [c.children[0].type for c in subtrees(tree) if c.data == "join"]
        if not terms:
            return {"op": EQUAL, "values": [None, None]}
        op, value1 = self.number_term(kind, terms[0])
        if len(terms) == 1:
            return {"op": op, "values": [value1, None]}
        second, value2 = self.number_term(kind, terms[1])
        dates = kind == 15 and is_date(value1) and is_date(value2)
        if joins[0] == "AND" and (op, second) == (FROM, TO):
            if dates and whole_day(value1, value2):
                return {"op": EQUAL, "values": [value1, None]}
            return {"op": BETWEEN, "values": [value1, value2]}
        if joins[0] == "AND" and (op, second) == (TO, FROM):
            return {"op": BETWEEN, "values": [value2, value1]}
        if joins[0] == "OR" and dates and (op, second) == (TO, FROM):
            first = shifted(value1, 1)
            if whole_day(first, shifted(value2, -1)):
                return {"op": NOT_EQUAL, "values": [first, None]}
        raise Refused()

    def number_term(self, kind, term):
        if term.data == "n_any_value":
            return ANY_VALUE, None
        if term.data == "n_no_value":
            return NO_VALUE, None
        dollar_first = term.data == "n_dollar_first"
        literal = child(term, "literal")
        comparison = child(term, "ncmp").children[0].type
        value = literal_value(kind, literal.children[0])
        shift = 0
        if comparison in ("LESS", "GREATER"):
            if kind != 15:
                raise Refused()
            shift = -1 if (comparison == "LESS") == dollar_first else 1
            comparison += "EQUAL"
        op = comparison_operator(comparison, dollar_first)
        if shift and is_date(value):
            value = shifted(value, shift)
        return op, value

    # Currency conditions ---------------------------------------------------

    def read_currency(self, kind, tree):
        symbol, op, amounts, closed = None, EQUAL, [None, None], False
        has_amount = False
        for term in subtrees(tree):
            if closed:
                raise Refused()
            is_symbol, value, term_op = self.currency_term(term)
            if is_symbol:
                symbol = enum_value(value)
            elif not has_amount:
                amounts[0], op, has_amount = number_value(value), term_op, True
            elif (op, term_op) in ((FROM, TO), (TO, FROM)):
                amounts[1] = number_value(value)
                if op == TO:
                    amounts.reverse()
                op, closed = BETWEEN, True
            else:
                raise Refused()
        return {"op": op, "values": amounts, "symbol": symbol}

    def currency_term(self, term):
        parts = [c for c in subtrees(term) if c.data.endswith("_part")]
        is_symbol = part_is_symbol(parts[0]) if parts else False
        values = [c for c in subtrees(term) if c.data == "cvalue"]
        value = currency_value(values[0].children[0]) if values else None
        if term.data == "c_any_value":
            return is_symbol, value, ANY_VALUE
        if term.data == "c_no_value":
            return is_symbol, value, NO_VALUE
        op = comparison_operator(child(term, "cmp").children[0].type, term.data != "c_value_first")
        return is_symbol, value, op

    # Text conditions ---------------------------------------------------------

    def read_text(self, kind, tree):
        if tree.data == "t_bare_dollar":
            return {"op": EQUAL, "values": [True, None]}
        terms = subtrees(tree)
        if not terms:
            return {"op": EQUAL, "values": [None, None]}
        op, value1 = self.text_term(kind, terms[0])
        value2 = None
        if len(terms) == 2:
            second, value2 = self.text_term(kind, terms[1])
            if (op, second) == (TO, FROM):
                value1, value2 = value2, value1
            elif (op, second) != (FROM, TO):
                raise Refused()
            op = BETWEEN
        if kind == 2 and op == BETWEEN and is_date(value1) and is_date(value2) and \
                whole_day(value1, value2):
            op, value2 = EQUAL, None
        return {"op": op, "values": [value1, value2]}

    def text_term(self, kind, term):
        name = term.data
        if name == "t_not_dollar":
            return EQUAL, False
        if name == "t_not_alone":
            return EQUAL, None
        if name == "t_any_value":
            return ANY_VALUE, None
        if name == "t_no_value":
            return NO_VALUE, None
        value = literal_value(TEXT_KINDS[kind], child(term, "literal").children[0])
        if name == "t_value_first" or name == "t_dollar_first":
            op = comparison_operator(child(term, "cmp").children[0].type, name == "t_dollar_first")
            if kind != 3:
                return op, value
            if op == FROM or op == TO:
                raise Refused()
            return classify(value, op)
        if kind != 3:
            raise Refused()  # LIKE needs a string
        if name == "t_sounds_like":
            return SOUNDS_LIKE, value
        if name == "t_sounds_not_like":
            return NOT_SOUNDS_LIKE, value
        return classify(value, NOT_EQUAL if name == "t_not_like" else EQUAL)


TEXT_KINDS = {0: 12, 1: 13, 2: 15, 3: 11, 4: None}


class TokenList(lark.lexer.Lexer):
    """Hands the parser the tokens Reference.lex read and valued."""

    def __init__(self, lexer_conf):
        pass

    def lex(self, tokens):
        return iter(tokens)


def subtrees(tree):
    return [c for c in tree.children if isinstance(c, lark.Tree)]


def child(tree, name):
    return next(c for c in subtrees(tree) if c.data == name)


def comparison_operator(comparison, dollar_first):
    if comparison == "LESSEQUAL":
        return TO if dollar_first else FROM
    if comparison == "GREATEREQUAL":
        return FROM if dollar_first else TO
    return EQUAL if comparison == "EQUAL" else NOT_EQUAL


def literal_value(kind, token):
    """The value of a literal of the field's kind (a token code)."""
    if kind == 11 and token.type == "STRING":
        return token.value or None
    if kind == 12 and token.type == "INTEGER":
        return token.value
    if kind == 13 and token.type in ("INTEGER", "FLOAT"):
        return float(token.value)
    if kind == 15 and token.type == "DATETIME":
        return date_value(token.value)
    raise Refused()


def date_value(fields):
    year, month, day, hour, minute, second = fields
    try:
        if not 1 <= year <= 4095:
            raise ValueError()
        return datetime.datetime(year, month, day, hour, minute, second)
    except ValueError:
        return "invalid"


def is_date(value):
    return isinstance(value, datetime.datetime)


def shifted(value, seconds):
    try:
        moved = value + datetime.timedelta(seconds=seconds)
    except OverflowError:
        return "invalid"
    return moved if 1 <= moved.year <= 4095 else "invalid"


def whole_day(first, second):
    return is_date(first) and is_date(second) and first.date() == second.date() and \
        first.time() == datetime.time(0, 0, 0) and second.time() == datetime.time(23, 59, 59)


def part_is_symbol(part):
    names = [t.value for t in part.children if t.type == "IDENTIFIER"]
    if part.data == "long_part":
        domain = [t.value for t in part.children if t.type == "DOMAIN"][0]
        if names[0] != "JUXSYSTEM" or domain != [1, 1]:
            raise Refused()
    elif names[0] == "JUXSYSTEM":
        raise Refused()
    if names[-1] not in ("currsymbol", "currvalue"):
        raise Refused()
    return names[-1] == "currsymbol"


def currency_value(token):
    if token.type == "INTEGER":
        return ("enum", token.value)
    return token.value or None


def enum_value(value):
    if value is None:
        return None
    if isinstance(value, tuple):
        return value[1]
    return int(value) if re.fullmatch(r"-?[0-9]+", value) else "invalid"


def number_value(value):
    if value is None:
        return None
    if isinstance(value, tuple):
        return str(value[1])
    match = NUMBER_TEXT.fullmatch(value)
    if not match or not (match.group(2) or match.group(3)):
        return None
    integer = match.group(2).lstrip("0") or "0"
    fraction = (match.group(3) or "").rstrip("0")
    zero = integer == "0" and not fraction
    return ("-" if match.group(1) == "-" and not zero else "") + integer + \
        ("." + fraction if fraction else "")


def classify(value, op):
    equal = op == EQUAL
    text = value if isinstance(value, str) else ""
    mark = len(text) - len(text.lstrip(" \t"))
    marked = text[mark:]
    bang = marked.startswith("!~")
    if bang or marked.startswith("~"):
        rest = text[mark + (2 if bang else 1):].lstrip(" \t")
        if rest:
            return (SOUNDS_LIKE if equal != bang else NOT_SOUNDS_LIKE), rest
    else:
        lead = len(text) - len(text.lstrip("*%"))
        if lead >= 2:
            return FULL_TEXT, text[lead:] or None
        core = text[lead:].rstrip("*%")
        trail = len(text[lead:]) > len(core)
        if core:
            if lead == 0 and not trail:
                return op, value
            if lead == 1 and trail:
                return (CONTAINS if equal else NOT_CONTAINS), core
            if trail:
                return (STARTS_WITH if equal else NOT_BEGINS_WITH), core
            return (ENDS_WITH if equal else NOT_ENDS_WITH), core
    return (ANY_VALUE if equal else NO_VALUE), None


def printed(value):
    """A record value as the driver prints it."""
    if isinstance(value, datetime.datetime):
        return date_text((value.year, value.month, value.day, value.hour, value.minute,
                          value.second))
    return value
