#!/usr/bin/env python3
"""Kill -9 and concurrency loops over `zq8-save set`, counting torn, mixed and lost saves.

Usage: scripts/save-safety-loop.py ZQ8_SAVE ZQ8_DEMO_SAVE [KILL_RUNS] [ROUNDS] [LINK_ROUNDS]

1. KILL_RUNS runs of `set` killed with SIGKILL at a random moment, the second half with
   scripts/save-delay-shim.c preloaded (each rename, link, unlink, write and fsync waits up to
   2 ms), so that kills land inside the steps; after each, `check` must find the pair whole.
2. ROUNDS rounds of 2 to 4 concurrent writers from two home folders on one save.
3. LINK_ROUNDS rounds of 2 to 4 concurrent writers through hard links in two folders.
Runs in a temporary folder with home folders of its own; the user's own folders are never touched.
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def environment(home, shim=None):
    env = dict(os.environ)
    env["HOME"] = home
    env["XDG_DATA_HOME"] = os.path.join(home, "data")
    if shim:
        env["LD_PRELOAD"] = shim
    return env


def run(exe, args, env):
    return subprocess.run([exe, *args], capture_output=True, text=True, env=env)


def values(exe, save, env):
    got = run(exe, ["get", save, "Money", "ExtraOrders"], env)
    lines = got.stdout.split()
    return (int(lines[0]), int(lines[1])) if got.returncode == 0 and len(lines) == 2 else None


def build_shim(folder):
    shim = os.path.join(folder, "delay-shim.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim,
                    os.path.join(HERE, "save-delay-shim.c"), "-ldl"], check=True)
    return shim


def leftovers(folder):
    return [n for n in os.listdir(folder) if ".zq8-" in n]


def kill_loop(exe, save, runs, home, shim):
    counts = dict(torn=0, mixed=0, lost=0, notes=0, committed=0, refused=0, leftovers=0)
    plain = environment(home)
    previous = None
    span = 0
    for i in range(1, runs + 1):
        shimmed = i > runs // 2
        env = environment(home, shim if shimmed else None)
        # The kills fall anywhere in a run: from its start to a little after a whole run's time,
        # measured again every 25 runs (and when the shim starts), as the machine's load changes.
        if i % 25 == 1 or i == runs // 2 + 1:
            times = []
            for _ in range(3):
                start = time.time()
                run(exe, ["set", save, "Money=1000", "ExtraOrders=0"], env)
                times.append(time.time() - start)
            span = max(times) * 1.5
            previous = values(exe, save, plain)[0]
        money = 1000 + i
        child = subprocess.Popen([exe, "set", save, f"Money={money}", f"ExtraOrders={money % 2}"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(random.uniform(0, span))
        child.send_signal(signal.SIGKILL)
        child.wait()
        check = run(exe, ["check", save], plain)  # the next run finishes or undoes the save
        counts["notes"] += check.stderr.count("note:")
        counts["refused"] += check.stderr.count("Refused")
        if check.returncode != 0:
            counts["torn"] += 1
            print("torn:", check.stdout.strip(), check.stderr.strip(), file=sys.stderr)
        counts["leftovers"] += 1 if leftovers(os.path.dirname(save)) else 0
        now = values(exe, save, plain)
        if now is None or now[1] != now[0] % 2:
            counts["mixed"] += 1
        if now is None or now[0] not in (previous, money):
            counts["lost"] += 1
        elif now[0] == money:
            previous = money
            counts["committed"] += 1
        if i % 100 == 0:
            print(f"  after {i} runs: {counts}", flush=True)
    return counts


def newest_backups(data, count):
    """The newest `count` backups of each zq8a.sav backup folder under `data`."""
    found = []
    for folder, _, names in os.walk(data):
        if os.path.basename(folder) == "zq8a.sav":
            numbered = sorted((n for n in names if n[0].isdigit()), key=lambda n: (len(n), n))
            found += [os.path.join(folder, n) for n in numbered[-count:]]
    return found


def concurrency_loop(exe, saves, homes, rounds):
    counts = dict(writes=0, failures=0, mixed=0, lost=0, torn=0)
    plain = environment(homes[0])
    money = 5000
    for r in range(rounds):
        writers = 2 + r % 3
        started = []
        for k in range(writers):
            money += 1
            env = environment(homes[k % len(homes)])
            save = saves[(k + r) % len(saves)]
            started.append((money, subprocess.Popen(
                [exe, "set", save, f"Money={money}", f"ExtraOrders={money % 2}"],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)))
        done = []
        for value, child in started:
            if child.wait() == 0:
                done.append(value)
            else:
                counts["failures"] += 1
                print("failed:", child.stderr.read().decode().strip(), file=sys.stderr)
        counts["writes"] += len(done)
        if run(exe, ["check", saves[0]], plain).returncode != 0:
            counts["torn"] += 1
        now = values(exe, saves[0], plain)
        if now is None or now[1] != now[0] % 2:
            counts["mixed"] += 1
        seen = {now[0]} if now else set()
        for home in homes:
            for backup in newest_backups(os.path.join(home, "data"), writers):
                got = run(exe, ["get", backup, "Money"], plain)
                if got.returncode == 0:
                    seen.add(int(got.stdout))
        lost = [value for value in done if value not in seen]
        if lost:
            print("lost:", lost, file=sys.stderr)
        counts["lost"] += len(lost)
        if (r + 1) % 25 == 0:
            print(f"  after {r + 1} rounds: {counts}", flush=True)
    return counts


def main():
    exe, demo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    link_rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 100
    with tempfile.TemporaryDirectory() as folder:
        homes = [os.path.join(folder, "home1"), os.path.join(folder, "home2")]
        shim = build_shim(folder)
        subprocess.run([demo, os.path.join(folder, "S")], check=True, capture_output=True)
        save = os.path.join(folder, "S", "zq8a.sav")
        if runs:
            start = time.time()
            counts = kill_loop(exe, save, runs, homes[0], shim)
            print(f"kill -9 loop: {runs} runs ({runs - runs // 2} with the delay shim) in "
                  f"{time.time() - start:.0f} s: {counts}", flush=True)
        if rounds:
            start = time.time()
            counts = concurrency_loop(exe, [save], homes, rounds)
            print(f"two homes: {rounds} rounds of 2 to 4 writers in {time.time() - start:.0f} s: "
                  f"{counts}", flush=True)
        if link_rounds:
            linked = os.path.join(folder, "L")
            os.mkdir(linked)
            for name in ("zq8a.sav", "zq8s.sav"):
                os.link(os.path.join(folder, "S", name), os.path.join(linked, name))
            start = time.time()
            counts = concurrency_loop(exe, [save, os.path.join(linked, "zq8a.sav")], homes[:1],
                                      link_rounds)
            print(f"hard links in two folders: {link_rounds} rounds of 2 to 4 writers in "
                  f"{time.time() - start:.0f} s: {counts}", flush=True)


if __name__ == "__main__":
    main()
