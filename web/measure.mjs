// Speed and size of the browser version, measured in Debian's chromium (figures, not a test):
// the time from opening the page on localhost until it is ready to type into (and until its
// diagram is drawn) and the bytes transferred until then; a calculation with its grid and diagram
// redrawn, a zoom and a pan step of the diagram; the size of the module and the scripts, gzip.
//
// A step is timed two ways. Its work: the event's handling and the rendering of the frame that
// shows it (style, layout, paint: from that frame's start to the task after it), which must fit
// in one frame of a 60 Hz screen (16.7 ms) for the view to follow the wheel or the pointer. And
// until the next frame is painted, which waits for the screen's next frame too and so never
// comes out shorter than one frame, whatever the work.
//   node web/measure.mjs   (after bash scripts/web.sh --build)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { startBrowser, openSite, typeInputs, SITE, WINTER_2A } from './tests/browser.mjs';

const RUNS = 20;
const LOADS = 11;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const session = await startBrowser();
try {
  const ready = [];
  const drawn = [];
  const bytes = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await openSite(session);
    ready.push(await page.evaluate(() => window.airwash.readyAt));
    drawn.push(await page.evaluate(() => window.airwash.drawnAt));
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
  await typeInputs(page, WINTER_2A);
  // Each step: the work (the handler, then the next frame's rendering) and the time until that
  // frame is painted.
  const steps = await page.evaluate(async (runs) => {
    const afterFrame = () => new Promise((done) => requestAnimationFrame(() => {
      const frame = performance.now();
      setTimeout(() => done({ frame, painted: performance.now() }), 0);
    }));
    const time = async (fire) => {
      const start = performance.now();
      fire();
      const handled = performance.now();
      const { frame, painted } = await afterFrame();
      return { work: handled - start + painted - frame, painted: painted - start };
    };
    const host = document.getElementById('diagram-view');
    const form = document.getElementById('inputs');
    const calculation = [];
    for (let i = 0; i < runs; ++i) calculation.push(await time(() => form.requestSubmit()));
    // A wheel notch about the middle of the diagram, in and out in turn, and a drag by a few
    // pixels to and fro.
    const r = host.getBoundingClientRect();
    const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
    const zoom = [];
    for (let i = 0; i < runs; ++i) {
      const deltaY = i % 2 ? 100 : -100;
      zoom.push(await time(() => host.dispatchEvent(new WheelEvent('wheel', { deltaY, clientX: x, clientY: y, bubbles: true, cancelable: true }))));
    }
    // Zoomed in first, so that the chart has room to move.
    host.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, clientX: x, clientY: y, bubbles: true, cancelable: true }));
    await afterFrame();
    const pointer = (type, px) => new PointerEvent(type, { pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1, clientX: px, clientY: y, bubbles: true });
    host.dispatchEvent(pointer('pointerdown', x));
    const pan = [];
    for (let i = 0; i < runs; ++i) pan.push(await time(() => host.dispatchEvent(pointer('pointermove', x + (i % 2 ? 0 : 8)))));
    host.dispatchEvent(pointer('pointerup', x));
    return { calculation, zoom, pan };
  }, RUNS);
  const gzip = (f) => zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), { level: 9 }).length;
  const scripts = ['airwash.mjs', ...fs.readdirSync(path.join(SITE, 'js')).map((f) => `js/${f}`)];
  const wasm = gzip('airwash.wasm');
  const js = scripts.reduce((n, f) => n + gzip(f), 0);
  const list = (xs, digits = 0) => xs.map((t) => t.toFixed(digits)).join(', ');
  console.log(`ready to type after opening: median ${median(ready).toFixed(0)} ms of ${LOADS} (${list(ready)})`);
  console.log(`diagram drawn after opening: median ${median(drawn).toFixed(0)} ms (${list(drawn)})`);
  console.log(`transferred until ready: median ${(median(bytes) / 1024).toFixed(0)} KiB (${list(bytes.map((b) => b / 1024))})`);
  for (const [name, times] of Object.entries(steps)) {
    const work = times.map((t) => t.work);
    const painted = times.map((t) => t.painted);
    console.log(`${name} step: work median ${median(work).toFixed(1)} ms, max ${Math.max(...work).toFixed(1)} ms; ` +
      `until painted median ${median(painted).toFixed(1)} ms, max ${Math.max(...painted).toFixed(1)} ms; over ${RUNS}`);
  }
  console.log(`gzip: module ${(wasm / 1024).toFixed(0)} KiB, scripts ${(js / 1024).toFixed(0)} KiB, together ${((wasm + js) / 1024).toFixed(0)} KiB`);
  console.log(`raw: module ${(fs.statSync(path.join(SITE, 'airwash.wasm')).size / 1024).toFixed(0)} KiB`);
} finally {
  await session.close();
}
