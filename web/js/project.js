// Project files (.airwash), the same files the desktop reads and writes: opened with the file
// picker or dropped on the page, saved as a download. The design as it stands is kept in the
// browser's local storage, so that a reload or a closed tab loses nothing.

const WINDOW_TITLE = 'Кондиционер';
const STORAGE_KEY = 'airwash.design';
const DEFAULT_NAME = 'проект.airwash';

export class Projects {
  constructor(engine, calculator, separator, download) {
    this.engine = engine;
    this.calculator = calculator;
    this.separator = separator;
    this.download = download;
    this.fileName = '';   // the file the design was opened from or saved to; '' for none
    this.savedText = '';  // that file's text as the page would write it now
    this.titleField = document.getElementById('project-title');
    this.fault = document.getElementById('file-fault');
    this.#wire();
  }

  // The project file of the page as it stands: { ok, text } or { ok: false, fault, refused }.
  current() {
    this.engine.setFields(this.calculator.fieldTexts());
    return this.engine.writeProject(this.titleField.value, this.calculator.page + 1, this.separator);
  }

  modified() {
    if (!this.fileName) return false;
    const now = this.current();
    return !now.ok || now.text !== this.savedText;
  }

  // The document's title names the file, with an asterisk while the design differs from it.
  updateTitle() {
    document.title = this.fileName
      ? `${WINDOW_TITLE} — ${this.fileName}${this.modified() ? '*' : ''}`
      : WINDOW_TITLE;
    document.getElementById('file-name').textContent = this.fileName;
  }

  #showFault(message) {
    this.fault.textContent = message;
    this.fault.hidden = !message;
  }

  // Opens a project from `bytes` read from the file `name`: fills the fields, selects its page and
  // calculates, as the window does. A refused file changes nothing.
  open(bytes, name) {
    const read = this.engine.readProject(bytes, name, this.separator);
    if (!read.ok) {
      this.#showFault(read.message);
      return read;
    }
    this.#showFault('');
    this.titleField.value = read.title;
    this.calculator.setFieldTexts(read.inputs);
    if (read.scheme) this.calculator.selectPage(read.scheme - 1);
    this.fileName = name;
    this.savedText = this.current().text;
    this.calculator.calculate();
    this.remember();
    return read;
  }

  async openFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      this.#showFault(`${file.name}: ошибка чтения: ${e.message}`);
      return;
    }
    this.open(bytes, file.name);
  }

  // Saves the design as a download under the file's name; a field that is not a number is
  // refused as the window refuses it.
  save() {
    const now = this.current();
    if (!now.ok) {
      this.#showFault(now.fault);
      const field = this.calculator.fields[now.refused];
      field.focus();
      field.select();
      return now;
    }
    this.#showFault('');
    this.fileName = this.fileName || DEFAULT_NAME;
    this.savedText = now.text;
    this.download(new Blob([now.text], { type: 'application/octet-stream' }), this.fileName);
    this.remember();
    return now;
  }

  // Keeps the design in local storage.
  remember() {
    const design = {
      fields: this.calculator.fieldTexts(),
      page: this.calculator.page,
      title: this.titleField.value,
      fileName: this.fileName,
      savedText: this.savedText,
      calculated: this.calculator.calculated,
      standard: this.calculator.compare,  // the option "по ASHRAE"
    };
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(design));
    } catch {
      // storage full or refused: the page works on without it
    }
    this.updateTitle();
  }

  // Restores the design kept before a reload; recalculates when one had completed.
  restore() {
    let design;
    try {
      design = JSON.parse(localStorage.getItem(STORAGE_KEY));
    } catch {
      design = null;
    }
    if (!design || !Array.isArray(design.fields) || design.fields.length !== this.calculator.fields.length) {
      this.updateTitle();
      return;
    }
    this.calculator.setFieldTexts(design.fields.map(String));
    this.calculator.selectPage(Math.min(Math.max(Number(design.page) | 0, 0), 3));
    this.titleField.value = String(design.title ?? '');
    this.fileName = String(design.fileName ?? '');
    this.savedText = String(design.savedText ?? '');
    this.calculator.compare = design.standard === true;
    document.getElementById('standard').checked = this.calculator.compare;
    if (design.calculated) this.calculator.calculate();
    this.updateTitle();
  }

  #wire() {
    const picker = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      if (picker.files.length) this.openFile(picker.files[0]);
      picker.value = '';
    });
    document.getElementById('save').addEventListener('click', () => this.save());
    this.titleField.addEventListener('input', () => this.remember());

    const drop = document.getElementById('drop');
    let depth = 0;
    const hasFiles = (e) => [...(e.dataTransfer?.types ?? [])].includes('Files');
    document.addEventListener('dragenter', (e) => {
      if (!hasFiles(e)) return;
      depth += 1;
      drop.hidden = false;
    });
    document.addEventListener('dragleave', () => {
      depth = Math.max(0, depth - 1);
      if (!depth) drop.hidden = true;
    });
    document.addEventListener('dragover', (e) => {
      if (hasFiles(e)) e.preventDefault();
    });
    document.addEventListener('drop', (e) => {
      if (!hasFiles(e)) return;
      e.preventDefault();
      depth = 0;
      drop.hidden = true;
      if (e.dataTransfer.files.length) this.openFile(e.dataTransfer.files[0]);
    });
  }
}
