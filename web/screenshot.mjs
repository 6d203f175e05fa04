// Retakes docs/web.png: the page at 1366×768 in Russian after page 4, run A (heater variant 1),
// the pointer over point К of the diagram.
//   node web/screenshot.mjs   (after bash scripts/web.sh --build)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openSite, typeInputs } from './tests/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const session = await startBrowser();
try {
  const page = await openSite(session);
  await page.click('#tab-4');
  await page.fill('#project-title', 'Зал заседаний');
  await typeInputs(page, {
    G_full: '10000', Q_sens: '36000', Q_full: '45000', W_sum: '5', t_V: '20', phi_V: '50',
    P_bar: '101325', t_N: '-20', I_N: '-18,5', phi_O: '95', dt_work: '0', G_out: '3000',
  });
  await page.press('#field-G_out', 'Enter');
  const k = await page.evaluate(() => {
    const d = window.airwash.diagram;
    const [x, y] = d.state.points[2];
    return d.clientPixel(x, y);
  });
  await page.mouse.move(k[0] + 1, k[1] + 1);
  await page.screenshot({ path: path.join(here, '..', 'docs', 'web.png') });
} finally {
  await session.close();
}
