"""Reference model of the calculation, written from the method's tables on counts and evaluated
with exact per-operation extended rounding (x87.py). Reads cases on standard input, one per line:
    scheme;G_full;Q_sens;Q_full;W_sum;t_V;phi_V;P_bar;t_N;I_N;phi_O;dt_work;G_out
(texts with '.' as the decimal separator) and writes, per case, the fault message ("ok" when
none) and every quantity's count in the order of QUANTITIES."""
import sys
from fractions import Fraction

from x87 import DIV0, INVALID, Fault, add, div, lit, mul, sqrt, store, sub

INPUTS = ["G_full", "Q_sens", "Q_full", "W_sum", "t_V", "phi_V", "P_bar", "t_N", "I_N", "phi_O",
          "dt_work", "G_out"]
QUANTITIES = INPUTS + [
    "k_bar", "G_rec", "phi_N", "d_N", "I_V", "d_V", "t_P", "phi_P", "I_P", "d_P", "t_O", "I_O",
    "d_O", "t_P1", "phi_P1", "I_P1", "d_P1", "t_V1", "phi_V1", "I_V1", "d_V1", "t_S", "phi_S",
    "I_S", "d_S", "t_K", "phi_K", "I_K", "d_K", "Q1", "Q2", "Q_cool", "W_chamber", "eps", "Ps_V",
    "Ps_P", "Ps_O", "Ps_N", "Ps_P1", "Ps_V1", "Ps_S", "Ps_K", "heater_variant"]

L1005, L0018, L18, L145, L144 = lit("1.005"), lit("0.0018"), lit("1.8"), lit("1.45"), lit("1.44")


class Refused(Exception):
    pass


def parse(text: str) -> int:
    """Input text with '.' separator to a count (ordinary texts only)."""
    t = text.strip(" ")
    neg = t.startswith("-")
    t = t.lstrip("+-")
    mant, _, exp = t.replace("E", "e").partition("e")
    ip, _, fp = mant.partition(".")
    digits = int((ip + fp) or "0")
    scale = (int(exp) if exp not in ("", "+", "-") else 0) - len(fp) + 4
    p = Fraction(10) ** abs(scale)
    v = Fraction(digits) / p if scale < 0 else Fraction(digits) * p
    return store(-v if neg else v)


PF_TABLE = [(910000000, 11100), (920000000, 11000), (930000000, 10900), (940000000, 10750),
            (950000000, 10600), (960000000, 10500), (970000000, 10400), (980000000, 10300),
            (990000000, 10200), (1000000000, 10100), (1013250000, 10000)]
SAT_TABLE = [(1920000, 204600, 12000, 0), (4067000, 145000, 14500, 200000),
             (17658800, -270900, 25500, 450000)]


def pressure_factor(P):
    if P < 910000000 or P > 1013250000:
        raise Refused("pressure")
    i = 0
    while P > PF_TABLE[i][0]:
        i += 1
    if i == 0:
        return PF_TABLE[0][1]
    (Pi, ki), (Pj, kj) = PF_TABLE[i], PF_TABLE[i - 1]
    # c(k_i) − (c(k_i) − c(k_(i−1))) · (c(P_i) − c(P_bar)) / (c(P_i) − c(P_(i−1)))
    return store(sub(ki, div(mul(sub(ki, kj), sub(Pi, P)), sub(Pi, Pj))))


def sat_pressure(t):
    r = 0
    while r < 3 and t >= SAT_TABLE[r][3]:
        r += 1
    if r == 3:
        raise Refused("temperature")
    C, B, A, _ = SAT_TABLE[r]
    x = add(mul(A, t), mul(10**4, B))
    return store(div(add(mul(x, x), mul(10**12, C)), 10**12))


def sat_temperature(Ps):
    return store(mul(div(sub(sqrt(div(sub(Ps, 4067000), 10**4)), lit("14.5")), L145), 10**4))


def moisture(phi, Ps):
    return store(mul(div(623, sub(mul(div(10132500, mul(phi, Ps)), 10**8), 1)), 10**4))


def moisture_from_enthalpy_reduced(I, t, k):
    a = div(I, k)
    b = div(mul(L1005, t), k)
    c = add(div(mul(L0018, t), k), lit("2.5"))
    return store(mul(div(sub(a, b), c), 10**4))


def enthalpy(t, d):
    return store(div(add(mul(mul(L1005, t), 10**4), mul(add(mul(L0018, t), 25000), d)), 10**4))


def t_from_enthalpy(I, d):
    return store(mul(div(sub(I, mul(lit("2.5"), d)), add(mul(L0018, d), 10050)), 10**4))


def rh_std(d, Ps):
    return store(mul(div(mul(mul(d, 101325), 100), mul(add(d, 6230000), Ps)), 10**8))


def rh_bar(d, Ps, P):
    return store(mul(div(mul(mul(d, P), 100), mul(add(d, 6230000), Ps)), 10**4))


def ps_from_humidity_reduced(d, phi, k):
    num = mul(mul(d, 101325), 100)
    return store(mul(div(num, mul(div(phi, k), add(d, 6230000))), 10**4))


def ray_moisture(t, I_V, d_V, eps):
    num = sub(mul(sub(mul(I_V, 1000), mul(1005, t)), 10**4), mul(eps, d_V))
    return store(div(num, sub(add(mul(L18, t), 25000000), eps)))


def red(x, k):
    return store(mul(div(x, k), 10**4))


def rest(x, k):
    return store(div(mul(x, k), 10**4))


def room_and_supply(s, winter):
    k = s["k_bar"]
    s["t_V"] = red(s["t_V"], k)
    s["phi_V"] = red(s["phi_V"], k)
    s["Ps_V"] = sat_pressure(s["t_V"])
    s["d_V"] = moisture(s["phi_V"], s["Ps_V"])
    s["I_V"] = enthalpy(s["t_V"], s["d_V"])
    if winter:
        s["dt_work"] = store(mul(div(s["Q_sens"], mul(L144, s["G_full"])), 10**4))
    s["t_P"] = store(sub(s["t_V"], mul(div(s["dt_work"], k), 10**4)))
    s["eps"] = store(mul(div(s["Q_full"], s["W_sum"]), 10**4))
    s["d_P"] = ray_moisture(s["t_P"], s["I_V"], s["d_V"], s["eps"])
    s["I_P"] = enthalpy(s["t_P"], s["d_P"])
    s["d_N"] = moisture_from_enthalpy_reduced(s["I_N"], s["t_N"], k)
    s["d_O"] = s["d_P"]
    s["Ps_O"] = ps_from_humidity_reduced(s["d_O"], s["phi_O"], k)
    s["t_O"] = sat_temperature(s["Ps_O"])
    s["I_O"] = enthalpy(s["t_O"], s["d_O"])


def restore_room_and_supply(s, phi_P_std):
    k = s["k_bar"]
    for q in ("d_V", "t_V", "I_V", "d_P", "t_P", "I_P"):
        s[q] = rest(s[q], k)
    s["Ps_P"] = sat_pressure(s["t_P"])
    s["phi_P"] = rh_std(s["d_P"], s["Ps_P"]) if phi_P_std else rh_bar(s["d_P"], s["Ps_P"], s["P_bar"])


def scheme1(s):
    k = s["k_bar"]
    room_and_supply(s, False)
    s["t_P1"] = store(sub(s["t_P"], mul(div(10**4, k), 10**4)))
    s["d_P1"] = s["d_P"]
    s["I_P1"] = enthalpy(s["t_P1"], s["d_P1"])
    s["Q1"] = 0
    s["Q2"] = store(div(mul(mul(s["G_full"], k), sub(s["I_P1"], s["I_O"])), 10**8))
    s["W_chamber"] = store(div(div(mul(mul(s["G_full"], k), sub(s["d_O"], s["d_N"])), 1000), 10**8))
    restore_room_and_supply(s, False)
    s["d_N"] = rest(s["d_N"], k)
    s["Ps_N"] = sat_pressure(s["t_N"])
    s["phi_N"] = rh_bar(s["d_N"], s["Ps_N"], s["P_bar"])
    s["t_O"] = rest(s["t_O"], k)
    s["I_O"] = rest(s["I_O"], k)
    s["d_O"] = s["d_P"]
    s["t_P1"] = rest(s["t_P1"], k)
    s["d_P1"] = s["d_P"]
    s["I_P1"] = rest(s["I_P1"], k)
    s["Ps_P1"] = sat_pressure(s["t_P1"])
    s["phi_P1"] = rh_bar(s["d_P1"], s["Ps_P1"], s["P_bar"])
    s["Q_cool"] = store(div(mul(sub(s["I_N"], s["I_O"]), s["G_full"]), 10**4))


def scheme2(s):
    k = s["k_bar"]
    room_and_supply(s, True)
    s["I_K"] = s["I_O"]
    s["d_K"] = s["d_N"]
    s["t_K"] = t_from_enthalpy(s["I_K"], s["d_K"])
    s["Q1"] = store(div(mul(sub(mul(s["I_K"], k), mul(s["I_N"], 10**4)), s["G_full"]), 10**8))
    s["Q2"] = store(div(mul(sub(mul(s["I_P"], k), mul(s["I_O"], k)), s["G_full"]), 10**8))
    s["W_chamber"] = store(div(div(mul(sub(mul(s["d_O"], k), mul(s["d_N"], k)), s["G_full"]), 1000), 10**8))
    restore_room_and_supply(s, True)
    s["d_N"] = rest(s["d_N"], k)
    s["Ps_N"] = sat_pressure(s["t_N"])
    s["phi_N"] = rh_bar(s["d_N"], s["Ps_N"], s["P_bar"])
    s["t_O"] = rest(s["t_O"], k)
    s["I_O"] = rest(s["I_O"], k)
    s["d_O"] = s["d_P"]
    for q in ("I_K", "d_K", "t_K"):
        s[q] = rest(s[q], k)
    s["Ps_K"] = sat_pressure(s["t_K"])
    s["phi_K"] = rh_bar(s["d_K"], s["Ps_K"], s["P_bar"])
    s["Q_cool"] = 0


def mix(s, G_out, X_in_reduced_by_k, G_rec, X_rec, k):
    return store(div(add(mul(div(mul(G_out, X_in_reduced_by_k), k), 10**4), mul(G_rec, X_rec)), s["G_full"]))


def scheme3(s):
    k = s["k_bar"]
    room_and_supply(s, False)
    s["t_P1"] = store(sub(s["t_P"], mul(div(10**4, k), 10**4)))
    s["d_P1"] = s["d_P"]
    s["I_P1"] = enthalpy(s["t_P1"], s["d_P1"])
    s["t_V1"] = store(add(mul(div(10**4, k), 10**4), s["t_V"]))
    s["d_V1"] = s["d_V"]
    s["I_V1"] = enthalpy(s["t_V1"], s["d_V1"])
    s["G_rec"] = store(sub(s["G_full"], s["G_out"]))
    s["I_S"] = mix(s, s["G_out"], s["I_N"], s["G_rec"], s["I_V1"], k)
    s["d_S"] = store(div(add(mul(s["G_out"], s["d_N"]), mul(s["G_rec"], s["d_V1"])), s["G_full"]))
    s["t_S"] = mix(s, s["G_out"], s["t_N"], s["G_rec"], s["t_V1"], k)
    s["Q1"] = 0
    s["Q2"] = store(div(mul(mul(s["G_full"], k), sub(s["I_P1"], s["I_O"])), 10**8))
    s["W_chamber"] = store(div(div(mul(mul(s["G_full"], k), sub(s["d_O"], s["d_S"])), 1000), 10**8))
    restore_room_and_supply(s, True)
    s["d_N"] = rest(s["d_N"], k)
    s["Ps_N"] = sat_pressure(s["t_N"])
    s["phi_N"] = rh_std(s["d_N"], s["Ps_N"])
    s["t_O"] = rest(s["t_O"], k)
    s["I_O"] = rest(s["I_O"], k)
    s["d_O"] = s["d_P"]
    s["t_P1"] = rest(s["t_P1"], k)
    s["d_P1"] = s["d_P"]
    s["I_P1"] = rest(s["I_P1"], k)
    s["Ps_P1"] = sat_pressure(s["t_P1"])
    s["phi_P1"] = rh_bar(s["d_P1"], s["Ps_P1"], s["P_bar"])
    for q in ("d_V1", "I_V1", "t_V1"):
        s[q] = rest(s[q], k)
    s["Ps_V1"] = sat_pressure(s["t_V1"])
    s["phi_V1"] = rh_bar(s["d_V1"], s["Ps_V1"], s["P_bar"])
    for q in ("d_S", "I_S", "t_S"):
        s[q] = rest(s[q], k)
    s["Ps_S"] = sat_pressure(s["t_S"])
    s["phi_S"] = rh_bar(s["d_S"], s["Ps_S"], s["P_bar"])
    s["Q_cool"] = store(div(mul(sub(s["I_S"], s["I_O"]), s["G_full"]), 10**4))


def scheme4(s):
    k = s["k_bar"]
    room_and_supply(s, True)
    s["G_rec"] = store(sub(s["G_full"], s["G_out"]))
    s["I_S"] = mix(s, s["G_out"], s["I_N"], s["G_rec"], s["I_V"], k)
    s["d_S"] = store(div(add(mul(s["G_out"], s["d_N"]), mul(s["G_rec"], s["d_V"])), s["G_full"]))
    s["t_S"] = mix(s, s["G_out"], s["t_N"], s["G_rec"], s["t_V"], k)
    s["Ps_S"] = sat_pressure(s["t_S"])
    s["phi_S"] = rh_std(s["d_S"], s["Ps_S"])
    if s["phi_S"] > 1000000:
        s["heater_variant"] = 2
        s["I_S"] = s["I_O"]
        s["t_S"] = t_from_enthalpy(s["I_S"], s["d_S"])
        s["d_K"] = red(s["d_N"], k)
        s["I_K"] = store(add(div(mul(sub(s["I_V"], s["I_O"]), sub(s["d_K"], s["d_S"])), sub(s["d_V"], s["d_S"])), s["I_O"]))
        s["t_K"] = t_from_enthalpy(s["I_K"], s["d_K"])
        s["Q1"] = store(div(mul(sub(mul(s["I_K"], k), mul(s["I_N"], 10**4)), s["G_out"]), 10**8))
        s["W_chamber"] = store(div(div(mul(sub(mul(s["d_O"], k), mul(s["d_S"], k)), s["G_full"]), 1000), 10**8))
    else:
        s["heater_variant"] = 1
        s["d_K"] = s["d_S"]
        s["I_K"] = s["I_O"]
        s["t_K"] = t_from_enthalpy(s["I_K"], s["d_K"])
        s["Q1"] = store(div(mul(sub(mul(s["I_K"], k), mul(s["I_S"], k)), s["G_full"]), 10**8))
        s["W_chamber"] = store(div(div(mul(sub(mul(s["d_O"], k), mul(s["d_K"], k)), s["G_full"]), 1000), 10**8))
    s["Q2"] = store(div(mul(sub(mul(s["I_P"], k), mul(s["I_O"], k)), s["G_full"]), 10**8))
    for q in ("d_V", "t_V", "I_V", "d_P", "t_P", "I_P"):
        s[q] = rest(s[q], k)
    s["Ps_P"] = sat_pressure(s["t_P"])
    s["phi_P"] = rh_std(s["d_P"], s["Ps_P"])
    s["Ps_N"] = sat_pressure(s["t_N"])
    s["d_N"] = rest(s["d_N"], k)
    s["phi_N"] = rh_std(s["d_N"], s["Ps_N"])
    s["t_O"] = rest(s["t_O"], k)
    s["I_O"] = rest(s["I_O"], k)
    s["d_O"] = s["d_P"]
    for q in ("I_K", "d_K", "t_K"):
        s[q] = rest(s[q], k)
    s["Ps_K"] = sat_pressure(s["t_K"])
    s["phi_K"] = rh_std(s["d_K"], s["Ps_K"])
    for q in ("d_S", "I_S", "t_S"):
        s[q] = rest(s[q], k)
    s["Ps_S"] = sat_pressure(s["t_S"])
    s["phi_S"] = rh_std(s["d_S"], s["Ps_S"])
    s["Q_cool"] = 0


SCHEMES = {1: scheme1, 2: scheme2, 3: scheme3, 4: scheme4}


class State(dict):
    """Assignments go through a dict: a fault raised while a value is computed leaves the key as
    it was, as the engine does."""


def run(line: str):
    fields = line.rstrip("\n").split(";")
    scheme = int(fields[0])
    s = State({q: 0 for q in QUANTITIES})
    status = "ok"
    try:
        for name, text in zip(INPUTS, fields[1:]):
            s[name] = parse(text)
        s["k_bar"] = pressure_factor(s["P_bar"])
        SCHEMES[scheme](s)
    except Fault as f:
        status = str(f)
    except Refused as r:
        status = "refused " + str(r)
    return status, [s[q] for q in QUANTITIES]


if __name__ == "__main__":
    for line in sys.stdin:
        if line.strip():
            status, counts = run(line)
            print(status + ";" + ";".join(str(c) for c in counts))
