// The page's one design store: what a reload brings back, the option "по ASHRAE" after any page's
// calculation, and which page the result lines and the diagram belong to after a tab switch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openSite, typeInputs, pageCells, WINTER_2A, noFaults, reload } from './browser.mjs';

const PAGE_4_N = '-20 51,5855 -18,5 0,6494';

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

test('typed work, the title, the page and "по ASHRAE" survive reloads without a calculation', async () => {
  const page = await openSite(session);
  await page.click('#tab-3');
  await typeInputs(page, WINTER_2A);
  await page.fill('#project-title', 'Корпус Б');
  await page.check('#standard');
  for (let i = 0; i < 2; ++i) {
    await reload(page);
    assert.equal(await page.inputValue('#project-title'), 'Корпус Б', `reload ${i + 1}`);
    assert.ok(await page.isChecked('#standard'), `reload ${i + 1}`);
    assert.equal(await page.getAttribute('#tab-3', 'aria-selected'), 'true', `reload ${i + 1}`);
    assert.equal(await page.inputValue('#field-I_N'), '-18,5', `reload ${i + 1}`);
    assert.deepEqual((await pageCells(page, 2))[0], '***** ***** ***** *****', 'nothing calculated');
  }
  await noFaults(page);
});

test('"по ASHRAE" after a page-4 calculation redraws, is kept, and leaves no curve when taken away', async () => {
  const page = await openSite(session);
  await page.click('#tab-4');
  await typeInputs(page, WINTER_2A);
  await page.press('#field-G_full', 'Enter');
  const svg = () => page.evaluate(() => window.airwash.engine.diagramFile());
  const before = await svg();
  assert.ok(!before.includes('ASHRAE'));

  await page.check('#standard');
  assert.deepEqual(page.faults, []);
  assert.ok((await svg()).includes('ASHRAE'), 'the diagram drawn with the standard');
  assert.equal(await page.textContent('#page-4 .variant .line:first-child'), 'ВАРИАНТ 1');
  await reload(page);
  assert.ok(await page.isChecked('#standard'), 'the choice is kept');
  assert.deepEqual((await pageCells(page, 3))[0], PAGE_4_N);

  await page.uncheck('#standard');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-svg')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.ok(!Buffer.concat(chunks).toString('utf8').includes('ASHRAE'), 'the download without the curve');
  await noFaults(page);
});

test('another page selected: the result lines and the diagram say whose they are', async () => {
  const page = await openSite(session);
  await page.click('#tab-4');
  await typeInputs(page, WINTER_2A);
  await page.press('#field-G_full', 'Enter');
  assert.ok(await page.isHidden('#shown-scheme'));
  await page.click('#tab-1');
  assert.deepEqual((await pageCells(page, 0))[0], '***** ***** ***** *****', 'switching calculates nothing');
  assert.ok(await page.isVisible('#shown-scheme'));
  assert.equal(await page.textContent('#shown-scheme'),
    'Результат и диаграмма относятся к странице «С 1-й рециркуляцией (зима)»');
  await page.click('#tab-4');
  assert.ok(await page.isHidden('#shown-scheme'));
  await noFaults(page);
});
