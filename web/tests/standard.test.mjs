// The standard basis and the comparison with the standard against an outside reference:
// psychrolib (the SI relations of the ASHRAE Handbook—Fundamentals 2017, ch. 1, implemented by
// others) on seeded random designs of every scheme, calculated by the browser's module under node
// as the tool's --batch --basis standard and --batch --ashrae calculate them.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import psychrolib from 'psychrolib';
import { INPUTS, random, siteEngine } from './browser.mjs';

psychrolib.SetUnitSystem(psychrolib.SI);

const ROWS_PER_SCHEME = 300;

let engine, pages;
before(async () => {
  engine = await siteEngine();
  pages = engine.model.pages;
});

// The saturation pressure, Pa: over ice below 0 °C, over water from 0 °C. psychrolib changes
// branch at the triple point, 0.01 °C, instead; from 0 to 0.01 °C its water curve is taken by the
// parabola through three of its values just above the triple point (off by less than 1e-6 Pa
// there, where the two branches are up to 0.06 Pa apart), so that a point taken over ice shows.
function saturation(t) {
  if (!(t >= 0 && t <= 0.01)) return psychrolib.GetSatVapPres(t);
  const x = [0.011, 0.021, 0.031], y = x.map((u) => psychrolib.GetSatVapPres(u));
  let p = 0;
  for (let i = 0; i < 3; ++i) {
    let w = y[i];
    for (let j = 0; j < 3; ++j) if (j !== i) w *= (t - x[j]) / (x[i] - x[j]);
    p += w;
  }
  return p;
}

// psychrolib's relations at pressure P, Pa: d g/kg, I kJ/kg, φ %.
const moisture = (t, phi, P) => 1000 * psychrolib.GetHumRatioFromVapPres((phi / 100) * saturation(t), P);
const enthalpy = (t, d) => psychrolib.GetMoistAirEnthalpy(t, d / 1000) / 1000;
const humidity = (t, d, P) => (100 * psychrolib.GetVapPresFromHumRatio(d / 1000, P)) / saturation(t);

// Every quantity the module gives is rounded to four decimals, ±0.00005, and so are the t, d and
// φ a relation is evaluated from, unless the quantity was typed. The tolerance of a relation is
// therefore the output's half unit, plus each rounded argument's half unit times the relation's
// slope in it (the smaller one-sided difference over 1e-4, so that a slope is not taken across
// the ice/water step at 0 °C; 1 % added for the curvature), plus 1e-9 of the value for the
// arithmetic of two double implementations.
const HALF = 0.00005;
function tolerance(f, args, rounded, value) {
  let tol = HALF + 1e-9 * Math.abs(value);
  args.forEach((x, i) => {
    if (!rounded[i]) return;
    const at = (v) => f(...args.map((a, k) => (k === i ? v : a)));
    const h = 1e-4, mid = at(x);
    const slope = Math.min(Math.abs(at(x + h) - mid), Math.abs(mid - at(x - h))) / h;
    tol += 1.01 * HALF * slope;
  });
  return tol;
}

// The inputs of a plausible design of `scheme` with the outdoor air typed as t and I (its φ
// between 30 and 95 %), at a pressure within `pressure`; summer outdoor air up to `hottest` °C.
function design(r, scheme, { pressure, hottest }) {
  const uniform = (lo, hi) => lo + (hi - lo) * r();
  const winter = scheme === 2 || scheme === 4;
  const P = uniform(...pressure);
  const t_N = winter ? uniform(-45, 5) : uniform(24, hottest);
  const G = uniform(2000, 80000), Q_full = uniform(10000, 400000);
  return {
    scheme,
    fields: {
      G_full: G.toFixed(0), Q_sens: (Q_full * uniform(0.5, 0.95)).toFixed(2), Q_full: Q_full.toFixed(2),
      W_sum: uniform(1, 50).toFixed(3), t_V: (winter ? uniform(16, 22) : uniform(22, 27)).toFixed(2),
      phi_V: (winter ? uniform(30, 55) : uniform(40, 60)).toFixed(2), P_bar: P.toFixed(1),
      t_N: t_N.toFixed(4), I_N: outdoorEnthalpy(t_N, uniform(winter ? 50 : 30, winter ? 95 : 75), P),
      phi_O: uniform(85, 97).toFixed(2), dt_work: winter ? '0' : uniform(3, 8).toFixed(2),
      G_out: (G * uniform(0.2, 0.8)).toFixed(0),
    },
  };
}

function outdoorEnthalpy(t, phi, P) {
  return enthalpy(Number(t.toFixed(4)), moisture(Number(t.toFixed(4)), phi, P)).toFixed(4);
}

function rows(seed, options) {
  const r = random(seed);
  const all = [];
  for (const scheme of [1, 2, 3, 4])
    for (let i = 0; i < ROWS_PER_SCHEME; ++i) all.push(design(r, scheme, options));
  return all;
}

function calculate(row, options) {
  engine.setFields(INPUTS.map((n) => row.fields[n]));
  return engine.batchRow(row.scheme, options);
}

test('every point of every scheme on the standard basis obeys psychrolib\'s relations at P_bar', () => {
  const designs = rows(20261218, { pressure: [60000, 105000], hottest: 48 });
  // Directed: the outdoor air of both winter schemes at and around 0 °C, where the saturation
  // pressure changes from ice to water.
  for (const scheme of [2, 4])
    for (const t of [-0.0001, 0, 0.005, 0.01, 0.0101]) {
      const d = design(random(scheme), scheme, { pressure: [95000, 101325], hottest: 0 });
      d.fields.t_N = t.toFixed(4);
      d.fields.I_N = outdoorEnthalpy(t, 80, Number(d.fields.P_bar));
      designs.push(d);
    }

  const completed = { 1: 0, 2: 0, 3: 0, 4: 0 };
  const failures = [];
  let checked = 0;
  const check = (what, actual, expected, tol, row) => {
    ++checked;
    if (Math.abs(actual - expected) <= tol) return;
    if (failures.length < 12) failures.push(`${what}: ${actual} instead of ${expected} ± ${tol.toPrecision(3)} (${JSON.stringify(row)})`);
  };
  for (const row of designs) {
    const answer = calculate(row, { basis: 'standard' });
    if (answer.status !== 'ok') continue;
    ++completed[row.scheme];
    const q = Object.fromEntries(Object.entries(answer.quantities).map(([k, v]) => [k, Number(v)]));
    assert.equal(q.k_bar, 1);
    const P = q.P_bar;
    for (const { name: X } of pages[row.scheme - 1].points) {
      const t = q[`t_${X}`], phi = q[`phi_${X}`], I = q[`I_${X}`], d = q[`d_${X}`], Ps = q[`Ps_${X}`];
      // Typed, not rounded: В's t and φ, Н's t, О's φ.
      const tRounded = X !== 'V' && X !== 'N', phiRounded = X !== 'V' && X !== 'O';
      const at = `${X} of scheme ${row.scheme}`;
      check(`Ps ${at}`, Ps, saturation(t), tolerance(saturation, [t], [tRounded], Ps), row);
      check(`I ${at}`, I, enthalpy(t, d), tolerance(enthalpy, [t, d], [tRounded, true], I), row);
      // psychrolib holds a humidity ratio at 1e-7 kg/kg at least.
      if (d < 0.001) continue;
      const dOf = (tt, pp) => moisture(tt, pp, P), phiOf = (tt, dd) => humidity(tt, dd, P);
      check(`d ${at}`, d, dOf(t, phi), tolerance(dOf, [t, phi], [tRounded, phiRounded], d), row);
      check(`φ ${at}`, phi, phiOf(t, d), tolerance(phiOf, [t, d], [tRounded, true], phi), row);
    }
  }
  for (const scheme of [1, 2, 3, 4])
    assert.ok(completed[scheme] >= 0.9 * ROWS_PER_SCHEME, `scheme ${scheme}: ${completed[scheme]} of ${ROWS_PER_SCHEME} rows calculated`);
  assert.deepEqual(failures, [], `${failures.length} of ${checked} relations off`);
});

test('the comparison with the standard (--ashrae) gives each point\'s φ as psychrolib at P_bar', () => {
  // The method's own range: its barometric table from 91 000 Pa, its saturation below 45 °C.
  const designs = rows(20261219, { pressure: [91000, 101325], hottest: 44 });
  const failures = [];
  let checked = 0;
  for (const row of designs) {
    const answer = calculate(row, { ashrae: true });
    if (answer.status !== 'ok') continue;
    const q = Object.fromEntries(Object.entries(answer.quantities).map(([k, v]) => [k, Number(v)]));
    for (const { name: X } of pages[row.scheme - 1].points) {
      ++checked;
      // The method's t and d of the point as stored, exactly: only the output is rounded.
      const t = q[`t_${X}`], d = q[`d_${X}`];
      const actual = answer.ashrae[X] === null ? null : Number(answer.ashrae[X]);
      // No φ of a negative moisture content; psychrolib holds a humidity ratio at 1e-7 kg/kg.
      if (d < 0 ? actual === null : d < 0.001) continue;
      const expected = humidity(t, d, q.P_bar);
      if (actual !== null && Math.abs(actual - expected) <= HALF + 1e-9 * expected) continue;
      if (failures.length < 12) failures.push(`φ ${X} of scheme ${row.scheme}: ${actual} instead of ${expected} (${JSON.stringify(row)})`);
    }
  }
  assert.ok(checked >= 4 * 0.9 * ROWS_PER_SCHEME * 5, `${checked} points compared`);
  assert.deepEqual(failures, [], `${failures.length} of ${checked} φ off`);
});
