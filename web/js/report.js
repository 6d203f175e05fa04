// The design report as a print-ready view: the project, the inputs, the schemes' duties side by
// side, then each scheme's points, result lines, findings, picture and I-d diagram. Printed on A4
// by the page's print stylesheet; the browser's "save as PDF" gives the report as a file.

import { inlineSvg } from './svg.js';
import { element } from './dom.js';

const DUTIES = [
  'Расход тепла первого подогрева Q1, кДж/ч',
  'Расход тепла второго подогрева Q2, кДж/ч',
  'Охлаждающая мощность камеры орошения Qохл, кДж/ч',
  'Влагообмен в камере орошения W, кг/ч',
  'Угловой коэффициент луча процесса ε, кДж/кг влаги',
];

const STANDARD_ROW = 'φ ASHRAE, %';
const STANDARD_NOTE = 'φ ASHRAE: относительная влажность тех же t и d по ASHRAE (Hyland–Wexler) при барометрическом давлении расчёта; расхождение больше 5 п. п. отмечено в проверке правдоподобия.';

function table(head, rows, numberColumns = []) {
  const t = element('table');
  t.append(element('thead', {}, element('tr', {}, ...head.map((h) => element('th', { scope: 'col', text: h })))));
  const body = element('tbody');
  for (const row of rows)
    body.append(element('tr', {}, ...row.map((text, i) => element('td', {
      text, class: numberColumns.includes(i) ? 'number' : '',
    }))));
  t.append(body);
  return t;
}

function today() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()}`;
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
    document.getElementById('report').addEventListener('click', () => this.open());
    document.getElementById('report-close').addEventListener('click', () => this.close());
    document.getElementById('report-print').addEventListener('click', () => window.print());
    this.view.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') this.close();
    });
  }

  // Builds the report of the fields as they stand; a field that is not a number is refused as
  // the calculation refuses it.
  open() {
    const report = this.engine.report(this.store.design, this.separator);
    if (!report.ok) {
      const fault = document.getElementById('fault');
      fault.textContent = report.fault;
      fault.hidden = false;
      const field = this.calculator.fields[report.refused];
      field.focus();
      field.select();
      return report;
    }
    this.body.replaceChildren(...this.#content(report));
    document.body.classList.add('report-open');
    this.view.hidden = false;
    document.getElementById('report-print').focus();
    return report;
  }

  close() {
    this.view.hidden = true;
    document.body.classList.remove('report-open');
    document.getElementById('report').focus();
  }

  #content(report) {
    const title = this.store.design.title;
    const parts = [element('h1', { text: 'Расчёт центрального кондиционера с камерой орошения' })];
    if (title) parts.push(element('p', { text: `Проект: ${title}` }));
    if (this.projects.fileName) parts.push(element('p', { text: `Файл проекта: ${this.projects.fileName}` }));
    parts.push(element('p', { text: `Дата: ${today()}` }));
    parts.push(element('h2', { text: 'Исходные данные' }));
    parts.push(table(['№', 'Параметр', 'Обозначение', 'Значение', 'Единица'],
      report.inputs.map((i, n) => [String(n + 1), i.meaning, i.symbol, i.value, i.unit]), [3]));

    const headings = report.schemes.map((s) => `Схема ${s.scheme}. ${this.engine.model.pages[s.scheme - 1].caption}`);
    parts.push(element('h2', { text: 'Сравнение схем' }));
    parts.push(table(['', ...headings], DUTIES.map((duty, k) => [
      duty, ...report.schemes.map((s) => (s.fault ? '—' : s.duties[k])),
    ]), [1, 2, 3, 4]));
    parts.push(element('p', {
      text: 'W > 0: влага испаряется из камеры орошения в воздух; W < 0: выделяется из воздуха в поддон камеры. «—»: расчёт схемы остановлен (см. её раздел).',
    }));

    report.schemes.forEach((s, i) => parts.push(this.#scheme(s, headings[i])));
    return parts;
  }

  #scheme(s, heading) {
    const section = element('section', { class: 'scheme', 'data-scheme': String(s.scheme) },
      element('h2', { text: heading }));
    if (s.fault) {
      section.append(element('p', { text: `Расчёт остановлен: ${s.fault}` }));
      return section;
    }
    const page = this.engine.model.pages[s.scheme - 1];
    section.append(element('h3', { text: 'Расчётные точки' }));
    const rows = this.engine.model.rows.map((head, r) => [head, ...s.cells.map((column) => column[r])]);
    // With "по ASHRAE": each point's φ by the standard under φ, at the pressure the method took.
    if (s.standard) rows.splice(2, 0, [STANDARD_ROW, ...s.standard]);
    section.append(table(['', ...page.points.map((p) => p.letter.trim())], rows,
      page.points.map((_, k) => k + 1)));
    if (s.standard) section.append(element('p', { text: STANDARD_NOTE }));
    if (s.variant_line) section.append(element('p', { text: s.variant_line }));
    section.append(element('h3', { text: 'Результат' }));
    for (const line of s.results) section.append(element('p', { text: line.trim() }));
    section.append(element('h3', { text: 'Проверка правдоподобия' }));
    if (!s.findings.length) section.append(element('p', { text: 'Замечаний нет.' }));
    for (const line of s.findings) section.append(element('p', { text: line }));
    section.append(element('h3', { text: 'Схема установки' }));
    section.append(element('img', {
      class: 'report-picture', src: `pictures/${s.picture}.svg`, alt: `Схема установки: ${page.caption}`,
    }));
    const diagram = element('figure', { class: 'report-diagram' });
    const svg = s.diagram;
    if (svg) diagram.append(inlineSvg(svg, `report-${s.scheme}`, `I-d диаграмма: ${page.caption}`));
    section.append(diagram);
    return section;
  }
}
