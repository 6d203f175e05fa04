// The design report view: the report model the module builds (the same document the desktop
// paints as a PDF) rendered as HTML, element by element; nothing of what the report says is
// composed here. Printed on A4 by the page's print stylesheet, each page numbered "стр. N из M"
// beside the report's shortened footer; the browser's "save as PDF" gives the report as a file.

import { inlineSvg } from './svg.js';
import { element } from './dom.js';

// Longer footers are cut here, as the desktop's painter shortens them to fit the page's width.
const FOOTER_LENGTH = 90;

function table(model) {
  const t = element('table');
  const shared = model.columns.length > 0 && model.columns.every((c) => c.share > 0);
  if (shared) {
    t.append(element('colgroup', {}, ...model.columns.map((c) => {
      const col = element('col');
      col.style.width = `${(c.share * 100).toFixed(2)}%`;
      return col;
    })));
  }
  t.append(element('thead', {}, element('tr', {}, ...model.columns.map((c) =>
    element('th', { scope: 'col', text: c.head })))));
  const body = element('tbody');
  for (const row of model.rows)
    body.append(element('tr', {}, ...row.map((text, i) => element('td', { text, class: model.columns[i]?.kind ?? 'text' }))));
  t.append(body);
  return t;
}

// Each role with a line for the name, the signature and the date, captioned underneath; then the
// organisation.
function signOff(model) {
  const rows = [];
  for (const s of model.signatures) {
    rows.push(element('tr', {},
      element('th', { scope: 'row', text: s.role }),
      element('td', { class: 'line', text: s.name }),
      element('td', { class: 'line' }),
      element('td', { class: 'line', text: s.date })));
    rows.push(element('tr', { class: 'captions' }, element('td'),
      element('td', { text: 'фамилия, инициалы' }), element('td', { text: 'подпись' }), element('td', { text: 'дата' })));
  }
  rows.push(element('tr', {},
    element('th', { scope: 'row', text: 'Организация' }),
    element('td', { class: 'line', colspan: '3', text: model.organisation })));
  return element('table', { class: 'sign-off' }, element('tbody', {}, ...rows));
}

function picture(model) {
  return element('figure', { class: 'report-figure' },
    element('h3', { text: model.text }),
    element('img', { class: 'report-picture', src: `pictures/${model.drawing}.svg`, alt: model.text }));
}

// The elements as HTML, each section (from a heading of level 1 on) in a <section> named by its
// anchor; a table with a picture beside it side by side.
export function renderReport(model) {
  const parts = [];
  let into = parts;
  const elements = model.elements;
  for (let i = 0; i < elements.length; i += 1) {
    const e = elements[i];
    switch (e.kind) {
      case 'heading':
        if (e.level === 0) {
          into.push(element('h1', { text: e.text }));
        } else if (e.level === 1) {
          const section = element('section', { class: 'report-section', 'data-section': e.anchor },
            element('h2', { text: e.text }));
          parts.push(section);
          into = { push: (...nodes) => section.append(...nodes) };
        } else if (elements[i + 1]?.kind === 'table' && elements[i + 2]?.kind === 'picture' && elements[i + 2].beside) {
          into.push(element('div', { class: 'beside' },
            element('div', {}, element('h3', { text: e.text }), table(elements[i + 1])),
            picture(elements[i + 2])));
          i += 2;
        } else {
          into.push(element('h3', { text: e.text }));
        }
        break;
      case 'paragraph':
        into.push(element('p', { class: e.style, text: e.text }));
        break;
      case 'table':
        into.push(table(e));
        break;
      case 'picture':
        into.push(picture(e));
        break;
      case 'diagram': {
        const figure = element('figure', { class: 'report-diagram' });
        figure.append(inlineSvg(e.svg, `report-${e.scheme}`, `I-d диаграмма: схема ${e.scheme}`));
        into.push(figure);
        break;
      }
      case 'sign_off':
        into.push(signOff(e));
        break;
      default:
        break;
    }
  }
  return parts;
}

// The printed pages' footer: the report's own text, shortened, and the page number. A stylesheet
// made here (the page's policy allows constructed sheets, not inline ones).
function footerSheet(footer) {
  const text = footer.length > FOOTER_LENGTH ? `${footer.slice(0, FOOTER_LENGTH - 1)}…` : footer;
  const quoted = `"${text.replace(/[\\"]/g, '\\$&').replace(/[\n\r\f]/g, ' ')}"`;
  const sheet = new CSSStyleSheet();
  sheet.replaceSync(`@page {
  @bottom-left { content: ${quoted}; font: 8pt "DejaVu Sans", sans-serif; color: #5a5a5a; }
  @bottom-right { content: "стр. " counter(page) " из " counter(pages); font: 8pt "DejaVu Sans", sans-serif; color: #5a5a5a; }
}`);
  return sheet;
}

export class Report {
  constructor(engine, calculator, projects, separator, store) {
    this.engine = engine;
    this.store = store;
    this.calculator = calculator;
    this.projects = projects;
    this.separator = separator;
    this.view = document.getElementById('report-view');
    this.body = document.getElementById('report-body');
    this.choice = document.getElementById('report-schemes');
    this.sheet = null;
    this.opener = null;  // what had the focus when the view opened: it gets it back
    document.getElementById('report').addEventListener('click', () => this.open());
    document.getElementById('report-close').addEventListener('click', () => this.close());
    document.getElementById('report-print').addEventListener('click', () => window.print());
    this.choice.addEventListener('change', () => this.open());
    // Escape closes the view wherever the focus is while it is open.
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && !this.view.hidden && !e.defaultPrevented) this.close();
    });
  }

  // Builds the report of the design as it stands, of the schemes chosen; a field that is not a
  // number is refused as the calculation refuses it.
  open() {
    const report = this.engine.report(this.store.design, this.separator, this.choice.value);
    if (!report.ok) {
      const fault = document.getElementById('fault');
      fault.textContent = this.calculator.refusal(report);
      fault.hidden = false;
      return report;
    }
    this.body.replaceChildren(...renderReport(report));
    if (this.sheet) document.adoptedStyleSheets = document.adoptedStyleSheets.filter((s) => s !== this.sheet);
    this.sheet = footerSheet(report.footer);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, this.sheet];
    if (this.view.hidden) {
      this.opener = document.activeElement;
      document.body.classList.add('report-open');
      this.view.hidden = false;
      document.getElementById('report-print').focus();
    }
    return report;
  }

  // Closes the view (its button, Escape) and gives the focus back to what opened it.
  close() {
    this.view.hidden = true;
    document.body.classList.remove('report-open');
    const opened = this.opener?.isConnected && this.opener !== document.body;
    const back = opened ? this.opener : document.getElementById('report');
    this.opener = null;
    back.focus();
  }
}
