#!/usr/bin/env python3
"""A seeded random batch for airwash-calc --batch, hostile rows among the ordinary ones.

    python3 tests/cli/random_batch.py --rows 20000 --seed 29 write FILE.csv
    python3 tests/cli/random_batch.py --rows 20000 --seed 29 check FILE.csv OUTPUT.csv
    python3 tests/cli/random_batch.py --rows 20000 --seed 29 --hostile 1 write FILE.csv

`write` makes the batch: rows of the four schemes with values from the ranges a design meets,
from the edges of what a field holds and beyond it, and texts that are no number at all, mixed
with hostile rows, 8 % of them unless --hostile gives another share (too few or too many fields,
an unknown scheme, quoted fields holding the separator, quotes and line breaks, bytes that are not
UTF-8, NUL bytes, long fields and a row past the tool's longest, CR LF line ends, empty lines),
and a quote that never closes on the last line. The same seed gives the same bytes.

`check` reads the tool's output back: a header and one row of the same width per row the batch
holds (empty lines are skipped), each with a status, and prints how many calculated, faulted and
were refused.
"""
import argparse
import csv
import io
import random
import sys

INPUTS = ["G_full", "Q_sens", "Q_full", "W_sum", "t_V", "phi_V", "P_bar", "t_N", "I_N", "phi_O",
          "dt_work", "G_out"]

# Ranges a design meets, per input.
DESIGN = {
    "G_full": (500, 200000), "Q_sens": (0, 2e6), "Q_full": (0, 3e6), "W_sum": (0, 80),
    "t_V": (12, 32), "phi_V": (20, 80), "P_bar": (91000, 101325), "t_N": (-45, 45),
    "I_N": (-45, 100), "phi_O": (60, 100), "dt_work": (0, 12), "G_out": (0, 200000),
}

# Texts from the edges of a field and beyond.
EDGES = ["0", "-0", "0.0001", "-0.0001", "0.00005", "1e3", "1E-2", ".5", "5.", "+7", " 12 ",
         "922337203685477.5807", "922337203685477.5808", "-922337203685477.5808",
         "99999999999999999999", "1" + "0" * 40, "0." + "9" * 30, "101325", "1100000", "-273.15",
         "100", "100.0001", "nan", "inf", "-inf", "0x10", "1,5", "", "-", ".", "e5", "１２",
         "٣", "1 000", "12\t", "--1", "1e400", "4.9e-324"]

FIELD_COUNT = 1 + len(INPUTS)


def number(rng, name):
    low, high = DESIGN[name]
    value = rng.uniform(low, high)
    return f"{value:.{rng.choice([0, 1, 2, 4, 6])}f}"


def field(rng, name):
    roll = rng.random()
    if roll < 0.98:
        return number(rng, name)
    return rng.choice(EDGES)


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def ordinary_row(rng):
    scheme = rng.choice("1234")
    return ",".join([scheme] + [field(rng, name) for name in INPUTS]).encode()


def hostile_row(rng):
    kind = rng.randrange(10)
    fields = [rng.choice("1234")] + [number(rng, name) for name in INPUTS]
    if kind == 0:  # too few fields
        return ",".join(fields[: rng.randrange(1, FIELD_COUNT)]).encode()
    if kind == 1:  # too many
        return ",".join(fields + ["1"] * rng.randrange(1, 5)).encode()
    if kind == 2:  # an unknown scheme
        fields[0] = rng.choice(["0", "5", "", "all", "summer", "1.0", " 1", "-1", "99999999999"])
        return ",".join(fields).encode()
    if kind == 3:  # quoted fields holding separators, quotes and line breaks
        i = rng.randrange(FIELD_COUNT)
        fields[i] = quoted(rng.choice(["1,5", 'say "5"', "2\n3", "4\r\n5", ""]))
        return ",".join(fields).encode()
    if kind == 4:  # fields quoted whole, as a spreadsheet writes them
        return ",".join(quoted(f) for f in fields).encode()
    if kind == 5:  # bytes that are not UTF-8, a NUL
        i = rng.randrange(1, FIELD_COUNT)
        return (",".join(fields[:i]).encode() + b"," + rng.choice([b"\xff\xfe", b"\x00", b"1\x002",
                b"\xc3", b"\xed\xa0\x80"]) + b"," + ",".join(fields[i + 1:]).encode())
    if kind == 6:  # a long field
        i = rng.randrange(1, FIELD_COUNT)
        fields[i] = rng.choice(["1", "x", "9"]) * rng.choice([300, 4096, 70000])
        return ",".join(fields).encode()
    if kind == 7:  # a quote inside a field that is not quoted
        i = rng.randrange(1, FIELD_COUNT)
        fields[i] = fields[i][:1] + '"' + fields[i][1:]
        return ",".join(fields).encode()
    if kind == 8:  # only separators
        return b"," * rng.randrange(1, 2 * FIELD_COUNT)
    return ",".join(fields).encode() + b"\r"  # CR LF line end


def make(rows, seed, hostile=0.08):
    """The batch's bytes and how many records it holds."""
    rng = random.Random(seed)
    lines = [",".join(["scheme"] + INPUTS).encode()]
    records = 0
    for n in range(rows - 1):
        if n == rows // 2:  # a row past the tool's longest (1 MiB)
            lines.append(b"1," + b"5" * (3 << 19))
        else:
            lines.append(hostile_row(rng) if rng.random() < hostile else ordinary_row(rng))
        records += 1
        if rng.random() < 0.01:
            lines.append(b"")  # an empty line, skipped
    # A quote that never closes: the last line.
    lines.append(b'1,"10000,0,45000,5,22,55,99000,28,55,90,4,0')
    records += 1
    return b"\n".join(lines) + b"\n", records


def check(output, records):
    # A refused field's bytes come back in its status as they were.
    text = output.decode("utf-8", errors="surrogateescape")
    csv.field_size_limit(1 << 30)
    rows = list(csv.reader(io.StringIO(text, newline="")))
    if not rows or rows[0][:2] != ["scheme", "status"]:
        sys.exit("check: no header")
    width = len(rows[0])
    if len(rows) - 1 != records:
        sys.exit(f"check: {len(rows) - 1} rows written for {records} read")
    counts = {"ok": 0, "fault": 0, "refused": 0}
    for n, row in enumerate(rows[1:], start=2):
        if len(row) != width:
            sys.exit(f"check: output line {n} has {len(row)} fields, the header {width}")
        if row[1] == "ok":
            counts["ok"] += 1
        elif row[2] == "":  # a row that could not be calculated leaves its numbers empty
            counts["refused"] += 1
        else:
            counts["fault"] += 1
    if counts["ok"] < records // 4:
        sys.exit(f"check: only {counts['ok']} of {records} rows calculated")
    print(f"random batch: {records} rows: {counts['ok']} calculated, {counts['fault']} faulted, "
          f"{counts['refused']} refused")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--hostile", type=float, default=0.08, help="share of hostile rows")
    parser.add_argument("command", choices=["write", "check"])
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    batch, records = make(args.rows, args.seed, args.hostile)
    if args.command == "write":
        with open(args.files[0], "wb") as f:
            f.write(batch)
    else:
        with open(args.files[1], "rb") as f:
            check(f.read(), records)


if __name__ == "__main__":
    main()
