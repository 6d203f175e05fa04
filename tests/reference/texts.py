"""Reference model of the text conversions: reading a field's text into a count, and the 15-digit
text of a count, written from their rules and evaluated exactly (x87.py for the extended steps).
Checks the engine's conversions on random texts and counts: texts.py DUMP_PROGRAM [CASES] [SEED]."""
import random
import subprocess
import sys
from fractions import Fraction

from x87 import _round_half_even, ext


class Invalid(Exception):
    pass


def parse(text: str, sep: str) -> int:
    """Reads `text` as the field reader does; raises Invalid for a text it refuses."""
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    negative = False
    if i < n and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    value = Fraction(0)  # digits accumulated in extended precision, one rounding per operation
    digits = fraction = 0
    consumed = False

    def take(d):
        nonlocal value
        value = ext(ext(value * 10) + d)

    while i < n and text[i].isascii() and text[i].isdigit():
        take(int(text[i])); i += 1; consumed = True
    if text.startswith(sep, i):
        i += len(sep); consumed = True
        while i < n and text[i].isascii() and text[i].isdigit():
            take(int(text[i])); i += 1; fraction += 1
    if not consumed:
        raise Invalid
    exponent = 0
    if i < n and text[i] in "eE":
        i += 1
        exp_negative = False
        if i < n and text[i] in "+-":
            exp_negative = text[i] == "-"; i += 1
        while i < n and text[i].isascii() and text[i].isdigit() and exponent < 500:
            exponent = exponent * 10 + int(text[i]); i += 1
        if exp_negative:
            exponent = -exponent
    while i < n and text[i] == " ":
        i += 1
    if i != n:
        raise Invalid
    scale = exponent - fraction + 4
    if abs(scale) > 27:
        # Powers beyond 10^27 are not exact in extended precision; the texts checked here stay
        # within it, where every reading agrees.
        raise ValueError("scale outside the checked range")
    power = Fraction(10) ** abs(scale)
    value = ext(value / power) if scale < 0 else ext(value * power)
    count = _round_half_even(-value if negative else value)
    if not -(2**63) <= count < 2**63:
        raise Invalid
    return count


def float15(count: int, sep: str) -> str:
    if count == 0:
        return "0"
    v = ext(Fraction(abs(count), 10000))
    # 18 significant digits, to nearest with ties to even, then 15 with a 5 or more rounding up.
    e10 = 0
    while Fraction(10) ** (e10 + 1) <= v:
        e10 += 1
    while Fraction(10) ** e10 > v:
        e10 -= 1
    n18 = _round_half_even(v * Fraction(10) ** (17 - e10))
    if n18 == 10**18:
        n18, e10 = 10**17, e10 + 1
    n15 = n18 // 1000 + (1 if n18 % 1000 >= 500 else 0)
    if n15 == 10**15:
        n15, e10 = 10**14, e10 + 1
    exact = Fraction(n15) * Fraction(10) ** (e10 - 14)
    integer, rest = divmod(exact.numerator, exact.denominator)
    text = ("-" if count < 0 else "") + str(integer)
    if rest:
        digits = ""
        frac = Fraction(rest, exact.denominator)
        while frac:
            frac *= 10
            d = frac.numerator // frac.denominator
            digits += str(d)
            frac -= d
        text += sep + digits
    return text


PIECES = ["", " ", "  ", "+", "-", "0", "7", "12", "000", "123456789", "9223372036854775807",
          "1844674407370955161", "18446744073709551615", "99999999999999999999", ",", ".", "e",
          "E", "e+", "e-", "e3", "E-4", "e27", "e-23", "5", "\t", "x", "٫"]


def random_text(rng):
    if rng.random() < 0.5:
        # A number-like text: sign, digits, separator, digits, exponent, blanks.
        t = rng.choice(["", " ", "  "]) + rng.choice(["", "+", "-"])
        t += "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 21)))
        if rng.random() < 0.7:
            t += rng.choice([",", ".", "٫"])
            t += "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 8)))
        if rng.random() < 0.3:
            t += rng.choice(["e", "E"]) + rng.choice(["", "+", "-"]) + str(rng.randint(0, 15))
        return t + rng.choice(["", " ", "  "])
    return "".join(rng.choice(PIECES) for _ in range(rng.randint(1, 5)))


def random_count(rng):
    kind = rng.random()
    if kind < 0.3:
        return rng.randint(-10**15, 10**15)
    if kind < 0.6:
        return rng.choice([-1, 1]) * rng.randint(10**15, 2**63 - 1)
    base = rng.choice([10**15, 10**16, 10**17, 10**18, 9999999999999999, 2**63 - 1])
    return rng.choice([-1, 1]) * min(2**63 - 1, max(0, base + rng.randint(-1000, 1000)))


def draw(count, seed):
    """`count` random conversion lines for the dump's --texts mode and the reference's answers."""
    rng = random.Random(seed)
    lines, expected = [], []
    while len(lines) < count:
        sep = rng.choice([",", ".", "٫"])
        if rng.random() < 0.5:
            text = random_text(rng)
            try:
                want = str(parse(text, sep))
            except Invalid:
                want = "invalid"
            except ValueError:
                continue
            lines.append(f"parse\t{sep}\t{text}")
        else:
            c = random_count(rng)
            want = float15(c, sep)
            lines.append(f"float15\t{sep}\t{c}")
        expected.append(want)
    return lines, expected


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    lines, expected = draw(count, int(sys.argv[3]) if len(sys.argv) > 3 else 15122026)
    out = subprocess.run([program, "--texts"], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    got = out.split("\n")
    if got and got[-1] == "":
        got.pop()  # the newline that ends the last answer
    if len(got) != len(lines):
        # An answer lost or added would shift every later comparison: nothing after it is valid.
        print(f"the engine gave {len(got)} answers for {len(lines)} cases")
        print(f"0 passed, {len(lines)} failed")
        sys.exit(1)
    mismatches = 0
    for line, want, have in zip(lines, expected, got):
        if want != have:
            mismatches += 1
            if mismatches <= 10:
                print(f"MISMATCH {line!r}: engine {have!r}, reference {want!r}")
    print(f"{len(lines) - mismatches} passed, {mismatches} failed")
    sys.exit(1 if mismatches else 0)


if __name__ == "__main__":
    main()
