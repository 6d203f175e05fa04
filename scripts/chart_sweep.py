#!/usr/bin/env python3
"""Random sweep of airwash-calc --chart on inputs the tool accepts.

For a given time, draws random inputs for all four schemes (typical values, and now and then a
value many orders of magnitude off), keeps those that single mode accepts (exit 0 without
--chart), and draws their diagram in a random format (svg, png, pdf) under a 1 GiB address-space
limit. Every file written is opened and checked: a PNG chunk by chunk (CRCs, IHDR first, IEND
last, the pixel data as long as the header says, a sane size), an SVG parsed as XML with an <svg>
root, a PDF read by pdfinfo as one page. An input single mode accepted must give exit 0 and a good
file; anything else (a signal, a kill, exit 1, a missing or bad file) is a failure. Reports the
runs, the slowest, those over 5 s, and every failure. Not part of the tests: it takes one core for
as long as it is told.

    python3 scripts/chart_sweep.py build/cli/airwash-calc --minutes 10 [--seed N]
    python3 scripts/chart_sweep.py --check FILE...   # checks files only; exit 1 on a bad one
"""
import argparse
import os
import random
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zlib

SLOW_SECONDS = 5
KILL_SECONDS = 30
MEMORY_LIMIT = 1 << 30
MAX_PIXELS = 8192  # a diagram wider or taller than this is not one the tool should make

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


def check_png(data):
    """What is wrong with a PNG file, or None."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return "no PNG signature"
    at, chunks, pixels = 8, [], b""
    while at < len(data):
        if at + 12 > len(data):
            return "a chunk cut short at byte %d" % at
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or at + 12 + length > len(data):
            return "chunk %r cut short" % kind
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return "chunk %r has a wrong CRC" % kind
        chunks.append((kind, body))
        if kind == b"IDAT":
            pixels += body
        at += 12 + length
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        return "IHDR not first or IEND not last"
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if not (0 < width <= MAX_PIXELS and 0 < height <= MAX_PIXELS):
        return "size %dx%d" % (width, height)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None:
        return "colour type %d" % colour
    try:
        raw = zlib.decompress(pixels)
    except zlib.error as e:
        return "pixel data: %s" % e
    expected = height * (1 + (width * channels * depth + 7) // 8)
    if len(raw) != expected:
        return "pixel data of %d bytes instead of %d" % (len(raw), expected)
    return None


def check_svg(data):
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        return "not XML: %s" % e
    if not root.tag.endswith("svg"):
        return "root element %s" % root.tag
    return None


def check_pdf(path):
    done = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        return "pdfinfo: %s" % done.stderr.decode(errors="replace").strip()[:200]
    if b"\nPages:           1\n" not in done.stdout:
        return "not one page"
    return None


def check_file(path):
    """What is wrong with the chart file at `path`, or None."""
    if not os.path.isfile(path):
        return "no file written"
    fmt = path.rsplit(".", 1)[-1].lower()
    if fmt == "pdf":
        return check_pdf(path)
    with open(path, "rb") as f:
        data = f.read()
    return check_png(data) if fmt == "png" else check_svg(data)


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
    parser.add_argument("calc", nargs="?")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--check", nargs="+", metavar="FILE", help="check these files only")
    args = parser.parse_args()
    if args.check:
        bad = 0
        for path in args.check:
            why = check_file(path)
            print("%s: %s" % (path, why or "good"))
            bad += why is not None
        return 1 if bad else 0
    if not args.calc:
        parser.error("give the path of airwash-calc, or --check FILE...")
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
            # Single mode accepted these inputs: the chart must be written, and whole.
            what = None
            if code != 0:
                what = "killed" if code is None else (
                    "signal %s" % signal.Signals(-code).name if code < 0 else "exit %d" % code)
            else:
                bad = check_file(path)
                what = bad and "exit 0 with a bad %s file (%s)" % (fmt, bad)
            if what:
                failures.append("%s: %s\n    %s" % (what, " ".join(base[1:]), err.strip()[:300]))
            if os.path.exists(path):
                os.remove(path)
    print("%s: %d chart runs (svg %d, png %d, pdf %d), %d input sets refused by single mode"
          % (env_note, runs, by_format["svg"], by_format["png"], by_format["pdf"], refused))
    print("slowest: %.2f s  (%s)" % slowest)
    print("over %d s: %d;  failed (a signal, a kill, exit not 0, a missing or bad file): %d"
          % (SLOW_SECONDS, slow, len(failures)))
    for f in failures:
        print(f)
    return 0 if slow == 0 and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
