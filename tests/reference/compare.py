"""Checks the engine against the exact reference model on random cases, plausible and hostile.
Usage: compare.py DUMP_PROGRAM [CASES] [SEED]"""
import random
import subprocess
import sys

import reference


def num(rng, lo, hi, decimals=4):
    v = rng.uniform(lo, hi)
    return f"{v:.{rng.randint(0, decimals)}f}"


def plausible(rng):
    scheme = rng.randint(1, 4)
    winter = scheme in (2, 4)
    G_full = rng.uniform(1000, 100000)
    t_N = rng.uniform(-40, 2) if winter else rng.uniform(18, 40)
    d_N = rng.uniform(0.2, 1.5) if winter else rng.uniform(6, 16)
    I_N = 1.005 * t_N + (0.0018 * t_N + 2.5) * d_N
    fields = {
        "G_full": f"{G_full:.{rng.randint(0, 4)}f}",
        "Q_sens": num(rng, 0, 300000), "Q_full": num(rng, 5000, 400000),
        "W_sum": num(rng, 0.5, 60), "t_V": num(rng, 16, 28), "phi_V": num(rng, 30, 70),
        "P_bar": rng.choice([num(rng, 91000, 101325), "101325", "99000", "95000", "91000",
                             "97500", "100662.5"]),
        "t_N": f"{t_N:.{rng.randint(0, 4)}f}", "I_N": f"{I_N:.{rng.randint(0, 4)}f}",
        "phi_O": num(rng, 80, 98), "dt_work": num(rng, 2, 10),
        "G_out": f"{rng.uniform(0, G_full) if rng.random() < 0.9 else rng.uniform(0, 2 * G_full):.{rng.randint(0, 4)}f}",
    }
    return scheme, fields


HOSTILE_VALUES = ["0", "-0", "0.0001", "-0.0001", "1e3", "1E+2", "12.", ".5", " 7 ", "+3",
                  "45", "44.9999", "20", "19.9999", "-17.05", "100", "100.0001", "2500",
                  "-623", "922337203685477.5807", "-922337203685477.5808", "1e10", "-1e10",
                  "123456.7891", "-40", "99999999"]


def hostile(rng):
    scheme, fields = plausible(rng)
    for name in rng.sample(reference.INPUTS, rng.randint(1, 4)):
        fields[name] = rng.choice(HOSTILE_VALUES + [num(rng, -1e6, 1e6)])
    return scheme, fields


def draw(count, seed):
    """`count` random cases, "scheme;12 input texts": two plausible, then one hostile."""
    rng = random.Random(seed)
    lines = []
    for i in range(count):
        scheme, fields = (hostile if i % 3 == 2 else plausible)(rng)
        lines.append(";".join([str(scheme)] + [fields[n] for n in reference.INPUTS]))
    return lines


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20261215
    lines = draw(count, seed)
    engine = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True,
                            text=True, check=True).stdout.splitlines()
    mismatches = 0
    statuses = {}
    for line, got in zip(lines, engine):
        status, counts = reference.run(line)
        want = status + ";" + ";".join(str(c) for c in counts)
        statuses[status] = statuses.get(status, 0) + 1
        if got != want:
            mismatches += 1
            if mismatches <= 10:
                names = ["status"] + reference.QUANTITIES
                diffs = [f"{n}: engine {g} reference {w}"
                         for n, g, w in zip(names, got.split(";"), want.split(";")) if g != w]
                print(f"MISMATCH {line}\n  " + "\n  ".join(diffs))
    print(f"{len(lines)} cases, {mismatches} mismatches; outcomes: {statuses}")
    print(f"{len(lines) - mismatches} passed, {mismatches} failed")
    sys.exit(1 if mismatches or len(engine) != len(lines) else 0)


if __name__ == "__main__":
    main()
