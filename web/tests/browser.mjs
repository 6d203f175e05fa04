// Drives the built site in Debian's chromium (never a downloaded browser), started in Russian, with
// nothing but the page's own server to talk to.
import path from 'node:path';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { Engine } from '../js/engine.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.AIRWASH_SITE ?? path.join(here, '..', '..', 'build-web', 'site');
export const CHROMIUM = process.env.AIRWASH_CHROMIUM ?? '/usr/bin/chromium';

export const FLAGS = [
  '--no-sandbox',  // CI and the sessions run as root
  '--disable-gpu',
  '--lang=ru-RU',
  '--accept-lang=ru-RU,ru',
  // No traffic beyond the page's own server.
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-default-apps',
  '--disable-domain-reliability',
  '--disable-sync',
  '--disable-client-side-phishing-detection',
  '--no-first-run',
  '--no-pings',
  '--metrics-recording-only',
  '--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication',
];

// A server of `root` on a free port and a headless browser; `close()` ends both, `server.close()`
// the server alone (the network gone).
export async function startBrowser({ root = SITE } = {}) {
  const server = await serve(root, 0);
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
  return {
    url: server.url,
    browser,
    server,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A page of the site in a fresh profile, in `locale` (Intl and navigator.language both), at
// `width` × `height`, with a touch screen where `touch`. Faults of the page (script errors, refused loads, policy violations) are
// collected in `page.faults`.
export async function openSite(session, { locale = 'ru-RU', width = 1366, height = 768, acceptDownloads = true, touch = false } = {}) {
  // The context's locale is DevTools' Emulation.setLocaleOverride (Intl) with the matching
  // navigator.language and Accept-Language.
  const context = await session.browser.newContext({
    locale, viewport: { width, height }, acceptDownloads, hasTouch: touch, isMobile: touch,
  });
  const page = await context.newPage();
  page.setDefaultTimeout(90000);  // a loaded CI machine may take a while; nothing here is timed
  page.faults = [];
  // Dialogs the page raised, by type; leaving a page with unsaved work (a reload) is agreed to.
  page.dialogs = [];
  page.on('dialog', (d) => {
    page.dialogs.push(d.type());
    if (d.type() === 'beforeunload') d.accept();
    else d.dismiss();
  });
  page.on('pageerror', (e) => page.faults.push(`script error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') page.faults.push(`console: ${m.text()}`);
  });
  page.on('requestfailed', (r) => {
    // A picture whose element was given another source before it arrived (the scheme tabs
    // switched by keys in quick succession) is dropped by the browser: not a fault of the page.
    if (r.resourceType() === 'image' && r.failure()?.errorText === 'net::ERR_ABORTED') return;
    page.faults.push(`failed: ${r.url()} ${r.failure()?.errorText ?? ''}`);
  });
  page.on('request', (r) => {
    if (!r.url().startsWith(session.url) && !r.url().startsWith('blob:') && !r.url().startsWith('data:'))
      page.faults.push(`outside request: ${r.url()}`);
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`policy violation: ${e.violatedDirective} ${e.blockedURI} ${e.sample} ${e.sourceFile}:${e.lineNumber}`);
    });
  });
  await page.goto(session.url);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

// The calculation module of the built site under node, behind the page's own wrapper.
export async function siteEngine() {
  const { default: createAirwash } = await import(pathToFileURL(path.join(SITE, 'airwash.mjs')));
  return Engine.load(createAirwash, { wasmBinary: fs.readFileSync(path.join(SITE, 'airwash.wasm')) });
}

// The twelve inputs in input order, as the batch and the project file name them.
export const INPUTS = ['G_full', 'Q_sens', 'Q_full', 'W_sum', 't_V', 'phi_V', 'P_bar', 't_N', 'I_N',
  'phi_O', 'dt_work', 'G_out'];

// Types `inputs` ({name: text}, an input not given is "0") into the fields, as a user would.
export async function typeInputs(page, inputs) {
  for (const name of INPUTS) await page.fill(`#field-${name}`, inputs[name] ?? '0');
}

// The cells of page `p` (0–3), per point: "t phi I d".
export async function pageCells(page, p) {
  return page.$$eval(`#page-${p + 1} tbody tr`, (rows) => {
    const columns = [];
    rows.forEach((row) => [...row.querySelectorAll('td')].forEach((td, k) => {
      (columns[k] ??= []).push(td.textContent);
    }));
    return columns.map((c) => c.join(' '));
  });
}

export async function resultLines(page) {
  return page.$$eval('#results p', (ps) => ps.map((p) => p.textContent));
}

// The worked examples' inputs that several tests type: once-through summer, and the recirculation
// winter page's run A (heater variant 1).
export const SUMMER_1 = { G_full: '10000', Q_full: '45000', W_sum: '5', t_V: '22', phi_V: '55', P_bar: '99000', t_N: '28', I_N: '55', phi_O: '90', dt_work: '4' };
export const WINTER_2A = {
  G_full: '10000', Q_sens: '36000', Q_full: '45000', W_sum: '5', t_V: '20', phi_V: '50',
  P_bar: '101325', t_N: '-20', I_N: '-18,5', phi_O: '95', dt_work: '0', G_out: '3000',
};

// Every test page ends by this: no script error, refused load or policy violation, then closed.
export async function noFaults(page) {
  assert.deepEqual(page.faults, [], 'the page ran without script errors, refused loads or policy violations');
  await page.context().close();
}

// Reloads the page and waits until it is ready to type again.
export async function reload(page) {
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
}

// A small seeded generator (mulberry32) of numbers in [0, 1), so that a failing random case can
// be found again.
export function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
