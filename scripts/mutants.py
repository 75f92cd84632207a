#!/usr/bin/env python3
"""The mutation run behind `make mutants`: proves that the tests catch small faults in the game.

One at a time, a small fault (a mutant) is made in a copy of the tree's cards/ and game/: an
assignment or a call deleted, a comparison flipped or loosened, && and || swapped, + and -
swapped, a constant one off, true and false swapped, the condition of an if inverted. The copy
is rebuilt (only what the changed file touches recompiles) and the core and replay tests run
under ctest. A mutant that some test fails on, or that hangs past the time limit, is killed; one
that passes every test survived. Survivors that cannot change what the game does are listed
with the reason in scripts/mutants_equivalent.txt; any other survivor is a hole in the tests,
and the run ends with status 1.

With --folder tools/stats the faults go into the statistics tool instead, and its own tests
(its unit tests and the command-line test, labelled stats) must kill them.

Usage: scripts/mutants.py [--folder cards,game|tools/stats] [--dir build-mutants] [--jobs N]
                          [--only PATH]... [--list]
"""

import argparse
import dataclasses
import re
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EQUIVALENT_FILE = ROOT / "scripts" / "mutants_equivalent.txt"


@dataclasses.dataclass
class Suite:
    """The folders mutated, and the tests that must kill every mutant made in them."""
    sources: list
    left_alone: set
    test_targets: list
    test_labels: str
    # Tests left out: the format check reads the git checkout, which a mutant's copy is not,
    # and a mutant's layout is not what it tests.
    left_out_labels: str
    # Each test's own limit, and the whole run's: a mutant that loops for ever is killed by
    # them. Generous beside each test's time on a busy machine, so that a slow test is never
    # taken for a kill.
    test_timeout: int
    run_timeout: int


SUITES = {
    # The game's own code; the invariant checker in game/ is a test's tool, not a rule. The
    # core's tests and the replay driver's fixtures kill its mutants.
    "cards,game": Suite(["cards", "game"], {"game/invariants.cpp", "game/invariants.h"},
                        ["velmoria_core_tests", "velmoria_replay_tests", "velmoria-replay"],
                        "^(core|replay)$", "^format$", 10, 120),
    # The statistics tool: its unit tests and its command-line test. The long run, stopped by
    # signals and resumed, takes half a minute a mutant and is left to `make test`.
    "tools/stats": Suite(["tools/stats"], set(),
                         ["velmoria_stats_tests", "velmoria-stats", "velmoria-replay"],
                         "^stats$", "^(format|long)$", 60, 240),
}
SUITE = SUITES["cards,game"]

# Names after which < opens a template's arguments rather than comparing.
TEMPLATES = {"array", "static_cast", "reinterpret_cast", "const_cast", "numeric_limits",
             "vector", "unique_ptr", "optional", "function", "span", "basic_string",
             "template", "size"}
TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*')
  | (?P<hex>\b0[xX][0-9a-fA-F]+[uUlL]*\b)
  | (?P<number>\b\d+[uUlL]*\b)
  | (?P<name>[A-Za-z_]\w*)
  | (?P<op><<=|>>=|<=>|->|::|\+\+|--|&&|\|\||==|!=|<=|>=|\+=|-=|\*=|/=|<<|>>|[-+*/%<>=!&|^~?:;,.(){}\[\]])
""", re.VERBOSE | re.DOTALL)


@dataclasses.dataclass
class Token:
    kind: str
    text: str
    start: int
    end: int


@dataclasses.dataclass
class Mutant:
    path: str
    line: int
    operator: str
    start: int
    end: int
    replacement: str
    before: str = ""
    after: str = ""
    # The first line of the function the mutant lies in, to tell like lines apart.
    within: str = ""

    def key(self):
        return (self.path, self.within, self.before, self.after)


def tokens_of(text):
    """The code's tokens, comments and strings left out, preprocessor lines skipped."""
    found = []
    position = 0
    line_start = True
    while position < len(text):
        if line_start:
            stripped = text[position:].lstrip(" \t")
            if stripped.startswith("#"):
                end = text.find("\n", position)
                position = len(text) if end < 0 else end + 1
                continue
        match = TOKEN.match(text, position)
        if match is None:
            position += 1
            continue
        kind = match.lastgroup
        if kind == "space":
            line_start = "\n" in match.group()
        else:
            line_start = False
            if kind != "comment":
                found.append(Token(kind, match.group(), match.start(), match.end()))
        position = match.end()
    return found


def template_brackets(tokens):
    """Indices of the < and > that enclose template arguments."""
    brackets = set()
    for i, token in enumerate(tokens):
        if token.text != "<" or i == 0 or tokens[i - 1].text not in TEMPLATES:
            continue
        depth = 0
        for j in range(i, len(tokens)):
            if tokens[j].text == "<":
                depth += 1
            elif tokens[j].text == ">":
                depth -= 1
            elif tokens[j].text == ">>":
                depth -= 2
            if tokens[j].text in ("<", ">", ">>"):
                brackets.add(j)
            if depth <= 0:
                break
    return brackets


def is_operand_end(token):
    return token.kind in ("name", "number") or token.text in (")", "]")


COMPARISONS = {"==": ["!="], "!=": ["=="], "<": [">=", "<="], "<=": [">", "<"],
               ">": ["<=", ">="], ">=": ["<", ">"]}
SWAPS = {"&&": "||", "||": "&&", "+=": "-=", "-=": "+=", "++": "--", "--": "++",
         "true": "false", "false": "true"}
# Words that begin a statement which declares, returns or steers rather than acts.
NOT_DELETED = {"return", "if", "for", "while", "else", "case", "default", "break", "continue",
               "const", "constexpr", "auto", "static", "using", "namespace", "class", "struct",
               "enum", "template", "inline", "friend", "public", "private", "protected",
               "explicit", "typedef", "switch", "do"}


def mutants_of(path, text):
    tokens = tokens_of(text)
    brackets = template_brackets(tokens)
    made = []

    def add(operator, start, end, replacement):
        made.append(Mutant(path, text.count("\n", 0, start) + 1, operator, start, end,
                           replacement))

    depth = 0  # braces: statements are only deleted inside a function's body
    function_depth = None
    for i, token in enumerate(tokens):
        previous = tokens[i - 1] if i > 0 else None
        if token.text == "{":
            depth += 1
            if function_depth is None and previous is not None and previous.text in (")", "const"):
                function_depth = depth
        elif token.text == "}":
            if function_depth == depth:
                function_depth = None
            depth -= 1
        if token.text in COMPARISONS and i not in brackets and not (previous and previous.text == "operator"):
            for replacement in COMPARISONS[token.text]:
                add("comparison", token.start, token.end, replacement)
        elif token.text in SWAPS:
            # A loop's step turned round only runs it for ever; deleting a statement covers
            # the rest.
            if token.text in ("++", "--"):
                continue
            add("swap", token.start, token.end, SWAPS[token.text])
        elif token.text in ("+", "-") and previous is not None and is_operand_end(previous):
            add("arithmetic", token.start, token.end, "-" if token.text == "+" else "+")
        elif token.kind == "number" and not (pure_virtual(tokens, i) or in_enum(tokens, i)):
            digits = re.match(r"\d+", token.text).group()
            suffix = token.text[len(digits):]
            value = int(digits)
            # Array sizes and shift widths off by one only break the build or the layout.
            add("constant", token.start, token.end, f"{value + 1}{suffix}")
            if value > 0:
                add("constant", token.start, token.end, f"{value - 1}{suffix}")
        elif token.text == "if" and i + 1 < len(tokens) and tokens[i + 1].text == "(":
            close = matching(tokens, i + 1)
            if close is not None:
                inner = text[tokens[i + 1].end:tokens[close].start]
                made.append(Mutant(path, text.count("\n", 0, token.start) + 1, "branch",
                                   tokens[i + 1].start, tokens[close].end, f"(!({inner}))"))
        # A statement of the function's body that assigns or calls: deleted whole.
        if (function_depth is not None and previous is not None
                and previous.text in (";", "{", "}", ")") and token.kind == "name"
                and token.text not in NOT_DELETED
                and not (previous.text == ")" and not closes_control(tokens, i - 1))):
            end = statement_end(tokens, i)
            if end is not None and deletable(tokens[i:end + 1]):
                add("delete", token.start, tokens[end].end, ";")
    return made


def pure_virtual(tokens, i):
    """The 0 of `= 0` after a function's parameters."""
    return i >= 2 and tokens[i - 1].text == "=" and tokens[i - 2].text in (")", "const")


def in_enum(tokens, i):
    """An enumerator's number: the enumerators are only ever used by name."""
    depth = 0
    for j in range(i, -1, -1):
        if tokens[j].text == "}":
            depth += 1
        elif tokens[j].text == "{":
            if depth == 0:
                return any(t.text == "enum" for t in tokens[max(0, j - 10):j])
            depth -= 1
    return False


def closes_control(tokens, close):
    """Whether the ) at `close` ends the condition of an if, for or while."""
    depth = 0
    for j in range(close, -1, -1):
        if tokens[j].text == ")":
            depth += 1
        elif tokens[j].text == "(":
            depth -= 1
            if depth == 0:
                return j > 0 and tokens[j - 1].text in ("if", "for", "while")
    return False


def matching(tokens, open_index):
    depth = 0
    for j in range(open_index, len(tokens)):
        if tokens[j].text == "(":
            depth += 1
        elif tokens[j].text == ")":
            depth -= 1
            if depth == 0:
                return j
    return None


def statement_end(tokens, first):
    depth = 0
    for j in range(first, len(tokens)):
        text = tokens[j].text
        if text in ("(", "["):
            depth += 1
        elif text in (")", "]"):
            depth -= 1
        elif text in ("{", "}"):
            return None
        elif text == ";" and depth == 0:
            return j
    return None


def deletable(statement):
    """An assignment or a call, not a declaration: no two names in a row at the start."""
    if len(statement) >= 2 and statement[1].kind == "name":
        return False
    if len(statement) >= 2 and statement[1].text in ("&", "*", "<", "::") and statement[0].text[0].isupper():
        return False
    texts = [t.text for t in statement]
    if "::" in texts[:3] and "(" not in texts:
        return False
    assigns = any(t in ("=", "+=", "-=", "|=", "&=", "++", "--") for t in texts)
    calls = "(" in texts
    return assigns or calls


def line_of(text, position):
    start = text.rfind("\n", 0, position) + 1
    end = text.find("\n", position)
    return text[start:len(text) if end < 0 else end]


def enclosing_function(text, position):
    """The unindented line that opens the function around `position`, or nothing at the
    namespace's level."""
    line = line_of(text, position)
    if not line[:1].isspace():
        return ""
    for previous in reversed(text[:text.rfind("\n", 0, position) + 1].splitlines()):
        if previous and not previous[:1].isspace() and "(" in previous \
                and not previous.startswith(("//", "#")):
            return " ".join(previous.split())
    return ""


def described(mutant, text):
    mutated = text[:mutant.start] + mutant.replacement + text[mutant.end:]
    mutant.before = " ".join(line_of(text, mutant.start).split())
    mutant.after = " ".join(line_of(mutated, mutant.start).split())
    mutant.within = enclosing_function(text, mutant.start)
    return mutant


def all_mutants(only):
    found = []
    for folder in SUITE.sources:
        for path in sorted((ROOT / folder).glob("*")):
            relative = path.relative_to(ROOT).as_posix()
            if path.suffix not in (".cpp", ".h") or relative in SUITE.left_alone:
                continue
            if only and relative not in only:
                continue
            text = path.read_text(encoding="utf-8")
            found.extend(described(m, text) for m in mutants_of(relative, text))
    # The same fault written twice on one line is one mutant.
    unique = {}
    for mutant in found:
        unique.setdefault((mutant.key(), mutant.line), mutant)
    return list(unique.values())


def read_equivalents():
    """(path, in, from, to) -> why, from the blocks of mutants_equivalent.txt."""
    equivalents = {}
    if not EQUIVALENT_FILE.exists():
        return equivalents
    entry = {}
    for raw in EQUIVALENT_FILE.read_text(encoding="utf-8").splitlines() + [""]:
        line = raw.strip()
        if not line or line.startswith("#"):
            if {"file", "from", "to", "why"} <= entry.keys():
                key = (entry["file"], entry.get("in", ""), entry["from"], entry["to"])
                equivalents[key] = entry["why"]
            elif entry:
                sys.exit(f"{EQUIVALENT_FILE}: an entry lacks file, from, to or why: {entry}")
            entry = {}
            continue
        field, _, value = line.partition(":")
        if field in ("file", "in", "from", "to", "why"):
            value = value.strip()
            if field in ("in", "from", "to") and value.startswith("`") and value.endswith("`"):
                value = value[1:-1]
            entry[field] = value
        elif "why" in entry:
            entry["why"] += " " + line
    return equivalents


def tracked_files():
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-co", "--exclude-standard"],
                            check=True, capture_output=True, text=True).stdout.split("\n")
    return [f for f in listed if f and (ROOT / f).is_file()]


def sync_tree(target):
    """Copies the tree into `target`, touching only files whose content changed, so that a
    second run reuses the object files of the first. A copied file takes the time of the copy,
    not the original's: an object file built from a mutant of it later than the original was
    last changed must still be rebuilt."""
    for relative in tracked_files():
        source = ROOT / relative
        copy = target / relative
        if copy.exists() and copy.read_bytes() == source.read_bytes():
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, copy)
        shutil.copymode(source, copy)


class Worker:
    """One copy of the tree with its own build folder; it tries one mutant at a time."""

    def __init__(self, base, index, jobs):
        self.source = base / f"src{index}"
        self.build = base / f"build{index}"
        self.jobs = jobs
        self.log = base / f"worker{index}.log"

    def prepare(self):
        sync_tree(self.source)
        with open(self.log, "w") as log:
            subprocess.run(["cmake", "-S", str(self.source), "-B", str(self.build),
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVELMORIA_WITH_UI=OFF",
                            # A slot read past its array's end stops the test at once
                            # instead of reading a neighbour's bytes.
                            "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"],
                           check=True, stdout=log, stderr=subprocess.STDOUT)
            if not self.compile(log):
                sys.exit(f"the unmutated tree does not build, see {self.log}")
            if self.run_tests(log) != "passed":
                sys.exit(f"the tests fail without a mutant, see {self.log}")

    def compile(self, log):
        built = subprocess.run(["cmake", "--build", str(self.build), "-j", str(self.jobs),
                                "--target", *SUITE.test_targets], stdout=log,
                               stderr=subprocess.STDOUT)
        return built.returncode == 0

    def run_tests(self, log):
        try:
            run = subprocess.run(["ctest", "--test-dir", str(self.build), "-L", SUITE.test_labels,
                                  "-LE", SUITE.left_out_labels,
                                  "-j", str(self.jobs), "--timeout", str(SUITE.test_timeout),
                                  "--stop-on-failure", "-Q"],
                                 stdout=log, stderr=subprocess.STDOUT,
                                 timeout=SUITE.run_timeout)
        except subprocess.TimeoutExpired:
            return "timeout"
        return "passed" if run.returncode == 0 else "failed"

    def attempt(self, mutant):
        path = self.source / mutant.path
        original = path.read_text(encoding="utf-8")
        path.write_text(original[:mutant.start] + mutant.replacement + original[mutant.end:],
                        encoding="utf-8")
        try:
            with open(self.log, "a") as log:
                log.write(f"\n=== {mutant.path}:{mutant.line} {mutant.after}\n")
                log.flush()
                if not self.compile(log):
                    return "stillborn"
                verdict = self.run_tests(log)
                return "survived" if verdict == "passed" else "killed"
        finally:
            path.write_text(original, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dir", default=str(ROOT / "build-mutants"),
                        help="the run's own folder (copies of the tree and their builds)")
    parser.add_argument("--jobs", type=int, default=4,
                        help="mutants tried side by side, each building with 2 jobs")
    parser.add_argument("--only", action="append", default=[],
                        help="mutate only this file (as cards/deck.cpp); may be repeated")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--folder", choices=sorted(SUITES), default="cards,game",
                        help="the code mutated, with the tests that must kill its mutants")
    options = parser.parse_args()
    global SUITE
    SUITE = SUITES[options.folder]

    mutants = all_mutants(set(options.only))
    equivalents = read_equivalents()
    if options.list:
        for m in mutants:
            print(f"{m.path}:{m.line}: {m.operator}: {m.after}")
        print(f"{len(mutants)} mutants")
        return 0

    base = Path(options.dir).resolve()
    base.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    workers = [Worker(base, i, 2) for i in range(max(1, options.jobs))]
    with ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(Worker.prepare, workers))
    print(f"{len(mutants)} mutants of {', '.join(f'{s}/' for s in SUITE.sources)} "
          f"on {len(workers)} copies of the tree", flush=True)

    # A source file's mutants stay in one copy, where each rebuilds that file alone; a
    # header's mutants rebuild all its dependants wherever they run, so they are dealt out
    # among the copies to keep the slowest one short.
    by_file = {}
    for mutant in mutants:
        by_file.setdefault(mutant.path, []).append(mutant)
    shares = [[] for _ in workers]
    headers = [m for path, group in by_file.items() if path.endswith(".h") for m in group]
    for i, mutant in enumerate(headers):
        shares[i % len(shares)].append(mutant)
    sources = [group for path, group in by_file.items() if not path.endswith(".h")]
    for group in sorted(sources, key=len, reverse=True):
        min(shares, key=len).extend(group)

    results = {}

    def work(index):
        for mutant in shares[index]:
            results[id(mutant)] = workers[index].attempt(mutant)
            print(f"  {results[id(mutant)]:9} {mutant.path}:{mutant.line}: {mutant.after}",
                  flush=True)

    with ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(work, range(len(workers))))

    counts = {"killed": 0, "stillborn": 0, "equivalent": 0, "survived": 0}
    used = set()
    survivors = []
    for mutant in mutants:
        verdict = results[id(mutant)]
        if verdict == "survived" and mutant.key() in equivalents:
            verdict = "equivalent"
            used.add(mutant.key())
        counts[verdict] += 1
        if verdict == "survived":
            survivors.append(mutant)

    report = [f"{len(mutants)} mutants: {counts['killed']} killed, "
              f"{counts['equivalent']} equivalent, {counts['survived']} survived, "
              f"{counts['stillborn']} did not compile; {time.monotonic() - started:.0f} s"]
    for mutant in survivors:
        report.append(f"SURVIVED {mutant.path}:{mutant.line} ({mutant.operator})\n"
                      f"    in:  {mutant.within}\n"
                      f"    was: {mutant.before}\n    now: {mutant.after}")
    tried = {mutant.path for mutant in mutants}
    for key in sorted(k for k in set(equivalents) - used if k[0] in tried):
        report.append(f"note: the equivalent mutant {key[0]}: `{key[3]}` was not seen surviving")
    text = "\n".join(report)
    print(text)
    (base / "report.txt").write_text(text + "\n", encoding="utf-8")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
