// The I-d diagram beside the grid. The module keeps the diagram's view in the page's box, as the
// diagram window keeps its own (fit, zoom and its limits, panning within reach of the chart, the
// point under the pointer, the reading mark, the previous inputs): the page hands it the box's
// size, the pointer, the wheel and the keys in the box's pixels and puts its SVG where it says.
// The wheel zooms about the pointer, dragging pans, +, − zoom about the middle, Home and
// "Вписать" fit again, the arrow keys move a reading mark (with Shift by one pixel); SVG and PNG
// download the diagram as shown.

import { inlineSvg } from './svg.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const LABEL = 'I-d диаграмма';

export class Diagram {
  constructor(engine, separator, download) {
    this.engine = engine;
    this.download = download;
    this.host = document.getElementById('diagram-view');
    this.readout = document.getElementById('readout');
    this.svg = null;      // the diagram's SVG element
    this.overlay = this.#makeOverlay();  // the mark and the ring of the point read
    this.pointer = null;  // the pointer over the box, in its pixels
    this.drag = null;     // the last pixel of a drag
    this.state = null;    // the module's last answer on the view
    this.drawn = false;   // drawn once: the first drawing waits until the page has shown its fields
    this.fileName = (extension) => `id-diagram${extension}`;  // a download's name
    this.#show(engine.viewStart(separator));
    this.#wire();
    new ResizeObserver(() => {
      if (this.drawn) this.refresh();
    }).observe(this.host);
  }

  // The view as the module now has it (after a calculation, the option "по ASHRAE", a fault), in
  // the box's present size; the first call draws the diagram.
  refresh() {
    this.drawn = true;
    this.#show(this.engine.viewRoom(this.host.clientWidth, this.host.clientHeight));
  }

  fit() {
    this.#show(this.engine.viewFit());
  }

  // The grid's lines by the method's relations (`on`) or by the standard's, fitted again when
  // that changes.
  methodLines(on) {
    this.#show(this.engine.viewMethodLines(on));
  }

  // The box's pixel under client x, y.
  boxPixel(clientX, clientY) {
    const r = this.host.getBoundingClientRect();
    return [clientX - r.left - this.host.clientLeft, clientY - r.top - this.host.clientTop];
  }

  // The client position of the box's pixel x, y.
  clientPixel(x, y) {
    const r = this.host.getBoundingClientRect();
    return [x + r.left + this.host.clientLeft, y + r.top + this.host.clientTop];
  }

  #show(state) {
    this.state = state;
    if (!this.drawn) return;
    if (state.svg || !this.svg) {
      this.svg = inlineSvg(this.engine.viewSvg(), 'view', LABEL);
      this.host.replaceChildren(this.svg, this.overlay);
    }
    const s = this.svg.style;
    s.left = `${state.left}px`;
    s.top = `${state.top}px`;
    s.width = `${state.width * state.factor}px`;
    s.height = `${state.height * state.factor}px`;
    const note = document.getElementById('diagram-stale');
    note.textContent = state.previous ? this.engine.model.previous_inputs ?? '' : '';
    note.hidden = !state.previous;
    document.getElementById('diagram').classList.toggle('stale', state.previous);
    this.#read();
  }

  // The read-out of the pointer, or of the mark without one; the mark and the ring of the point
  // read drawn over the diagram.
  #read() {
    if (!this.drawn) return;
    const answer = this.pointer ? this.engine.readout(...this.pointer) : this.engine.readout();
    this.readout.textContent = answer.text || '\u00a0';
    const [cross, ring] = this.overlay.children;
    const mark = this.state.mark;
    cross.setAttribute('d', mark ? `M${mark[0] - 12} ${mark[1]}h24M${mark[0]} ${mark[1] - 12}v24` : '');
    ring.setAttribute('visibility', answer.near ? 'visible' : 'hidden');
    if (answer.near) {
      ring.setAttribute('cx', answer.near[0]);
      ring.setAttribute('cy', answer.near[1]);
    }
  }

  #makeOverlay() {
    const overlay = document.createElementNS(SVG_NS, 'svg');
    overlay.setAttribute('class', 'diagram-overlay');
    overlay.setAttribute('aria-hidden', 'true');
    const cross = document.createElementNS(SVG_NS, 'path');
    cross.setAttribute('class', 'mark');
    const ring = document.createElementNS(SVG_NS, 'circle');
    ring.setAttribute('class', 'near');
    ring.setAttribute('r', '9');
    overlay.append(cross, ring);
    return overlay;
  }

  #wire() {
    const at = (e) => this.boxPixel(e.clientX, e.clientY);
    this.host.addEventListener('pointermove', (e) => {
      if (e.pointerType === 'touch') return;  // fingers: below
      const p = at(e);
      if (this.drag) {
        const [dx, dy] = [p[0] - this.drag[0], p[1] - this.drag[1]];
        this.drag = p;
        this.pointer = p;
        this.#show(this.engine.viewPan(dx, dy));
        return;
      }
      this.pointer = p;
      this.#read();
    });
    this.host.addEventListener('pointerleave', () => {
      this.pointer = null;
      this.#read();
    });
    this.host.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.pointerType === 'touch') return;
      this.drag = at(e);
      this.host.setPointerCapture(e.pointerId);
      this.host.classList.add('dragging');
    });
    const stop = () => {
      this.drag = null;
      this.host.classList.remove('dragging');
    };
    this.host.addEventListener('pointerup', stop);
    this.host.addEventListener('pointercancel', stop);
    // One finger is left to the page, which scrolls; two pan the diagram and pinch it.
    let fingers = null;
    const twoFingers = (e) => {
      const [a, b] = [...e.touches].map((t) => this.boxPixel(t.clientX, t.clientY));
      return { x: (a[0] + b[0]) / 2, y: (a[1] + b[1]) / 2, apart: Math.hypot(a[0] - b[0], a[1] - b[1]) };
    };
    this.host.addEventListener('touchstart', (e) => {
      fingers = e.touches.length === 2 ? twoFingers(e) : null;
      if (fingers) e.preventDefault();
    }, { passive: false });
    this.host.addEventListener('touchmove', (e) => {
      if (!fingers || e.touches.length !== 2) return;
      e.preventDefault();
      const now = twoFingers(e);
      this.engine.viewPan(now.x - fingers.x, now.y - fingers.y);
      const state = fingers.apart > 0 ? this.engine.viewPinch(now.apart / fingers.apart, now.x, now.y)
        : this.engine.viewPan(0, 0);
      fingers = now;
      this.#show(state);
    }, { passive: false });
    this.host.addEventListener('touchend', (e) => {
      if (e.touches.length < 2) fingers = null;
    });
    this.host.addEventListener('wheel', (e) => {
      e.preventDefault();
      this.pointer = at(e);
      this.#show(this.engine.viewZoom(e.deltaY < 0 ? 1 : -1, ...this.pointer));
    }, { passive: false });
    this.host.addEventListener('keydown', (e) => {
      const fine = e.shiftKey ? 1 : 0;
      const keys = {
        '+': () => this.engine.viewZoom(1),
        '=': () => this.engine.viewZoom(1),
        '-': () => this.engine.viewZoom(-1),
        Home: () => this.engine.viewFit(),
        ArrowLeft: () => this.engine.viewMark(-1, 0, fine),
        ArrowRight: () => this.engine.viewMark(1, 0, fine),
        ArrowUp: () => this.engine.viewMark(0, -1, fine),
        ArrowDown: () => this.engine.viewMark(0, 1, fine),
      };
      if (keys[e.key] && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        this.#show(keys[e.key]());
      }
    });
    document.getElementById('fit').addEventListener('click', () => this.fit());
    document.getElementById('download-svg').addEventListener('click', () => this.download(
      new Blob([this.engine.diagramFile()], { type: 'image/svg+xml' }), this.fileName('.svg')));
    document.getElementById('download-png').addEventListener('click', () => this.#downloadPng());
  }

  // The diagram's file (as shown, with its values where the page shows them beside it),
  // rasterised at twice its own size for a sharp picture.
  #downloadPng() {
    const svg = this.engine.diagramFile();  // an image has not the page's face
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const image = new Image();
    image.onload = () => {
      const { naturalWidth: width, naturalHeight: height } = image;  // the file's width and height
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
