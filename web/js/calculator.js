// The calculator as the window shows it: the twelve input rows, the four pages as tabs with their
// grids, the heater-variant panel, the result lines, the findings and the status label. Texts
// and digits come from the module; this file only places them.
import { element } from './dom.js';
import { MAX_FIELD_LENGTH, editedField, textsOf } from './store.js';

const HINT = 'Значения ненужных параметров вводить равными "0"';
const NOT_CALCULATED = '*****';
const READY = 'ГОТОВО!';
// The design's values common to both periods, as the design conditions' editor names them.
export const COMMON = 'Общие для обоих периодов';

// The window's colours of each page's letters, left to right.
const LETTER_COLOURS = [
  ['red', 'blue', 'purple', 'red', 'blue'],
  ['green', 'purple', 'blue', 'red', 'fuchsia'],
  ['red', 'maroon', 'blue', 'purple', 'red', 'blue', 'fuchsia'],
  ['navy', 'maroon', 'red', 'blue', 'red', 'blue'],
];

export class Calculator {
  constructor(engine, separator, store) {
    this.engine = engine;
    this.separator = separator;
    this.store = store;
    this.model = engine.model;
    this.names = this.model.inputs.map((input) => input.name);
    this.stale = false;       // the last calculation failed: what shows belongs to earlier inputs
    this.shownPage = -1;      // the page whose result lines and diagram show (-1: none yet)
    this.onCalculated = () => {};
    this.onFaulted = () => {};  // a calculation refused or faulted
    this.#buildInputs();
    this.#buildPages();
    store.subscribe((design, changed) => this.#render(design, changed));
  }

  // The selected page, 0–3.
  get page() {
    return this.store.design.page;
  }

  // A calculation has completed (since the page opened, or before a reload).
  get calculated() {
    return this.store.design.calculated;
  }

  // The option "по ASHRAE": the standard beside the method.
  get compare() {
    return this.store.design.options.standard;
  }

  // The twelve fields, in input order (the window's row order).
  get fields() {
    return this.inputs;
  }

  // The period the selected page is designed for ('warm', 'cold'), as the page model says.
  get period() {
    return this.model.pages[this.page].period;
  }

  // The texts the fields show: the selected page's period's in a design with periods.
  fieldTexts() {
    return textsOf(this.store.design, this.period, this.names);
  }

  // The words of a refusal { fault, refused, period } of a text that is not a number (`period`:
  // '' for a common text, else the period's, as the module names it). When a field shows the
  // refused text, it is focused and selected; otherwise the words name where the text stands
  // (the period, or the common values of the design conditions).
  refusal({ fault, refused, period }) {
    const field = this.inputs[refused];
    if (!field) return fault;
    const design = this.store.design;
    const own = design.periodic && period ? design.periods[period]?.[this.names[refused]] : undefined;
    if (design.periodic && (own ?? design.fields[refused]) !== this.fieldTexts()[refused]) {
      const where = own !== undefined ? this.model.periods.find((p) => p.key === period).heading : COMMON;
      return `${where}: ${fault}`;
    }
    field.setAttribute('aria-invalid', 'true');
    field.focus();
    field.select();
    return fault;
  }

  // The fields, the tabs and the note on the shown page as the design has them. Selecting a page
  // of the other period shows that period's texts and calculates nothing, as in the window.
  #render(design, changed) {
    if ('fields' in changed || 'periods' in changed || 'periodic' in changed || 'page' in changed)
      this.fieldTexts().forEach((t, i) => { if (this.inputs[i].value !== t) this.inputs[i].value = t; });
    if ('page' in changed) {
      const p = design.page;
      this.tabs.forEach((tab, i) => {
        tab.setAttribute('aria-selected', String(i === p));
        tab.tabIndex = i === p ? 0 : -1;
      });
      this.panels.forEach((panel, i) => { panel.hidden = i !== p; });
    }
    // The result lines and the diagram are those of the page calculated last, as in the window;
    // with another page selected the page says whose they are.
    const note = document.getElementById('shown-scheme');
    const other = this.shownPage >= 0 && this.shownPage !== design.page;
    note.hidden = !other;
    note.textContent = other ? `Результат и диаграмма относятся к странице «${this.model.pages[this.shownPage].caption}»` : '';
  }

  #buildInputs() {
    const rows = document.getElementById('input-rows');
    this.inputs = this.model.inputs.map((input, i) => {
      const id = `field-${input.name}`;
      const caption = element('label', { class: 'caption', for: id, id: `caption-${input.name}`, title: HINT },
        element('span', { text: input.caption }));
      if (input.caption2) caption.append(element('span', { class: 'second', text: input.caption2 }));
      const symbol = element('label', { class: 'symbol', for: id, title: HINT, 'aria-hidden': 'true' });
      if (input.greek) symbol.append(element('span', { class: 'greek', text: input.greek }));
      symbol.append(input.symbol);
      const field = element('input', {
        class: 'field', id, type: 'text', value: '0', title: HINT, inputmode: 'decimal', maxlength: String(MAX_FIELD_LENGTH),
        autocomplete: 'off', spellcheck: 'false', 'data-input': String(i),
      });
      field.addEventListener('input', () => {
        field.removeAttribute('aria-invalid');
        this.store.change(editedField(this.store.design, this.period, this.names, i, field.value));
      });
      rows.append(element('div', { class: 'input-row' }, caption, symbol, field));
      return field;
    });
  }

  #buildPages() {
    const tabs = document.getElementById('tabs');
    const panels = document.getElementById('panels');
    this.tabs = [];
    this.panels = [];
    this.cells = [];
    this.variants = [];
    this.model.pages.forEach((page, p) => {
      const tab = element('button', {
        class: 'tab', type: 'button', role: 'tab', id: `tab-${p + 1}`,
        'aria-controls': `page-${p + 1}`, 'aria-selected': String(p === 0), tabindex: p === 0 ? '0' : '-1',
        text: page.caption,
      });
      tab.addEventListener('click', () => this.selectPage(p));
      tab.addEventListener('keydown', (e) => this.#tabKey(e, p));
      tabs.append(tab);
      this.tabs.push(tab);

      const table = element('table', { class: 'grid' });
      const head = element('tr', {}, element('td'));
      page.points.forEach((point, k) => head.append(element('th', {
        scope: 'col', class: `letter-${LETTER_COLOURS[p][k]}`, text: point.letter,
      })));
      table.append(element('thead', {}, head));
      const body = element('tbody');
      const cells = page.points.map(() => []);
      this.model.rows.forEach((rowHead, r) => {
        const row = element('tr', {}, element('th', { scope: 'row', text: rowHead }));
        page.points.forEach((_, k) => {
          const cell = element('td', { text: NOT_CALCULATED });
          cells[k][r] = cell;
          row.append(cell);
        });
        body.append(row);
      });
      table.append(body);
      const panel = element('div', {
        class: 'panel', role: 'tabpanel', id: `page-${p + 1}`, 'aria-labelledby': `tab-${p + 1}`,
      }, table);
      if (p === 3) {
        const variant = element('div', { class: 'variant', 'aria-live': 'polite' });
        variant.hidden = true;
        panel.append(variant);
        this.variants[p] = variant;
      }
      panel.hidden = p !== 0;
      panels.append(panel);
      this.panels.push(panel);
      this.cells.push(cells);
    });
  }

  #tabKey(e, p) {
    const n = this.tabs.length;
    const to = { ArrowRight: (p + 1) % n, ArrowLeft: (p + n - 1) % n, Home: 0, End: n - 1 }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    this.selectPage(to);
    this.tabs[to].focus();
  }

  // Shows page `p`; switching pages calculates nothing, as in the window.
  selectPage(p) {
    this.store.change({ page: p });
  }

  // One calculation of page `p` (the selected one when not given), as the button or Enter runs
  // it. Returns the answer.
  calculate(p = this.page) {
    const answer = this.engine.calculate(this.store.design, p + 1, this.separator);
    const fault = document.getElementById('fault');
    // Below the described text, what stopped and which input to look at.
    const explanation = document.getElementById('fault-explanation');
    if (!answer.ok) {
      fault.textContent = answer.fault;
      fault.hidden = false;
      explanation.textContent = answer.explanation ?? '';
      explanation.hidden = !explanation.textContent;
      this.#markStale(this.calculated);
      this.onFaulted(answer);
      // The refused field takes the focus where it shows the text refused (a page of the other
      // period, calculated again after a reload, names the period instead).
      if (answer.refused >= 0) fault.textContent = this.refusal({ ...answer, period: this.model.pages[p].period });
      return answer;
    }
    fault.hidden = true;
    explanation.hidden = true;
    this.inputs.forEach((f) => f.removeAttribute('aria-invalid'));
    this.shownPage = p;
    const variant = answer.quantities.heater_variant;
    this.store.change({ calculated: true, shownPage: p, heaterVariant: variant === 1 || variant === 2 ? variant : 0 });
    this.#show(p, answer);
    this.#markStale(false);
    this.onCalculated(answer);
    return answer;
  }

  // The option "по ASHRAE" as the design has it: the last completed calculation's page shown
  // again with the standard's findings or without them (the module calculates nothing again).
  showCompared() {
    const answer = this.engine.compare(this.compare);
    if (answer.ok) this.#show(answer.scheme - 1, answer);
  }

  #show(p, answer) {
    answer.cells.forEach((column, k) => column.forEach((text, r) => {
      this.cells[p][k][r].textContent = text;
    }));
    const variant = this.variants[p];
    if (variant && answer.variant) {
      variant.replaceChildren(...answer.variant.map((line) => element('div', { class: 'line', text: line })));
      variant.classList.toggle('second', this.store.design.heaterVariant === 2);
      variant.hidden = false;
    }
    document.getElementById('results').replaceChildren(
      ...answer.results.map((line) => element('p', { class: 'result', text: line })));
    document.getElementById('findings').replaceChildren(
      ...answer.findings.map((line) => element('li', { text: line })));
    document.getElementById('status').textContent = READY;
  }

  #markStale(stale) {
    this.stale = stale;
    document.getElementById('pages').classList.toggle('stale', stale);
    document.getElementById('stale').hidden = !stale;
  }

  // The texts the selected page shows: for the tests and the report of the window as it stands.
  pageTexts(p = this.page) {
    return this.cells[p].map((column) => column.map((c) => c.textContent));
  }
}
