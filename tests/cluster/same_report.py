#!/usr/bin/env python3
"""Whether two statistics reports are the same but for their times and the way the run was cut:
every count, fraction and seed equal, and the runs covering the same seeds."""
import json
import sys

TIMES = {"seconds", "deals_per_second"}


def without_times(value):
    if isinstance(value, dict):
        return {k: without_times(v) for k, v in value.items() if k not in TIMES and k != "runs"}
    if isinstance(value, list):
        return [without_times(v) for v in value]
    return value


def seeds_covered(report):
    seeds = set()
    for run in report["runs"]:
        seeds.update((run["first_seed"] + i) % 2**32 for i in range(run["deals"]))
    return seeds


def main(first, second):
    reports = []
    for name in (first, second):
        with open(name, encoding="utf-8") as file:
            reports.append(json.load(file))
    a, b = reports
    if seeds_covered(a) != seeds_covered(b):
        sys.exit(f"{first} and {second} cover different seeds")
    if without_times(a) != without_times(b):
        sys.exit(f"{first} and {second} differ:\n{json.dumps(without_times(a))}\n{json.dumps(without_times(b))}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
