#!/usr/bin/env python3
"""Mutation search: which one-line changes of the program does the suite let through?

Makes every change of a few kinds to each line of the given sources (all
of src/ by default): a relational or logical operator swapped, + and -
swapped, an integer constant one more or one less, true and false
swapped, a condition negated, a statement dropped.  Each change is built
and the suite run on it, several at a time, each in a copy of the
checkout of its own under build/mutate/ (the checkout's own sources are
never written, and each copy is put back after each change, whatever
happens); a change fails when a test fails or times out.  Prints every
change the suite lets through, and how many changes did not compile or
gave the same object code as the sources (those can't alter behaviour).
A tool for finding faults the suite misses, like tools/coverage.sh: it
asserts nothing, and its exit status says only whether it could run.

Usage: tools/mutate.py [--jobs N] [--list] [FILE...]
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = os.path.join(TOP, "build", "mutate")
# Every test but those that look at files other than the program's
# sources (the manual page, the changelog); the reference comparisons
# are in, built with optimisation they take a few seconds.
EXCLUDED_TESTS = "^(manual_page|debian_changelog.*)$"
TEST_TIMEOUT = 60  # seconds: a change that makes the program loop fails by it

SWAPS = [(" <= ", " < "), (" < ", " <= "), (" >= ", " > "), (" > ", " >= "), (" == ", " != "), (" != ", " == "),
         (" && ", " || "), (" || ", " && "), (" + ", " - "), (" - ", " + "), (" += ", " -= "), (" -= ", " += "),
         ("true", "false"), ("false", "true")]
INTEGER = re.compile(r"(?<![\w.])(\d+)(?![\w.'])")
CONDITION = re.compile(r"^\s*(?:\} else )?(?:if|while) \(")


def code_of(line):
    """The line with its comment cut and its string and character literals blanked."""
    masked = re.sub(r'"(\\.|[^"\\])*"', lambda m: '"' + "_" * (len(m.group()) - 2) + '"', line)
    masked = re.sub(r"'(\\.|[^'\\])*'", lambda m: "'" + "_" * (len(m.group()) - 2) + "'", masked)
    cut = masked.find("//")
    return masked if cut < 0 else masked[:cut]


def balanced(text):
    depth = 0
    for c in text:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth < 0:
            return False
    return depth == 0


def changes_of(line):
    """The changed lines that one line gives, each with what was changed."""
    code = code_of(line)
    stripped = code.strip()
    if not stripped or stripped.startswith("#") or "assert(" in code:
        return
    for old, new in SWAPS:
        pattern = r"\b%s\b" % old if old[0].isalpha() else re.escape(old)
        for m in re.finditer(pattern, code):
            yield line[:m.start()] + new + line[m.end():], "%r -> %r" % (old.strip(), new.strip())
    for m in INTEGER.finditer(code):
        value = int(m.group(1))
        for new in (value + 1, value - 1):
            if new >= 0:
                yield line[:m.start()] + str(new) + line[m.end():], "%d -> %d" % (value, new)
    m = CONDITION.match(code)
    if m:
        # The condition runs to the parenthesis that closes the one opened.
        depth, start = 0, m.end()
        for end in range(start - 1, len(code)):
            depth += {"(": 1, ")": -1}.get(code[end], 0)
            if depth == 0:
                yield line[:start] + "!(" + line[start:end] + ")" + line[end:], "condition negated"
                break
    if stripped.endswith(";") and balanced(stripped) and not stripped.startswith("}"):
        indent = line[:len(line) - len(line.lstrip())]
        yield indent + ";\n", "statement dropped"


def mutants(files):
    for path in files:
        with open(os.path.join(TOP, path)) as f:
            lines = f.readlines()
        in_comment = False
        for number, line in enumerate(lines, 1):
            # Block comments: none of their lines is code.
            if in_comment or line.lstrip().startswith("/*"):
                in_comment = "*/" not in line
                continue
            for changed, what in changes_of(line):
                if changed != line:
                    yield path, number, line, changed, what


def run(command, cwd, **kwargs):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def objects(build):
    found = {}
    for base, _, names in os.walk(build):
        for name in names:
            if name.endswith(".o") and "/googletest/" not in base + "/":
                with open(os.path.join(base, name), "rb") as f:
                    found[os.path.join(base, name)] = hashlib.sha256(f.read()).hexdigest()
    return found


class Copy:
    """A copy of the checkout with a build of its own."""

    def __init__(self, index, files):
        self.root = os.path.join(WORK, str(index))
        self.tree = os.path.join(self.root, "tree")
        self.build = os.path.join(self.root, "build")
        shutil.rmtree(self.tree, ignore_errors=True)
        listed = run(["git", "ls-files", "-co", "--exclude-standard"], TOP, check=True).stdout.split("\n")
        for name in filter(None, listed):
            source = os.path.join(TOP, name)
            if os.path.isfile(source):
                os.makedirs(os.path.dirname(os.path.join(self.tree, name)), exist_ok=True)
                # New times: the build remakes whatever a change before left built.
                shutil.copy(source, os.path.join(self.tree, name))
        configure = ["cmake", "-S", self.tree, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                     "-DCMAKE_CXX_COMPILER=g++", "-DCMAKE_CXX_FLAGS_DEBUG=-O1",
                     # As the presets build: a change that the warnings reject is not built.
                     "-DCMAKE_COMPILE_WARNING_AS_ERROR=ON"]
        for step in (configure, ["cmake", "--build", self.build, "-j", "2"]):
            result = run(step, TOP)
            if result.returncode != 0:
                sys.exit("the sources as they are do not build:\n" + result.stdout)
        if self.test() != 0:
            sys.exit("the suite fails on the sources as they are: see %s" % self.build)
        self.original = objects(self.build)

    def test(self):
        return run(["ctest", "--test-dir", self.build, "-j", "2", "--stop-on-failure", "--timeout", str(TEST_TIMEOUT),
                    "-E", EXCLUDED_TESTS, "--no-tests=error"], TOP).returncode

    def verdict(self, path, number, changed):
        """'failed', 'not built', 'same code' or 'survived'."""
        source = os.path.join(self.tree, path)
        with open(source) as f:
            lines = f.readlines()
        original = list(lines)
        lines[number - 1] = changed
        try:
            with open(source, "w") as f:
                f.writelines(lines)
            if run(["cmake", "--build", self.build, "-j", "2"], TOP).returncode != 0:
                return "not built"
            if objects(self.build) == self.original:
                return "same code"
            return "failed" if self.test() != 0 else "survived"
        finally:
            with open(source, "w") as f:
                f.writelines(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--jobs", type=int, default=4, help="changes tried at once, each in its own copy (4)")
    parser.add_argument("--list", action="store_true", help="only list the changes")
    parser.add_argument("files", nargs="*", help="sources to change (every file of src/)")
    arguments = parser.parse_args()
    files = arguments.files or sorted(os.path.join("src", name) for name in os.listdir(os.path.join(TOP, "src")))
    todo = list(mutants(files))
    if arguments.list:
        for path, number, _, changed, what in todo:
            print("%s:%d: %s: %s" % (path, number, what, changed.strip()))
        return
    print("%d changes, %d at a time" % (len(todo), arguments.jobs), flush=True)
    copies = list(concurrent.futures.ThreadPoolExecutor(arguments.jobs).map(
        lambda i: Copy(i, files), range(arguments.jobs)))
    free = list(copies)
    counts = {"failed": 0, "not built": 0, "same code": 0, "survived": 0}

    def attempt(mutant):
        copy = free.pop()
        try:
            return mutant, copy.verdict(mutant[0], mutant[1], mutant[3])
        finally:
            free.append(copy)

    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for (path, number, line, changed, what), verdict in pool.map(attempt, todo):
            counts[verdict] += 1
            if verdict == "survived":
                print("%s:%d: survived, %s:\n    %s\n    %s" % (path, number, what, line.strip(), changed.strip()),
                      flush=True)
    print("%(failed)d failed the suite, %(not built)d did not build, %(same code)d gave the same object code, "
          "%(survived)d survived" % counts)


if __name__ == "__main__":
    main()
