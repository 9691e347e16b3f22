#!/usr/bin/env python3
"""Kill -9 and concurrency loops over `zq8-save set`, counting torn, mixed and lost saves.

Usage: scripts/save-safety-loop.py ZQ8_SAVE ZQ8_DEMO_SAVE [KILL_RUNS] [ROUNDS]
Runs in a temporary folder with its own XDG_DATA_HOME; the user's own folders are never touched.
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def run(exe, *args):
    return subprocess.run([exe, *args], capture_output=True, text=True)


def values(exe, save):
    got = run(exe, "get", save, "Money", "ExtraOrders")
    lines = got.stdout.split()
    return (int(lines[0]), int(lines[1])) if got.returncode == 0 and len(lines) == 2 else None


def kill_loop(exe, save, runs):
    torn = mixed = lost = finished = committed = 0
    # The kills fall anywhere in a run: from its start to a little after a whole run's time,
    # measured again every 25 runs, as the machine's load changes.
    def measure_span():
        times = []
        for _ in range(3):
            start = time.time()
            run(exe, "set", save, "Money=1000", "ExtraOrders=0")
            times.append(time.time() - start)
        return max(times) * 1.5

    previous = None
    for i in range(1, runs + 1):
        if i % 25 == 1:
            span = measure_span()
            previous = values(exe, save)[0]
        money = 1000 + i
        child = subprocess.Popen([exe, "set", save, f"Money={money}", f"ExtraOrders={money % 2}"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(random.uniform(0, span))
        child.send_signal(signal.SIGKILL)
        child.wait()
        check = run(exe, "check", save)  # the next run finishes or undoes the save
        finished += check.stderr.count("note:")
        if check.returncode != 0:
            torn += 1
        now = values(exe, save)
        if now is None or now[1] != now[0] % 2:
            mixed += 1
        if now is None or now[0] not in (previous, money):
            lost += 1
        elif now[0] == money:
            previous = money
            committed += 1
        if i % 25 == 0:
            print(f"  after {i} runs: torn {torn}, mixed {mixed}, lost {lost}, "
                  f"committed {committed}, notes {finished}", flush=True)
    print(f"kill -9 loop: {committed} of {runs} killed saves were committed (before or by the "
          "next run)")
    return torn, mixed, lost, finished


def concurrency_loop(exe, save, backups, rounds):
    failures = mixed = lost = 0
    money = 5000
    for r in range(rounds):
        writers = 2 if r % 2 == 0 else 3
        started = []
        for _ in range(writers):
            money += 1
            started.append((money, subprocess.Popen(
                [exe, "set", save, f"Money={money}", f"ExtraOrders={money % 2}"],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
        done = []
        for value, child in started:
            if child.wait() == 0:
                done.append(value)
            else:
                failures += 1
                print("failed:", child.stderr.read().decode().strip(), file=sys.stderr)
        now = values(exe, save)
        if now is None or now[1] != now[0] % 2:
            mixed += 1
        seen = {now[0]} if now else set()
        names = sorted(os.listdir(backups))[-writers:]
        for name in names:
            got = run(exe, "get", os.path.join(backups, name), "Money")
            if got.returncode == 0:
                seen.add(int(got.stdout))
        lost += sum(1 for value in done if value not in seen)
        print(f"  after {r + 1} rounds: failures {failures}, mixed {mixed}, lost {lost}", flush=True)
    return failures, mixed, lost


def main():
    exe, demo = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 500
    with tempfile.TemporaryDirectory() as folder:
        os.environ["XDG_DATA_HOME"] = os.path.join(folder, "data")
        subprocess.run([demo, os.path.join(folder, "S")], check=True, capture_output=True)
        save = os.path.join(folder, "S", "zq8a.sav")
        start = time.time()
        torn, mixed, lost, finished = kill_loop(exe, save, runs)
        print(f"kill -9 loop: {runs} runs in {time.time() - start:.0f} s: torn {torn}, "
              f"mixed {mixed}, lost {lost}; {finished} interrupted saves finished or undone")
        backups = os.path.join(os.environ["XDG_DATA_HOME"], "zq8-save-editor", "backups",
                               os.path.join(folder, "S").replace("_", "%5F").replace("/", "_"),
                               "zq8a.sav")
        start = time.time()
        failures, mixed, lost = concurrency_loop(exe, save, backups, rounds)
        print(f"concurrency loop: {rounds} rounds of 2 or 3 writers in {time.time() - start:.0f} s:"
              f" failures {failures}, mixed {mixed}, lost {lost}")


if __name__ == "__main__":
    main()
