#!/usr/bin/python3
"""The peer of a classic sweep: numpy, vectorised in float64.

Over 10^6 random designs (fixed seed) it runs the classic formulas of the
loop filter, the damping factor z and the settling estimate Ts, then a
safeguarded Newton iteration (Newton on ln|G| against ln w, kept inside a
bisection bracket) for the crossover fc and the phase margin of the open
loop, and prints its wall time. Needs Debian's python3-numpy.

    bench/sweep_peer.py [POINTS]
    bench/sweep_peer.py --grid [COUNT]
    bench/sweep_peer.py --grid bw=FROM:TO:COUNT[:log] ph=FROM:TO:COUNT [att=DB]

With --grid COUNT, the points are those of `norvek sweep --att 27 --vary
bw=0.2:1.2:COUNT --vary ph=30:70:COUNT` on the built-in inputs (COUNT 1000:
10^6 points, B outermost), so that both programs compute the same designs.
With the axes written as sweep's --vary takes them (and att= for --att;
the built-in 20 dB without it), those of that sweep.
"""
import sys
import time

import numpy as np


def designs(n, rng):
    fr = rng.uniform(5, 500, n)                 # kHz
    N = np.floor(rng.uniform(100, 50000, n))
    att = rng.uniform(5, 40, n)                 # dB
    ip = rng.uniform(0.5, 10, n)                # mA
    B = fr * rng.uniform(0.01, 0.1, n)          # kHz
    kv = rng.uniform(5, 100, n)                 # MHz/V
    ph = rng.uniform(30, 70, n)                 # degrees
    fe = rng.uniform(0.1, 10, n)                # kHz
    fh = rng.uniform(50, 1000, n)               # kHz
    return fr, N, att, ip, B, kv, ph, fe, fh


def axis(text):
    """The values of a sweep axis FROM:TO:COUNT[:log], as the sweep spaces them."""
    parts = text.split(":")
    start, stop, count = float(parts[0]), float(parts[1]), int(parts[2])
    if len(parts) > 3 and parts[3] == "log":
        return np.geomspace(start, stop, count)
    return np.linspace(start, stop, count)


def grid(b_axis, ph_axis, att):
    b_values, ph_values = axis(b_axis), axis(ph_axis)
    B = np.repeat(b_values, ph_values.size)              # kHz, outermost
    ph = np.tile(ph_values, b_values.size)               # degrees
    n = B.size
    full = lambda v: np.full(n, float(v))
    return full(12.5), full(40000), full(att), full(3), B, full(11.8), ph, full(1), full(100)


def grid_arguments(args):
    """The grid of --grid's arguments: a COUNT, or the sweep's axes."""
    if not args or args[0].isdigit():
        count = int(args[0]) if args else 1000
        return grid(f"0.2:1.2:{count}", f"30:70:{count}", 27)
    named = dict(a.split("=", 1) for a in args)
    return grid(named["bw"], named["ph"], float(named.get("att", 20)))


def classic(fr, N, att, ip, B, kv, ph, fe, fh):
    phi = ph * np.pi / 180
    wt = 2 * np.pi * B * 1000
    T3 = np.sqrt(10 ** (att / 10) - 1) / (2 * np.pi * fr * 1000)
    T1 = (1 / np.cos(phi) - np.tan(phi)) / wt
    tan_sum = np.tan(phi) * (T1 + T3)
    quad = (T1 + T3) ** 2 + T1 * T3
    wc = (np.sqrt(quad / tan_sum ** 2 + 1) - 1) * tan_sum / quad
    T2 = 1 / (wc ** 2 * (T1 + T3))
    K = ip * kv * 1000 / N
    corr = np.sqrt((wc ** 2 * T2 ** 2 + 1) / ((wc ** 2 * T3 ** 2 + 1) * (wc ** 2 * T1 ** 2 + 1)))
    C1 = T1 / (wc ** 2 * T2) * K * corr
    C2 = (T2 / T1 - 1) * C1
    R2 = T2 / C2
    C3 = C1 / 10
    R3 = T3 / C3
    wn = np.sqrt(K / (C1 + C2 + C3))
    z = wn * R2 * C2 / 2
    with np.errstate(invalid="ignore", divide="ignore"):
        Ts = -np.log(fe / fh * np.sqrt(1 - z ** 2)) / (z * wn)
    Ts = np.where(z > 0.99, np.nan, Ts)
    return dict(C1=C1, C2=C2, R2=R2, C3=C3, R3=R3, z=z, fc=wc / (2 * np.pi),
                fn=wn / (2 * np.pi), Ts=Ts, K=K, T1=T1, T2=T2, T3=T3, wc=wc)


def crossover(K, C, T1, T2, T3, w0, iterations=40):
    """w where |G(jw)| = 1 for G = K(1 + sT2) / (s^2 C (1 + sT1)(1 + sT3))."""
    def log_gain(w):
        w2 = w * w
        return (np.log(K) + 0.5 * np.log1p(w2 * T2 * T2) - np.log(w2 * C)
                - 0.5 * np.log1p(w2 * T1 * T1) - 0.5 * np.log1p(w2 * T3 * T3))

    def slope(w):  # d ln|G| / d ln w
        w2 = w * w
        return (w2 * T2 * T2 / (1 + w2 * T2 * T2) - 2 - w2 * T1 * T1 / (1 + w2 * T1 * T1)
                - w2 * T3 * T3 / (1 + w2 * T3 * T3))

    lo = np.log(w0) - 8
    hi = np.log(w0) + 8
    x = np.log(w0)
    for _ in range(iterations):
        g = log_gain(np.exp(x))
        lo = np.where(g > 0, x, lo)
        hi = np.where(g > 0, hi, x)
        step = x - g / slope(np.exp(x))
        inside = (step > lo) & (step < hi)
        x_new = np.where(inside, step, 0.5 * (lo + hi))
        if np.all(np.abs(x_new - x) < 1e-13):
            x = x_new
            break
        x = x_new
    return np.exp(x)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--grid":
        inputs = grid_arguments(sys.argv[2:])
        n = inputs[0].size
    else:
        n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
        inputs = designs(n, np.random.default_rng(1))
    start = time.perf_counter()
    r = classic(*inputs)
    C = r["C1"] + r["C2"] + r["C3"]
    w = crossover(r["K"], C, r["T1"], r["T2"], r["T3"], r["wc"])
    pm = np.degrees(np.arctan(w * r["T2"]) - np.arctan(w * r["T1"]) - np.arctan(w * r["T3"]))
    seconds = time.perf_counter() - start
    ok = np.isfinite(pm)
    print(f"{n} points in {seconds:.3f} s ({seconds / n * 1e6:.3f} us per point); "
          f"median fc {np.median(w[ok]) / (2 * np.pi):.6g} Hz, PM {np.median(pm[ok]):.4g} deg")


if __name__ == "__main__":
    main()
