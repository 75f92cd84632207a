#!/usr/bin/env python3
"""Whether two statistics reports are the same but for the measures of the run and the way it was
cut: every count, fraction and seed equal, and the runs covering the same seeds. The times and
the solver's states searched are measures (the states vary with the threads and the memory)."""
import json
import sys

MEASURES = {"seconds", "deals_per_second", "states_searched"}


def without_measures(value):
    if isinstance(value, dict):
        return {k: without_measures(v) for k, v in value.items() if k not in MEASURES and k != "runs"}
    if isinstance(value, list):
        return [without_measures(v) for v in value]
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
    if without_measures(a) != without_measures(b):
        sys.exit(f"{first} and {second} differ:\n{json.dumps(without_measures(a))}\n{json.dumps(without_measures(b))}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
