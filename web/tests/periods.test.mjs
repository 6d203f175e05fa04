// A design with a warm and a cold period (docs/hall.airwash): each page shows and calculates on
// its own period's values, an edit on a page is its period's, the file round-trips byte for byte
// and a reload keeps the periods.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openSite, pageCells, resultLines, noFaults, reload, typeInputs, SUMMER_1 } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const HALL = fs.readFileSync(path.join(here, '..', '..', 'docs', 'hall.airwash'));

// `airwash-calc --input docs/hall.airwash --scheme all --sep ,`: each scheme's points (t φ I d
// under each letter) and its heating and cooling duties, schemes 1 and 3 on the warm period,
// 2 and 4 on the cold one.
const TOOL = [
  {
    cells: ['28,5 40,4594 54 9,943', '12,7634 90 33,6461 8,2532', '16,9999 66,7397 37,9656 8,2532', '17,9999 62,9842 38,9852 8,2532', '22 53,9216 44,2588 8,7241'],
    duties: ['Q2=43194,96', 'Qохл=203539'],
  },
  {
    cells: ['-26 17,4765 -25,3 0,3382', '24,2243 1,8093 25,2054 0,3382', '8,5641 95 25,2054 6,5995', '17,4999 53,1924 34,29 6,5995', '20 49,0196 37,8282 6,9926'],
    duties: ['Q1=505054,24', 'Q2=90845,28', 'Qохл=0'],
  },
  {
    cells: ['28,5 41,4095 54 9,943', '24,65 46,751 47,8954 9,0897', '12,7634 90 33,6461 8,2532', '16,9999 66,7397 37,9656 8,2532', '17,9999 64,4634 38,9852 8,2532', '22 53,9216 44,2588 8,7241', '23 49,5015 45,2792 8,7241'],
    duties: ['Q2=43194,96', 'Qохл=142493'],
  },
  {
    cells: ['-26 17,887 -25,3 0,3382', '6,2 84,1056 18,8898 4,9963', '12,5415 54,6525 25,2054 4,9963', '8,5641 95 25,2054 6,5995', '17,4999 53,1924 34,29 6,5995', '20 49,0196 37,8282 6,9926'],
    duties: ['Q1=63156,36', 'Q2=90845,28', 'Qохл=0'],
  },
];

// Each period's values of the inputs that differ in the hall, as the fields show them.
const WARM = { Q_sens: '45000', Q_full: '56000', t_V: '22', phi_V: '55', t_N: '28,5', I_N: '54', phi_O: '90', dt_work: '4' };
const COLD = { Q_sens: '36000', Q_full: '45000', t_V: '20', phi_V: '50', t_N: '-26', I_N: '-25,3', phi_O: '95', dt_work: '0' };

const NOT_A_NUMBER = (text) => `'${text}' is not a valid floating point value.`;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

async function openHall(page, text = HALL, name = 'hall.airwash') {
  await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });
  await page.waitForFunction((n) => document.getElementById('file-name').textContent === n, name);
}

async function fieldsOf(page, names) {
  const shown = {};
  for (const name of names) shown[name] = await page.inputValue(`#field-${name}`);
  return shown;
}

async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return Buffer.concat(chunks);
}

test('each page shows and calculates on its own period, as the tool does', async () => {
  const page = await openSite(session);
  await openHall(page);
  // The file's page (scheme 3, summer) is selected and calculated on the warm period.
  assert.equal(await page.title(), 'Кондиционер — hall.airwash — тёплый период');
  assert.equal(await page.textContent('.app-title'), 'Кондиционер — тёплый период');
  assert.deepEqual(await fieldsOf(page, Object.keys(WARM)), WARM);
  assert.deepEqual(await pageCells(page, 2), TOOL[2].cells);

  for (const p of [3, 0, 1]) {
    const before = await pageCells(page, p);
    await page.click(`#tab-${p + 1}`);
    const period = p % 2 === 0 ? WARM : COLD;
    // Switching shows the page's period and calculates nothing.
    assert.deepEqual(await fieldsOf(page, Object.keys(period)), period, `page ${p + 1}`);
    // The page is the file's too: another page selected is a change.
    assert.equal(await page.title(), `Кондиционер — hall.airwash* — ${p % 2 === 0 ? 'тёплый' : 'холодный'} период`);
    assert.deepEqual(await pageCells(page, p), before, 'nothing calculated on switching');
    await page.click('#calculate');
    assert.deepEqual(await pageCells(page, p), TOOL[p].cells, `page ${p + 1}`);
    const results = (await resultLines(page)).join('\n');
    for (const duty of TOOL[p].duties) assert.ok(results.includes(duty), `${duty} in page ${p + 1}: ${results}`);
  }
  assert.equal(await page.textContent('#findings'), '', 'no scheme on the other season\'s air');

  // Opened and saved unchanged (on its page): byte for byte the file.
  await page.click('#tab-3');
  assert.equal(await page.title(), 'Кондиционер — hall.airwash — тёплый период');
  assert.deepEqual(await saved(page), HALL);
  await noFaults(page);
});

test('an edit on a page is its period\'s; the save round-trips and a reload keeps the periods', async () => {
  const page = await openSite(session);
  await openHall(page);
  await page.click('#tab-4');
  await page.fill('#field-t_V', '21');
  await page.fill('#field-G_out', '2500');
  assert.equal(await page.title(), 'Кондиционер — hall.airwash* — холодный период');
  await page.click('#tab-1');
  assert.deepEqual(await fieldsOf(page, ['t_V', 'G_out']), { t_V: '22', G_out: '3000' }, 'the warm period untouched');
  // Typed back to the common value on a warm page: no value of its own.
  await page.fill('#field-t_N', '30');
  await page.fill('#field-t_N', '28,5');
  const design = await page.evaluate(() => window.airwash.store.design.periods);
  assert.deepEqual(design.warm, {});
  assert.equal(design.cold.t_V, '21');
  assert.equal(design.cold.G_out, '2500');

  const text = (await saved(page)).toString('utf8');
  assert.equal(text, HALL.toString('utf8')
    .replace('cold.t_V = 20\n', 'cold.t_V = 21\n')
    .replace('cold.dt_work = 0\n', 'cold.dt_work = 0\ncold.G_out = 2500\n')
    .replace('scheme = 3\n', 'scheme = 1\n'));
  assert.equal(await page.title(), 'Кондиционер — hall.airwash — тёплый период');

  // The saved file opened again and saved: the same bytes.
  await openHall(page, text, 'hall-2.airwash');
  assert.equal((await saved(page)).toString('utf8'), text);

  // A reload keeps the periods: the page selected shows its period, the other is kept.
  await page.click('#tab-2');
  await page.fill('#field-phi_O', '96');
  await reload(page);
  assert.equal(await page.title(), 'Кондиционер — hall-2.airwash* — холодный период');
  assert.deepEqual(await fieldsOf(page, ['t_V', 'G_out', 'phi_O', 't_N']), { t_V: '21', G_out: '2500', phi_O: '96', t_N: '-26' });
  await page.click('#tab-3');
  assert.deepEqual(await fieldsOf(page, ['t_V', 'G_out', 'phi_O', 't_N']), { t_V: '22', G_out: '3000', phi_O: '90', t_N: '28,5' });

  // A text that is not a number in the period not shown: the save names its period; on its page
  // "Расчёт" refuses it in its field.
  await page.click('#tab-2');
  await page.fill('#field-t_V', 'x');
  await page.click('#tab-1');
  await page.click('#save');
  assert.equal(await page.textContent('#file-fault'), `Холодный период: ${NOT_A_NUMBER('x')}`);
  await page.click('#tab-2');
  await page.click('#calculate');
  assert.equal(await page.textContent('#fault'), NOT_A_NUMBER('x'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-t_V');
  await noFaults(page);
});

test('the design conditions give a design its periods, by the keyboard; Escape changes nothing', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  await page.focus('#conditions-open');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'conditions-common-G_full');
  assert.equal(await page.inputValue('#conditions-common-t_N'), '28');
  assert.ok(!(await page.isVisible('#conditions-cold-t_N')), 'a common value is shown once');
  // "по периодам" ticked by Space: both periods start from the common value.
  for (const [name, cold] of [['t_N', '-26'], ['I_N', '-25,3'], ['t_V', 'двадцать']]) {
    await page.focus(`#conditions-split-${name}`);
    await page.keyboard.press('Space');
    assert.equal(await page.inputValue(`#conditions-warm-${name}`), SUMMER_1[name]);
    await page.fill(`#conditions-cold-${name}`, cold);
  }
  // A value that is not a number is refused as the fields refuse it, and the dialog stays.
  await page.keyboard.press('Enter');
  assert.match(await page.textContent('#conditions-fault'), /^Температура в помещении \(холодный период\): .*двадцать/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'conditions-cold-t_V');
  assert.equal(await page.getAttribute('#conditions-cold-t_V', 'aria-invalid'), 'true');
  await page.fill('#conditions-cold-t_V', '20');
  await page.keyboard.press('Enter');
  assert.ok(!(await page.isVisible('#conditions')));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'conditions-open');
  // Nothing calculated; the fields show the selected (summer) page's period, then the winter's.
  assert.equal(await page.textContent('#status'), 'ВНИМАНИЕ\u00a0 :');
  assert.equal(await page.title(), 'Кондиционер — тёплый период');
  assert.deepEqual(await fieldsOf(page, ['t_N', 'I_N', 't_V']), { t_N: '28', I_N: '55', t_V: '22' });
  await page.click('#tab-2');
  assert.deepEqual(await fieldsOf(page, ['t_N', 'I_N', 't_V']), { t_N: '-26', I_N: '-25,3', t_V: '20' });

  // Escape: nothing changes.
  await page.click('#conditions-open');
  await page.fill('#conditions-common-G_full', '1');
  await page.keyboard.press('Escape');
  assert.equal(await page.inputValue('#field-G_full'), '10000');

  const text = (await saved(page)).toString('utf8');
  assert.match(text, /^# airwash project, format 3\n/);
  assert.match(text, /\nt_V = 22\n(.*\n)*cold\.t_V = 20\ncold\.t_N = -26\ncold\.I_N = -25\.3\n$/);

  // Unticked, a row takes the warm period's value for both periods; the last row by periods made
  // common leaves a design without periods.
  await page.click('#conditions-open');
  for (const name of ['t_N', 'I_N', 't_V']) await page.uncheck(`#conditions-split-${name}`);
  assert.equal(await page.inputValue('#conditions-common-t_V'), '22');
  await page.click('#conditions button[type="submit"]');
  assert.equal(await page.title(), 'Кондиционер — проект.airwash*');
  assert.deepEqual(await fieldsOf(page, ['t_N', 'I_N', 't_V']), { t_N: '28', I_N: '55', t_V: '22' });
  await noFaults(page);
});
