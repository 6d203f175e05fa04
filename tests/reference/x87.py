"""An exact model of the engine's arithmetic: every operation rounded to the x87 80-bit extended
format (64-bit significand, round to nearest, ties to even) from its exact rational result, and
stores rounded to the nearest count. Used to check the engine digit for digit on random inputs."""
from fractions import Fraction
from math import isqrt


class Fault(Exception):
    pass


DIV0 = "Floating point division by zero"
INVALID = "Invalid floating point operation"
OVERFLOW = "Floating point overflow"
MAX_EXT = Fraction(2**64 - 1) * Fraction(2) ** (16383 - 63)


def _round_half_even(q: Fraction) -> int:
    n, r = divmod(q.numerator, q.denominator)
    twice = 2 * r
    if twice > q.denominator or (twice == q.denominator and n % 2 == 1):
        n += 1
    return n


def ext(x: Fraction) -> Fraction:
    """x rounded to the nearest extended value."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length() - 64
    while a / Fraction(2) ** e >= 2**64:
        e += 1
    while a / Fraction(2) ** e < 2**63:
        e -= 1
    m = _round_half_even(a / Fraction(2) ** e)
    r = sign * Fraction(m) * Fraction(2) ** e
    if abs(r) > MAX_EXT:
        raise Fault(OVERFLOW)
    return r


def lit(text: str) -> Fraction:
    """A decimal constant as the compiler reads a long double literal."""
    return ext(Fraction(text))


def add(a, b):
    return ext(Fraction(a) + Fraction(b))


def sub(a, b):
    return ext(Fraction(a) - Fraction(b))


def mul(a, b):
    return ext(Fraction(a) * Fraction(b))


def div(a, b):
    if b == 0:
        raise Fault(INVALID if a == 0 else DIV0)
    return ext(Fraction(a) / Fraction(b))


def sqrt(a):
    a = Fraction(a)
    if a < 0:
        raise Fault(INVALID)
    if a == 0:
        return Fraction(0)
    # Scale so that the root has 64 significant bits, then round exactly.
    e = (a.numerator.bit_length() - a.denominator.bit_length()) // 2 - 64
    while True:
        y = a / Fraction(4) ** e
        s = isqrt(y.numerator // y.denominator)
        if s >= 2**64:
            e += 1
        elif s < 2**63:
            e -= 1
        else:
            break
    half = Fraction(2 * s + 1, 2)
    if y > half * half or (y == half * half and s % 2 == 1):
        s += 1
    return ext(Fraction(s) * Fraction(2) ** e)


def store(x) -> int:
    n = _round_half_even(Fraction(x))
    if not -(2**63) <= n < 2**63:
        raise Fault(INVALID)
    return n
