// Project files (.airwash), the same files the desktop reads and writes: opened with the file
// picker or dropped on the page, saved as a download. The design itself lives in the page's
// store (store.js), which keeps it in local storage, so that a reload or a closed tab loses
// nothing.
import { modified, periodsOfFile, savedPart, typedWithoutFile, unsaved } from './store.js';
import { ask } from './question.js';
import { downloadName } from './names.js';

const WINDOW_TITLE = 'Кондиционер';

export class Projects {
  constructor(engine, calculator, separator, download, store) {
    this.engine = engine;
    this.calculator = calculator;
    this.separator = separator;
    this.download = download;
    this.store = store;
    this.titleField = document.getElementById('project-title');
    // The project's properties beside the title: who made the design and whose it is.
    this.propertyFields = {
      engineer: document.getElementById('project-engineer'),
      organisation: document.getElementById('project-organisation'),
    };
    this.fault = document.getElementById('file-fault');
    store.subscribe((design, changed) => this.#render(design, changed));
    this.#wire();
  }

  // The file the design was opened from or saved to; '' for none.
  get fileName() {
    return this.store.design.fileName;
  }

  // The name a save gives: the file's, or the title's (or "проект") for a design without one.
  saveName() {
    return this.fileName || downloadName(this.store.design.title, '', '.airwash');
  }

  // The project file of the page as it stands: { ok, text } or { ok: false, fault, refused }.
  current() {
    return this.engine.writeProject(this.store.design, this.separator, this.saveName());
  }

  modified() {
    return modified(this.store.design);
  }

  // The title field as the design has it; the document's title names the file, with an asterisk
  // while the design differs from it, and in a design with periods the period the fields show,
  // as the window's title bar does (the page's heading names it too).
  #render(design, changed) {
    if ('title' in changed && this.titleField.value !== design.title) this.titleField.value = design.title;
    for (const [name, field] of Object.entries(this.propertyFields))
      if (name in changed && field.value !== design[name]) field.value = design[name];
    const model = this.engine.model;
    const shown = design.periodic
      ? model.periods.find((p) => p.key === model.pages[design.page].period).in_text
      : '';
    const file = design.fileName ? ` — ${design.fileName}${modified(design) ? '*' : ''}` : '';
    document.title = `${WINDOW_TITLE}${file}${shown ? ` — ${shown}` : ''}`;
    const period = document.getElementById('period-name');
    period.textContent = shown ? ` — ${shown}` : '';
    const name = document.getElementById('file-name');
    if (name.textContent !== design.fileName) name.textContent = design.fileName;
  }

  #showFault(message) {
    this.fault.textContent = message;
    this.fault.hidden = !message;
  }

  // Whether typed or changed work may be replaced: asked as the window asks ("Да" saves it first,
  // "Нет" lets it go, "Отмена" keeps it); true without asking when nothing would be lost.
  async mayReplace() {
    const design = this.store.design;
    let question;
    if (typedWithoutFile(design)) question = 'Сохранить введённые данные как новый проект?';
    else if (modified(design)) question = `Сохранить изменения в ${design.fileName}?`;
    else return true;
    const answer = await ask(question);
    if (answer === 'yes') return this.save().ok;
    return answer === 'no';
  }

  // Opens a project from `bytes` read from the file `name`: fills the fields, selects its page and
  // calculates, as the window does. A refused file changes nothing; typed or changed work is
  // asked about first.
  async open(bytes, name) {
    const read = this.engine.readProject(bytes, name, this.separator);
    if (!read.ok) {
      this.#showFault(read.message);
      return read;
    }
    this.#showFault('');
    if (!(await this.mayReplace())) return { ok: false, cancelled: true };
    const design = this.store.design;
    const opened = {
      fields: read.inputs,
      ...periodsOfFile(read, this.calculator.names),
      page: read.scheme ? read.scheme - 1 : design.page,
      title: read.title,
      engineer: read.engineer ?? '',
      organisation: read.organisation ?? '',
      fileName: name,
    };
    this.store.change({ ...opened, saved: savedPart({ ...design, ...opened }) });
    this.calculator.calculate();
    return read;
  }

  async openFile(file) {
    // An empty file or one too large is refused before it is read into the page.
    const checked = this.engine.checkProject(file.size, file.name);
    if (!checked.ok) {
      this.#showFault(checked.message);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      this.#showFault(`${file.name}: ошибка чтения: ${e.message}`);
      return;
    }
    await this.open(bytes, file.name);
  }

  // Saves the design as a download under the file's name; a field that is not a number is
  // refused as the window refuses it, and so is a file the reader would refuse.
  save() {
    const now = this.current();
    if (!now.ok) {
      this.#showFault(this.calculator.refusal(now));
      return now;
    }
    this.#showFault('');
    const design = this.store.change({ fileName: this.saveName(), saved: savedPart(this.store.design) });
    this.download(new Blob([now.text], { type: 'application/octet-stream' }), design.fileName);
    return now;
  }

  #wire() {
    const picker = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      if (picker.files.length) this.openFile(picker.files[0]);
      picker.value = '';
    });
    document.getElementById('save').addEventListener('click', () => this.save());
    // Closing or reloading the tab with work not saved in a file asks first, as the window does.
    window.addEventListener('beforeunload', (e) => {
      if (!unsaved(this.store.design)) return;
      e.preventDefault();
      e.returnValue = '';
    });
    this.titleField.addEventListener('input', () => this.store.change({ title: this.titleField.value }));
    for (const [name, field] of Object.entries(this.propertyFields))
      field.addEventListener('input', () => this.store.change({ [name]: field.value }));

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
