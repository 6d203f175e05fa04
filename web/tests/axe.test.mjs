// Every user: axe-core (a dev dependency, run inside the page through the browser's debugging
// protocol, which the page's policy does not govern) finds no serious or critical violation before
// a calculation, after one, after a refused input, in the design conditions' dialog and in the
// report view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { startBrowser, openSite, typeInputs } from './browser.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const SUMMER = { G_full: '10000', Q_full: '45000', W_sum: '5', t_V: '22', phi_V: '55', P_bar: '99000', t_N: '28', I_N: '55', phi_O: '90', dt_work: '4' };

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

// The serious and critical violations on the page as it stands: "rule: element, …" each.
async function violations(page) {
  await page.evaluate(AXE);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

test('no serious or critical axe-core violation before and after a calculation, after a refused input, in the design conditions, in the report view', async () => {
  const page = await openSite(session);
  assert.deepEqual(await violations(page), [], 'before a calculation');
  // One main landmark and a first-level heading (the report view has its own title).
  assert.equal(await page.locator('main').count(), 1);
  assert.equal(await page.locator('h1').count(), 1);
  // Each field named once: by its caption, which does not describe it again.
  const twice = await page.$$eval('input.field', (fields) => fields.filter((f) => {
    const described = (f.getAttribute('aria-describedby') ?? '').split(' ');
    return [...f.labels].some((label) => label.id && described.includes(label.id));
  }).map((f) => f.id));
  assert.deepEqual(twice, []);
  await typeInputs(page, SUMMER);
  await page.click('#calculate');
  assert.deepEqual(await violations(page), [], 'after a calculation');
  await page.fill('#field-t_V', '12.5');
  await page.click('#calculate');
  assert.ok(await page.isVisible('#fault'));
  assert.deepEqual(await violations(page), [], 'after a refused input');
  await page.fill('#field-t_V', '22');
  // The design conditions' dialog with a row by periods and a value refused.
  await page.click('#conditions-open');
  await page.check('#conditions-split-t_N');
  await page.fill('#conditions-cold-t_N', 'x');
  await page.keyboard.press('Enter');
  assert.ok(await page.isVisible('#conditions-fault'));
  assert.deepEqual(await violations(page), [], 'in the design conditions');
  await page.keyboard.press('Escape');
  await page.click('#report');
  assert.ok(await page.isVisible('#report-view'));
  assert.deepEqual(await violations(page), [], 'in the report view');
  assert.deepEqual(page.faults, []);
  await page.context().close();
});
