// "Условия проектирования…": the design's warm and cold periods in one dialog, as the window's.
// Each input is one row: the value common to both periods in one field across the columns
// "Тёплый период" and "Холодный период", or, with "по периодам" ticked, a field in each (both
// starting from the common value; clearing the tick makes the warm period's value the common one).
// Values are checked as the fields are (by the module's reader); "ОК" changes the design and
// calculates nothing, "Отмена" and Escape change nothing.
import { element } from './dom.js';
import { MAX_FIELD_LENGTH, textsOf } from './store.js';
import { COMMON } from './calculator.js';

export class Conditions {
  constructor(engine, calculator, separator, store) {
    this.engine = engine;
    this.calculator = calculator;
    this.separator = separator;
    this.store = store;
    this.model = engine.model;
    this.names = calculator.names;
    this.dialog = document.getElementById('conditions');
    this.fault = document.getElementById('conditions-fault');
    this.opener = document.getElementById('conditions-open');
    this.#build();
    this.opener.addEventListener('click', () => this.open());
    document.getElementById('conditions-form').addEventListener('submit', (e) => {
      e.preventDefault();
      this.accept();
    });
    document.getElementById('conditions-cancel').addEventListener('click', () => this.dialog.close());
    this.dialog.addEventListener('close', () => this.opener.focus());
  }

  #build() {
    const [warm, cold] = this.model.periods;
    document.getElementById('conditions-warm-head').textContent = warm.heading;
    document.getElementById('conditions-cold-head').textContent = cold.heading;
    const body = document.getElementById('conditions-rows');
    const field = (id, labelledBy) => element('input', {
      type: 'text', id, class: 'field', inputmode: 'decimal', maxlength: String(MAX_FIELD_LENGTH),
      autocomplete: 'off', spellcheck: 'false', 'aria-labelledby': labelledBy,
    });
    this.rows = this.model.inputs.map((input, i) => {
      const caption = `conditions-caption-${input.name}`;
      const symbol = `conditions-symbol-${input.name}`;
      const split = element('input', {
        type: 'checkbox', id: `conditions-split-${input.name}`, 'aria-labelledby': `${caption} conditions-split-head`,
      });
      const common = field(`conditions-common-${input.name}`, `${caption} conditions-common-label`);
      const own = {
        warm: field(`conditions-warm-${input.name}`, `${caption} conditions-warm-head`),
        cold: field(`conditions-cold-${input.name}`, `${caption} conditions-cold-head`),
      };
      const commonCell = element('td', { colspan: '2' }, common);
      const ownCells = [element('td', {}, own.warm), element('td', {}, own.cold)];
      const row = { name: input.name, label: input.meaning, split, common, own, commonCell, ownCells };
      split.addEventListener('change', () => this.#split(row, split.checked));
      body.append(element('tr', {},
        element('th', { scope: 'row', id: caption, text: `${i + 1}. ${input.meaning}, ${input.unit}` }),
        element('td', { class: 'symbol', id: symbol, text: input.short_symbol }),
        commonCell, ...ownCells, element('td', { class: 'split' }, split)));
      return row;
    });
  }

  // One row shown common (one field) or by periods (two), the texts carried over: the common
  // value into both periods, the warm period's back into the common field. Ticked, the warm
  // period's value is next to type.
  #split(row, split, opening = false) {
    row.split.checked = split;
    row.commonCell.hidden = split;
    row.ownCells.forEach((c) => { c.hidden = !split; });
    if (opening) return;
    if (split) {
      for (const f of Object.values(row.own)) f.value = row.common.value;
      row.own.warm.focus();
      row.own.warm.select();
    } else {
      row.common.value = row.own.warm.value;
    }
  }

  // Opens the dialog with the design's values; the first field has the focus.
  open() {
    const design = this.store.design;
    const texts = { warm: textsOf(design, 'warm', this.names), cold: textsOf(design, 'cold', this.names) };
    this.rows.forEach((row, i) => {
      const own = design.periodic && (texts.warm[i] !== design.fields[i] || texts.cold[i] !== design.fields[i]);
      row.common.value = design.fields[i];
      row.own.warm.value = texts.warm[i];
      row.own.cold.value = texts.cold[i];
      this.#split(row, own, true);
      for (const f of [row.common, row.own.warm, row.own.cold]) f.removeAttribute('aria-invalid');
    });
    this.#showFault('');
    this.dialog.showModal();
    (this.rows[0].split.checked ? this.rows[0].own.warm : this.rows[0].common).focus();
  }

  #showFault(message) {
    this.fault.textContent = message;
    this.fault.hidden = !message;
  }

  // The value of `field`'s text as the fields show it; a text that is not a number is refused in
  // the calculation's words, its field marked and focused.
  #value(field, where) {
    const answer = this.engine.value(field.value, this.separator);
    if (answer.ok) return answer.text;
    this.#showFault(`${where}: ${answer.fault}`);
    field.setAttribute('aria-invalid', 'true');
    field.focus();
    field.select();
    return null;
  }

  // "ОК": the design takes the dialog's values. A row without the tick sets its input for both
  // periods; a ticked one each period's value, a value equal to the common one being none of its
  // own (the common value stays as it was), so a row left as it was keeps its texts.
  accept() {
    const design = this.store.design;
    const fields = [...design.fields];
    const periods = design.periodic ? { warm: { ...design.periods.warm }, cold: { ...design.periods.cold } } : { warm: {}, cold: {} };
    for (const f of this.dialog.querySelectorAll('input[type="text"]')) f.removeAttribute('aria-invalid');
    for (const [i, row] of this.rows.entries()) {
      const { name } = row;
      if (!row.split.checked) {
        if (this.#value(row.common, `${row.label} (${COMMON.toLowerCase()})`) === null) return false;
        fields[i] = row.common.value;
        delete periods.warm[name];
        delete periods.cold[name];
        continue;
      }
      const common = this.engine.value(fields[i], this.separator);
      for (const period of this.model.periods) {
        const field = row.own[period.key];
        const value = this.#value(field, `${row.label} (${period.in_text})`);
        if (value === null) return false;
        if (common.ok && value === common.text) delete periods[period.key][name];
        else periods[period.key][name] = field.value;
      }
    }
    const periodic = Object.keys(periods.warm).length + Object.keys(periods.cold).length > 0;
    this.store.change({ fields, periods, periodic });
    this.dialog.close();
    return true;
  }
}
