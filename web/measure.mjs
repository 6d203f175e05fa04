// Speed and size of the browser version, measured in Debian's chromium (figures, not a test):
// the time from opening the page on localhost until it is ready to calculate and the bytes
// transferred until then, a calculation with its grid and diagram redrawn, a zoom and a pan step
// of the diagram, and the size of the module and the scripts, gzip.
//   node web/measure.mjs   (after bash scripts/web.sh --build)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { startBrowser, openSite, typeInputs, SITE } from './tests/browser.mjs';

const RUNS = 20;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const session = await startBrowser();
try {
  const ready = [];
  const bytes = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openSite(session);
    ready.push(await page.evaluate(() => window.airwash.readyAt));
    // The page and every file it fetched until then, as transferred (a fresh profile: nothing
    // cached; the service worker's own fetches are not the page's).
    bytes.push(await page.evaluate(() => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource'))
      .filter((e) => e.responseEnd <= window.airwash.readyAt)
      .reduce((n, e) => n + e.transferSize, 0)));
    await page.context().close();
  }
  const page = await openSite(session);
  await page.click('#tab-4');
  await typeInputs(page, {
    G_full: '10000', Q_sens: '36000', Q_full: '45000', W_sum: '5', t_V: '20', phi_V: '50',
    P_bar: '101325', t_N: '-20', I_N: '-18,5', phi_O: '95', dt_work: '0', G_out: '3000',
  });
  // From the submit to the next frame painted, the grid and the diagram redrawn.
  const calc = await page.evaluate(async (runs) => {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const start = performance.now();
      document.getElementById('inputs').requestSubmit();
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      times.push(performance.now() - start);
    }
    return times;
  }, RUNS);
  // A wheel notch about the middle of the diagram, and a drag by a few pixels, each from the
  // event to the next frame painted.
  const steps = await page.evaluate(async (runs) => {
    const host = document.getElementById('diagram-view');
    const r = host.getBoundingClientRect();
    const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
    const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    const time = async (fire) => {
      const start = performance.now();
      fire();
      await frame();
      return performance.now() - start;
    };
    const zoom = [];
    for (let i = 0; i < runs; ++i) {
      const deltaY = i % 2 ? 100 : -100;
      zoom.push(await time(() => host.dispatchEvent(new WheelEvent('wheel', { deltaY, clientX: x, clientY: y, bubbles: true, cancelable: true }))));
    }
    const pointer = (type, px) => new PointerEvent(type, { pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1, clientX: px, clientY: y, bubbles: true });
    host.dispatchEvent(pointer('pointerdown', x));
    const pan = [];
    for (let i = 0; i < runs; ++i) pan.push(await time(() => host.dispatchEvent(pointer('pointermove', x + (i % 2 ? 0 : 8)))));
    host.dispatchEvent(pointer('pointerup', x));
    return { zoom, pan };
  }, RUNS);
  const gzip = (f) => zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), { level: 9 }).length;
  const scripts = ['airwash.mjs', ...fs.readdirSync(path.join(SITE, 'js')).map((f) => `js/${f}`)];
  const wasm = gzip('airwash.wasm');
  const js = scripts.reduce((n, f) => n + gzip(f), 0);
  console.log(`ready to calculate after opening: median ${median(ready).toFixed(0)} ms (${ready.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`transferred until ready: median ${(median(bytes) / 1024).toFixed(0)} KiB (${bytes.map((b) => (b / 1024).toFixed(0)).join(', ')})`);
  console.log(`calculation with grid and diagram redrawn: median ${median(calc).toFixed(1)} ms, max ${Math.max(...calc).toFixed(1)} ms over ${RUNS}`);
  for (const [name, times] of Object.entries(steps))
    console.log(`${name} step: median ${median(times).toFixed(1)} ms, max ${Math.max(...times).toFixed(1)} ms over ${RUNS}`);
  console.log(`gzip: module ${(wasm / 1024).toFixed(0)} KiB, scripts ${(js / 1024).toFixed(0)} KiB, together ${((wasm + js) / 1024).toFixed(0)} KiB`);
  console.log(`raw: module ${(fs.statSync(path.join(SITE, 'airwash.wasm')).size / 1024).toFixed(0)} KiB`);
} finally {
  await session.close();
}
