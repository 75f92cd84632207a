#!/usr/bin/env python3
"""A long velmoria-stats run stopped by a signal: the status the shell gives, and a partial
report that is exactly the unbroken run over the seeds it says it finished.

usage: long_run_test.py STATS SAME_REPORT WORK"""
import json
import os
import signal
import subprocess
import sys
import time

STATS, SAME_REPORT, WORK = sys.argv[1:4]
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


def same_report(name, first, second):
    paths = []
    for suffix, text in (("a", first), ("b", second)):
        path = os.path.join(WORK, f"{name}.{suffix}.json")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        paths.append(path)
    done = subprocess.run([sys.executable, SAME_REPORT, *paths], capture_output=True, text=True,
                          check=False)
    if done.returncode != 0:
        fail(f"{name}: {done.stdout}{done.stderr}")


def check_partial(name, arguments, signal_number, wait):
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
    check_partial("both players", ["--seed", "1", "--deals", "30000", "--threads", "2",
                                   "--player", "both"], signal.SIGTERM, 4)

    # A person reading the text sees that the figures are partial.
    out, err, status = stopped(LONG + ["--player", "greedy"], signal.SIGINT, 2)
    if status != 130 or "PARTIAL: stopped by SIGINT after " not in out:
        fail(f"text report: status {status}, output\n{out}{err}")


main()
