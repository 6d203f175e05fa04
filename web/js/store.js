// The design as the page holds it, in one object: the twelve texts common to both periods, the
// selected page, the heater variant of the last calculation, the project's properties, the
// periods' own values, the options and the file the design came from. One function (change) changes it and keeps it in
// local storage; the views render from it and the module is handed it with each call, so no call
// depends on an earlier one having set something.

export const STORAGE_KEY = 'airwash.design';
const PERIODS = ['warm', 'cold'];
// As the window limits them: a field holds at most as many characters as the window's line edit,
// a property (title, engineer, organisation) as many as its properties dialog.
export const MAX_FIELD_LENGTH = 32767;
export const MAX_PROPERTY_LENGTH = 200;
const STORAGE_FAULT = 'Браузер не сохраняет проект между посещениями (хранилище страницы переполнено или запрещено): введённое остаётся только на этой странице — сохраните проект в файл';

// The design of a page just opened: every field "0", page 1, nothing calculated.
export function emptyDesign(fieldCount) {
  return {
    fields: Array(fieldCount).fill('0'),  // common to both periods; the fields of a design without periods
    page: 0,               // the selected page, 0–3
    heaterVariant: 0,      // the winter recirculation page's variant of its last calculation (1, 2; 0: none)
    title: '',
    engineer: '',
    organisation: '',
    periodic: false,       // a design with periods: the fields show the selected page's period
    periods: { warm: {}, cold: {} },  // per period, input name → text where it differs from the common one
    // "по ASHRAE": the standard beside the method; "линии по соотношениям методики": the
    // diagram's grid by the method's relations instead of the standard's.
    options: { standard: false, methodLines: false },
    calculated: false,     // a calculation has completed: a reload calculates again
    shownPage: -1,         // the page whose result lines and diagram show (-1: none)
    fileName: '',          // the file the design was opened from or saved to ('' for none)
    saved: null,           // the design as that file holds it (see savedPart), or null
  };
}

// The texts the fields show on a page designed for `period` ('warm', 'cold'; the page model's):
// in a design with periods that period's own where it has one, the common ones elsewhere.
// `names`: the inputs' names in input order.
export function textsOf(design, period, names) {
  if (!design.periodic) return design.fields;
  const own = design.periods[period] ?? {};
  return design.fields.map((t, i) => own[names[i]] ?? t);
}

// The parts a field edited on a page of `period` changes: in a design with periods that period's
// value (the common text is no value of its own), in one without the common value.
export function editedField(design, period, names, index, text) {
  if (!design.periodic) {
    const fields = [...design.fields];
    fields[index] = text;
    return { fields };
  }
  const own = { ...design.periods[period] };
  if (text === design.fields[index]) delete own[names[index]];
  else own[names[index]] = text;
  return { periods: { ...design.periods, [period]: own } };
}

// The periods' own texts of a read project ({ warm, cold }: per period the twelve texts, null
// where it takes the common one) by input name: { periodic, periods }.
export function periodsOfFile(read, names) {
  const periods = { warm: {}, cold: {} };
  for (const p of PERIODS)
    (read[p] ?? []).forEach((t, i) => { if (typeof t === 'string') periods[p][names[i]] = t; });
  return { periodic: PERIODS.some((p) => Object.keys(periods[p]).length > 0), periods };
}

// What a project file holds of a design: compared with the saved one for the title's asterisk.
export function savedPart(design) {
  const { fields, page, title, engineer, organisation, periods } = design;
  return { fields, page, title, engineer, organisation, periods };
}

function sameTexts(a, b) {
  return a.length === b.length && a.every((t, i) => t === b[i]);
}

function samePeriods(a, b) {
  return PERIODS.every((p) => {
    const x = Object.entries(a[p]);
    return x.length === Object.keys(b[p]).length && x.every(([k, v]) => b[p][k] === v);
  });
}

// The design differs from the file it came from: a comparison of a few short texts, nothing
// serialised.
export function modified(design) {
  const s = design.saved;
  if (!design.fileName || !s) return false;
  return !sameTexts(design.fields, s.fields) || design.page !== s.page || design.title !== s.title ||
    design.engineer !== s.engineer || design.organisation !== s.organisation ||
    !samePeriods(design.periods, s.periods);
}

// Work typed without a file: a field that is not zero, a property or a period's value. Asked
// before it would be replaced, as the window asks.
const ZERO = /^\s*[-+]?0*([.,]0*)?\s*$/;
export function typedWithoutFile(design) {
  if (design.fileName) return false;
  return design.fields.some((t) => !ZERO.test(t)) || design.title !== '' || design.engineer !== '' ||
    design.organisation !== '' || PERIODS.some((p) => Object.keys(design.periods[p]).length > 0);
}

// Work a closed or reloaded tab would leave unsaved in a file.
export function unsaved(design) {
  return modified(design) || typedWithoutFile(design);
}

const text = (v, limit) => (typeof v === 'string' ? v.slice(0, limit) : '');

function periodsFrom(v) {
  const periods = { warm: {}, cold: {} };
  if (!v || typeof v !== 'object') return periods;
  for (const p of PERIODS) {
    const values = v[p];
    if (!values || typeof values !== 'object' || Array.isArray(values)) continue;
    for (const [k, t] of Object.entries(values)) if (typeof t === 'string') periods[p][k] = t.slice(0, MAX_FIELD_LENGTH);
  }
  return periods;
}

// A design from whatever local storage held (another version's, a hand-edited one): each part of
// the right type is taken, anything else is the empty design's.
export function designFrom(kept, fieldCount) {
  const design = emptyDesign(fieldCount);
  if (!kept || typeof kept !== 'object' || Array.isArray(kept)) return design;
  if (Array.isArray(kept.fields) && kept.fields.length === fieldCount && kept.fields.every((t) => typeof t === 'string'))
    design.fields = kept.fields.map((t) => t.slice(0, MAX_FIELD_LENGTH));
  if (Number.isInteger(kept.page) && kept.page >= 0 && kept.page <= 3) design.page = kept.page;
  if (kept.heaterVariant === 1 || kept.heaterVariant === 2) design.heaterVariant = kept.heaterVariant;
  design.title = text(kept.title, MAX_PROPERTY_LENGTH);
  design.engineer = text(kept.engineer, MAX_PROPERTY_LENGTH);
  design.organisation = text(kept.organisation, MAX_PROPERTY_LENGTH);
  design.periods = periodsFrom(kept.periods);
  design.periodic = kept.periodic === true;
  design.options = { standard: kept.options?.standard === true, methodLines: kept.options?.methodLines === true };
  design.calculated = kept.calculated === true;
  if (Number.isInteger(kept.shownPage) && kept.shownPage >= 0 && kept.shownPage <= 3) design.shownPage = kept.shownPage;
  design.fileName = text(kept.fileName, 255);
  const s = kept.saved;
  if (design.fileName && s && typeof s === 'object') {
    const saved = designFrom({ ...s, options: {}, saved: null, fileName: '' }, fieldCount);
    design.saved = savedPart(saved);
  }
  return design;
}

export class Store {
  // `storage`: local storage, or a stand-in; null works without one. `onFault(message)` is told,
  // once, that the design cannot be kept.
  constructor(fieldCount, storage = Store.localStorage(), onFault = () => {}) {
    this.fieldCount = fieldCount;
    this.storage = storage;
    this.onFault = onFault;
    this.faulted = false;
    this.design = emptyDesign(fieldCount);
    this.listeners = [];
  }

  // The page's local storage; null where reading it is refused (some private modes throw).
  static localStorage() {
    try {
      return globalThis.localStorage ?? null;
    } catch {
      return null;
    }
  }

  // Calls `listener(design, changed)` after each change; `changed` names the parts changed.
  subscribe(listener) {
    this.listeners.push(listener);
  }

  // The one way the design changes: `parts` replace the design's parts of the same names; the
  // design is then kept and every view told.
  change(parts) {
    this.design = { ...this.design, ...parts };
    this.#keep();
    for (const listener of this.listeners) listener(this.design, parts);
    return this.design;
  }

  // The design kept before a reload, read whatever shape storage holds.
  restore() {
    let kept = null;
    try {
      kept = JSON.parse(this.storage?.getItem(STORAGE_KEY) ?? 'null');
    } catch {
      kept = null;
    }
    return this.change(designFrom(kept, this.fieldCount));
  }

  // A design that cannot be kept (storage full, refused) stays in memory; the user is told once.
  #keep() {
    try {
      if (!this.storage) throw new Error('no storage');
      this.storage.setItem(STORAGE_KEY, JSON.stringify(this.design));
    } catch {
      if (!this.faulted) this.onFault(STORAGE_FAULT);
      this.faulted = true;
    }
  }
}
