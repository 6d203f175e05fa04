// The browser's module against the desktop tool: 30,000 random cases, plausible and hostile,
// calculated by the module under node and by `airwash-calc --batch`, and a tenth of them with
// --ashrae and with --basis standard; every column of every row identical (status, the state,
// heater_variant, the findings' codes, the standard's φ).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { INPUTS, random, siteEngine } from './browser.mjs';

const CASES = Number(process.env.AIRWASH_WEB_CASES ?? 30000);
const CALC = process.env.AIRWASH_CALC;

const HOSTILE = ['0', '-0', '0.0001', '-0.0001', '1e3', '1E+2', '12.', '.5', ' 7 ', '+3', '45',
  '44.9999', '20', '19.9999', '-17.05', '100', '100.0001', '2500', '-623', '922337203685477.5807',
  '-922337203685477.5808', '1e10', '-1e10', '123456.7891', '-40', '99999999', '', 'x', '1,5'];

function cases(count, seed) {
  const r = random(seed);
  const uniform = (lo, hi) => lo + (hi - lo) * r();
  const pick = (list) => list[Math.floor(r() * list.length)];
  const number = (lo, hi) => uniform(lo, hi).toFixed(Math.floor(r() * 5));
  const rows = [];
  for (let i = 0; i < count; ++i) {
    const scheme = 1 + Math.floor(r() * 4);
    const winter = scheme === 2 || scheme === 4;
    const G_full = uniform(1000, 100000);
    const t_N = winter ? uniform(-40, 2) : uniform(18, 40);
    const d_N = winter ? uniform(0.2, 1.5) : uniform(6, 16);
    const fields = {
      G_full: G_full.toFixed(Math.floor(r() * 5)), Q_sens: number(0, 300000), Q_full: number(5000, 400000),
      W_sum: number(0.5, 60), t_V: number(16, 28), phi_V: number(30, 70),
      P_bar: r() < 0.5 ? number(91000, 101325) : pick(['101325', '99000', '95000', '91000', '97500', '100662.5']),
      t_N: t_N.toFixed(Math.floor(r() * 5)),
      I_N: (1.005 * t_N + (0.0018 * t_N + 2.5) * d_N).toFixed(Math.floor(r() * 5)),
      phi_O: number(80, 98), dt_work: number(2, 10),
      G_out: (r() < 0.9 ? uniform(0, G_full) : uniform(0, 2 * G_full)).toFixed(Math.floor(r() * 5)),
    };
    if (i % 3 === 2) {  // hostile: up to four inputs replaced by edge and broken texts
      for (let k = 1 + Math.floor(r() * 4); k > 0; --k) fields[pick(INPUTS)] = r() < 0.8 ? pick(HOSTILE) : number(-1e6, 1e6);
    }
    rows.push({ scheme, fields });
  }
  return rows;
}

// RFC 4180 records of the tool's output.
function parseCsv(text) {
  const records = [];
  let record = [], field = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += '"', ++i;
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') record.push(field), field = '';
    else if (c === '\n') record.push(field), records.push(record), record = [], field = '';
    else field += c;
  }
  return records;
}

const quote = (t) => (/[",\n\r]/.test(t) ? `"${t.replaceAll('"', '""')}"` : t);

// The module's rows on the method's basis, with the comparison (--ashrae: each point's φ by the
// standard in its column, empty where the scheme has no such point or the standard none) and on
// the standard basis (--basis standard), the latter two on a tenth of the cases.
const RUNS = [
  { name: '', options: {}, args: [], cases: CASES },
  { name: ' --ashrae', options: { ashrae: true }, args: ['--ashrae'], cases: Math.ceil(CASES / 10) },
  { name: ' --basis standard', options: { basis: 'standard' }, args: ['--basis', 'standard'], cases: Math.ceil(CASES / 10) },
];

for (const { name: runName, options, args, cases: count } of RUNS) {
  test(`the module calculates ${count} random cases exactly as airwash-calc --batch${runName}`, { skip: !CALC && 'AIRWASH_CALC names no airwash-calc' }, async () => {
    // The module as the site serves it, behind the page's wrapper.
    const engine = await siteEngine();
    const rows = cases(count, 20261215);
    const csv = [['scheme', ...INPUTS].join(','),
      ...rows.map((r) => [r.scheme, ...INPUTS.map((n) => quote(r.fields[n]))].join(','))].join('\n') + '\n';
    const run = spawnSync(CALC, ['--batch', '-', ...args], { input: csv, encoding: 'utf8', maxBuffer: 1 << 30 });
    assert.equal(run.status, 0, run.stderr);
    const [header, ...out] = parseCsv(run.stdout);
    assert.equal(out.length, rows.length);

    let mismatches = 0;
    const first = [];
    rows.forEach((row, i) => {
      engine.setFields(INPUTS.map((n) => row.fields[n]));
      const mine = engine.batchRow(row.scheme, options);
      const expected = Object.fromEntries(header.map((name, k) => [name, out[i][k]]));
      const actual = { scheme: String(row.scheme), status: mine.status, warnings: mine.warnings };
      for (const [name, value] of Object.entries(mine.quantities)) actual[name] = String(value);
      for (const name of header.filter((h) => h.endsWith('_ashrae'))) actual[name] = mine.ashrae?.[name.slice(4, -7)] ?? '';
      for (const name of header) {
        if (actual[name] === expected[name]) continue;
        ++mismatches;
        if (first.length < 10) first.push(`row ${i + 1} (${JSON.stringify(row)}): ${name} ${actual[name]} instead of ${expected[name]}`);
      }
    });
    assert.equal(mismatches, 0, first.join('\n'));
  });
}
