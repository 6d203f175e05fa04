// Files and storage at their edges: the project reader's refusals in the page's words, a save the
// reader would refuse, texts with a NUL, a long field's fault, local storage of any shape, full or
// refused, and an allocation the module cannot make.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openSite, typeInputs, SUMMER_1, noFaults, reload } from './browser.mjs';

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

const fileFault = (page) => page.textContent('#file-fault');

test('files the reader refuses are refused in its words, and change nothing', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  for (const [name, text, message] of [
    ['empty.airwash', '', 'empty.airwash: Файл проекта пуст'],
    ['blank.airwash', '\ufeff\r\n \n', 'blank.airwash: Файл проекта пуст'],
  ]) {
    await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });
    await page.waitForFunction((m) => document.getElementById('file-fault').textContent === m, message);
    assert.equal(await page.inputValue('#field-t_V'), '22');
    assert.equal(await page.title(), 'Кондиционер');
  }
  // A file far past the limit is refused by its size alone, before anything of it is read.
  const huge = await page.evaluate(async () => {
    let read = false;
    const file = { name: 'huge.airwash', size: 2145000000, arrayBuffer: async () => { read = true; return new ArrayBuffer(0); } };
    await window.airwash.projects.openFile(file);
    return { read, fault: document.getElementById('file-fault').textContent };
  });
  assert.deepEqual(huge, { read: false, fault: 'huge.airwash: файл больше 1 МБ: это не файл проекта' });
  // An allocation the module cannot make is said, and the module works on.
  const starved = await page.evaluate(() => {
    const { engine } = window.airwash;
    const malloc = engine.m._malloc;
    engine.m._malloc = () => 0;
    try {
      return engine.readProject('G_full = 1\n', 'p.airwash', ',');
    } finally {
      engine.m._malloc = malloc;
    }
  });
  assert.equal(starved.ok, false);
  assert.match(starved.message, /^p\.airwash: не хватает памяти модуля расчёта/);
  await page.click('#calculate');
  assert.equal(await page.textContent('#status'), 'ГОТОВО!');
  await noFaults(page);
});

test('a save the reader would refuse is refused with the window\'s message; a NUL is no text\'s end', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  await page.evaluate(() => window.airwash.store.change({ title: 'я'.repeat(600000) }));
  let downloads = 0;
  page.on('download', () => { downloads += 1; });
  await page.click('#save');
  assert.equal(await fileFault(page), `${'я'.repeat(100)}.airwash: не удаётся записать: проект вышел бы больше 1 МБ, и открыть его снова было бы нельзя; сократите свойства проекта (название, инженера, организацию)`);
  assert.equal(await page.title(), 'Кондиционер', 'nothing shown as saved');
  assert.equal(downloads, 0);

  // A NUL in the title is a character the file cannot hold on its line, as the window writes it.
  await page.evaluate(() => window.airwash.store.change({ title: 'ab\u0000cd' }));
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.match(Buffer.concat(chunks).toString('utf8'), /\ntitle = ab cd\n/);

  // "30<NUL>00" is not the number 30.
  await page.evaluate(() => {
    const { store } = window.airwash;
    store.change({ fields: store.design.fields.map((t, i) => (i === 0 ? '30\u000000' : t)) });
  });
  await page.click('#calculate');
  assert.equal(await page.textContent('#fault'), "'30\u000000' is not a valid floating point value.");
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-G_full');
  await noFaults(page);
});

test('a long field text is quoted by its first 60 characters; the fields and the title are limited as the window\'s', async () => {
  const page = await openSite(session);
  await page.fill('#field-t_V', '5'.repeat(70) + 'x');
  await page.click('#calculate');
  assert.equal(await page.textContent('#fault'), `'${'5'.repeat(60)}…' is not a valid floating point value.`);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('field-t_V').maxLength, document.getElementById('project-title').maxLength]), [32767, 200]);
  await noFaults(page);
});

test('local storage of any shape: the page opens with what it can take', async () => {
  const page = await openSite(session);
  for (const kept of [
    '{"title":{"toString":1}}', 'not json', 'null', '[]', '7', '{"fields":"x","page":"2"}',
    '{"fields":[1,2,3,4,5,6,7,8,9,10,11,12],"page":9,"options":null,"periods":{"warm":[1]}}',
    '{"fileName":"a.airwash","saved":{"fields":null}}',
  ]) {
    await page.evaluate((t) => localStorage.setItem('airwash.design', t), kept);
    await reload(page);
    assert.equal(await page.inputValue('#field-G_full'), '0', kept);
    assert.equal(await page.inputValue('#project-title'), '', kept);
    assert.equal(await page.getAttribute('#tab-1', 'aria-selected'), 'true', kept);
  }
  await noFaults(page);
});

test('storage full: said once, the design kept in memory, and a reload brings back the last whole design kept', async () => {
  const page = await openSite(session);
  await page.click('#tab-2');
  await page.fill('#project-title', 'А');
  await page.fill('#field-G_full', '100');
  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await page.fill('#project-title', 'Б');
  await page.click('#tab-3');
  await page.fill('#field-G_full', '200');
  assert.equal(await page.locator('[role=alert]:visible').count(), 1);
  assert.match(await page.textContent('#storage-fault'), /^Браузер не сохраняет проект между посещениями/);
  assert.deepEqual(await page.evaluate(() => {
    const d = window.airwash.store.design;
    return [d.title, d.page, d.fields[0]];
  }), ['Б', 2, '200']);
  await reload(page);
  assert.equal(await page.inputValue('#project-title'), 'А');
  assert.equal(await page.getAttribute('#tab-2', 'aria-selected'), 'true');
  assert.equal(await page.inputValue('#field-G_full'), '100');
  await noFaults(page);
});
