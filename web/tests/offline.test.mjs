// Installed and offline: after one visit the page works with its server stopped; a new build
// replaces the old cache and says so; the manifest and the worker make the page installable;
// opened as a file, the page says how to serve its folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startBrowser, openSite, typeInputs, pageCells, resultLines, SITE, CHROMIUM, FLAGS, WINTER_2A } from './browser.mjs';
import { serve } from '../serve.mjs';

const PAGE_4_RUN_A = ['-20 51,5855 -18,5 0,6494', '8 78,3304 21,426 5,284', '12,9344 56,3382 26,3321 5,284',
  '8,9842 95 26,3321 6,8767', '17,5 55,4019 34,9959 6,8767', '20 50 38,5372 7,2702'];

async function kept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

async function ready(page) {
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
}

test('after one visit, with the server stopped: the page opens, calculates page 4 run A, saves and shows the report', async () => {
  const session = await startBrowser();
  try {
    const page = await openSite(session);
    await kept(page);
    await session.server.close();
    await ready(page);
    await page.click('#tab-4');
    await typeInputs(page, WINTER_2A);
    await page.press('#field-G_full', 'Enter');
    assert.deepEqual(await pageCells(page, 3), PAGE_4_RUN_A);
    assert.equal((await resultLines(page)).length, 5);
    assert.equal(await page.textContent('#page-4 .variant .line:first-child'), 'ВАРИАНТ 1');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    assert.match(Buffer.concat(chunks).toString('utf8'), /\nscheme = 4\n[^]*\nG_out = 3000\n/);
    await page.click('#report');
    await page.waitForFunction(() => [...document.querySelectorAll('#report-body img')].every((i) => i.complete && i.naturalWidth > 0));
    assert.deepEqual(page.faults, []);
  } finally {
    await session.close();
  }
});

test('a new build replaces the old cache on the next visit and says so', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'airwash-site-'));
  fs.cpSync(SITE, root, { recursive: true });
  const session = await startBrowser({ root });
  try {
    const page = await openSite(session);
    await kept(page);
    const first = await page.evaluate(() => caches.keys());
    assert.equal(first.length, 1);
    assert.ok(await page.isHidden('#new-version'));
    const worker = path.join(root, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
    await ready(page);
    await page.waitForSelector('#new-version:not([hidden])');
    assert.equal(await page.textContent('#new-version'), 'Загружена новая версия программы: она откроется при следующей загрузке страницы.');
    await page.waitForFunction(async () => (await caches.keys()).join() === 'airwash-next');
    assert.deepEqual(page.faults, []);
  } finally {
    await session.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test('the manifest and the worker make the page installable', async () => {
  // Installing needs a profile of its own: the tests' other pages are in private contexts.
  const server = await serve(SITE, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'airwash-profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, headless: true, args: FLAGS });
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await kept(page);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.short_name, 'Кондиционер');
    assert.equal(manifest.display, 'standalone');
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(SITE, icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('opened as a file, the page says how to serve its folder', async () => {
  const session = await startBrowser();
  try {
    const context = await session.browser.newContext({ locale: 'ru-RU' });
    const page = await context.newPage();
    await page.goto(`file://${path.resolve(SITE, 'index.html')}`);
    await page.waitForSelector('#as-file', { state: 'visible' });
    assert.match(await page.textContent('#as-file'), /^Страница открыта как файл.*bash scripts\/web\.sh.*статический сервер/);
    assert.ok(await page.isHidden('#app'));
  } finally {
    await session.close();
  }
});
