// Retakes the browser version's pictures: docs/web.png, the page at 1366×768 in Russian after
// page 4, run A (heater variant 1), the pointer over point К of the diagram; docs/web-phone.png,
// the same design on a phone (390×844), scrolled to its diagram.
//   node web/screenshot.mjs   (after bash scripts/web.sh --build)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openSite, typeInputs, WINTER_2A } from './tests/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const picture = (name) => path.join(here, '..', 'docs', name);

// Page 4 of the example design calculated in a page of `width` × `height`.
async function calculated(session, width, height) {
  const page = await openSite(session, { width, height });
  await page.click('#tab-4');
  await page.fill('#project-title', 'Зал заседаний');
  await typeInputs(page, WINTER_2A);
  await page.press('#field-G_out', 'Enter');
  await page.evaluate(() => document.fonts.ready);
  return page;
}

const session = await startBrowser();
try {
  const page = await calculated(session, 1366, 768);
  const k = await page.evaluate(() => {
    const d = window.airwash.diagram;
    const [x, y] = d.state.points[2];
    return d.clientPixel(x, y);
  });
  await page.mouse.move(k[0] + 1, k[1] + 1);
  await page.screenshot({ path: picture('web.png') });

  const phone = await calculated(session, 390, 844);
  await phone.evaluate(() => document.getElementById('diagram').scrollIntoView({ block: 'start' }));
  await phone.screenshot({ path: picture('web-phone.png') });
} finally {
  await session.close();
}
