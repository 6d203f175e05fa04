// No edit lost: the desktop's questions before typed or changed work is replaced, the guard on
// closing the tab, and downloads named after the project and its scheme, a stale diagram's marked.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openSite, typeInputs, pageCells, WINTER_2A, noFaults } from './browser.mjs';
import { downloadName } from '../js/names.js';

const PROJECT = '# airwash project, format 1\ntitle = Зал заседаний\nscheme = 2\nG_full = 5000\n';

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

async function downloaded(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return { name: download.suggestedFilename(), text: Buffer.concat(chunks).toString('utf8') };
}

const openFile = (page, name = 'hall.airwash', text = PROJECT) =>
  page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });

async function question(page) {
  await page.waitForSelector('#question[role=alertdialog]:not([hidden])');
  return page.textContent('#question-text');
}

test('opening a file over typed work asks; "Отмена" keeps every typed value, "Нет" opens', async () => {
  const page = await openSite(session);
  await page.click('#tab-4');
  await typeInputs(page, WINTER_2A);
  await page.fill('#project-title', 'Корпус Б');
  await openFile(page);
  assert.equal(await question(page), 'Сохранить введённые данные как новый проект?');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Да');
  await page.keyboard.press('Tab');  // the keys stay among the dialog's buttons
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Да');
  await page.click('#question button[data-answer=cancel]');
  assert.ok(await page.isHidden('#question'));
  for (const [name, value] of Object.entries(WINTER_2A)) assert.equal(await page.inputValue(`#field-${name}`), value, name);
  assert.equal(await page.inputValue('#project-title'), 'Корпус Б');
  assert.equal(await page.getAttribute('#tab-4', 'aria-selected'), 'true');

  await openFile(page);
  await question(page);
  await page.keyboard.press('Escape');  // Escape is "Отмена"
  assert.equal(await page.inputValue('#field-G_full'), '10000');

  await openFile(page);
  await question(page);
  await page.click('#question button[data-answer=no]');
  await page.waitForFunction(() => document.getElementById('field-G_full').value === '5000');
  assert.equal(await page.title(), 'Кондиционер — hall.airwash');
  await noFaults(page);
});

test('a changed project asks "Сохранить изменения в NAME?"; "Да" downloads it first', async () => {
  const page = await openSite(session);
  await openFile(page);
  await page.waitForFunction(() => document.title === 'Кондиционер — hall.airwash');
  await page.fill('#field-G_full', '7000');
  await openFile(page, 'other.airwash', PROJECT.replace('5000', '6000'));
  assert.equal(await question(page), 'Сохранить изменения в hall.airwash?');
  const saved = await downloaded(page, () => page.click('#question button[data-answer=yes]'));
  assert.equal(saved.name, 'hall.airwash');
  assert.match(saved.text, /\nG_full = 7000\n/);
  await page.waitForFunction(() => document.getElementById('field-G_full').value === '6000');
  assert.equal(await page.title(), 'Кондиционер — other.airwash');

  // Saved, nothing is asked.
  await openFile(page, 'third.airwash', PROJECT);
  await page.waitForFunction(() => document.title === 'Кондиционер — third.airwash');
  await noFaults(page);
});

test('closing or reloading the tab with unsaved work asks first; with none it does not', async () => {
  const page = await openSite(session);
  await page.click('#field-G_full');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(page.dialogs, []);
  await page.click('#field-G_full');
  await page.fill('#field-G_full', '12');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(page.dialogs, ['beforeunload']);
  assert.equal(await page.inputValue('#field-G_full'), '12');
  await noFaults(page);
});

test('downloads are named after the title and the scheme; a stale diagram\'s file says so', async () => {
  const page = await openSite(session);
  await page.click('#tab-4');
  await typeInputs(page, WINTER_2A);
  await page.fill('#project-title', 'Зал заседаний');
  await page.press('#field-G_full', 'Enter');
  const svg = await downloaded(page, () => page.click('#download-svg'));
  assert.equal(svg.name, 'Зал заседаний — С 1-й рециркуляцией (зима).svg');
  assert.ok(!svg.text.includes('Диаграмма предыдущих исходных данных'));
  const png = await downloaded(page, () => page.click('#download-png'));
  assert.equal(png.name, 'Зал заседаний — С 1-й рециркуляцией (зима).png');

  await page.fill('#field-t_V', 'x');
  await page.press('#field-t_V', 'Enter');
  assert.deepEqual((await pageCells(page, 3))[0], '-20 51,5855 -18,5 0,6494');
  const stale = await downloaded(page, () => page.click('#download-svg'));
  assert.ok(stale.text.includes('Диаграмма предыдущих исходных данных: последний расчёт завершился ошибкой'));
  await page.fill('#field-t_V', '20');
  await page.press('#field-t_V', 'Enter');
  assert.ok(!(await downloaded(page, () => page.click('#download-svg'))).text.includes('Диаграмма предыдущих'));
  await noFaults(page);
});

test('download names are safe for every file system', () => {
  for (const [title, caption, name] of [
    ['', 'Прямоточный (лето)', 'проект — Прямоточный (лето).svg'],
    ['  ', '', 'проект.svg'],
    ['a/b\\c:d*e?f"g<h>i|j', '', 'a_b_c_d_e_f_g_h_i_j.svg'],
    ['строка\u0000\nдве', '', 'строка__две.svg'],
    ['CON', '', '_CON.svg'],
    ['lpt1.txt', '', '_lpt1.txt.svg'],
    ['конец. . .', '', 'конец.svg'],
    ['ж'.repeat(300), 'Прямоточный (зима)', `${'ж'.repeat(100)}.svg`],
  ]) {
    const got = downloadName(title, caption, '.svg');
    assert.equal(got, name, JSON.stringify(title));
    assert.ok(Buffer.byteLength(got) <= 255);
  }
});
