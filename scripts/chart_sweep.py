#!/usr/bin/env python3
"""Random sweep of airwash-calc --chart on inputs the tool accepts.

For a given time, draws random inputs for all four schemes (typical values, and now and then a
value many orders of magnitude off), keeps those that single mode accepts (exit 0 without
--chart), and draws their diagram in a random format (svg, png, pdf) under a 1 GiB address-space
limit. Reports the runs, the slowest, those over 5 s, and any that ended by a signal or with an
exit code other than 0 or 1. Not part of the tests: it takes one core for as long as it is told.

    python3 scripts/chart_sweep.py build/cli/airwash-calc --minutes 10 [--seed N]
"""
import argparse
import os
import random
import resource
import signal
import subprocess
import sys
import tempfile
import time

SLOW_SECONDS = 5
KILL_SECONDS = 30
MEMORY_LIMIT = 1 << 30

# Typical ranges of the inputs; P_bar stays within the pressure table most of the time.
TYPICAL = {
    "G_full": (1000, 100000), "Q_sens": (-100000, 100000), "Q_full": (-100000, 200000),
    "W_sum": (-20, 20), "t_V": (15, 28), "phi_V": (30, 70), "P_bar": (91000, 101325),
    "t_N": (-40, 40), "I_N": (-40, 90), "phi_O": (80, 100), "dt_work": (0, 10),
    "G_out": (0, 100000),
}


def value(rng, name):
    lo, hi = TYPICAL[name]
    r = rng.random()
    if r < 0.7:
        v = rng.uniform(lo, hi)
    elif r < 0.9:  # far off: a random sign and magnitude up to 1e10
        v = rng.choice((-1, 1)) * 10 ** rng.uniform(-3, 10)
    else:  # zero or a boundary
        v = rng.choice((0, lo, hi))
    return f"{v:.4f}".rstrip("0").rstrip(".") or "0"


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def run(command):
    start = time.monotonic()
    try:
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=KILL_SECONDS, preexec_fn=limit_memory)
        return done.returncode, time.monotonic() - start, done.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return None, time.monotonic() - start, "killed after %d s" % KILL_SECONDS


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("calc")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    env_note = "seed %d" % seed
    end = time.monotonic() + args.minutes * 60
    runs = refused = slow = 0
    slowest = (0.0, None)
    failures = []
    by_format = {"svg": 0, "png": 0, "pdf": 0}
    with tempfile.TemporaryDirectory() as tmp:
        while time.monotonic() < end:
            scheme = rng.choice("1234")
            inputs = ["%s=%s" % (n, value(rng, n)) for n in TYPICAL]
            base = [args.calc, "--scheme", scheme] + inputs
            code, _, _ = run(base)
            if code != 0:
                refused += 1
                continue
            fmt = rng.choice(("svg", "png", "pdf"))
            path = os.path.join(tmp, "chart." + fmt)
            code, seconds, err = run(base + ["--chart", path])
            runs += 1
            by_format[fmt] += 1
            if seconds > slowest[0]:
                slowest = (seconds, " ".join(base[1:] + ["--chart", "x." + fmt]))
            if seconds > SLOW_SECONDS:
                slow += 1
            if code not in (0, 1):
                what = "killed" if code is None else (
                    "signal %s" % signal.Signals(-code).name if code < 0 else "exit %d" % code)
                failures.append("%s: %s\n    %s" % (what, " ".join(base[1:]), err.strip()[:300]))
            if os.path.exists(path):
                os.remove(path)
    print("%s: %d chart runs (svg %d, png %d, pdf %d), %d input sets refused by single mode"
          % (env_note, runs, by_format["svg"], by_format["png"], by_format["pdf"], refused))
    print("slowest: %.2f s  (%s)" % slowest)
    print("over %d s: %d;  ended by a signal, killed or exit not 0/1: %d"
          % (SLOW_SECONDS, slow, len(failures)))
    for f in failures:
        print(f)
    return 0 if slow == 0 and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
