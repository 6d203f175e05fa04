// The I-d diagram beside the grid: the module lays out the diagram model for the room the page
// gives it and writes it as SVG; the page puts it inline, reads the pointer through the diagram's
// own transform, zooms about the pointer with the wheel, pans by dragging, fits again with
// "Вписать" (or Home) and downloads SVG or PNG.

import { inlineSvg } from './svg.js';

const ZOOM_STEP = 1.25;                  // one wheel notch or key press
const LEAST_ZOOM = 0.5, MOST_ZOOM = 50;  // relative to the fitted scale
const SKEW = 2.5;                        // kJ/kg per g/kg: the diagram's skewed enthalpy axis
const PREVIOUS_INPUTS = 'Диаграмма предыдущих исходных данных: последний расчёт завершился ошибкой';

export class Diagram {
  constructor(engine, separator, download) {
    this.engine = engine;
    this.separator = separator;
    this.download = download;
    this.host = document.getElementById('diagram-view');
    this.readout = document.getElementById('readout');
    this.view = null;     // the zoomed or panned view, or null: fitted
    this.fitted = null;   // the scale of the fitted view
    this.picture = null;  // the module's last answer
    this.svg = null;      // the SVG element shown
    this.stale = false;   // the last calculation failed: the diagram is the previous inputs'
    this.fileName = (extension) => `id-diagram${extension}`;  // a download's name
    this.#wire();
    let size = '';
    new ResizeObserver(() => {
      const now = `${this.host.clientWidth}x${this.host.clientHeight}`;
      if (now !== size && this.picture) this.fit();  // a new room: a new fitted layout
      size = now;
    }).observe(this.host);
  }

  // Shows the last completed calculation fitted to the room.
  fit() {
    this.view = null;
    this.draw();
  }

  draw() {
    const width = Math.round(this.host.clientWidth);
    const height = Math.round(this.host.clientHeight);
    this.picture = this.engine.diagram(width, height, this.separator, this.view, this.stale);
    if (!this.view) this.fitted = this.picture.view[2];
    this.svg = inlineSvg(this.picture.svg, 'view', 'I-d диаграмма');
    this.svg.setAttribute('preserveAspectRatio', 'xMidYMin meet');
    this.host.replaceChildren(this.svg);
  }

  // After a fault: what shows is the previous inputs' diagram, and says so, as its downloads do;
  // a calculation that completes clears the mark.
  markStale(stale) {
    if (stale !== this.stale) {
      this.stale = stale;
      if (this.picture) this.draw();
    }
    const note = document.getElementById('diagram-stale');
    note.textContent = PREVIOUS_INPUTS;
    note.hidden = !stale;
    document.getElementById('diagram').classList.toggle('stale', stale);
  }

  // The canvas pixel of the diagram under a pointer at client x, y.
  canvasPixel(clientX, clientY) {
    const m = this.svg.getScreenCTM().inverse();
    return [m.a * clientX + m.c * clientY + m.e, m.b * clientX + m.d * clientY + m.f];
  }

  // The client position of canvas pixel x, y.
  clientPixel(x, y) {
    const m = this.svg.getScreenCTM();
    return [m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f];
  }

  #probe(e) {
    const [x, y] = this.canvasPixel(e.clientX, e.clientY);
    this.readout.textContent = this.engine.readout(x, y) || '\u00a0';
  }

  #viewWith(d_min, y_min, scale) {
    const { width, beside, plot } = this.picture;
    return { width, beside, plot, view: [d_min, y_min, scale] };
  }

  // Zooms by `factor` keeping the air state under canvas pixel x, y where it is.
  #zoom(x, y, factor) {
    const [d_min, y_min, scale] = this.picture.view;
    const [left, top, , h] = this.picture.plot;
    const next = Math.min(Math.max(scale * factor, this.fitted * LEAST_ZOOM), this.fitted * MOST_ZOOM);
    const d = (x - left) / (SKEW * scale) + d_min;
    const skewed = (top + h - y) / scale + y_min;
    this.view = this.#viewWith(d - (x - left) / (SKEW * next), skewed - (top + h - y) / next, next);
    this.draw();
  }

  // Moves the chart by dx, dy canvas pixels.
  #pan(dx, dy) {
    const [d_min, y_min, scale] = this.picture.view;
    this.view = this.#viewWith(d_min - dx / (SKEW * scale), y_min + dy / scale, scale);
    this.draw();
  }

  #plotCentre() {
    const [left, top, w, h] = this.picture.plot;
    return [left + w / 2, top + h / 2];
  }

  #wire() {
    this.host.addEventListener('pointermove', (e) => {
      if (this.drag) {
        const [x, y] = this.canvasPixel(e.clientX, e.clientY);
        this.#pan(x - this.drag[0], y - this.drag[1]);
        this.drag = this.canvasPixel(e.clientX, e.clientY);
      }
      this.#probe(e);
    });
    this.host.addEventListener('pointerleave', () => { this.readout.textContent = '\u00a0'; });
    this.host.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      this.drag = this.canvasPixel(e.clientX, e.clientY);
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
      const [x, y] = this.canvasPixel(e.clientX, e.clientY);
      this.#zoom(x, y, e.deltaY < 0 ? ZOOM_STEP : 1 / ZOOM_STEP);
      this.#probe(e);
    }, { passive: false });
    this.host.addEventListener('keydown', (e) => {
      const keys = {
        '+': () => this.#zoom(...this.#plotCentre(), ZOOM_STEP),
        '=': () => this.#zoom(...this.#plotCentre(), ZOOM_STEP),
        '-': () => this.#zoom(...this.#plotCentre(), 1 / ZOOM_STEP),
        Home: () => this.fit(),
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
      new Blob([this.engine.diagramFile()], { type: 'image/svg+xml' }), this.fileName('.svg')));
    document.getElementById('download-png').addEventListener('click', () => this.#downloadPng());
  }

  // The diagram as shown, rasterised at twice its size for a sharp picture.
  #downloadPng() {
    const { width, height } = this.picture;
    const svg = this.engine.diagramFile();  // an image has not the page's face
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
      canvas.toBlob((png) => this.download(png, this.fileName('.png')), 'image/png');
    };
    image.src = url;
  }
}
