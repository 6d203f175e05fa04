// The I-d diagram beside the grid: the module draws it as SVG for the size of the view, the page
// puts it inline, reads the pointer through the diagram's own transform, zooms about the pointer
// with the wheel, pans by dragging, fits again with "Вписать" and downloads SVG or PNG.

import { inlineSvg } from './svg.js';

const ZOOM_STEP = 1.25;            // one wheel notch
const LEAST_ZOOM = 0.5, MOST_ZOOM = 50;  // relative to the fitted scale
const SKEW = 2.5;                  // kJ/kg per g/kg: the diagram's skewed enthalpy axis
const PREVIOUS_INPUTS = 'Диаграмма предыдущих исходных данных: последний расчёт завершился ошибкой';

export class Diagram {
  constructor(engine, separator, download) {
    this.engine = engine;
    this.separator = separator;
    this.download = download;
    this.host = document.getElementById('diagram-view');
    this.readout = document.getElementById('readout');
    this.view = null;       // [d_min, y_min, scale], or null: fitted
    this.fitted = null;     // the scale of the fitted view
    this.picture = null;    // the last answer of the module
    this.#wire();
    new ResizeObserver(() => this.draw()).observe(this.host);
  }

  // Draws the last completed calculation again, fitted.
  fit() {
    this.view = null;
    this.draw();
  }

  draw() {
    const width = Math.max(200, Math.round(this.host.clientWidth));
    const height = Math.max(160, Math.round(this.host.clientHeight));
    this.picture = this.engine.diagram(width, height, this.view);
    if (!this.view) this.fitted = this.picture.view[2];
    this.host.replaceChildren(inlineSvg(this.picture.svg, 'view', 'I-d диаграмма'));
  }

  // After a fault: what shows is the previous inputs' diagram, and says so; a calculation that
  // completes clears the mark.
  markStale(stale) {
    const note = document.getElementById('diagram-stale');
    note.textContent = PREVIOUS_INPUTS;
    note.hidden = !stale;
    document.getElementById('diagram').classList.toggle('stale', stale);
  }

  // The pixel of the diagram under a pointer event.
  #pixel(e) {
    const box = this.host.getBoundingClientRect();
    return [e.clientX - box.left, e.clientY - box.top];
  }

  #probe(e) {
    const [x, y] = this.#pixel(e);
    this.readout.textContent = this.engine.readout(x, y, this.separator) || '\u00a0';
  }

  // Zooms by `factor` keeping the air state under pixel x, y where it is.
  #zoom(x, y, factor) {
    const [d_min, y_min, scale] = this.picture.view;
    const [left, top, , h] = this.picture.plot;
    const next = Math.min(Math.max(scale * factor, this.fitted * LEAST_ZOOM), this.fitted * MOST_ZOOM);
    const d = (x - left) / (SKEW * scale) + d_min;
    const skewed = (top + h - y) / scale + y_min;
    this.view = [d - (x - left) / (SKEW * next), skewed - (top + h - y) / next, next];
    this.draw();
  }

  #pan(dx, dy) {
    const [d_min, y_min, scale] = this.picture.view;
    this.view = [d_min - dx / (SKEW * scale), y_min + dy / scale, scale];
    this.draw();
  }

  #wire() {
    this.host.addEventListener('pointermove', (e) => {
      if (this.drag) {
        const [x, y] = this.#pixel(e);
        this.#pan(x - this.drag[0], y - this.drag[1]);
        this.drag = [x, y];
      }
      this.#probe(e);
    });
    this.host.addEventListener('pointerleave', () => { this.readout.textContent = '\u00a0'; });
    this.host.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      this.drag = this.#pixel(e);
      this.host.setPointerCapture(e.pointerId);
      this.host.classList.add('dragging');
    });
    const stop = () => {
      this.drag = null;
      this.host.classList.remove('dragging');
    };
    this.host.addEventListener('pointerup', stop);
    this.host.addEventListener('pointercancel', stop);
    this.host.addEventListener('wheel', (e) => {
      e.preventDefault();
      const [x, y] = this.#pixel(e);
      this.#zoom(x, y, e.deltaY < 0 ? ZOOM_STEP : 1 / ZOOM_STEP);
      this.#probe(e);
    }, { passive: false });
    this.host.addEventListener('keydown', (e) => {
      const [, , w, h] = [0, 0, this.host.clientWidth, this.host.clientHeight];
      const keys = {
        '+': () => this.#zoom(w / 2, h / 2, ZOOM_STEP), '=': () => this.#zoom(w / 2, h / 2, ZOOM_STEP),
        '-': () => this.#zoom(w / 2, h / 2, 1 / ZOOM_STEP), Home: () => this.fit(),
        ArrowLeft: () => this.#pan(20, 0), ArrowRight: () => this.#pan(-20, 0),
        ArrowUp: () => this.#pan(0, 20), ArrowDown: () => this.#pan(0, -20),
      };
      if (keys[e.key]) {
        e.preventDefault();
        keys[e.key]();
      }
    });
    document.getElementById('fit').addEventListener('click', () => this.fit());
    document.getElementById('download-svg').addEventListener('click', () => this.download(
      new Blob([this.picture.svg], { type: 'image/svg+xml' }), 'id-diagram.svg'));
    document.getElementById('download-png').addEventListener('click', () => this.#downloadPng());
  }

  // The diagram as shown, rasterised at twice its size for a sharp picture.
  #downloadPng() {
    const { svg, width, height } = this.picture;
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = width * 2;
      canvas.height = height * 2;
      const context = canvas.getContext('2d');
      context.scale(2, 2);
      context.drawImage(image, 0, 0, width, height);
      URL.revokeObjectURL(url);
      canvas.toBlob((png) => this.download(png, 'id-diagram.png'), 'image/png');
    };
    image.src = url;
  }
}
