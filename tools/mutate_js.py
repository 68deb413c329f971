#!/usr/bin/env python3
"""Mutation search of the JavaScript: which one-line changes of web/ does the wasi suite let through?

The same kinds of change as tools/mutate.py makes to the program (but
a type narrowed, which JavaScript has none of), made to the page's
scripts and the Node runner (every .js and .mjs file of web/ by
default), each tried in a copy of the checkout with a WASI build of its
own (cmake --preset wasi) under build/mutate_js/.  A change that Node
can't parse is not built; otherwise the page's copy of the file is
remade, and the tests that may read the file run: those whose command
or environment names it, a file of web/ that loads it, or a folder that
holds a copy of it (the page's); the unit tests first, each program in
one process, then the quick tests, then the slow ones (the page in
Chromium, the comparison lists).  Prints every change they let through.
C++ sources may be named too: the WASI branches of src/, which the dev
build of tools/mutate.py never compiles, and web/explanation.cc, the
module's own; their changes are built as the tests build them and run
under the whole suite.  Needs the page tests' packages: npm ci --prefix
tests/web.

Usage: tools/mutate_js.py [--jobs N] [--list] [--all] [--kinds KIND,...] [--sample N] [--exclude REGEX] [FILE...]
"""

import glob
import os
import re
import shlex
import sys

sys.dont_write_bytecode = True  # nothing of the tool's own in the checkout
import mutate  # noqa: E402  (the changes, the copies and the search are that tool's)

TOP = mutate.TOP
WEB = os.path.join(TOP, "web")
# The page's tests take a minute; a comparison list a few.
PAGE_TIMEOUT = 300


def loaded_by(tree):
    """{name: the names of the files of web/ that load it}, each file
    loading itself: a file that names another beside it ('./wasi.js', as
    require() and import take it) loads it."""
    loads = {}
    for path in glob.glob(os.path.join(tree, "web", "*.js")) + glob.glob(os.path.join(tree, "web", "*.mjs")):
        name = os.path.basename(path)
        loads.setdefault(name, set()).add(name)
        with open(path) as f:
            for other in re.findall(r"""['"]\./([\w.-]+\.m?js)['"]""", f.read()):
                loads.setdefault(other, set()).add(name)
    return loads


class WasiCopy(mutate.Copy):
    """A copy of the checkout with the WASI build and the page."""

    work = os.path.join(TOP, "build", "mutate_js")
    timeout = PAGE_TIMEOUT

    def prepare(self):
        modules = os.path.join(TOP, "tests", "web", "node_modules")
        if not os.path.isdir(modules):
            sys.exit("the page tests need their packages: npm ci --prefix tests/web --no-audit --no-fund")
        os.symlink(modules, os.path.join(self.tree, "tests", "web", "node_modules"))
        build = os.path.join(self.tree, "build", "wasi")
        for step in (["cmake", "--preset", "wasi"], ["cmake", "--build", build, "-j", "2"]):
            result = mutate.run(step, self.tree)
            if result.returncode != 0:
                sys.exit("the sources as they are do not build:\n" + result.stdout)
        self.loads = loaded_by(self.tree)
        return build

    def rebuild(self, path):
        # The program's sources (a branch of src/ that only WASI builds,
        # web/explanation.cc) build as they do in the tests; of the
        # JavaScript, the page's copies are remade and the runner is read
        # where it is.
        if mutate.language_of(path) is mutate.CXX:
            return mutate.run(["cmake", "--build", self.build, "-j", "2"], TOP).returncode == 0
        return (mutate.run(["node", "--check", os.path.join(self.tree, path)], TOP).returncode == 0 and
                mutate.run(["cmake", "--build", self.build, "--target", "web_page"], TOP).returncode == 0)

    def unchanged(self, path):
        return mutate.language_of(path) is mutate.CXX and super().unchanged(path)

    def readers(self, path):
        if mutate.language_of(path) is mutate.CXX:
            return self.tests  # the program is under every test
        name = os.path.basename(path)
        loaders = self.loads.get(name, {name})
        sources = {os.path.join(self.tree, "web", loader) for loader in loaders}

        def reads(word):
            if os.path.isfile(word):
                return os.path.realpath(word) in sources
            # A folder with a copy of one of them: the page's.
            return os.path.isdir(word) and any(os.path.isfile(os.path.join(word, loader)) for loader in loaders)

        found = []
        for test in self.tests:
            words = list(test.get("command", []))
            for prop in test.get("properties", []):
                if prop["name"] == "ENVIRONMENT":
                    for setting in prop["value"]:
                        words += shlex.split(setting.partition("=")[2])
            if any(reads(word) for word in words):
                found.append(test)
        return found


def main():
    arguments = mutate.options(__doc__.split("\n")[0], "every .js and .mjs file of web/")
    files = arguments.files or sorted(os.path.relpath(path, TOP) for path in glob.glob(os.path.join(WEB, "*.js")) +
                                      glob.glob(os.path.join(WEB, "*.mjs")))
    mutate.search(arguments, files, WasiCopy)


if __name__ == "__main__":
    main()
