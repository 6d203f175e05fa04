// The browser version in a real browser: the worked examples typed in and read back cell by cell,
// a refused field, project files opened, changed, saved and reopened, a refused file, the
// diagram's read-out, the report view, the keyboard and the layouts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { startBrowser, openSite, typeInputs, pageCells, resultLines, INPUTS, SUMMER_1, noFaults } from './browser.mjs';

const Q1_OFF = '     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ';
const COOL_OFF = '     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС ';
const q1 = (kj, w) => `     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=${kj}  кДж/ч, или Q1=${w} Вт `;
const q2 = (kj, w) => `     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=${kj}  кДж/ч,  или Q2=${w} Вт `;
const condensed = (kg) => `     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=${kg}  кг/ч`;
const evaporated = (kg) => `     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=${kg}  кг/ч`;
const cool = (kj, w) => `     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=${kj}  кДж/ч, или Qохл=${w} Вт `;
const eps = (v) => `     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  ${v}  кДж/кг влаги`;

// The worked examples, typed with the Russian separator.
const WINTER_1 = { G_full: '10000', Q_sens: '36000', Q_full: '45000', W_sum: '5', t_V: '20', phi_V: '50', t_N: '-20', I_N: '-18,5', phi_O: '95', dt_work: '7', G_out: '1234', P_bar: '101325' };
const SUMMER_2 = { G_full: '10000', Q_sens: '777', Q_full: '60000', W_sum: '6', t_V: '22', phi_V: '55', t_N: '30', I_N: '60', phi_O: '90', dt_work: '6', G_out: '4000', P_bar: '101325' };
const WINTER_2 = { G_full: '10000', Q_sens: '36000', Q_full: '45000', W_sum: '5', t_V: '20', t_N: '-20', I_N: '-18,5', phi_O: '95', dt_work: '0' };
const WINTER_2A = { ...WINTER_2, phi_V: '50', P_bar: '101325', G_out: '3000' };
const WINTER_2B = { ...WINTER_2, phi_V: '60', P_bar: '97500', G_out: '5000' };

const WORKED_EXAMPLES = [
  {
    name: 'page 1, P 99000', page: 0, inputs: SUMMER_1, enter: true,
    cells: ['28 44,1478 55 10,5358', '12,4572 90 32,9298 8,093', '16,9999 65,4608 37,5602 8,093',
      '17,9999 61,7774 38,5795 8,093', '22 53,9216 44,2588 8,7241'],
    lines: [Q1_OFF, q2('46303,92', '12872,4898'), condensed('-24,428'), cool('220702', '61355,156'), eps('9000')],
  },
  {
    // Page 1's cells have 15 significant digits; the result lines keep every digit.
    name: 'page 1, 16 significant digits', page: 0, enter: false,
    inputs: { ...SUMMER_1, G_full: '1', P_bar: '101325', I_N: '123456789012,3456' },
    cells: ['28 2717,0298 123456789012,346 48406833823,7945', '12,6194 90 33,6531 8,3127',
      '17 68,7926 38,1211 8,3127', '18 64,9217 39,1411 8,3127', '22 55 44,8247 8,9442'],
    lines: [Q1_OFF, q2('4,468', '1,2421'), condensed('-48406833,8155'),
      cool('123456788978,6925', '34320987336,0765'), eps('9000')],
  },
  {
    name: 'page 2, run A', page: 1, inputs: WINTER_1, enter: true,
    cells: ['-20 51,5855 -18,5 0,6494', '24,5571 3,4841 26,3321 0,6494', '8,9842 95 26,3321 6,8767',
      '17,5 55,4019 34,9959 6,8767', '20 50 38,5372 7,2702'],
    lines: [q1('448321', '124633,238'), q2('86638', '24085,364'), evaporated('62,273'), COOL_OFF, eps('9000')],
  },
  {
    name: 'page 3, run A', page: 2, inputs: SUMMER_2, enter: false,
    cells: ['30 44,3488 60 11,6875', '25,8 49,2482 51,5075 10,0415', '12,2678 90 32,819 8,1242',
      '15 75,7986 35,6049 8,1242', '16 71,3524 36,6245 8,1242', '22 55 44,8247 8,9442',
      '23 51,9241 45,8458 8,9442'],
    lines: [Q1_OFF, q2('27859', '7744,802'), condensed('-19,173'), cool('186885', '51954,03'), eps('10000')],
  },
  {
    name: 'page 4, run A', page: 3, inputs: WINTER_2A, enter: true, variant: 'ВАРИАНТ 1',
    cells: ['-20 51,5855 -18,5 0,6494', '8 78,3304 21,426 5,284', '12,9344 56,3382 26,3321 5,284',
      '8,9842 95 26,3321 6,8767', '17,5 55,4019 34,9959 6,8767', '20 50 38,5372 7,2702'],
    lines: [q1('49061', '13638,958'), q2('86638', '24085,364'), evaporated('15,927'), COOL_OFF, eps('9000')],
  },
  {
    name: 'page 4, run B', page: 3, inputs: WINTER_2B, enter: true, variant: ' ВАРИАНТ 2',
    cells: ['-20 51,5538 -18,5 0,649', '19,8797 31,5493 31,288 4,4619', '19,757 4,4916 21,4451 0,6271',
      '11,3733 95 31,288 7,8808', '17,5 63,3904 37,5293 7,8808', '20 57,971 41,0747 8,2747'],
    lines: [q1('199725,4825', '55523,6841'), q2('62412,57', '17350,6945'), evaporated('34,1892'), COOL_OFF, eps('9000')],
  },
];

const STARS = '***** ***** ***** *****';

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.close(); });

test('each worked example typed into its page shows the window\'s cells and result lines', async () => {
  for (const example of WORKED_EXAMPLES) {
    const page = await openSite(session);
    await page.click(`#tab-${example.page + 1}`);
    await typeInputs(page, example.inputs);
    if (example.enter) await page.press('#field-phi_O', 'Enter');
    else await page.click('#calculate');
    assert.ok(await page.isHidden('#fault'), example.name);
    assert.deepEqual(await pageCells(page, example.page), example.cells, example.name);
    assert.deepEqual(await resultLines(page), example.lines, example.name);
    assert.equal(await page.textContent('#status'), 'ГОТОВО!', example.name);
    for (let other = 0; other < 4; ++other) {
      if (other === example.page) continue;
      for (const column of await pageCells(page, other)) assert.equal(column, STARS, `${example.name}: page ${other + 1}`);
    }
    if (example.variant) {
      assert.equal(await page.textContent('#page-4 .variant .line:first-child'), example.variant);
      assert.ok(await page.isVisible('#page-4 .variant'));
    }
    await noFaults(page);
  }
});

test('a refused field shows the window\'s message, focuses the field and leaves the rest, marked as previous', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  await page.press('#field-G_full', 'Enter');
  const cells = await pageCells(page, 0);
  const lines = await resultLines(page);

  await page.fill('#field-t_V', '12.5');  // the other separator is refused, as in the window
  await page.click('#calculate');
  assert.equal(await page.textContent('#fault'), "'12.5' is not a valid floating point value.");
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-t_V');
  assert.equal(await page.evaluate(() => document.activeElement.selectionEnd - document.activeElement.selectionStart), 4);
  assert.deepEqual(await pageCells(page, 0), cells);
  assert.deepEqual(await resultLines(page), lines);
  assert.equal(await page.textContent('#status'), 'ГОТОВО!');
  assert.ok(await page.isVisible('#stale'));
  assert.equal(await page.textContent('#diagram-stale'),
    'Диаграмма предыдущих исходных данных: последний расчёт завершился ошибкой');

  // A barometric pressure outside the table refuses the pressure's field.
  await page.fill('#field-t_V', '22');
  await page.fill('#field-P_bar', '0');
  await page.press('#field-t_V', 'Enter');
  assert.match(await page.textContent('#fault'), /^Барометрическое давление 0 Па вне диапазона/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-P_bar');

  // The next calculation that completes clears the marks.
  await page.fill('#field-P_bar', '99000');
  await page.press('#field-P_bar', 'Enter');
  assert.ok(await page.isHidden('#fault'));
  assert.ok(await page.isHidden('#stale'));
  assert.ok(await page.isHidden('#diagram-stale'));
  await noFaults(page);
});

// A calculation that stops shows the described text unchanged and, below it, what stopped and
// which input to look at, in Russian; the next calculation that completes takes both away.
test('a faulted calculation explains in Russian below the described text', async () => {
  const page = await openSite(session);
  const cases = [
    {
      name: 'division by zero', inputs: { W_sum: '0' }, fault: 'Floating point division by zero.',
      explanation: 'Деление на ноль при расчёте точки П (приточный воздух на луче процесса с угловым коэффициентом ε = Qполн/ΣW): ΣW = 0 кг/ч',
    },
    {
      name: 'a field that is not a number', inputs: { t_V: '12.5' }, fault: "'12.5' is not a valid floating point value.",
      explanation: 'Поле 5 (tв): «12.5» — не число; разделитель дробной части — «,»',
    },
    {
      name: 'an invalid operation', inputs: { phi_V: '15' }, fault: 'Invalid floating point operation.',
      explanation: 'Недопустимая операция при расчёте точки Н (наружный воздух) и точки О (после камеры орошения): точка росы приточного воздуха ниже начала кривой насыщения методики (φв = 15 %: воздух помещения суше, чем допускает методика)',
    },
  ];
  for (const c of cases) {
    await typeInputs(page, { ...SUMMER_1, ...c.inputs });
    await page.click('#calculate');
    assert.equal(await page.textContent('#fault'), c.fault, c.name);
    assert.ok(await page.isVisible('#fault-explanation'), c.name);
    assert.equal(await page.textContent('#fault-explanation'), c.explanation, c.name);
    await typeInputs(page, SUMMER_1);
    await page.click('#calculate');
    assert.ok(await page.isHidden('#fault') && await page.isHidden('#fault-explanation'), c.name);
  }
  await noFaults(page);
});

test('the decimal separator follows the browser\'s language', async () => {
  const page = await openSite(session, { locale: 'en-US' });
  await typeInputs(page, { ...WINTER_1, I_N: '-18.5' });
  await page.click('#tab-2');
  await page.press('#field-G_full', 'Enter');
  assert.deepEqual((await pageCells(page, 1))[0], '-20 51.5855 -18.5 0.6494');
  await page.fill('#field-I_N', '-18,5');
  await page.press('#field-G_full', 'Enter');
  assert.equal(await page.textContent('#fault'), "'-18,5' is not a valid floating point value.");
  await noFaults(page);
});

const PROJECT = [
  '# airwash project, format 1',
  'title = Зал заседаний',
  'scheme = 4',
  'G_full = 10000',
  'Q_sens = 36000',
  'Q_full = 45000',
  'W_sum = 5',
  't_V = 20',
  'phi_V = 50',
  'P_bar = 101325',
  't_N = -20',
  'I_N = -18.5',
  'phi_O = 95',
  'dt_work = 0',
  'G_out = 3000',
  '',
].join('\n');

async function savedText(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return { name: download.suggestedFilename(), text: Buffer.concat(chunks).toString('utf8') };
}

test('a project opened, changed, saved and reopened', async () => {
  const page = await openSite(session);
  await page.setInputFiles('#open-file', { name: 'hall.airwash', mimeType: 'text/plain', buffer: Buffer.from(PROJECT) });
  await page.waitForFunction(() => document.title !== 'Кондиционер');  // read as the file arrives
  assert.equal(await page.inputValue('#field-I_N'), '-18,5');
  assert.equal(await page.inputValue('#project-title'), 'Зал заседаний');
  assert.equal(await page.getAttribute('#tab-4', 'aria-selected'), 'true');
  assert.deepEqual((await pageCells(page, 3))[0], '-20 51,5855 -18,5 0,6494', 'opening calculates');
  assert.equal(await page.title(), 'Кондиционер — hall.airwash');

  // Saved unchanged: the same bytes as the file (the desktop's writer wrote them).
  assert.deepEqual(await savedText(page), { name: 'hall.airwash', text: PROJECT });

  await page.fill('#field-G_out', '5000,25');
  assert.equal(await page.title(), 'Кондиционер — hall.airwash*');
  await page.click('#tab-3');
  const changed = await savedText(page);
  assert.equal(changed.text, PROJECT.replace('scheme = 4', 'scheme = 3').replace('G_out = 3000', 'G_out = 5000.25'));
  assert.equal(await page.title(), 'Кондиционер — hall.airwash');

  // Reopened in a fresh page, dropped onto it.
  const other = await openSite(session);
  await other.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], 'hall.airwash', { type: 'text/plain' }));
    for (const type of ['dragenter', 'dragover', 'drop'])
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
  }, changed.text);
  await other.waitForFunction(() => document.getElementById('field-G_out').value === '5000,25');
  assert.equal(await other.getAttribute('#tab-3', 'aria-selected'), 'true');
  assert.ok(await other.isHidden('#drop'));
  await noFaults(other);
  await noFaults(page);
});

// A file of format 2: its engineer and organisation stand in the page's fields, the file saved
// again is the same bytes; edited there, they are saved with the design.
test('a project\'s engineer and organisation are edited in the page and kept in its file', async () => {
  const hall = readFileSync(new URL('../../docs/hall-winter.airwash', import.meta.url), 'utf8');
  const page = await openSite(session);
  await page.setInputFiles('#open-file', { name: 'hall-winter.airwash', mimeType: 'text/plain', buffer: Buffer.from(hall) });
  await page.waitForFunction(() => document.title !== 'Кондиционер');
  assert.equal(await page.inputValue('#project-engineer'), 'Иванов И. И.');
  assert.equal(await page.inputValue('#project-organisation'), 'Проектная организация (пример)');
  assert.deepEqual(await savedText(page), { name: 'hall-winter.airwash', text: hall });
  await page.fill('#project-engineer', 'Петров П. П.');
  assert.equal(await page.title(), 'Кондиционер — hall-winter.airwash*');
  assert.equal((await savedText(page)).text, hall.replace('Иванов И. И.', 'Петров П. П.'));
  await noFaults(page);
});

test('a refused project file says FILE:LINE and changes nothing', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  for (const [text, message] of [
    [PROJECT.replace('t_V = 20', 't_v = 20'), 'bad.airwash:8: неизвестный ключ «t_v»'],
    ['x'.repeat((1 << 20) + 1), 'bad.airwash: файл больше 1 МБ: это не файл проекта'],
  ]) {
    await page.setInputFiles('#open-file', { name: 'bad.airwash', mimeType: 'text/plain', buffer: Buffer.from(text) });
    await page.waitForFunction((m) => document.getElementById('file-fault').textContent === m, message);
    assert.equal(await page.inputValue('#field-t_V'), '22');
    assert.equal(await page.title(), 'Кондиционер');
  }
  await noFaults(page);
});

test('the design survives a reload', async () => {
  const page = await openSite(session);
  await page.click('#tab-2');
  await typeInputs(page, WINTER_1);
  await page.press('#field-G_full', 'Enter');
  await page.fill('#project-title', 'Корпус Б');
  await page.check('#standard');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.inputValue('#field-I_N'), '-18,5');
  assert.equal(await page.inputValue('#project-title'), 'Корпус Б');
  assert.equal(await page.getAttribute('#tab-2', 'aria-selected'), 'true');
  assert.deepEqual((await pageCells(page, 1))[0], '-20 51,5855 -18,5 0,6494');
  // "по ASHRAE" stays chosen, and the calculation made again shows the standard's finding.
  assert.ok(await page.isChecked('#standard'));
  assert.ok((await page.textContent('#findings')).includes('phi_N<>ashrae'));
  await noFaults(page);
});

test('the diagram\'s read-out near a point gives its letter and the page\'s values', async () => {
  const page = await openSite(session);
  await typeInputs(page, SUMMER_1);
  await page.press('#field-G_full', 'Enter');
  // Where a pixel of the diagram's box stands in the window, the box scrolled into it.
  const client = (x, y) => page.evaluate(([px, py]) => {
    document.getElementById('diagram-view').scrollIntoView({ block: 'nearest' });
    return window.airwash.diagram.clientPixel(px, py);
  }, [x, y]);
  const [x, y] = await page.evaluate(() => window.airwash.diagram.state.points[0]);
  await page.mouse.move(...await client(x + 2, y - 2));
  assert.equal(await page.textContent('#readout'),
    'Н:    t = 28 °C    φ = 44,1478 %    I = 55 кДж/кг    d = 10,5358 г/кг');

  // Away from the points: the state under the pointer.
  const [left, top, w, h] = await page.evaluate(() => window.airwash.diagram.state.plot);
  await page.mouse.move(...await client(left + w / 2 + 17, top + h / 2 + 13));
  // φ that of the drawn curves (at 101325 Pa), or beyond the 100 % curve the fog's words.
  assert.match(await page.textContent('#readout'), /^t = -?\d+,\d °C {4}(φ = .* %|за кривой φ = 100 %: область тумана) {4}I = -?\d+,\d кДж\/кг {4}d = -?\d+,\d\d г\/кг( {4}\(φ по кривым диаграммы, при \d+ Па\))?$/);

  // The wheel zooms about the pointer: the state under it stays (within a pixel of the view
  // before).
  const numbers = (text) => text.match(/I = (-?\d+,\d+).*d = (-?\d+,\d+)/).slice(1).map((v) => Number(v.replace(',', '.')));
  const under = numbers(await page.textContent('#readout'));
  const fitted = await page.evaluate(() => window.airwash.diagram.state.view[2]);
  await page.mouse.wheel(0, -100);
  await page.waitForFunction((s) => window.airwash.diagram.state.view[2] > s, fitted);
  const after = numbers(await page.textContent('#readout'));
  assert.ok(Math.abs(after[0] - under[0]) < 0.5 && Math.abs(after[1] - under[1]) < 0.1, `${under} → ${after}`);
  await page.click('#fit');
  assert.equal(await page.evaluate(() => window.airwash.diagram.state.fitted), true);

  // The arrow keys move a reading mark over the focused diagram, read while no pointer is over it;
  // with Shift by one pixel.
  await page.mouse.move(1, 1);
  await page.focus('#diagram-view');
  const mark = () => page.evaluate(() => window.airwash.diagram.state.mark);
  assert.equal(await mark(), null);
  await page.keyboard.press('ArrowRight');
  const first = await mark();
  assert.match(await page.textContent('#readout'), /I = .* кДж\/кг {4}d = /);
  await page.keyboard.press('Shift+ArrowDown');
  const [mx, my] = await mark();
  assert.ok(Math.abs(mx - first[0]) < 1e-6 && Math.abs(my - first[1] - 1) < 1e-6, `${first} → ${mx},${my}`);

  // Dragged on and on, the chart stops within reach: a further drag moves nothing.
  const view = () => page.evaluate(() => window.airwash.diagram.state.view);
  const drag = async () => {
    await page.mouse.move(...await client(left + 10, top + h / 2));
    await page.mouse.down();
    await page.mouse.move(...await client(left + w - 10, top + h / 2));
    await page.mouse.up();
  };
  let [was, now] = [null, await view()];
  for (let i = 0; i < 40 && JSON.stringify(now) !== JSON.stringify(was); ++i) {
    await drag();
    [was, now] = [now, await view()];
  }
  assert.deepEqual(now, was);
  await noFaults(page);
});

// The page's diagram leaves the characters to the shipped face it loads: each must stand where
// the model measured it (the file's copy places every one), runs of spaces in the result lines
// included. The browser keeps the face's advances in its own finer units: that drifts by less
// than a pixel over a hundred characters (a finding's line runs to two hundred); another face
// would drift by tens.
test('the diagram\'s texts stand character by character where the model measured them', async () => {
  const page = await openSite(session);
  const example = WORKED_EXAMPLES[0];
  await page.click(`#tab-${example.page + 1}`);
  await typeInputs(page, example.inputs);
  await page.click('#calculate');
  await page.evaluate(() => document.fonts.ready);
  const worst = await page.evaluate(() => {
    // Read for its positions only; its style attribute would be refused by the page's policy.
    const file = window.airwash.engine.diagramFile().replace(/ style="[^"]*"/g, '');
    const measured = new DOMParser().parseFromString(file, 'image/svg+xml');
    const files = [...measured.querySelectorAll('text')];
    const shown = [...window.airwash.diagram.svg.querySelectorAll('text')];
    if (files.length !== shown.length) return { texts: [files.length, shown.length] };
    let far = { by: 0, ratio: 0 };
    let runs = 0;
    shown.forEach((text, i) => {
      const xs = files[i].getAttribute('x').split(' ').map(Number);
      runs += text.textContent.includes('  ') ? 1 : 0;
      if (text.getNumberOfChars() !== xs.length) far = { by: Infinity, ratio: Infinity, text: text.textContent };
      for (let k = 0; k < Math.min(xs.length, text.getNumberOfChars()); ++k) {
        const by = Math.abs(text.getStartPositionOfChar(k).x - xs[k]);
        const ratio = by / Math.max(1, k / 100);
        if (ratio > far.ratio) far = { by, ratio, text: text.textContent, k };
      }
    });
    return { ...far, runs };
  });
  assert.ok(worst.runs > 0, 'a result line with a run of spaces is drawn');
  assert.ok(worst.ratio < 1, JSON.stringify(worst));
  await noFaults(page);
});

test('"по ASHRAE" adds the standard\'s finding, curve and φ, and takes them away again', async () => {
  const page = await openSite(session);
  await page.click('#tab-2');
  await typeInputs(page, WINTER_1);
  await page.press('#field-G_full', 'Enter');
  const findings = () => page.$$eval('#findings li', (items) => items.map((li) => li.textContent));
  const svg = () => page.evaluate(() => window.airwash.diagram.svg.outerHTML);
  const client = (x, y) => page.evaluate(([px, py]) => {
    document.getElementById('diagram-view').scrollIntoView({ block: 'nearest' });
    return window.airwash.diagram.clientPixel(px, py);
  }, [x, y]);
  const readoutAtN = async () => {
    const [x, y] = await page.evaluate(() => window.airwash.diagram.state.points[0]);
    await page.mouse.move(...await client(x + 2, y - 2));
    return page.textContent('#readout');
  };
  assert.equal(await page.isChecked('#standard'), false);
  const before = { findings: await findings(), svg: await svg(), cells: await pageCells(page, 1) };
  assert.ok(!before.findings.some((f) => f.includes('ashrae')));
  assert.ok(!before.svg.includes('ASHRAE'));

  await page.check('#standard');
  const compared = await findings();
  assert.ok(compared.some((f) => f.startsWith('ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE точка Н лежит выше кривой φ = 100 % (φ = 102,3505 %')), compared.join('\n'));
  assert.ok((await svg()).includes('по ASHRAE'));
  assert.deepEqual(await pageCells(page, 1), before.cells);
  assert.equal(await readoutAtN(),
    'Н:    t = -20 °C    φ = 51,5855 % (ASHRAE 102,3505 %)    I = -18,5 кДж/кг    d = 0,6494 г/кг');
  // The report of the fields with the option: the standard's φ under the page's.
  await page.click('#report');
  await page.selectOption('#report-schemes', 'all');
  // The scheme's first table: its points.
  const pointRows = () => page.$eval('#report-body section[data-section="scheme-2"]', (s) =>
    [...s.querySelector('table').querySelectorAll('tbody tr')].map((tr) => [...tr.children].map((c) => c.textContent).join(' ')));
  const rows = await pointRows();
  assert.equal(rows.length, 7);
  assert.ok(rows[1].startsWith('φ, % 52 ') && rows[2].startsWith('φ по ASHRAE, % 102 '), rows.join('\n'));
  await page.click('#report-close');

  await page.uncheck('#standard');
  assert.deepEqual(await findings(), before.findings);
  assert.equal(await svg(), before.svg);
  await page.click('#report');
  assert.equal((await pointRows()).length, 4);
  await page.click('#report-close');

  // Zoomed in, switching the option keeps the view.
  await page.focus('#diagram-view');
  await page.keyboard.press('+');
  const zoomed = await page.evaluate(() => window.airwash.diagram.state.view);
  await page.check('#standard');
  assert.deepEqual(await page.evaluate(() => window.airwash.diagram.state.view), zoomed);
  assert.ok((await svg()).includes('по ASHRAE'));
  await noFaults(page);
});

test('"линии по соотношениям методики" draws the grid by the method\'s relations at 101325 Pa, is kept, and switches back', async () => {
  const page = await openSite(session);
  await page.click('#tab-2');
  await typeInputs(page, { ...WINTER_1, t_N: '-26', I_N: '-25,3', P_bar: '99000' });
  await page.press('#field-G_full', 'Enter');
  const svg = () => page.evaluate(() => window.airwash.diagram.svg.outerHTML);
  const subtitle = () => page.evaluate(() => window.airwash.diagram.svg.querySelectorAll('text')[1].textContent);
  const grid = () => page.evaluate(() => [...window.airwash.diagram.svg.querySelectorAll('polyline')].map((l) => l.getAttribute('points')).join(' '));
  // The read-out of dry air towards the plot's top left corner, away from the points: φ of the
  // lines drawn, at their pressure.
  const dryReadout = async () => {
    const { plot: [left, top, w, h], points } = await page.evaluate(() => window.airwash.diagram.state);
    const away = [0.05, 0.15, 0.25, 0.35].flatMap((fx) => [0.05, 0.15, 0.25].map((fy) => [left + fx * w, top + fy * h]))
      .find(([x, y]) => points.every(([px, py]) => Math.hypot(px - x, py - y) > 40));
    const at = await page.evaluate(([x, y]) => {
      document.getElementById('diagram-view').scrollIntoView({ block: 'nearest' });
      return window.airwash.diagram.clientPixel(x, y);
    }, away);
    await page.mouse.move(...at);
    return page.textContent('#readout');
  };
  assert.equal(await page.isChecked('#method-lines'), false);
  const before = { svg: await svg(), grid: await grid() };
  assert.match(await subtitle(), /^Линии диаграммы построены по формулам Хайланда — Векслера при Pбар = 99000 Па/);
  assert.match(await dryReadout(), /\(φ по кривым диаграммы, при 99000 Па\)$/);

  await page.check('#method-lines');
  assert.match(await subtitle(), /^Линии диаграммы построены при 101325 Па по соотношениям расчёта; {2}Pбар = 99000 Па/);
  assert.match(await dryReadout(), /\(φ по кривым диаграммы, при 101325 Па\)$/);
  const method = await grid();
  assert.notEqual(method, before.grid, 'the grid drawn anew');
  // Kept as the page's other options are: a reload calculates again over the method's lines.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.ok(await page.isChecked('#method-lines'));
  assert.equal(await grid(), method);

  await page.uncheck('#method-lines');
  assert.equal(await svg(), before.svg);
  await noFaults(page);
});

// The report view renders the module's report model: the schemes chosen, the points rounded under
// Cyrillic letters, the method's page at full precision in the appendix, the sign-off's roles.
test('the report view renders the report model of the schemes chosen', async () => {
  const page = await openSite(session);
  await typeInputs(page, WINTER_2A);
  await page.click('#tab-4');
  await page.click('#report');
  assert.ok(await page.isVisible('#report-view'));
  const sections = () => page.$$eval('#report-body section.report-section', (all) => all.map((s) => s.dataset.section));
  assert.deepEqual(await sections(),
    ['inputs', 'conventions', 'comparison', 'scheme-2', 'scheme-4', 'appendix', 'sign-off']);
  await page.selectOption('#report-schemes', 'scheme');
  assert.deepEqual(await sections(), ['inputs', 'conventions', 'scheme-4', 'appendix', 'sign-off']);
  await page.selectOption('#report-schemes', 'all');
  const tables = await page.$$eval('#report-body section[data-section^="scheme-"]', (all) => all.map((s) => {
    const t = s.querySelector('table');
    return {
      head: [...t.querySelectorAll('thead th')].map((th) => th.textContent),
      rows: [...t.querySelectorAll('tbody tr')].map((tr) => [...tr.children].map((c) => c.textContent).join(' ')),
    };
  }));
  assert.equal(tables.length, 4);
  assert.deepEqual(tables[3].head, ['', 'Н', 'С', 'К', 'О', 'П', 'В']);
  assert.deepEqual(tables[3].rows, [
    't, °C -20,0 8,0 12,9 9,0 17,5 20,0',
    'φ, % 52 78 56 95 55 50',
    'I, кДж/кг -18,5 21,4 26,3 26,3 35,0 38,5',
    'd, г/кг 0,6 5,3 5,3 6,9 6,9 7,3',
  ]);
  assert.deepEqual(tables[1].head, ['', 'Н', 'К', 'О', 'П', 'В']);
  const appendix = await page.textContent('#report-body section[data-section="appendix"]');
  assert.ok(appendix.includes('12,9344') && appendix.includes('РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=49061  кДж/ч'));
  const roles = await page.$$eval('#report-body table.sign-off th', (ths) => ths.map((th) => th.textContent));
  assert.deepEqual(roles, ['Разработал', 'Проверил', 'Н. контр.', 'Утвердил', 'Организация']);
  assert.equal(await page.locator('#report-body img.report-picture').count(), 4);
  assert.equal(await page.locator('#report-body .report-diagram svg').count(), 4);
  await page.emulateMedia({ media: 'print' });
  assert.ok(await page.isHidden('#report-print'));
  await page.emulateMedia({ media: 'screen' });
  // A dialog: Escape closes it and the focus returns to the button that opened it.
  assert.equal(await page.getAttribute('#report-view', 'role'), 'dialog');
  await page.keyboard.press('Escape');
  assert.ok(await page.isVisible('#inputs'));
  assert.ok(await page.isHidden('#report-view'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'report');
  await noFaults(page);
});

test('keyboard: the twelve fields first in the Tab order, the schemes as tabs switched by arrows', async () => {
  const page = await openSite(session);
  // The first field has the focus when the page opens, as in the window.
  const order = [await page.evaluate(() => document.activeElement.id)];
  for (let i = 1; i < 12; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, INPUTS.map((n) => `field-${n}`));
  for (const n of INPUTS) {
    const label = await page.evaluate((id) => document.getElementById(id).labels[0]?.textContent ?? '', `field-${n}`);
    assert.ok(label.length > 5, `${n} has a label`);
  }
  assert.deepEqual(await page.$$eval('[role=tab]', (tabs) => tabs.map((t) => t.textContent)),
    ['Прямоточный (лето)', 'Прямоточный (зима)', 'С 1-й рециркуляцией (лето)', 'С 1-й рециркуляцией (зима)']);
  await page.focus('#tab-1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-2');
  assert.equal(await page.getAttribute('#tab-2', 'aria-selected'), 'true');
  assert.ok(await page.isVisible('#page-2'));
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await page.getAttribute('#tab-4', 'aria-selected'), 'true');
  await noFaults(page);
});

test('two columns at 1366×768, one column under 800 px', async () => {
  const wide = await openSite(session);
  const left = async (p, id) => (await p.locator(id).boundingBox()).x;
  assert.ok(await left(wide, '#diagram') > await left(wide, '#pages') + 400);
  assert.ok((await wide.locator('#calculate').boundingBox()).y + 33 < 768, 'the button shows without scrolling');
  await noFaults(wide);
  const narrow = await openSite(session, { width: 700, height: 900 });
  assert.equal(await left(narrow, '#diagram'), await left(narrow, '#inputs'));
  assert.ok(await narrow.evaluate(() => document.documentElement.scrollWidth <= 700), 'nothing wider than the window');
  await noFaults(narrow);
});

// On a phone the page is no wider than the screen; a grid wider than its panel scrolls on its own,
// so that page 4's column В is reached.
test('a phone: nothing wider than the screen, page 4\'s column В reached in its grid', async () => {
  const phone = await openSite(session, { width: 390, height: 844 });
  const width = () => phone.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(await width() <= 390, `${await width()} px`);
  await phone.click('#tab-4');
  const reached = await phone.evaluate(() => {
    const panel = document.getElementById('page-4');
    const column = [...panel.querySelectorAll('thead th')].find((th) => th.textContent.trim() === 'В');
    const scrolls = panel.scrollWidth > panel.clientWidth && getComputedStyle(panel).overflowX === 'auto';
    column.scrollIntoView({ inline: 'end', block: 'nearest' });
    const r = column.getBoundingClientRect();
    return { scrolls, left: r.left, right: r.right };
  });
  assert.ok(reached.left >= 0 && reached.right <= 390, JSON.stringify(reached));
  assert.ok(await width() <= 390, `${await width()} px`);
  await noFaults(phone);
});

// On a touch screen one finger over the diagram scrolls the page, as anywhere else; two fingers
// pan the diagram and spread apart zoom it about their middle.
test('a phone: one finger scrolls the page over the diagram, two pan it and pinch it', async () => {
  const phone = await openSite(session, { width: 390, height: 844, touch: true });
  await typeInputs(phone, SUMMER_1);
  await phone.press('#field-G_full', 'Enter');
  const cdp = await phone.context().newCDPSession(phone);
  const touches = async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  };
  // A gesture of `fingers` (where they go down), finger i moved by `step(i)` in each of ten moves.
  const gesture = async (fingers, step) => {
    await touches('touchStart', fingers);
    for (let k = 1; k <= 10; ++k) await touches('touchMove', fingers.map((f, i) => [f[0] + step(i)[0] * k, f[1] + step(i)[1] * k]));
    await touches('touchEnd', []);
  };
  // The view and the page's scroll once the page has stopped moving (a swipe flings it on).
  const seen = () => phone.evaluate(() => new Promise((done) => {
    let last = window.scrollY, still = 0;
    const frame = () => {
      still = window.scrollY === last ? still + 1 : 0;
      last = window.scrollY;
      if (still < 10) requestAnimationFrame(frame);
      else done({ view: window.airwash.diagram.state.view, scrolled: last });
    };
    requestAnimationFrame(frame);
  }));
  // Scrolled to the diagram, and that shown, before a finger goes down.
  await phone.evaluate(() => new Promise((shown) => {
    document.getElementById('diagram-view').scrollIntoView({ block: 'start' });
    requestAnimationFrame(() => requestAnimationFrame(shown));
  }));
  // The middle of the diagram's box on the screen.
  const middle = async () => {
    const box = await phone.locator('#diagram-view').boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };

  const fitted = await seen();
  let [x, y] = await middle();
  // Towards the page's top: the diagram stands below it.
  await gesture([[x, y]], () => [0, 15]);
  const swiped = await seen();
  assert.ok(swiped.scrolled < fitted.scrolled, `scrolled: ${fitted.scrolled} → ${swiped.scrolled}`);
  assert.deepEqual(swiped.view, fitted.view, 'one finger leaves the diagram as it was');

  const gap = 60;
  [x, y] = await middle();
  await gesture([[x - gap, y], [x + gap, y]], (i) => [i ? 4 : -4, 0]);
  const pinched = await seen();
  assert.ok(pinched.view[2] > swiped.view[2] * 1.5, `zoomed in: ${JSON.stringify([swiped.view, pinched.view])}`);
  assert.equal(pinched.scrolled, swiped.scrolled, 'two fingers do not scroll the page');

  await gesture([[x - gap, y], [x + gap, y]], () => [5, 5]);
  const panned = await seen();
  assert.notDeepEqual(panned.view.slice(0, 2), pinched.view.slice(0, 2), 'two fingers together pan it');
  assert.equal(panned.view[2], pinched.view[2], 'at the same scale');
  assert.equal(panned.scrolled, pinched.scrolled);
  await noFaults(phone);
});

// On a phone the fitted diagram shows every text at no less than 10 CSS px: its font size and
// its box's height as rendered, turned texts included.
test('a phone: the diagram\'s texts at least 10 px high', async () => {
  const phone = await openSite(session, { width: 390, height: 844 });
  await typeInputs(phone, SUMMER_1);
  await phone.press('#field-G_full', 'Enter');
  await phone.evaluate(() => document.fonts.ready);
  const sizes = await phone.evaluate(() => [...window.airwash.diagram.svg.querySelectorAll('text')].map((t) => {
    const m = t.getScreenCTM();
    const scale = Math.hypot(m.a, m.b);
    return { text: t.textContent, em: Number(t.getAttribute('font-size')) * scale, height: t.getBBox().height * scale };
  }));
  assert.ok(sizes.length > 20 && sizes.some((s) => s.text.startsWith('I-d диаграмма')), `${sizes.length} texts`);
  const smallest = (key) => sizes.reduce((a, b) => (b[key] < a[key] ? b : a));
  assert.ok(smallest('em').em >= 10, JSON.stringify(smallest('em')));
  assert.ok(smallest('height').height >= 10, JSON.stringify(smallest('height')));
  await noFaults(phone);
});

// On a phone the page shows the values beside a diagram that keys its lines alone; the diagram's
// files stand alone all the same: the SVG has the points' table and the result lines, and the PNG
// is that file at twice its own size, not the size of the diagram shown.
test('a phone: the downloaded diagram has the points\' table and the results', async () => {
  const phone = await openSite(session, { width: 390, height: 844 });
  await typeInputs(phone, SUMMER_1);
  await phone.press('#field-G_full', 'Enter');
  const download = async (button) => {
    const [file] = await Promise.all([phone.waitForEvent('download'), phone.click(button)]);
    const chunks = [];
    for await (const chunk of await file.createReadStream()) chunks.push(chunk);
    return Buffer.concat(chunks);
  };
  const shown = await phone.evaluate(() => window.airwash.diagram.svg.textContent);
  assert.ok(!shown.includes('точка'), 'the diagram shown keys its lines alone');
  const svg = (await download('#download-svg')).toString('utf8');
  for (const head of ['точка', 't, °C', 'φ, %', 'I, кДж/кг', 'd, г/кг']) assert.ok(svg.includes(`>${head}<`), head);
  for (const column of await pageCells(phone, 0))
    for (const value of column.split(' ')) assert.ok(svg.includes(`>${value}<`), `${value} of ${column}`);
  const lines = await resultLines(phone);
  assert.equal(lines.length, 5);
  for (const line of lines) assert.ok(svg.includes(line.trim().slice(0, 20)), line);

  const size = (name) => Number(svg.match(new RegExp(`<svg[^>]* ${name}="([0-9.]+)"`))[1]);
  const png = await download('#download-png');
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [2 * size('width'), 2 * size('height')]);
  await noFaults(phone);
});
