#!/usr/bin/env python3
"""A long velmoria-stats run stopped by a signal: the status the shell gives, a partial report
that is exactly the unbroken run over the seeds it says it finished, and a checkpointed run
killed twice and resumed to the report of an unbroken run.

usage: long_run_test.py STATS SAME_REPORT WORK SANITIZED [CHECK]...
where CHECK is one of signals, progress, terminal, resume, refused (all when none is named)."""
import contextlib
import json
import os
import pty
import re
import signal
import struct
import subprocess
import sys
import termios
import fcntl
import threading
import time

STATS, SAME_REPORT, WORK = sys.argv[1:4]
SANITIZED = sys.argv[4:5] == ["ON"]
# Far more deals than are played before the signal, at any build's speed: the signal goes once
# the progress says deals are finished, after the line's quiet first second.
LONG = ["--seed", "1", "--deals", "100000000", "--threads", "2"]
# Only so that a run that never shows what is awaited fails, naming it, instead of hanging the
# suite; never a wait.
SAFETY_SECONDS = 300

PROGRESS = re.compile(r"(greedy|solver) (\d+)/(\d+) deals \(\d+%\), \d+ deals/s, (\d+) won, "
                      r"ETA (\d+:\d\d:\d\d|\?)")


def fail(message):
    sys.exit(f"long_run_test: {message}")


def run(*arguments):
    done = subprocess.run([STATS, *arguments], capture_output=True, text=True, check=False)
    if done.returncode != 0:
        fail(f"velmoria-stats {' '.join(arguments)}: status {done.returncode}\n{done.stderr}")
    return done.stdout


def report_of(name, out, err, status):
    """The JSON report on standard output, or a failure that says why there is none."""
    try:
        return json.loads(out)
    except json.JSONDecodeError as error:
        fail(f"{name}: no JSON report on standard output ({error}), status {status}, standard "
             f"output {out[:200]!r}, standard error:\n{err}")


class Watchdog:
    """Ends the process if what is awaited has not come within SAFETY_SECONDS."""

    def __init__(self, process, awaited):
        self.fired = False
        self.awaited = awaited
        self.timer = threading.Timer(SAFETY_SECONDS, self.fire, [process])
        self.timer.daemon = True
        self.timer.start()

    def fire(self, process):
        self.fired = True
        process.kill()

    def done(self, seen=""):
        self.timer.cancel()
        if self.fired:
            fail(f"no {self.awaited} within {SAFETY_SECONDS} s; standard error so far:\n{seen}")


@contextlib.contextmanager
def ended_on_failure(process):
    """A failure while the run plays ends it: no run of every seed is left behind."""
    try:
        yield
    except BaseException:
        process.kill()
        process.wait()
        raise


def read_until(process, ready, on_line):
    """Standard error's lines up to the first progress line for which ready(player, done)
    holds, or after which on_line() does; and whether one came before the end."""
    seen = []
    for line in process.stderr:
        seen.append(line)
        progress = PROGRESS.fullmatch(line.rstrip("\n"))
        if (progress and ready(progress.group(1), int(progress.group(2)))) or \
                (on_line and on_line()):
            return seen, True
    return seen, False


def stopped_at(arguments, signal_number, ready, awaited, on_line=None, may_end=False):
    """Runs velmoria-stats with --progress to a pipe and sends `signal_number` at the first
    progress line for which ready(player, done) holds, or on_line() does: at whatever speed the
    build and the machine play, deals are then finished and the run is playing. The output,
    standard error and status; a run that ends first fails unless it `may_end`."""
    process = subprocess.Popen([STATS, *arguments, "--progress"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    watchdog = Watchdog(process, awaited)
    with ended_on_failure(process):
        seen, found = read_until(process, ready, on_line)
    watchdog.done("".join(seen))
    if not found:
        out, err = process.communicate()
        if may_end:
            return out, "".join(seen) + err, process.returncode
        fail(f"{' '.join(arguments)}: the run ended (status {process.returncode}) before "
             f"{awaited}:\n{''.join(seen)}{err}")
    process.send_signal(signal_number)
    out, err = process.communicate(timeout=SAFETY_SECONDS)
    return out, "".join(seen) + err, process.returncode


def write(name, text):
    path = os.path.join(WORK, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path


def same_report(name, first, second):
    paths = [write(f"{name}.{suffix}.json", text) for suffix, text in (("a", first), ("b", second))]
    done = subprocess.run([sys.executable, SAME_REPORT, *paths], capture_output=True, text=True,
                          check=False)
    if done.returncode != 0:
        fail(f"{name}: {done.stdout}{done.stderr}")


def check_partial(name, arguments, signal_number, ready, awaited):
    out, err, status = stopped_at(arguments + ["--json"], signal_number, ready, awaited)
    if status != 128 + signal_number:
        fail(f"{name}: status {status}, wants {128 + signal_number}\n{err}")
    report = report_of(name, out, err, status)
    partial = report.pop("partial", None)
    planned = int(arguments[arguments.index("--deals") + 1])
    wanted = {"signal": signal.Signals(signal_number).name, "planned_first_seed": 1,
              "planned_deals": planned}
    if partial != wanted:
        fail(f"{name}: marked {partial}, wants {wanted}")
    deals = report["deals"]
    if not 0 < deals < planned or report["runs"][0]["first_seed"] != 1:
        fail(f"{name}: the partial report covers {report['runs']}")
    if f"{deals} of {planned} deals finished" not in err:
        fail(f"{name}: standard error does not say what was finished:\n{err}")
    # The figures of the finished seeds are those of an unbroken run over them, to the seed.
    player = arguments[arguments.index("--player") + 1]
    whole = run("--seed", "1", "--deals", str(deals), "--player", player, "--json")
    same_report(name, json.dumps(report), whole)


def some_done(_player, done):
    return done > 0


def check_signals():
    for signal_number in (signal.SIGINT, signal.SIGTERM):
        check_partial(f"greedy, {signal_number.name}", LONG + ["--player", "greedy"],
                      signal_number, some_done, "progress line with deals done")
    # Stopped while the solver plays: the greedy player's figures are cut to the same seeds.
    # The signal waits for 320 solved deals (20 of the run's chunks of 16), so that some seeds
    # from the first on are finished in a sanitized build on a busy machine too, and the
    # fastest build is still far from the end.
    check_partial("both players", ["--seed", "1", "--deals", "300000", "--threads", "2",
                                   "--player", "both"], signal.SIGTERM,
                  lambda player, done: player == "solver" and done >= 320,
                  "progress line of 320 solved deals")

    # The whole space in one run, past the last seed on from 0: accepted, and what it
    # finished before the signal is the unbroken run over those seeds. The signal waits until
    # the deals done are well past the 296 seeds before the last one.
    whole_space = ["--seed", "4294967000", "--deals", "4294967296", "--threads", "2",
                   "--player", "greedy", "--json"]
    out, err, status = stopped_at(whole_space, signal.SIGINT, lambda _p, done: done > 10000,
                                  "progress line past seed 4294967295")
    if status != 130:
        fail(f"the whole space: status {status}, wants 130\n{err}")
    report = report_of("the whole space", out, err, status)
    partial = report.pop("partial", None)
    if partial != {"signal": "SIGINT", "planned_first_seed": 4294967000,
                   "planned_deals": 4294967296}:
        fail(f"the whole space: marked {partial}")
    if report["deals"] <= 296:
        fail(f"the whole space: {report['deals']} deals, not past the last seed")
    same_report("the whole space", json.dumps(report),
                run("--seed", "4294967000", "--deals", str(report["deals"]), "--player",
                    "greedy", "--json"))

    # A person reading the text sees that the figures are partial.
    out, err, status = stopped_at(LONG + ["--player", "greedy"], signal.SIGINT, some_done,
                                  "progress line with deals done")
    if status != 130 or "PARTIAL: stopped by SIGINT after " not in out:
        fail(f"text report: status {status}, output\n{out}{err}")


def identity(path):
    """What tells a checkpoint written anew from the one before: each is a new file renamed
    over the last."""
    try:
        found = os.stat(path)
    except FileNotFoundError:
        return None
    return found.st_ino, found.st_mtime_ns, found.st_size


def killed_at_checkpoint(arguments, checkpoint, may_end=False):
    """Runs until the checkpoint is written anew, then SIGTERM (which writes it again, with
    the deals of the partial report): the output, standard error and status. The checkpoint is
    looked at as each progress line comes, a quarter of a second apart."""
    before = identity(checkpoint)
    period = int(arguments[arguments.index("--checkpoint-seconds") + 1])
    # It is written no sooner than its period after the start, by the program's clock, which
    # began after `start`. The file's time is the system's coarse clock, up to a tick behind.
    start = time.time_ns()

    def written():
        now = identity(checkpoint)
        if now == before:
            return False
        seconds = (now[1] - start) / 1e9
        if seconds < period - 0.05:
            fail(f"{checkpoint} written {seconds:.3f} s after the start, every {period} s asked")
        return True

    return stopped_at(arguments, signal.SIGTERM, lambda _p, _d: False,
                      f"checkpoint written to {checkpoint}", written, may_end)


def kept_deals(name, arguments, checkpoint):
    out, err, status = killed_at_checkpoint(arguments, checkpoint)
    if status != 143:
        fail(f"{name}: status {status}, wants 143\n{err}")
    with open(checkpoint, encoding="utf-8") as file:
        kept = json.load(file)
    report = report_of(name, out, err, status)
    if kept["deals"] != report["deals"]:
        fail(f"{name}: the checkpoint holds {kept['deals']} deals, the partial report "
             f"{report['deals']}")
    return kept


def check_resume_past_the_last_seed():
    """A checkpointed run of every seed from 4294967000, killed, resumed past seed 4294967295
    and killed again: the checkpoint holds the two runs, the second going on from where the
    first ended, and its figures are those of an unbroken run over its seeds."""
    checkpoint = os.path.join(WORK, "wrap.checkpoint")
    if os.path.exists(checkpoint):
        os.remove(checkpoint)
    plan = ["--seed", "4294967000", "--deals", "4294967296", "--player", "greedy", "--threads",
            "2", "--json", "--checkpoint-seconds", "1"]
    first = kept_deals("first run", plan + ["--checkpoint", checkpoint], checkpoint)["deals"]
    resumed = kept_deals("resumed run", plan + ["--resume", checkpoint], checkpoint)
    second = resumed["deals"]
    if not 296 < first < second:
        fail(f"the checkpoints hold {first}, then {second} deals from seed 4294967000")
    # The second run goes on where the first ended, so the checkpoint may join the two into one
    # run: either way its runs follow each other from seed 4294967000 over all its deals.
    runs = [(r["first_seed"], r["deals"]) for r in resumed["runs"]]
    seed = 4294967000
    for first_seed, deals in runs:
        if first_seed != seed:
            fail(f"the resumed checkpoint's runs {runs} do not follow each other from 4294967000")
        seed = (first_seed + deals) % 2**32
    if sum(deals for _, deals in runs) != second or (len(runs) == 2 and runs[1][0] !=
                                                     (4294967000 + first) % 2**32):
        fail(f"the resumed checkpoint's runs {runs} are not the {first} deals and then the rest")
    resumed.pop("checkpoint")
    resumed.pop("checksum", None)
    same_report("resumed past the last seed", json.dumps(resumed),
                run("--seed", "4294967000", "--deals", str(second), "--player", "greedy",
                    "--threads", "8", "--json"))


def check_resume():
    """A checkpointed run killed once and resumed to its end: the report of an unbroken run.
    The threads of a run are no part of its figures: the part to the end and the unbroken run
    go on more threads."""
    checkpoint = os.path.join(WORK, "run.checkpoint")
    # Enough deals that the first checkpoint, a second in, comes before the end; a machine
    # that plays them all first gets a plan four times as long, until one does.
    deals = 400000 if SANITIZED else 6000000
    while True:
        if os.path.exists(checkpoint):
            os.remove(checkpoint)
        plan = ["--seed", "7", "--deals", str(deals), "--player", "greedy", "--json"]
        out, err, status = killed_at_checkpoint(
            plan + ["--threads", "2", "--checkpoint-seconds", "1", "--checkpoint", checkpoint],
            checkpoint, may_end=True)
        if status == 0:
            deals *= 4
            continue
        if status != 143:
            fail(f"killed at its checkpoint: status {status}, wants 143\n{err}")
        break
    with open(checkpoint, encoding="utf-8") as file:
        kept = json.load(file)["deals"]
    if not 0 < kept < deals or kept != report_of("killed", out, err, status)["deals"]:
        fail(f"the checkpoint holds {kept} of {deals} deals; the partial report {out[:200]}")
    faster = ["--threads", "8"]
    resumed = run(*plan, *faster, "--resume", checkpoint)
    same_report("resumed", resumed, run(*plan, *faster))
    # The finished checkpoint is the whole run, and resuming it plays nothing more.
    same_report("finished checkpoint", run(*plan, *faster, "--resume", checkpoint), resumed)


def sealed(report):
    """The report with the checksum a checkpoint ends in: FNV-1a (64 bits) of the rest as
    compact JSON with its keys sorted."""
    report.pop("checksum", None)
    text = json.dumps(report, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    digest = 0xcbf29ce484222325
    for byte in text.encode():
        digest = ((digest ^ byte) * 0x100000001b3) % 2**64
    report["checksum"] = f"fnv1a64:{digest:016x}"
    return report


def check_refused():
    small = ["--seed", "100", "--deals", "300", "--player", "greedy", "--json"]
    checkpoint = os.path.join(WORK, "small.checkpoint")
    run(*small, "--checkpoint", checkpoint)
    with open(checkpoint, encoding="utf-8") as file:
        good = json.load(file)
    report = write("plain.json", run(*small))

    def altered(name, change, reseal=True):
        edited = json.loads(json.dumps(good))
        change(edited)
        return write(name, json.dumps(sealed(edited) if reseal else edited))

    cases = [
        ("another player", checkpoint, ["--player", "both"]),
        ("another first seed", checkpoint, ["--seed", "101"]),
        ("another deal count", checkpoint, ["--deals", "301"]),
        ("a report", report, []),
        ("another format",
         altered("format.checkpoint",
                 lambda c: c["checkpoint"].update(format=c["checkpoint"]["format"] - 1)), [],
         "its checkpoint format is not"),
        ("a seed changed after it was written",
         altered("changed.checkpoint",
                 lambda c: c["greedy"]["first_won_seeds"].__setitem__(0, 101), reseal=False), [],
         'its "checksum" is not that of its contents'),
        ("a won seed that is not won",
         altered("lost.checkpoint",
                 lambda c: c["greedy"]["first_won_seeds"].__setitem__(0, 101)), [],
         '"first_won_seeds" holds 101, a seed the greedy player does not win'),
        ("seeds not from the first",
         altered("seeds.checkpoint",
                 lambda c: c["runs"][0].update(first_seed=101)), []),
        ("no file", os.path.join(WORK, "none.checkpoint"), []),
    ]
    for what, path, change, *wanted in cases:
        arguments = small[:]
        for option, value in zip(change[::2], change[1::2]):
            arguments[arguments.index(option) + 1] = value
        done = subprocess.run([STATS, *arguments, "--resume", path], capture_output=True,
                              text=True, check=False)
        if done.returncode != 1 or done.stdout or path not in done.stderr or \
                not all(reason in done.stderr for reason in wanted):
            fail(f"resume from {what}: status {done.returncode}, wants 1, no output and a "
                 f"message naming {path}; got\n{done.stdout}{done.stderr}")

    # Half of a longer run whose states searched, added to those of the rest, are past what
    # fits: a message, not a crash.
    solver = ["--seed", "100", "--deals", "10", "--player", "solver", "--json"]
    path = os.path.join(WORK, "states.checkpoint")
    run(*solver, "--checkpoint", path)
    with open(path, encoding="utf-8") as file:
        edited = json.load(file)
    edited["checkpoint"]["deals"] = 20
    edited["solver"]["states_searched"] = 2**63 - 1
    write("states.checkpoint", json.dumps(sealed(edited)))
    solver[solver.index("--deals") + 1] = "20"
    done = subprocess.run([STATS, *solver, "--resume", path], capture_output=True, text=True,
                          check=False)
    if done.returncode != 1 or done.stdout or \
            f"'{path}': \"states_searched\" {2**63 - 1}, with" not in done.stderr:
        fail(f"states past what fits: status {done.returncode}\n{done.stdout}{done.stderr}")

    # A checkpoint that cannot be written fails the run, and says where.
    nowhere = os.path.join(WORK, "no-such-folder", "run.checkpoint")
    done = subprocess.run([STATS, *small, "--checkpoint", nowhere], capture_output=True,
                          text=True, check=False)
    if done.returncode != 1 or nowhere not in done.stderr:
        fail(f"unwritable checkpoint: status {done.returncode}\n{done.stderr}")


def check_progress():
    deals = "100000" if SANITIZED else "1000000"
    arguments = [STATS, "--seed", "3", "--deals", deals, "--player", "greedy", "--threads", "2",
                 "--json"]
    # To a pipe only when asked for: a line each time, the last one the whole run.
    start = time.monotonic()
    done = subprocess.run(arguments + ["--progress"], capture_output=True, text=True, check=True)
    seconds = time.monotonic() - start
    lines = done.stderr.splitlines()
    wins = json.loads(done.stdout)["greedy"]["won"]
    if not lines or not all(PROGRESS.fullmatch(line) for line in lines):
        fail(f"--progress to a pipe:\n{done.stderr}")
    last = PROGRESS.fullmatch(lines[-1])
    if last.group(2, 3) != (deals, deals) or int(last.group(4)) != wins:
        fail(f"the last progress line {lines[-1]!r}, the report {wins} won of {deals}")
    # At most four a second, and the last one.
    if len(lines) > 4 * seconds + 2:
        fail(f"{len(lines)} progress lines in {seconds:.1f} s")
    quiet = subprocess.run(arguments, capture_output=True, text=True, check=True)
    if quiet.stderr:
        fail(f"progress to a pipe that did not ask for it:\n{quiet.stderr}")



# A terminal 60 columns wide: the 76 characters of the whole line would wrap.
COLUMNS = 60
# A line fitted to the width: the rate, the wins and the counts are the first to go.
FITTED = re.compile(r"(greedy|solver) (\d+/\d+ deals \()?\d+%\)?(, \d+ deals/s)?(, \d+ won)?, "
                    r"ETA (\d+:\d\d:\d\d|\?)")


def read_updates(terminal, count, start):
    """What the terminal shows up to `count` whole lines (each begins with a carriage return,
    so the last is whole when one more begins), and when the first came, in seconds from
    `start`; None when the run ended first."""
    shown = b""
    first_seconds = None
    while shown.count(b"\r") <= count:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            return shown, None
        if first_seconds is None:
            first_seconds = time.monotonic() - start
        shown += chunk
    return shown, first_seconds


def check_terminal():
    """On a terminal by itself: one line written over within the terminal's width, nothing in
    its first second, and taken away before the message of a signal that stops the run."""
    terminal, other = pty.openpty()
    fcntl.ioctl(other, termios.TIOCSWINSZ, struct.pack("HHHH", 24, COLUMNS, 0, 0))
    start = time.monotonic()
    process = subprocess.Popen([STATS, *LONG, "--player", "greedy", "--json"],
                               stdout=subprocess.PIPE, stderr=other)
    os.close(other)
    watchdog = Watchdog(process, "two progress lines on the terminal")
    with ended_on_failure(process):
        shown, first_seconds = read_updates(terminal, 2, start)
    watchdog.done(shown.decode(errors="replace"))
    if first_seconds is None:
        fail(f"progress on a terminal: the run ended first, showing {shown!r}")
    process.send_signal(signal.SIGINT)
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    process.communicate(timeout=SAFETY_SECONDS)
    os.close(terminal)
    text = shown.decode()
    # The line's first second is quiet by the program's clock, which began after `start`.
    if first_seconds < 1.0:
        fail(f"progress on a terminal {first_seconds:.3f} s after the start: {text!r}")
    lines, stop, message = text.partition("velmoria-stats: stopped by SIGINT")
    if process.returncode != 130 or not stop or "\n" in lines or not lines.endswith("\r"):
        fail(f"progress on a terminal, then SIGINT: status {process.returncode}, {text!r}")
    updates = lines.split("\r")[1:-1]
    cleared = updates.pop()
    if cleared.strip() or not updates:
        fail(f"progress on a terminal is not taken away: {text!r}")
    for update in updates:
        if len(update) >= COLUMNS or not FITTED.fullmatch(update.rstrip(" ")):
            fail(f"progress on a terminal of {COLUMNS} columns: {update!r} in {text!r}")
    if not message.endswith("\n"):
        fail(f"the message after the progress line: {text!r}")


def check_resumes():
    check_resume_past_the_last_seed()
    check_resume()


CHECKS = {"signals": check_signals, "progress": check_progress, "terminal": check_terminal,
          "resume": check_resumes, "refused": check_refused}
os.makedirs(WORK, exist_ok=True)
for check in sys.argv[5:] or CHECKS:
    CHECKS[check]()
