#!/usr/bin/env python3
"""Perfect play over the whole space in one run, and the pieces a split run stands on:
- the solver, alone and beside the greedy player, accepts all 4294967296 seeds, plays them in
  windows (in bounded memory), shows its progress over the whole run, and what it finished
  before SIGINT is the unbroken run over those seeds;
- a run of both players stopped by SIGTERM resumes from its checkpoint to the unbroken run;
- a report where the greedy player won a deal that perfect play lost is a failure, said;
- --part plays its slice, and --done tells this run's whole report from anything else;
- the threads are the CPUs Slurm gave the task unless --threads says otherwise.

usage: whole_space_test.py STATS SAME_REPORT WORK [SANITIZED]"""
import json
import os
import re
import resource
import signal
import subprocess
import sys

STATS, SAME_REPORT, WORK = sys.argv[1:4]
SANITIZED = sys.argv[4:5] == ["ON"]
SEEDS = 4294967296


def fail(message):
    sys.exit(f"whole_space_test: {message}")


def run(*arguments, status=0):
    done = subprocess.run([STATS, *arguments], capture_output=True, text=True, check=False)
    if done.returncode != status:
        fail(f"velmoria-stats {' '.join(arguments)}: status {done.returncode}, wants {status}\n"
             f"{done.stderr}")
    return done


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


def bounded_memory():
    # A run that kept every deal's outcome of the whole space would need gigabytes.
    limit = 3 << 30
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def stopped_while_solving(arguments, signal_number, solved, may_finish=False):
    """The output, standard error and status of a run sent `signal_number` once its progress
    lines say the solver has finished `solved` deals, and the last progress line. With
    `may_finish`, None where the run ended by itself before the signal reached it."""
    process = subprocess.Popen([STATS, *arguments, "--progress"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True,
                               preexec_fn=None if SANITIZED else bounded_memory)
    seen = []
    for line in process.stderr:
        seen.append(line)
        done = re.match(r"solver (\d+)/(\d+) ", line)
        if done and int(done.group(1)) >= solved:
            break
    else:
        fail(f"{' '.join(arguments)} ended before the solver had finished {solved} deals:\n"
             + "".join(seen))
    process.send_signal(signal_number)
    out, err = process.communicate(timeout=300)
    if may_finish and process.returncode == 0:
        return None
    if process.returncode != 128 + signal_number:
        fail(f"{' '.join(arguments)}: status {process.returncode}\n{''.join(seen)}{err}")
    return out, seen[-1]


def check_whole_space():
    for player in ("solver", "both"):
        arguments = ["--seed", "4294967000", "--deals", str(SEEDS), "--player", player,
                     "--threads", "2", "--memory", "64", "--json"]
        out, progress = stopped_while_solving(arguments, signal.SIGINT, 320)
        if f"/{SEEDS} deals" not in progress or "ETA " not in progress:
            fail(f"{player}: the progress is not over the whole run: {progress}")
        report = json.loads(out)
        report.pop("partial")
        deals = report["deals"]
        if not 0 < deals < SEEDS:
            fail(f"{player}: the stopped run holds {deals} deals")
        unbroken = run("--seed", "4294967000", "--deals", str(deals), "--player", player,
                       "--json").stdout
        same_report(f"whole space, {player}", json.dumps(report), unbroken)
        if player == "both" and report["greedy_won_solver_lost"]["deals"] != 0:
            fail(f"the greedy player won deals that perfect play lost: {report}")


def check_resume():
    # A machine that plays the rest of the plan before the signal reaches the run ends it with
    # status 0: the plan is then made four times as long and stopped again, so that a fast
    # machine and a slow one both see the run stopped halfway.
    deals = 6000 if SANITIZED else 60000
    checkpoint = os.path.join(WORK, "both.checkpoint")
    for _ in range(3):
        run_options = ["--seed", "5", "--deals", str(deals), "--player", "both", "--threads",
                       "1", "--json"]
        if os.path.exists(checkpoint):
            os.remove(checkpoint)
        if stopped_while_solving(run_options + ["--checkpoint", checkpoint], signal.SIGTERM, 320,
                                 may_finish=True) is not None:
            break
        deals *= 4
    else:
        fail(f"every plan up to {deals // 4} deals ended before SIGTERM reached it")
    deals = str(deals)
    with open(checkpoint, encoding="utf-8") as file:
        kept = json.load(file)["deals"]
    if not 0 < kept < int(deals):
        fail(f"the checkpoint holds {kept} of {deals} deals")
    resumed = run(*run_options, "--resume", checkpoint).stdout
    same_report("resumed both players", resumed, run(*run_options).stdout)


def check_greedy_beat_solver():
    report = json.loads(run("--seed", "1", "--deals", "1000", "--player", "both", "--json").stdout)
    won = report["greedy"]["first_won_seeds"][0]
    report["greedy_won_solver_lost"] = {"deals": 1, "first_seeds": [won]}
    path = write("greedy_beat_solver.json", json.dumps(report))
    done = run("--merge", path, "--json", status=1)
    said = done.stderr.splitlines()
    wanted = (f"velmoria-stats: the greedy player won 1 deals that perfect play lost (seeds {won}): "
              "the solver or the greedy player is at fault")
    if said != [wanted]:
        fail(f"a greedy-only win was said as {said}")
    if json.loads(done.stdout)["greedy_won_solver_lost"]["deals"] != 1:
        fail("the merged report lost the greedy-only win")


def check_parts_and_done():
    whole = ["--seed", "4294967290", "--deals", "20", "--player", "both"]
    parts = [json.loads(run(*whole, "--part", f"{i}/3", "--json").stdout) for i in range(3)]
    if [(p["runs"][0]["first_seed"], p["deals"]) for p in parts] != [(4294967290, 7), (1, 7),
                                                                      (8, 6)]:
        fail(f"the parts are {[p['runs'] for p in parts]}")
    part1 = write("part-1.json", json.dumps(parts[1]))
    partial = dict(parts[1], partial={"signal": "SIGTERM", "planned_first_seed": 1,
                                      "planned_deals": 7})
    # A part ends in a checksum of the rest: edited, it is made again, so that only the edit
    # is refused.
    partial.pop("checksum")
    text = json.dumps(partial, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    digest = 0xcbf29ce484222325
    for byte in text.encode():
        digest = ((digest ^ byte) * 0x100000001b3) % 2**64
    partial["checksum"] = f"fnv1a64:{digest:016x}"
    small = ["--seed", "130", "--deals", "10", "--player", "both"]
    failed = json.loads(run(*small, "--json").stdout)
    if failed["solver"]["first_won_seeds"] != [134]:
        fail(f"seeds 130 ... 139 win {failed['solver']['first_won_seeds']}, not 134 alone")
    failed["solver"]["lines_failed"] = [134]
    run(*small, "--done", write("small.json", run(*small, "--json").stdout))
    cases = [
        ("the part itself", whole + ["--part", "1/3"], part1, 0, ""),
        ("another part", whole + ["--part", "2/3"], part1, 1, "its seeds are not this run's"),
        ("another cut", whole + ["--part", "1/4"], part1, 1, "its seeds are not this run's"),
        ("other players", ["--seed", "4294967290", "--deals", "20", "--player", "solver",
                           "--part", "1/3"], part1, 1, "its players are not this run's"),
        ("a partial report", whole + ["--part", "1/3"],
         write("partial.json", json.dumps(partial)), 1, "it is a partial report"),
        ("no file", whole + ["--part", "1/3"], os.path.join(WORK, "none.json"), 1,
         "cannot read"),
        # However the reader takes it, a report that says a line failed is never done.
        ("a failed line", small, write("failed.json", json.dumps(failed)), 1, ""),
    ]
    for name, arguments, path, status, said in cases:
        done = run(*arguments, "--done", path, status=status)
        if done.stdout or (said not in done.stderr) or len(done.stderr.splitlines()) != status:
            fail(f"--done, {name}: {done.stdout}{done.stderr}")
    done = run(*whole, "--part", "2/3", "--check-only")
    if done.stdout or done.stderr:
        fail(f"--check-only said {done.stdout}{done.stderr}")
    run(*whole, "--part", "3/3", "--check-only", status=2)


def check_slurm_threads():
    """A task of a Slurm job plays on the CPUs it was given unless told otherwise."""
    def threads_of(cpus, arguments):
        environment = {k: v for k, v in os.environ.items() if k != "SLURM_CPUS_PER_TASK"}
        if cpus is not None:
            environment["SLURM_CPUS_PER_TASK"] = cpus
        done = subprocess.run([STATS, "--seed", "1", "--deals", "20", "--player", "greedy",
                               "--json", *arguments], capture_output=True, text=True, check=False,
                              env=environment)
        return done, json.loads(done.stdout)["runs"][0]["threads"] if done.returncode == 0 else None

    cores = threads_of(None, [])[1]
    # A value that is no thread count is not Slurm's: the run takes its cores.
    cases = [("3", [], 3), ("3", ["--threads", "2"], 2), ("0", ["--threads", "2"], 2),
             ("0", [], cores), ("1025", [], cores), ("lots", [], cores), ("", [], cores)]
    for cpus, arguments, wanted in cases:
        done, threads = threads_of(cpus, arguments)
        if threads != wanted:
            fail(f"SLURM_CPUS_PER_TASK={cpus} {arguments}: {threads} threads, wants {wanted}\n"
                 f"{done.stderr}")


def main():
    os.makedirs(WORK, exist_ok=True)
    check_slurm_threads()
    check_parts_and_done()
    check_greedy_beat_solver()
    check_resume()
    check_whole_space()


if __name__ == "__main__":
    main()
