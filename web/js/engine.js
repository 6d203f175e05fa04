// The calculation module (WebAssembly) behind plain JavaScript calls. Every call passes UTF-8
// texts in and reads one JSON answer back; the module keeps the page's calculation state (as the
// window keeps its own) and nothing of the design: each call that needs the design is handed it.
import { modified } from './store.js';

// An allocation the module could not make.
export class OutOfMemory extends Error {}

export class Engine {
  // `createAirwash` is the module's loader (airwash.mjs, which the build makes beside the page),
  // `options` go to it: under node the test hands it { wasmBinary }. In the page the module was
  // compiled while the scripts loaded (js/boot.js): it is only instantiated here.
  static async load(createAirwash, options = {}) {
    const compiled = options.wasmBinary ? null : await globalThis.airwashBoot?.compiled;
    if (!compiled) return new Engine(await createAirwash(options));
    let refused;
    const instantiating = new Promise((resolve, reject) => { refused = reject; });
    const instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), refused);
      return {};
    };
    return new Engine(await Promise.race([createAirwash({ ...options, instantiateWasm }), instantiating]));
  }

  constructor(module) {
    this.m = module;
    this.model = this.#answer(this.m._aw_page_model());
  }

  // The answer at `pointer`, which the module keeps until its next call.
  #answer(pointer) {
    return JSON.parse(this.m.UTF8ToString(pointer));
  }

  // `size` bytes of the module's memory; an allocation the module cannot make is refused in
  // words, and the module stays as it was.
  #allocate(size) {
    const p = this.m._malloc(size);
    if (!p) throw new OutOfMemory(`не хватает памяти модуля расчёта (${size} байт)`);
    return p;
  }

  // Calls `fn` with a pointer and a length in bytes for each text, copied into the module's
  // memory as UTF-8 and freed afterwards: with the length, a NUL in a text is a character the
  // module refuses as the window does, not the text's end.
  #withTexts(texts, fn) {
    const copies = [];
    try {
      for (const t of texts) {
        const length = this.m.lengthBytesUTF8(t);
        const p = this.#allocate(length + 1);
        copies.push(p);
        this.m.stringToUTF8(t, p, length + 1);
        copies.push(length);
      }
      return fn(...copies);
    } finally {
      copies.forEach((p, i) => { if (i % 2 === 0) this.m._free(p); });
    }
  }

  // The twelve field texts, in input order, common to both periods.
  setFields(texts) {
    texts.forEach((t, i) => this.#withTexts([t], (p, n) => this.m._aw_set_field(i, p, n)));
  }

  // The design's texts: the common ones and, in a design with periods, each period's own.
  setDesign(design) {
    this.setFields(design.fields);
    this.model.periods.forEach(({ key }, k) => {
      const own = design.periodic ? design.periods[key] : {};
      this.model.inputs.forEach(({ name }, i) => {
        const t = own[name];
        if (t === undefined) this.m._aw_set_period_field(k + 1, i, 0, 0, 0);
        else this.#withTexts([t], (p, n) => this.m._aw_set_period_field(k + 1, i, 1, p, n));
      });
    });
  }

  // A text as an input's value: { ok, text } with the value as the fields show it, or
  // { ok: false, fault } in the words a calculation refuses it with.
  value(text, separator) {
    return this.#withTexts([text], (p, n) => this.#answer(this.m._aw_value(p, n, separator.codePointAt(0))));
  }

  // One calculation of page `scheme` (1–4) from `design`, on the texts of the page's period;
  // with its option "по ASHRAE" the standard beside the method (its finding among the findings).
  calculate(design, scheme, separator) {
    this.setDesign(design);
    return this.#answer(this.m._aw_calculate(scheme, separator.codePointAt(0), design.options.standard ? 1 : 0));
  }

  // The last completed calculation again, with the standard beside the method or without it:
  // { ok, scheme, cells, variant, results, findings }; { ok: false } before any completed.
  compare(on) {
    return this.#answer(this.m._aw_compare(on ? 1 : 0));
  }

  // The drawing of page `scheme` (assets/pictures/NAME.svg) as the window shows it.
  picture(scheme) {
    return this.m.UTF8ToString(this.m._aw_picture(scheme));
  }

  // The diagram's view in the page's box (the module's, as the diagram window has it). Each call
  // answers { svg, width, height, factor, left, top, fitted, previous, calculated, mark }: `svg`
  // true when the drawing changed (viewSvg gives it), the canvas shown at left + x · factor,
  // top + y · factor of the box, `mark` the keyboard's mark in the box's pixels or null.
  viewStart(separator) {
    return this.#answer(this.m._aw_view_start(separator.codePointAt(0)));
  }

  viewRoom(width, height) {
    return this.#answer(this.m._aw_view_room(width, height));
  }

  viewFit() {
    return this.#answer(this.m._aw_view_fit());
  }

  // Zooms by `steps` wheel notches (out where negative) about the box's pixel x, y, or without
  // them about the middle of the plot.
  viewZoom(steps, x = null, y = null) {
    return this.#answer(this.m._aw_view_zoom(steps, x === null ? 1 : 0, x ?? 0, y ?? 0));
  }

  // Zooms by `factor`, as two fingers pinch, about the box's pixel x, y.
  viewPinch(factor, x, y) {
    return this.#answer(this.m._aw_view_pinch(factor, x, y));
  }

  viewPan(dx, dy) {
    return this.#answer(this.m._aw_view_pan(dx, dy));
  }

  // Moves the reading mark by dx, dy arrow key presses; `fine` (Shift): a pixel each.
  viewMark(dx, dy, fine = false) {
    return this.#answer(this.m._aw_view_mark(dx, dy, fine ? 1 : 0));
  }

  // The option "линии по соотношениям методики": the grid's lines by the method's relations at
  // 101325 Pa when `on`, else by the standard's at P_bar (the default); fitted again on a change.
  viewMethodLines(on) {
    return this.#answer(this.m._aw_view_method_lines(on ? 1 : 0));
  }

  // The diagram as shown, as SVG for the page, which loads the shipped face.
  viewSvg() {
    return this.m.UTF8ToString(this.m._aw_view_svg());
  }

  // The diagram as shown (with its values where the page shows them beside it) as an SVG file:
  // each character placed, so that it shows alike where the page's face is not loaded (a viewer,
  // an image drawn onto a canvas).
  diagramFile() {
    return this.m.UTF8ToString(this.m._aw_diagram_file());
  }

  // The read-out at the box's pixel x, y, or without them the mark's: { text, near } with the
  // pixel of the point within reach, or null.
  readout(x = null, y = null) {
    return this.#answer(this.m._aw_readout(x === null ? 0 : 1, x ?? 0, y ?? 0));
  }

  // One row as the batch calculates it, from an all-zero state, texts with '.': { status,
  // warnings, quantities }. `basis` 'standard' calculates it by the standard at P_bar (the tool's
  // --basis standard); `ashrae` (the tool's --ashrae) adds { ashrae: { N: φ or null, … } }, each
  // point of the scheme's page by the standard at P_bar.
  batchRow(scheme, { basis = 'method', ashrae = false } = {}) {
    return this.#answer(this.m._aw_batch_row(scheme, basis === 'standard' ? 1 : 0, ashrae ? 1 : 0));
  }

  // Whether a file of `size` bytes can be a project, before anything of it is read or copied:
  // { ok } or { ok: false, message } in the reader's words (empty, too large).
  checkProject(size, fileName) {
    return this.#withTexts([fileName], (f, n) => this.#answer(this.m._aw_project_check(size, f, n)));
  }

  // A project file's bytes (a Uint8Array, or a text taken as UTF-8) read:
  // { ok, title, engineer, organisation, scheme, inputs, warm, cold } (each period's own texts,
  // null where it takes the common one) or { ok: false, message }.
  readProject(bytes, fileName, separator) {
    if (typeof bytes === 'string') bytes = new TextEncoder().encode(bytes);
    try {
      const checked = this.checkProject(bytes.length, fileName);
      if (!checked.ok) return checked;
      const p = this.#allocate(bytes.length + 1);
      try {
        this.m.HEAPU8.set(bytes, p);
        return this.#withTexts([fileName], (f, n) =>
          this.#answer(this.m._aw_project_read(p, bytes.length, f, n, separator.codePointAt(0))));
      } finally {
        this.m._free(p);
      }
    } catch (e) {
      if (e instanceof OutOfMemory) return { ok: false, message: `${fileName}: ${e.message}` };
      throw e;
    }
  }

  // The design report of `design` as the report model: { ok, title, program, footer, stopped,
  // elements } or { ok: false, fault, refused, period }. `choice`: 'scheme' (the selected
  // page's), 'season' (the two of its season) or 'all'; every scheme from a fresh state on its
  // period's texts, with its option "по ASHRAE" each point's φ by the standard beside the method's.
  report(design, separator, choice = 'season') {
    this.setDesign(design);
    const choices = { scheme: 0, season: 1, all: 2 };
    return this.#withTexts([design.title, design.engineer, design.organisation, design.fileName],
      (t, tn, e, en, o, on, f, fn) => this.#answer(this.m._aw_report(t, tn, e, en, o, on, f, fn,
        modified(design) ? 1 : 0, design.page + 1, choices[choice] ?? 1, separator.codePointAt(0),
        design.options.standard ? 1 : 0)));
  }

  // The project file of `design` on its selected page, to be saved as `fileName`: { ok, text } or
  // { ok: false, fault, refused, period } (refused: the input whose text is not a number, with
  // its set: '' common, 'warm', 'cold'; or -1 for a file the reader would refuse).
  writeProject(design, separator, fileName) {
    this.setDesign(design);
    return this.#withTexts([design.title, design.engineer, design.organisation, fileName], (t, tn, e, en, o, on, f, fn) =>
      this.#answer(this.m._aw_project_write(t, tn, e, en, o, on, design.page + 1, separator.codePointAt(0), f, fn)));
  }
}
