#!/usr/bin/env python3
"""A long velmoria-stats run stopped by a signal: the status the shell gives, a partial report
that is exactly the unbroken run over the seeds it says it finished, and a checkpointed run
killed twice and resumed to the report of an unbroken run.

usage: long_run_test.py STATS SAME_REPORT WORK [SANITIZED]"""
import json
import os
import pty
import re
import signal
import subprocess
import sys
import time

STATS, SAME_REPORT, WORK = sys.argv[1:4]
SANITIZED = sys.argv[4:5] == ["ON"]
# Far more deals than are played before the signal, at any build's speed.
LONG = ["--seed", "1", "--deals", "100000000", "--threads", "2"]


def fail(message):
    sys.exit(f"long_run_test: {message}")


def run(*arguments):
    done = subprocess.run([STATS, *arguments], capture_output=True, text=True, check=False)
    if done.returncode != 0:
        fail(f"velmoria-stats {' '.join(arguments)}: status {done.returncode}\n{done.stderr}")
    return done.stdout


def stopped(arguments, signal_number, wait):
    """The output, standard error and status of a run sent `signal_number` after `wait` s."""
    process = subprocess.Popen([STATS, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
    time.sleep(wait)
    process.send_signal(signal_number)
    # Only so that a run that ignores the signal fails instead of hanging the suite.
    out, err = process.communicate(timeout=120)
    return out, err, process.returncode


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


def stopped_while_solving(arguments, signal_number, solved):
    """As stopped(), but the signal goes once the progress lines say the solver has finished
    `solved` deals: at whatever speed the build and the machine play, it is then playing."""
    process = subprocess.Popen([STATS, *arguments, "--progress"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    seen = []
    for line in process.stderr:
        seen.append(line)
        done = re.match(r"solver (\d+)/", line)
        if done and int(done.group(1)) >= solved:
            break
    process.send_signal(signal_number)
    out, err = process.communicate(timeout=120)
    return out, "".join(seen) + err, process.returncode


def check_partial(name, arguments, signal_number, wait):
    if wait is None:
        out, err, status = stopped_while_solving(arguments + ["--json"], signal_number, 320)
    else:
        out, err, status = stopped(arguments + ["--json"], signal_number, wait)
    if status != 128 + signal_number:
        fail(f"{name}: status {status}, wants {128 + signal_number}\n{err}")
    report = json.loads(out)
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


def main():
    os.makedirs(WORK, exist_ok=True)
    for signal_number in (signal.SIGINT, signal.SIGTERM):
        check_partial(f"greedy, {signal_number.name}", LONG + ["--player", "greedy"],
                      signal_number, 2)
    # Stopped while the solver plays: the greedy player's figures are cut to the same seeds.
    # The signal waits for 320 solved deals (20 of the run's chunks of 16), so that some seeds
    # from the first on are finished in a sanitized build on a busy machine too, and the
    # fastest build is still far from the end.
    check_partial("both players", ["--seed", "1", "--deals", "300000", "--threads", "2",
                                   "--player", "both"], signal.SIGTERM, None)

    # The whole space in one run, past the last seed on from 0: accepted, and what it
    # finished before the signal is the unbroken run over those seeds.
    whole_space = ["--seed", "4294967000", "--deals", "4294967296", "--threads", "2",
                   "--player", "greedy", "--json"]
    out, err, status = stopped(whole_space, signal.SIGINT, 2)
    if status != 130:
        fail(f"the whole space: status {status}, wants 130\n{err}")
    report = json.loads(out)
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
    out, err, status = stopped(LONG + ["--player", "greedy"], signal.SIGINT, 2)
    if status != 130 or "PARTIAL: stopped by SIGINT after " not in out:
        fail(f"text report: status {status}, output\n{out}{err}")


def killed_once_checkpointed(arguments, checkpoint):
    """Runs until the checkpoint is first written, then SIGTERM; the deals it holds, which are
    those of the partial report: it is written again as the signal stops the run."""
    before = os.stat(checkpoint).st_mtime_ns if os.path.exists(checkpoint) else None
    process = subprocess.Popen([STATS, *arguments], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    while process.poll() is None and (
            not os.path.exists(checkpoint) or os.stat(checkpoint).st_mtime_ns == before):
        time.sleep(0.05)
    process.send_signal(signal.SIGTERM)
    out, err = process.communicate(timeout=120)
    if process.returncode != 143:
        fail(f"{' '.join(arguments)}: status {process.returncode}, wants 143\n{err}")
    with open(checkpoint, encoding="utf-8") as file:
        kept = json.load(file)["deals"]
    if kept != json.loads(out)["deals"]:
        fail(f"the checkpoint holds {kept} deals, the partial report {out[:200]}")
    return kept


def check_resume():
    # Enough deals that the first checkpoint, after a second, comes well before the end.
    deals = "1000000" if SANITIZED else "6000000"
    checkpoint = os.path.join(WORK, "run.checkpoint")
    if os.path.exists(checkpoint):
        os.remove(checkpoint)
    run_options = ["--seed", "7", "--deals", deals, "--player", "greedy", "--threads", "4",
                   "--json"]
    often = ["--checkpoint-seconds", "1"]
    first = killed_once_checkpointed(run_options + often + ["--checkpoint", checkpoint],
                                     checkpoint)
    # Resumed, killed again: the checkpoint then holds two runs, one after the other.
    second = killed_once_checkpointed(run_options + often + ["--resume", checkpoint], checkpoint)
    if not 0 < first < second < int(deals):
        fail(f"the checkpoints hold {first}, then {second} of {deals} deals")
    resumed = run(*run_options, "--resume", checkpoint)
    same_report("resumed", resumed, run(*run_options))
    # The finished checkpoint is the whole run, and resuming it plays nothing more.
    same_report("finished checkpoint", run(*run_options, "--resume", checkpoint), resumed)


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


PROGRESS = re.compile(r"(greedy|solver) (\d+)/(\d+) deals \(\d+%\), \d+ deals/s, (\d+) won, "
                      r"ETA (\d+:\d\d:\d\d|\?)")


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

    # On a terminal one line written over, and taken away at the end.
    terminal, other = pty.openpty()
    process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=other)
    os.close(other)
    shown = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    process.communicate(timeout=120)
    os.close(terminal)
    text = shown.decode()
    updates = [part for part in text.split("\r") if part.strip()]
    if "\n" in text or not updates or not all(PROGRESS.fullmatch(u.rstrip()) for u in updates) \
            or text.rstrip(" ")[-1:] != "\r":
        fail(f"progress on a terminal: {text!r}")


main()
check_progress()
check_resume()
check_refused()
