#!/usr/bin/env python3
"""Writes how far the campaign has got into docs/perfect_space.md, between its progress
marks, from the parts in docs/perfect_space/parts/: each part is checked by velmoria-stats
--done against its slice of the whole space, and the parts that pass are merged by
velmoria-stats --merge, whose report gives every figure.

usage: progress.py [VELMORIA_STATS]   (default build/tools/velmoria-stats)"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PARTS = os.path.join(HERE, "parts")
PAGE = os.path.join(REPO, "docs", "perfect_space.md")
COUNT = 1024
SEEDS = 1 << 32
RUN = ["--seed", "0", "--deals", str(SEEDS), "--player", "both"]
BEGIN, END = "<!-- progress: written by docs/perfect_space/progress.py -->", "<!-- /progress -->"


def stats(*arguments):
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build/tools/velmoria-stats")
    return subprocess.run([program, *arguments], capture_output=True, text=True, check=False)


def checked_parts():
    good, refused = [], []
    for index in range(COUNT):
        path = os.path.join(PARTS, f"part-{index}.json")
        if not os.path.exists(path):
            continue
        done = stats(*RUN, "--part", f"{index}/{COUNT}", "--done", path)
        (good if done.returncode == 0 else refused).append((index, path, done.stderr.strip()))
    return good, refused


def figures(good, refused):
    if not good:
        return "No part is done yet.\n"
    merged = stats("--merge", *[path for _, path, _ in good], "--json")
    if merged.returncode not in (0, 1):
        sys.exit(f"progress.py: the merge of the parts failed: {merged.stderr}")
    report = json.loads(merged.stdout)
    deals = report["deals"]
    solver, greedy = report["solver"], report["greedy"]
    lost_by_solver = report["greedy_won_solver_lost"]["deals"]
    threads = {run["threads"] for run in report["runs"]}
    lines = [
        f"- parts done: **{len(good)} of {COUNT}** ({len(good) * 100 / COUNT:.1f} %), "
        f"{deals:,} of {SEEDS:,} deals decided ({deals / SEEDS:.10f} of the space)",
        f"- winnable by perfect play so far: **{solver['won']:,}** of {deals:,} = "
        f"{solver['won'] / deals:.10f}",
        f"- won by the greedy player: {greedy['won']:,} = {greedy['won'] / deals:.10f}",
        f"- won by the greedy player and lost by perfect play: **{lost_by_solver}**",
        f"- winning lines played through the game: {solver['lines_checked']:,} of the solver's, "
        f"{greedy['lines_checked']:,} of the greedy player's; failed: "
        f"{len(solver['lines_failed']) + len(greedy['lines_failed'])}",
        f"- time: {solver['seconds'] / 3600:.2f} h of the solver and "
        f"{greedy['seconds'] / 3600:.2f} h of the greedy player, wall time added up over the "
        f"parts, on {', '.join(str(t) for t in sorted(threads))} threads a part",
    ]
    if merged.returncode != 0:
        lines.append(f"- **the merge reports a fault**: {merged.stderr.strip()}")
    if refused:
        lines.append(f"- refused (to be played again): parts "
                     f"{', '.join(str(index) for index, _, _ in refused)}")
    return "\n".join(lines) + "\n"


def main():
    good, refused = checked_parts()
    with open(PAGE, encoding="utf-8") as page:
        text = page.read()
    section = f"{BEGIN}\n{figures(good, refused)}{END}"
    text, replaced = re.subn(re.escape(BEGIN) + ".*?" + re.escape(END), lambda _: section, text,
                             flags=re.S)
    if replaced != 1:
        sys.exit(f"progress.py: {PAGE} has no progress marks")
    with open(PAGE + ".new", "w", encoding="utf-8") as page:
        page.write(text)
    os.replace(PAGE + ".new", PAGE)
    print(section)


if __name__ == "__main__":
    main()
