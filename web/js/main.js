// The page's start: loads the calculation module, builds the calculator from its texts, restores
// the design kept in local storage and wires the commands.
import createAirwash from '../airwash.mjs';
import { Engine } from './engine.js';
import { Store } from './store.js';
import { downloadName } from './names.js';
import { Calculator } from './calculator.js';
import { Diagram } from './diagram.js';
import { Projects } from './project.js';
import { Report } from './report.js';
import { Conditions } from './conditions.js';

// Offers `blob` as a download named `name`.
function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function start() {
  const engine = await Engine.load(createAirwash);
  const { separator } = window.airwashBoot;
  const store = new Store(engine.model.inputs.length, Store.localStorage(), (message) => {
    const note = document.getElementById('storage-fault');
    note.textContent = message;
    note.hidden = false;
  });
  const calculator = new Calculator(engine, separator, store);
  const diagram = new Diagram(engine, separator, download);
  const projects = new Projects(engine, calculator, separator, download, store);
  const report = new Report(engine, calculator, projects, separator, store);
  const conditions = new Conditions(engine, calculator, separator, store);

  // The scheme's drawing of the selected page and the options "по ASHRAE" and "линии по
  // соотношениям методики", as the design has them.
  const picture = document.getElementById('picture-img');
  const standard = document.getElementById('standard');
  const methodLines = document.getElementById('method-lines');
  store.subscribe((design, changed) => {
    if ('page' in changed || 'heaterVariant' in changed) {
      const page = engine.model.pages[design.page];
      const src = `pictures/${engine.picture(design.page + 1)}.svg`;
      if (picture.getAttribute('src') !== src) picture.src = src;
      picture.alt = `Схема установки: ${page.caption}`;
      document.getElementById('picture-caption').textContent = page.caption;
    }
    standard.checked = design.options.standard;
    if ('options' in changed) {
      methodLines.checked = design.options.methodLines;
      diagram.methodLines(design.options.methodLines);
    }
  });

  // Downloads are named after the project's title and the scheme the diagram shows.
  diagram.fileName = (extension) => {
    const shown = calculator.shownPage;
    return downloadName(store.design.title, shown >= 0 ? engine.model.pages[shown].caption : '', extension);
  };
  calculator.onCalculated = () => {
    diagram.refresh();
  };
  // A fault leaves the diagram, marked as the previous inputs'.
  calculator.onFaulted = () => diagram.refresh();
  // "по ASHRAE": the findings and the diagram of the same calculation with the standard beside
  // the method, or again without it, in the view the diagram had (fitted again, or zoomed).
  standard.addEventListener('change', () => {
    store.change({ options: { ...store.design.options, standard: standard.checked } });
    calculator.showCompared();
    diagram.refresh();
  });
  // The diagram's grid by the method's relations at 101325 Pa, or by the standard's at P_bar.
  methodLines.addEventListener('change', () => {
    store.change({ options: { ...store.design.options, methodLines: methodLines.checked } });
  });

  document.getElementById('inputs').addEventListener('submit', (e) => {
    e.preventDefault();
    calculator.calculate();
  });
  // Enter anywhere but on a command calculates, as the window's default button does.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.defaultPrevented || !document.getElementById('report-view').hidden) return;
    const t = e.target;
    if (t.closest?.('#inputs') || t.closest?.('dialog') || (t.tagName === 'BUTTON' && t.getAttribute('role') !== 'tab') || t.tagName === 'TEXTAREA' || t.id === 'project-title') return;
    e.preventDefault();
    document.getElementById('inputs').requestSubmit();
  });

  // The design kept before a reload; the page calculated last is calculated again (and its
  // diagram drawn).
  const design = store.restore();
  if (design.calculated) calculator.calculate(design.shownPage >= 0 ? design.shownPage : design.page);
  // Row 1's field has the focus when the page opens, as in the window; then the page takes keys.
  if (!document.activeElement || document.activeElement === document.body) calculator.fields[0].focus();
  // The times since the page began to load, for the speed figures: ready to type, and drawn.
  window.airwash = { engine, store, calculator, diagram, projects, report, conditions, readyAt: performance.now() };
  document.getElementById('app').setAttribute('aria-busy', 'false');
  // The grid alone of a design not calculated is drawn once the fields are on the screen: a key
  // typed meanwhile waits for that drawing only.
  requestAnimationFrame(() => setTimeout(() => {
    diagram.refresh();
    window.airwash.drawnAt = performance.now();
    document.documentElement.dataset.ready = 'true';
    // Kept for offline use only now: the worker's copying of the whole site would otherwise
    // compete with the page's start.
    keepOffline();
  }));
}

// The service worker that keeps the site for offline use (served pages only).
const offline = 'serviceWorker' in navigator && window.isSecureContext;

// A worker that replaces one which already served this page is a new version: the page says so.
// Listened for from the start, as the browser looks for a new version of a worker it has on its
// own when the page opens.
if (offline) {
  const earlier = navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (earlier) document.getElementById('new-version').hidden = false;
  });
}

function keepOffline() {
  if (!offline) return;
  navigator.serviceWorker.register('sw.js').catch((e) => {
    console.warn(`airwash: the page is not kept for offline use: ${e.message ?? e}`);
  });
}

start().catch((e) => {
  const fault = document.getElementById('fault');
  fault.textContent = `Не удалось загрузить модуль расчёта: ${e.message ?? e}`;
  fault.hidden = false;
});
