// One report on every surface: a project opened in the page, its report view printed to PDF by
// chromium, and `airwash-calc --input FILE --scheme … --report` give the same header, the same kW
// tables and the same sign-off, read back from both PDFs with pdftotext: docs/hall-winter.airwash's
// two winter schemes, and docs/hall.airwash's four, each scheme on its own period (the warm one's
// for the summer schemes, the cold one's for the winter ones). Runs with AIRWASH_CALC naming
// airwash-calc (its chart program beside it).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openSite } from './browser.mjs';

const CALC = process.env.AIRWASH_CALC;
const DOCS = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs');

let session;
before(async () => {
  if (CALC) session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// The PDF's text as pdftotext lays it out, each line with its runs of blanks made one space.
function pdfLines(file) {
  const run = spawnSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter(Boolean);
}

// What both surfaces must say alike: the header's facts, the duties in kW side by side and in
// each scheme's section, the comparison's sentence and the sign-off's roles.
const HEADER = /^(Проект|Инженер|Организация|Файл проекта|Дата|Программа): /;
const ROWS = /^(Первый подогрев Q1|Второй подогрев Q2|Охлаждение в камере орошения Qохл), кВт /;
const ROLES = /^(Разработал|Проверил|Н\. контр\.|Утвердил)(?= |$)/;
const SENTENCE = /^Схема \d требует /;

function shared(lines) {
  return {
    header: lines.filter((l) => HEADER.test(l)),
    // The label and its numbers; a drawing's words printed beside a row are not the row's.
    kilowatts: lines.filter((l) => ROWS.test(l)).map((l) => l.match(/^[^,]+, кВт(?: (?:-?\d+(?:\.\d+)?|—)(?= |$))+/)[0]),
    sentence: lines.filter((l) => SENTENCE.test(l)),
    roles: lines.filter((l) => ROLES.test(l)).map((l) => l.match(ROLES)[0]),
  };
}

// Prints `file`'s report of `choice` in the page and the tool's of `scheme` into `dir` and
// compares them.
async function sameReport(file, scheme, choice, sentences, dir) {
  const toolPdf = path.join(dir, 'tool.pdf'), pagePdf = path.join(dir, 'page.pdf');
  const run = spawnSync(CALC, ['--input', file, '--scheme', scheme, '--sep', '.', '--report', toolPdf],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  assert.equal(run.status, 0, run.stderr);

  const page = await openSite(session, { locale: 'en-US' });
  await page.setInputFiles('#open-file', { name: path.basename(file), mimeType: 'text/plain', buffer: fs.readFileSync(file) });
  await page.waitForFunction(() => document.title !== 'Кондиционер');
  await page.click('#report');
  await page.selectOption('#report-schemes', choice);
  await page.pdf({ path: pagePdf, preferCSSPageSize: true });

  const tool = shared(pdfLines(toolPdf)), browser = shared(pdfLines(pagePdf));
  assert.equal(tool.header.length, 6, tool.header.join('\n'));
  assert.ok(tool.kilowatts.length >= 6, tool.kilowatts.join('\n'));
  assert.equal(tool.sentence.length, sentences);
  assert.deepEqual(tool.roles, ['Разработал', 'Проверил', 'Н. контр.', 'Утвердил']);
  assert.deepEqual(browser, tool);
  // Every page numbered "стр. N из M" in the browser's print as on the desktop.
  const pages = pdfLines(pagePdf).filter((l) => /стр\. \d+ из \d+$/.test(l));
  assert.ok(pages.length >= 3, pages.join('\n'));
  assert.ok(pages.every((l, i) => l.endsWith(`стр. ${i + 1} из ${pages.length}`)), pages.join('\n'));
  await page.context().close();
}

// The project, the tool's --scheme, the page's choice of schemes and the comparisons' sentences.
const CASES = [
  ['hall-winter.airwash', 'winter', 'season', 1],
  ['hall.airwash', 'all', 'all', 2],
];

test('the browser\'s printed report and the tool\'s say the same', { skip: !CALC && 'AIRWASH_CALC not set' }, async (t) => {
  for (const [name, scheme, choice, sentences] of CASES) await t.test(name, async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'airwash-report-'));
    try {
      await sameReport(path.join(DOCS, name), scheme, choice, sentences, dir);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
