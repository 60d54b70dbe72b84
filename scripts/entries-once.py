#!/usr/bin/env python3
"""Every test of a program split into several ctest entries runs in exactly one of them.

  scripts/entries-once.py tests BUILD_DIR
      every GoogleTest program of the build, from the entries ctest reads there: each test the
      program lists is matched by the filter of exactly one of the program's entries
  scripts/entries-once.py bench PROGRAM WHOLE PART...
      a benchmark program's test-suite run split by --benchmark_filter: each benchmark the whole
      filter lists (with ORV_BENCH_ONCE=1) is listed by exactly one part, and no part lists more

A test no entry runs is a check dropped; one two entries run costs its time twice.
"""
import json
import os
import subprocess
import sys
from collections import defaultdict


def gtest_names(program, env, filter_arg=None):
    command = [program, "--gtest_list_tests"] + ([filter_arg] if filter_arg else [])
    listing = subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout
    names, suite = [], ""
    for line in listing.splitlines():
        text = line.split("#", 1)[0].rstrip()
        if not text:
            continue
        if line.startswith(" "):
            names.append(suite + text.strip())
        else:
            suite = text
    return names


def bench_names(program, env, regex):
    command = [program, "--benchmark_list_tests=true", "--benchmark_filter=" + regex]
    listing = subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout
    return [line.strip() for line in listing.splitlines() if line.strip()]


def report(program, counts, wanted):
    faults = []
    for name in wanted:
        runs = counts.get(name, [])
        if len(runs) != 1:
            faults.append(f"{os.path.basename(program)}: {name} runs in {len(runs)} entries"
                          + (f" ({', '.join(runs)})" if runs else ""))
    for name in sorted(set(counts) - set(wanted)):
        faults.append(f"{os.path.basename(program)}: {name} is not among the program's own")
    return faults


def check_tests(build):
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True,
                           check=True).stdout
    entries = defaultdict(list)
    for test in json.loads(shown)["tests"]:
        command = test.get("command") or []
        filters = [a for a in command[1:] if a.startswith("--gtest_filter=")]
        if not command or not filters:
            continue
        env = dict(os.environ)
        for p in test.get("properties", []):
            if p["name"] == "ENVIRONMENT":
                env.update(v.split("=", 1) for v in p["value"] if "=" in v)
        entries[command[0]].append((test["name"], filters[-1], env))
    faults, programs = [], 0
    for program, its in sorted(entries.items()):
        if len(its) < 2:
            continue
        programs += 1
        env = its[0][2]
        counts = defaultdict(list)
        for name, filter_arg, entry_env in its:
            for test in gtest_names(program, entry_env, filter_arg):
                counts[test].append(name)
        faults += report(program, counts, gtest_names(program, env))
        print(f"{os.path.basename(program)}: {len(its)} entries, {sum(len(v) for v in counts.values())} runs")
    return faults, programs


def check_bench(program, whole, parts):
    env = dict(os.environ, ORV_BENCH_ONCE="1")
    counts = defaultdict(list)
    for number, part in enumerate(parts, 1):
        listed = bench_names(program, env, part)
        if not listed:
            return [f"{os.path.basename(program)}: part {number} ({part}) lists no benchmark"]
        for name in listed:
            counts[name].append(f"part {number}")
    wanted = bench_names(program, env, whole)
    print(f"{os.path.basename(program)}: {len(parts)} parts, {len(wanted)} benchmarks")
    return report(program, counts, wanted)


def main(argv):
    if len(argv) == 3 and argv[1] == "tests":
        faults, programs = check_tests(argv[2])
        if programs == 0:
            faults.append(f"no program of {argv[2]} is split into entries")
    elif len(argv) >= 5 and argv[1] == "bench":
        faults = check_bench(argv[2], argv[3], argv[4:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
