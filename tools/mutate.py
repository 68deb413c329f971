#!/usr/bin/env python3
"""Mutation search: which one-line changes of the program does the suite let through?

Makes every change of a few kinds to each line of the given sources (all
of src/ by default): a relational or logical operator swapped, + and -
swapped, an integer constant one more or one less, true and false
swapped, a condition negated, a statement dropped; and those that hide
where two alternatives meet: a name (or member) for another of the same
type used within a few lines, one side of && or || dropped, a character
or string literal a character off, the operands of a non-commutative
operator swapped, two adjacent arguments of a call swapped, a statement
swapped with the next, a constant moved to a neighbour (a named one
plus or minus 1, a bound doubled or halved, a byte of a mask or an
exponent one off), an integer type narrowed or of the other sign, a
statement done twice.  --kinds picks some of them.  Each change is built
and the suite run on it, several at a time, each in a copy of the
checkout of its own under build/mutate/ (the checkout's own sources are
never written, and each copy is put back after each change, whatever
happens); a change fails when a test fails or times out, twice.  The
suite is tried in the order that finds a failure soonest: each unit test
program once, all its tests in one process, then the other tests, and,
only for a change that passed all that, the unit tests one process each,
as ctest runs them.  Prints every change the suite lets through, and how
many changes did not compile or gave the same object code as the sources
(those can't alter behaviour).  It knows JavaScript's forms too, for
tools/mutate_js.py, which tries the same kinds of change of web/ under
the wasi suite.  A tool for finding faults the suite misses, like
tools/coverage.sh: it asserts nothing, and its exit status says only
whether it could run.

Usage: tools/mutate.py [--jobs N] [--list] [--all] [--kinds KIND,...] [--sample N] [--exclude REGEX] [FILE...]
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = os.path.join(TOP, "build", "mutate")
# Every test but those that look at files other than the program's
# sources (the manual page, the changelog, the build's dependency files,
# which Ninja takes in and removes); the reference comparisons
# are in, built with optimisation they take a few seconds.
EXCLUDED_TESTS = "^(manual_page|debian_changelog.*|c_library)$"
# Seconds: a change that makes the program loop fails by it; the longest
# test (and the longest unit test program, all its tests in one process)
# takes 1.5 s on a loaded machine.
TEST_TIMEOUT = 20

SWAPS = [(" <= ", " < "), (" < ", " <= "), (" >= ", " > "), (" > ", " >= "), (" == ", " != "), (" != ", " == "),
         (" && ", " || "), (" || ", " && "), (" + ", " - "), (" - ", " + "), (" += ", " -= "), (" -= ", " += "),
         ("true", "false"), ("false", "true")]
# JavaScript's big integers end in n.
INTEGER = re.compile(r"(?<![\w.])(\d+)n?(?![\w.'])")
HEX = re.compile(r"(?<![\w.])0[xX]([0-9A-Fa-f]+)([uUlLn]*)(?![\w.])")
FLOAT = re.compile(r"(?<![\w.])(\d+\.\d*|\d+(?=[eE]))(?:[eE]([-+]?\d+))?(?![\w.])")
CONDITION = re.compile(r"^\s*(?:\} else )?(?:if|while) \(")

# The kinds of change, each a name for --kinds.  The first four are
# the plain ones; the others reach the faults that hide where two
# alternatives meet: a name for another, half a condition, an operand
# order, a neighbouring constant, a narrower type, a step twice or late.
KINDS = ("operator", "constant", "negation", "drop", "variable", "half-condition", "literal", "operands",
         "arguments", "order", "neighbour", "type", "twice")

# Integer types and what each becomes: narrower, or of the other sign.
TYPES = {"int": ("short", "unsigned"), "unsigned": ("unsigned short", "int"), "long long": ("int", "unsigned long long"),
         "long": ("int", "unsigned long"), "unsigned char": ("signed char",),
         "std::size_t": ("unsigned", "std::ptrdiff_t"), "std::uint64_t": ("std::uint32_t", "std::int64_t"),
         "std::int64_t": ("std::int32_t", "std::uint64_t"), "std::uint32_t": ("std::uint16_t", "std::int32_t")}
TYPE_WORD = re.compile(r"(?<![\w:])(unsigned char|long long|std::size_t|std::u?int(?:32|64)_t|unsigned|long|int)"
                       r"(?![\w:])")
# What a declaration's type may be; a name of one of them stands in for
# another name of the same type.
DECLARED = re.compile(r"(?<![\w:.>])(?:const\s+)?(unsigned char|long long|unsigned|bool|char|short|int|long|double|"
                      r"(?:std::)?size_t|std::u?int(?:8|16|32|64)_t|std::string_view|std::FILE|std::tm|std::time_t|"
                      r"[A-Z][a-z]\w*)\b(?:\s+const\b)?\s*([*&]*)\s*([a-z_]\w*)\s*(?=[=;,)\[{]|$)")
NOT_CALLS = {"if", "for", "while", "switch", "return", "sizeof", "static_assert", "assert", "alignof", "decltype"}
CASTS = {"static_cast", "reinterpret_cast", "const_cast"}
TOKEN = re.compile(r"\s*(?:(?P<word>[A-Za-z_$][\w$]*)|(?P<number>\.?\d[\w.']*(?:[eE][-+]\d+)?)"
                   r"|(?P<text>\"[^\"]*\"|'[^']*'|`[^`]*`)"
                   r"|(?P<op>===|!==|<<=|>>=|->|::|=>|\?\?|\?\.|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^!=<>]="
                   r"|[^\s]))")
PRECEDENCE = {"*": 13, "/": 13, "%": 13, "+": 12, "-": 12, "<<": 11, ">>": 11, "<": 10, "<=": 10, ">": 10, ">=": 10,
              "==": 9, "!=": 9, "===": 9, "!==": 9, "&": 8, "^": 7, "|": 6, "&&": 5, "||": 4, "??": 4}
NOT_COMMUTATIVE = {"-", "/", "%", "<<", ">>", "<", "<=", ">", ">="}
OPENING, CLOSING = "([{", ")]}"
KEYWORDS = {"return", "if", "while", "for", "else", "do", "case", "new", "delete", "throw"}


# Where a / starts a regular expression in JavaScript, not a division:
# after an operator, an opening bracket or one of these words.
BEFORE_REGEX = re.compile(r"(?:^|[-(,=:\[!&|?{};+*%<>~^]|(?<![\w$])(?:return|typeof|case|in|of|void|throw))\s*$")


def scan(line, language):
    """The line's code, with the text of its literals blanked and its
    comment cut, and (start, end, quote) of each literal's text: of a
    template literal, each piece between its expressions.  The line is
    read alone: the later lines of a template that runs over several are
    read as code (what changes there rarely parses)."""
    masked, spans = list(line), []
    open_expressions = []  # of a template: the braces open in each ${ } expression
    i, n = 0, len(line)
    while i < n:
        c = line[i]
        if line.startswith("//", i):
            return "".join(masked[:i]), spans
        ends_expression = c == "}" and open_expressions and open_expressions[-1] == 0
        if c in language.quotes or ends_expression:
            quote = "`" if ends_expression else c
            j = i + 1
            while j < n and line[j] != quote and not (quote == "`" and line.startswith("${", j)):
                j += 2 if line[j] == "\\" else 1
            j = min(j, n)
            spans.append((i + 1, j, quote))
            masked[i + 1:j] = "_" * (j - i - 1)
            if ends_expression:
                open_expressions.pop()
            if line.startswith("${", j):
                open_expressions.append(0)
                i = j + 2
            else:
                i = j + 1
            continue
        if c in "{}" and open_expressions:
            open_expressions[-1] += 1 if c == "{" else -1
        if c == "/" and language.regexes and BEFORE_REGEX.search(line[:i]):
            # A literal too, its text changed as a string's; blanked between
            # quotes, so that nothing in it is taken for code.
            j, in_class = i + 1, False
            while j < n and (line[j] != "/" or in_class):
                in_class = (in_class or line[j] == "[") and line[j] != "]"
                j += 2 if line[j] == "\\" else 1
            j = min(j, n)
            spans.append((i + 1, j, "/"))
            masked[i:j + 1] = '"' + "_" * (j - i - 1) + '"'
            i = j + 1
            continue
        i += 1
    return "".join(masked), spans


def code_of(line, language):
    """The line with its comment cut and the text of its literals blanked."""
    return scan(line, language)[0]


def balanced(text):
    depth = 0
    for c in text:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth < 0:
            return False
    return depth == 0


def tokens(code):
    """(kind, text, start, end) of each token of a line's code; a cast's
    template argument is part of its word."""
    found, at = [], 0
    while True:
        m = TOKEN.match(code, at)
        if not m or m.end() == at:
            return found
        kind = m.lastgroup
        start, end = m.start(kind), m.end()
        if kind == "word" and m.group(kind) in CASTS and code[end:end + 1] == "<":
            end = code.index(">", end) + 1
        found.append((kind, code[start:end], start, end))
        at = end


def is_operand_end(token):
    kind, text = token[0], token[1]
    return (kind in ("number", "text") or (kind == "word" and text not in KEYWORDS) or
            (kind == "op" and text in CLOSING))


def binary_at(found, k):
    """The precedence of the binary operator at token k, or None."""
    kind, text = found[k][0], found[k][1]
    if kind != "op" or text not in PRECEDENCE or k == 0:
        return None
    return PRECEDENCE[text] if is_operand_end(found[k - 1]) else None


def operand(found, k, step):
    """The tokens of the operand left (step -1) or right (step 1) of the
    binary operator at k: first and last index, or None."""
    level = binary_at(found, k)
    i, depth, last = k + step, 0, None
    while 0 <= i < len(found):
        text = found[i][1]
        if text in (OPENING if step > 0 else CLOSING):
            depth += 1
        elif text in (CLOSING if step > 0 else OPENING):
            if depth == 0:
                break
            depth -= 1
        elif depth == 0:
            inner = binary_at(found, i)
            if inner is not None:
                if inner < level or (step > 0 and inner == level):
                    break
            elif found[i][0] == "op" and text not in ("!", "~", "-", "+", "*", "&", "++", "--", ".", "->", "::"):
                break  # , ; ? : and the assignments
            elif found[i][0] == "word" and text in KEYWORDS:
                break
        last = i
        i += step
    if last is None or depth != 0:
        return None
    return (last, k - 1) if step < 0 else (k + 1, last)


def literal_units(body):
    """A literal's characters, each escape one."""
    return re.findall(r"\\(?:[0-7]{1,3}|x[0-9A-Fa-f]+|.)|.", body)


def unit_value(unit):
    if not unit.startswith("\\"):
        return ord(unit)
    named = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "a": 7, "b": 8, "0": 0}
    if unit[1] in "01234567":
        return int(unit[1:], 8)
    if unit[1] == "x":
        return int(unit[2:], 16)
    return named.get(unit[1], ord(unit[1]))


def unit_of(value, quote, language):
    # In a template literal, ${ would begin an expression.
    if 32 <= value < 127 and chr(value) not in (quote, "\\", "?") and not (quote == "`" and chr(value) in "${"):
        return chr(value)
    return language.escape % (value % 256)


def literal_changes(line, language):
    """A character literal one code away; a string literal with one
    character one code away (every one of a short string, the first,
    last and punctuation of a long one), or without its first or last."""
    for start, end, quote in scan(line, language)[1]:
        units = literal_units(line[start:end])
        if not units:
            continue
        string = quote in language.strings
        for i, unit in enumerate(units):
            if string and len(units) > 12 and 0 < i < len(units) - 1 and unit.isalnum():
                continue
            for value in (unit_value(unit) - 1, unit_value(unit) + 1):
                if string and value <= 0:
                    continue
                changed = units[:i] + [unit_of(value, quote, language)] + units[i + 1:]
                yield (line[:start] + "".join(changed) + line[end:],
                       "%s%s%s -> %s" % (quote, unit, quote, unit_of(value, quote, language)))
        if string:
            for cut, what in ((units[1:], "first character"), (units[:-1], "last character")):
                yield line[:start] + "".join(cut) + line[end:], "string without its " + what


def cxx_declarations(lines):
    """Every name declared in the lines, with the types it is declared
    with, and where on each line a name is declared."""
    types, declared = {}, []
    for line in lines:
        code = code_of(line, CXX)
        here = set()
        for m in DECLARED.finditer(code):
            kind = m.group(1).replace("std::size_t", "size_t") + m.group(2).replace("&", "")
            if code[m.end():].lstrip().startswith("["):
                kind += "[]"
            types.setdefault(m.group(3), set()).add(kind)
            here.add(m.start(3))
            # Further names of the same declaration: ", name =" at its level.
            depth = 0
            for i in range(m.end(), len(code)):
                c = code[i]
                if c in OPENING:
                    depth += 1
                elif c in CLOSING:
                    depth -= 1
                    if depth < 0:
                        break
                elif c == ";" and depth == 0:
                    break
                elif c == "," and depth == 0:
                    more = re.match(r",\s*([*&]*)\s*([a-z_]\w*)\s*(?=[=;,\[])", code[i:])
                    if more:
                        types.setdefault(more.group(2), set()).add(kind.rstrip("*") + more.group(1).replace("&", ""))
                        here.add(i + more.start(2))
        declared.append(here)
    return types, declared


JS_NAME = re.compile(r"[A-Za-z_$][\w$]*")


def pattern_names(code, start):
    """The names a JavaScript parameter list or destructuring pattern
    from start (just inside its bracket) declares, with where each
    stands: not a key before a colon, nor what a default value names."""
    depth, i, in_default = 0, start, False
    while i < len(code):
        c = code[i]
        if c in OPENING:
            depth += 1
        elif c in CLOSING:
            depth -= 1
            if depth < 0:
                return
        elif c == "," and depth == 0:
            in_default = False
        elif c == "=" and code[i + 1:i + 2] != ">":
            in_default = True
        m = JS_NAME.match(code, i)
        if m and not (i > 0 and re.match(r"[\w$.]", code[i - 1])):
            if not in_default and not re.match(r"\s*:", code[m.end():]):
                yield m.group(), m.start()
            i = m.end()
            continue
        i += 1


def js_declarations(lines):
    """Every name declared in the lines (by const, let, var, function,
    catch or as a parameter), as a function or a value, and where on each
    line a name is declared."""
    types, declared = {}, []
    for line in lines:
        code = code_of(line, JS)
        here = {}
        for m in re.finditer(r"(?<![\w$.])(?:const|let|var)\s+(?:([A-Za-z_$][\w$]*)|[{\[])", code):
            if m.group(1):
                function = re.match(r"\s*=\s*(?:async\s+)?(?:function\b|(?:\([^()]*\)|[A-Za-z_$][\w$]*)\s*=>)",
                                    code[m.end():])
                here[m.start(1)] = (m.group(1), "function" if function else "value")
            else:
                here.update((at, (name, "value")) for name, at in pattern_names(code, m.end()))
        for m in re.finditer(r"(?<![\w$.])function\s*([A-Za-z_$][\w$]*)?\s*\(", code):
            if m.group(1):
                here[m.start(1)] = (m.group(1), "function")
            here.update((at, (name, "value")) for name, at in pattern_names(code, m.end()))
        # Parameters: of an arrow function, a method (name(...) {) or a catch.
        for m in re.finditer(r"\(", code):
            depth, end = 0, None
            for i in range(m.start(), len(code)):
                depth += {"(": 1, ")": -1}.get(code[i], 0)
                if depth == 0:
                    end = i + 1
                    break
            before = code[:m.start()]
            method = re.search(r"(?:^|[{,])\s*([A-Za-z_$][\w$]*)\s*$", before)
            if end is not None and (re.search(r"(?<![\w$.])catch\s*$", before) or re.match(r"\s*=>", code[end:]) or
                                    (method and method.group(1) not in NOT_CALLS | KEYWORDS and
                                     re.match(r"\s*\{", code[end:]))):
                here.update((at, (name, "value")) for name, at in pattern_names(code, m.end()))
        for m in re.finditer(r"(?<![\w$.])([A-Za-z_$][\w$]*)\s*=>", code):
            here[m.start(1)] = (m.group(1), "value")
        for name, kind in here.values():
            types.setdefault(name, set()).add(kind)
        declared.append(set(here))
    return types, declared


# A name, or a member of one (number.first, input->length).
REFERENCE = re.compile(r"(?<![\w.>:])([a-z_]\w*)(?:(\.|->)([a-z_]\w*))?(?!\w|\s*\()")


def references(code, types):
    """(start, end, text, types) of each name or member used in code."""
    for m in REFERENCE.finditer(code):
        if m.group(3) and m.group(3) in types:
            yield m.start(), m.end(), m.group(), types[m.group(3)]
        if m.group(1) in types:
            yield m.start(), m.end(1), m.group(1), types[m.group(1)]


def variable_changes(line, code, number, lines, types, declared, language):
    near = {}
    for other in range(max(0, number - 1 - language.near), min(len(lines), number + language.near)):
        for _, _, text, kinds in references(code_of(lines[other], language), types):
            near[text] = kinds
    for start, end, text, kinds in references(code, types):
        if start in declared[number - 1]:
            continue
        for other in sorted(near):
            if other != text and near[other] & kinds:
                yield line[:start] + other + line[end:], "%s -> %s" % (text, other)


def expression_changes(line, code):
    found = tokens(code)
    for k, (kind, text, start, end) in enumerate(found):
        if binary_at(found, k) is None:
            continue
        left, right = operand(found, k, -1), operand(found, k, 1)
        if left is None or right is None:
            continue
        left_start, left_end = found[left[0]][2], found[left[1]][3]
        right_start, right_end = found[right[0]][2], found[right[1]][3]
        if text in ("&&", "||"):
            yield "half-condition", line[:left_end] + line[right_end:], "%s without its right side" % text
            yield "half-condition", line[:left_start] + line[right_start:], "%s without its left side" % text
        if text in NOT_COMMUTATIVE:
            swapped = line[right_start:right_end] + line[left_end:right_start] + line[left_start:left_end]
            yield "operands", line[:left_start] + swapped + line[right_end:], "operands of %s swapped" % text


def argument_changes(line, code):
    found = tokens(code)
    for k, (kind, text, start, end) in enumerate(found):
        if kind != "word" or text in NOT_CALLS or text in KEYWORDS or k + 1 >= len(found) or found[k + 1][1] != "(":
            continue
        # The top-level commas up to the parenthesis that closes this one.
        depth, commas, close = 0, [], None
        for i in range(k + 1, len(found)):
            t = found[i][1]
            if t in OPENING:
                depth += 1
            elif t in CLOSING:
                depth -= 1
                if depth == 0:
                    close = i
                    break
            elif t == "," and depth == 1:
                commas.append(i)
        if close is None or not commas:
            continue
        bounds = [k + 1] + commas + [close]
        spans = [(found[bounds[j] + 1][2], found[bounds[j + 1] - 1][3]) for j in range(len(bounds) - 1)]
        for j in range(len(spans) - 1):
            (a, b), (c, d) = spans[j], spans[j + 1]
            yield (line[:a] + line[c:d] + line[b:c] + line[a:b] + line[d:],
                   "arguments %d and %d of %s swapped" % (j + 1, j + 2, text))


def neighbour_changes(line, code, constants):
    for m in INTEGER.finditer(code):
        value = int(m.group(1))
        for new in (value * 2, value // 2):
            if abs(new - value) > 1:
                yield line[:m.start(1)] + str(new) + line[m.end(1):], "%d -> %d" % (value, new)
    for m in HEX.finditer(code):
        digits = m.group(1)
        for byte in range(0, len(digits), 2):
            value = int(digits[byte:byte + 2], 16)
            for new in ((value - 1) % 256, (value + 1) % 256):
                changed = digits[:byte] + "%02X" % new + digits[byte + 2:]
                yield (line[:m.start(1)] + changed + line[m.end(1):],
                       "0x%s -> 0x%s" % (digits, changed))
    for m in FLOAT.finditer(code):
        if m.group(2) is not None:
            e = int(m.group(2))
            for new in (e - 1, e + 1):
                yield line[:m.start(2)] + str(new) + line[m.end(2):], "%s -> e%d" % (m.group(), new)
        elif float(m.group(1)) != 0:
            for new in (float(m.group(1)) * 2, float(m.group(1)) / 2):
                yield line[:m.start()] + repr(new) + line[m.end():], "%s -> %r" % (m.group(), new)
    for m in re.finditer(r"\b[A-Z][A-Z0-9_]+\b", code):
        if m.group() in constants and not re.match(r"\s*=[^=]", code[m.end():]):
            for change in ("+ 1", "- 1", "* 2", "/ 2"):
                yield (line[:m.start()] + "(%s %s)" % (m.group(), change) + line[m.end():],
                       "%s -> %s %s" % (m.group(), m.group(), change))


def type_changes(line, code):
    for m in TYPE_WORD.finditer(code):
        # Not "unsigned" of "unsigned char", nor "long" of "long long".
        if code[m.end():].startswith((" char", " long", " int", " short")) or code[:m.start()].endswith(
                ("unsigned ", "long ", "signed ")):
            continue
        for new in TYPES[m.group(1)]:
            yield line[:m.start()] + new + line[m.end():], "%s -> %s" % (m.group(1), new)


def cxx_declares(code):
    """The names a declaration statement declares (none when it is not one)."""
    m = re.match(r"\s*(?:static\s+)?constexpr\s+[\w:]+\s+(\w+)", code) or DECLARED.match(code.lstrip())
    return {m.groups()[-1]} if m else set()


def js_declares(code):
    """The names a JavaScript declaration statement declares (none when it
    is not one)."""
    m = re.match(r"\s*(?:export\s+)?(?:const|let|var|function|class)\b", code)
    return set(js_declarations([code])[0]) if m else set()


class Language:
    """What the changes of a source take from its language."""

    def __init__(self, quotes, strings, escape, regexes, swaps, kinds, declarations, declares, near, constants):
        self.quotes = quotes  # what begins a literal
        self.strings = strings  # what begins a string literal (the others are one character)
        self.escape = escape  # a byte written as an escape in a literal
        self.regexes = regexes  # whether a / may begin a regular expression
        self.swaps = swaps
        self.kinds = kinds
        self.declarations = declarations
        self.declares = declares
        self.near = near  # a name stands in for another used up to this many lines away
        self.constants = constants  # a named integer constant's declaration, its name the group


CXX = Language(quotes="\"'", strings='"', escape="\\%03o", regexes=False, swaps=SWAPS, kinds=KINDS,
               declarations=cxx_declarations, declares=cxx_declares, near=5,
               constants=r"constexpr (?:static )?(?:std::)?(?:u?int\w*|size_t|int|char) ([A-Z][A-Z0-9_]+) =")
# JavaScript: no types to narrow, nor to tell which name may stand for
# another (so only one used on the same line does); its own equalities,
# and ?? beside ||.
JS = Language(quotes="\"'`", strings="\"'`/", escape="\\x%02x", regexes=True,
              swaps=SWAPS + [(" === ", " !== "), (" !== ", " === "), (" ?? ", " || ")],
              kinds=tuple(kind for kind in KINDS if kind != "type"), declarations=js_declarations,
              declares=js_declares, near=0, constants=r"\bconst ([A-Z][A-Z0-9_]+) = [(\d]")


def language_of(path):
    return JS if path.endswith((".js", ".mjs")) else CXX


def is_statement(code):
    stripped = code.strip()
    return (stripped.endswith(";") and balanced(stripped) and stripped.count("{") == stripped.count("}") and
            not stripped.startswith(("}", "static_assert")) and code.startswith("    "))


def changes_of(line, number, lines, types, declared, constants, language):
    """The changes of line number alone, as (kind, the new text of the
    line, what was changed); lines names every line of its file, types
    and declared what the language's declarations() found in them."""
    code = code_of(line, language)
    stripped = code.strip()
    if not stripped or stripped.startswith("#") or "assert(" in code:
        return
    for old, new in language.swaps:
        pattern = r"\b%s\b" % old if old[0].isalpha() else re.escape(old)
        for m in re.finditer(pattern, code):
            yield "operator", line[:m.start()] + new + line[m.end():], "%r -> %r" % (old.strip(), new.strip())
    for m in INTEGER.finditer(code):
        value = int(m.group(1))
        for new in (value + 1, value - 1):
            if new >= 0:
                yield "constant", line[:m.start(1)] + str(new) + line[m.end(1):], "%d -> %d" % (value, new)
    m = CONDITION.match(code)
    if m:
        # The condition runs to the parenthesis that closes the one opened.
        depth, start = 0, m.end()
        for end in range(start - 1, len(code)):
            depth += {"(": 1, ")": -1}.get(code[end], 0)
            if depth == 0:
                yield "negation", line[:start] + "!(" + line[start:end] + ")" + line[end:], "condition negated"
                break
    indent = line[:len(line) - len(line.lstrip())]
    if stripped.endswith(";") and balanced(stripped) and not stripped.startswith("}"):
        yield "drop", indent + ";\n", "statement dropped"
    for changed, what in variable_changes(line, code, number, lines, types, declared, language):
        yield "variable", changed, what
    yield from expression_changes(line, code)
    for changed, what in literal_changes(line, language):
        yield "literal", changed, what
    for changed, what in argument_changes(line, code):
        yield "arguments", changed, what
    for changed, what in neighbour_changes(line, code, constants):
        yield "neighbour", changed, what
    for changed, what in type_changes(line, code):
        yield "type", changed, what
    # Twice on the one line, so that no line number after it moves; an
    # assignment that doesn't read what it sets can't differ.
    plain = re.fullmatch(r"\s*([\w.\[\] +-]+?) = ([^;]*);\s*", code)
    if (is_statement(code) and not language.declares(code) and
            not re.search(r"\b(return|break|continue|throw)\b", code) and
            not (plain and not re.search(r"\+\+|--|\w\(", plain.group(2)) and
                 not set(re.findall(r"\w+", plain.group(1))) & set(re.findall(r"\w+", plain.group(2))))):
        yield "twice", line[:len(code.rstrip())] + " " + line.lstrip(), "statement done twice"


def source_lines(path):
    with open(os.path.join(TOP, path)) as f:
        return f.readlines()


def mutants(files, kinds):
    """(path, first line, lines replaced, their text, the new text, kind, what)."""
    headers = [name for name in os.listdir(os.path.join(TOP, "src")) if name.endswith(".h")]
    # What a C++ source may use of the headers.
    known = {CXX: [line for name in headers for line in source_lines(os.path.join("src", name))], JS: []}
    for path in files:
        language = language_of(path)
        lines = source_lines(path)
        # Named integer constants: each use may be a neighbour off.
        constants = set(re.findall(language.constants, "".join(known[language] + [
            line for other in files if language_of(other) is language for line in source_lines(other)])))
        types, declared = language.declarations(lines + known[language])
        in_comment = in_assertion = False
        seen = set()
        for number, line in enumerate(lines, 1):
            # Block comments: none of their lines is code; nor is an
            # assertion's.
            if in_comment or line.lstrip().startswith("/*"):
                in_comment = "*/" not in line
                continue
            if in_assertion or "assert(" in line:
                in_assertion = (not balanced(code_of(line, language)) if not in_assertion else
                                not line.rstrip().endswith(";"))
                continue
            found = list(changes_of(line, number, lines, types, declared, constants, language))
            first, second = code_of(line, language), code_of(lines[number], language) if number < len(lines) else ""
            # A statement and the next swapped, but not where one declares
            # a name the other uses: that order is the only one that builds.
            if (is_statement(first) and is_statement(second) and not first.strip().startswith("return") and
                    "assert(" not in second and not language.declares(first) & set(re.findall(r"\w+", second)) and
                    not language.declares(second) & set(re.findall(r"\w+", first)) and
                    line[:len(line) - len(line.lstrip())] == lines[number][:len(line) - len(line.lstrip())] and
                    not lines[number][len(line) - len(line.lstrip())].isspace()):
                found.append(("order", lines[number] + line, "statement swapped with the next"))
            for kind, changed, what in found:
                count = 2 if kind == "order" else 1
                original = "".join(lines[number - 1:number - 1 + count])
                if kind in kinds and kind in language.kinds and changed != original and (number, changed) not in seen:
                    seen.add((number, changed))
                    yield path, number, count, original, changed, kind, what


def run(command, cwd, **kwargs):
    # A changed program may print any bytes.
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", **kwargs)


def objects(build):
    found = {}
    for base, _, names in os.walk(build):
        for name in names:
            if name.endswith(".o") and "/googletest/" not in base + "/":
                with open(os.path.join(base, name), "rb") as f:
                    found[os.path.join(base, name)] = hashlib.sha256(f.read()).hexdigest()
    return found


def unit_programs(build, tests):
    """Of the tests (as ctest --show-only=json-v1 gives them), the unit
    tests: GoogleTest's, each run by ctest as its program (and what runs
    it) with a filter of its one name.  {(command, working folder):
    [(filter, test name)]}."""
    programs = {}
    for test in tests:
        command = test.get("command", [])
        given = [word for word in command[1:] if word.startswith("--gtest_filter=")]
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if given and "ENVIRONMENT" not in properties:
            key = (tuple(word for word in command if not word.startswith("--gtest_")),
                   properties.get("WORKING_DIRECTORY", build))
            programs.setdefault(key, []).append((given[0][len("--gtest_filter="):], test["name"]))
    return programs


class Copy:
    """A copy of the checkout with a build of its own, under work/."""

    work = os.path.join(TOP, "build", "mutate")
    timeout = TEST_TIMEOUT
    # A test that takes longer than this many seconds, on the sources as
    # they are, is tried after the others.
    slow = 5

    def __init__(self, index, excluded):
        self.excluded = excluded  # the tests left out, as ctest -E takes them
        self.root = os.path.join(self.work, str(index))
        self.tree = os.path.join(self.root, "tree")
        shutil.rmtree(self.tree, ignore_errors=True)
        listed = run(["git", "ls-files", "-co", "--exclude-standard"], TOP, check=True).stdout.split("\n")
        for name in filter(None, listed):
            source = os.path.join(TOP, name)
            if os.path.isfile(source):
                os.makedirs(os.path.dirname(os.path.join(self.tree, name)), exist_ok=True)
                # New times: the build remakes whatever a change before left built.
                shutil.copy(source, os.path.join(self.tree, name))
        self.build = self.prepare()
        result = run(["ctest", "--test-dir", self.build, "-j", "2", "--timeout", str(self.timeout), "-E",
                      self.excluded, "--no-tests=error"], TOP)
        if result.returncode != 0:
            sys.exit("the suite fails on the sources as they are: see %s\n%s" % (self.build, result.stdout))
        self.seconds = {name: float(time) for name, time in
                        re.findall(r"Test +#\d+: (\S+) \.+ +Passed +([\d.]+) sec", result.stdout)}
        self.tests = json.loads(run(["ctest", "--test-dir", self.build, "--show-only=json-v1", "-E", self.excluded],
                                    TOP, check=True).stdout)["tests"]
        self.original = objects(self.build)

    def prepare(self):
        """Configures and builds the copy; returns its build folder."""
        build = os.path.join(self.root, "build")
        configure = ["cmake", "-S", self.tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                     "-DCMAKE_CXX_COMPILER=g++", "-DCMAKE_CXX_FLAGS_DEBUG=-O1",
                     # As the presets build: a change that the warnings reject is not built.
                     "-DCMAKE_COMPILE_WARNING_AS_ERROR=ON"]
        for step in (configure, ["cmake", "--build", build, "-j", "2"]):
            result = run(step, TOP)
            if result.returncode != 0:
                sys.exit("the sources as they are do not build:\n" + result.stdout)
        return build

    def rebuild(self, path):
        """Whether the copy builds with its changed source path."""
        return run(["cmake", "--build", self.build, "-j", "2"], TOP).returncode == 0

    def unchanged(self, path):
        """Whether the build made the same object code of the changed source
        path as of the sources: then the change can't alter behaviour."""
        return objects(self.build) == self.original

    def readers(self, path):
        """The tests that may read the source path, as ctest lists them."""
        return self.tests

    def failures(self, names):
        """Those of the tests named that fail as the suite runs them, ctest
        stopping at the first failure (all of them where ctest fails and
        names none)."""
        result = run(["ctest", "--test-dir", self.build, "-j", "2", "--stop-on-failure", "--timeout", str(self.timeout),
                      "-E", self.excluded, "--no-tests=error", "-R", "^(%s)$" % "|".join(map(re.escape, names))], TOP)
        if result.returncode == 0:
            return []
        # By name: ctest's --rerun-failed takes them by their number, which
        # another selection of tests gives to other tests.
        listed = result.stdout.partition("The following tests FAILED:")[2]
        return re.findall(r"^\s*\d+ - (\S+) \(", listed, re.M) or list(names)

    def unit_failures(self, programs):
        """The unit tests that fail when each of their programs runs them
        all in one process, stopping at the first failure: those that began
        and did not pass (every one of a program that stopped without
        saying where)."""
        for (command, folder), tests in programs.items():
            filters = dict(tests)
            try:
                result = run(list(command) + ["--gtest_fail_fast", "--gtest_also_run_disabled_tests",
                                              "--gtest_filter=" + ":".join(filters)], folder, timeout=TEST_TIMEOUT)
                output, status = result.stdout, result.returncode
            except subprocess.TimeoutExpired as expired:
                output, status = expired.stdout or "", None
                if isinstance(output, bytes):
                    output = output.decode(errors="replace")
            started = re.findall(r"^\[ RUN      \] (\S+)$", output, re.M)
            passed = set(re.findall(r"^\[ (?:      OK|  SKIPPED) \] (\S+)", output, re.M))
            failed = [filters[name] for name in started if name not in passed and name in filters]
            if failed or status != 0:
                return failed or list(filters.values())
        return []

    def test(self, path):
        """Whether the suite fails, of the tests that may read path, tried in
        the order that finds a failure soonest: the unit tests, a program at
        a time in one process each; then the other tests, the quick ones
        first; then the unit tests one process each, as the suite runs them.
        A failure counts when the failed tests fail again as the suite runs
        them: on a loaded machine a test may time out, or fail for want of
        time, with the change or without; and a test may fail beside others
        in one process and pass alone."""
        tests = self.readers(path)
        programs = unit_programs(self.build, tests)
        failed = self.unit_failures(programs)
        if failed and self.failures(failed):
            return True
        units = {name for named in programs.values() for _, name in named}
        others = [test["name"] for test in tests if test["name"] not in units]
        quick = [name for name in others if self.seconds.get(name, 0) <= self.slow]
        for stage in (quick, [name for name in others if name not in quick], sorted(units)):
            failed = self.failures(stage) if stage else []
            if failed and self.failures(failed):
                return True
        return False

    def verdict(self, path, number, count, changed):
        """'failed', 'not built', 'same code' or 'survived'."""
        source = os.path.join(self.tree, path)
        with open(source) as f:
            lines = f.readlines()
        original = list(lines)
        lines[number - 1:number - 1 + count] = [changed]
        try:
            with open(source, "w") as f:
                f.writelines(lines)
            if not self.rebuild(path):
                return "not built"
            if self.unchanged(path):
                return "same code"
            return "failed" if self.test(path) else "survived"
        finally:
            with open(source, "w") as f:
                f.writelines(original)


def options(description, sources):
    """The command line of a mutation search: description its first line,
    sources what it changes by default."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--jobs", type=int, default=4, help="changes tried at once, each in its own copy (4)")
    parser.add_argument("--list", action="store_true", help="only list the changes")
    parser.add_argument("--all", action="store_true", help="print every change's verdict, not only survivors'")
    parser.add_argument("--kinds", default=",".join(KINDS),
                        help="the kinds of change to make, separated by commas (all: %s)" % ",".join(KINDS))
    parser.add_argument("--sample", type=int, metavar="N",
                        help="try N of each file's changes, drawn at random (the same N for the same sources)")
    parser.add_argument("--exclude", metavar="REGEX",
                        help="tests to leave out besides %s, as ctest -E takes them: one that fails on the sources as "
                             "they are can't tell a change (and a change only it would catch then counts as survived)"
                        % EXCLUDED_TESTS)
    parser.add_argument("files", nargs="*", help="sources to change (%s)" % sources)
    arguments = parser.parse_args()
    arguments.kinds = arguments.kinds.split(",")
    unknown = set(arguments.kinds) - set(KINDS)
    if unknown:
        parser.error("no such kind of change: %s" % ", ".join(sorted(unknown)))
    return arguments


def search(arguments, files, make_copy):
    """Makes the changes of files that arguments ask for, and tries each in
    a copy that make_copy(index, the tests left out) makes; prints the
    verdicts."""
    todo = list(mutants(files, arguments.kinds))
    if arguments.sample is not None:
        drawn = []
        for path in files:
            of_path = [mutant for mutant in todo if mutant[0] == path]
            chosen = set(random.Random(arguments.sample).sample(range(len(of_path)), min(arguments.sample, len(of_path))))
            print("%s: %d of %d changes drawn" % (path, len(chosen), len(of_path)))
            drawn += [mutant for i, mutant in enumerate(of_path) if i in chosen]
        todo = drawn
    if arguments.list:
        for path, number, _, _, changed, kind, what in todo:
            print("%s:%d: %s, %s: %s" % (path, number, kind, what, " / ".join(changed.strip().split("\n"))))
        return
    print("%d changes, %d at a time" % (len(todo), arguments.jobs), flush=True)
    excluded = EXCLUDED_TESTS + ("|" + arguments.exclude if arguments.exclude else "")
    copies = list(concurrent.futures.ThreadPoolExecutor(arguments.jobs).map(
        lambda index: make_copy(index, excluded), range(arguments.jobs)))
    free = list(copies)
    counts = {"failed": 0, "not built": 0, "same code": 0, "survived": 0}

    def attempt(mutant):
        copy = free.pop()
        try:
            return mutant, copy.verdict(mutant[0], mutant[1], mutant[2], mutant[4])
        finally:
            free.append(copy)

    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for (path, number, _, line, changed, kind, what), verdict in pool.map(attempt, todo):
            counts[verdict] += 1
            if verdict == "survived" or arguments.all:
                shown = [" / ".join(text.strip().split("\n")) for text in (line, changed)]
                print("%s:%d: %s, %s, %s:\n    %s\n    %s" % ((path, number, verdict, kind, what) + tuple(shown)),
                      flush=True)
    print("%(failed)d failed the suite, %(not built)d did not build, %(same code)d gave the same object code, "
          "%(survived)d survived" % counts)


def main():
    arguments = options(__doc__.split("\n")[0], "every file of src/")
    files = arguments.files or sorted(os.path.join("src", name) for name in os.listdir(os.path.join(TOP, "src")))
    search(arguments, files, Copy)


if __name__ == "__main__":
    main()
