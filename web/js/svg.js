// Puts an SVG text from the module into the page. Its ids get a prefix of their own, so that
// several diagrams on one page (the view, the report's) do not take each other's clip paths; any
// style attribute is applied through the element's style object, which the page's
// Content-Security-Policy allows where inline style attributes are refused.
export function inlineSvg(text, prefix, label) {
  const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const renamed = new Map();
  for (const e of svg.querySelectorAll('[id]')) {
    renamed.set(e.id, `${prefix}-${e.id}`);
    e.id = `${prefix}-${e.id}`;
  }
  const styled = [];
  for (const e of [svg, ...svg.querySelectorAll('*')]) {
    for (const a of [...e.attributes]) {
      if (a.name === 'style') {
        styled.push([e, a.value]);
      } else if (renamed.size && a.value.includes('#')) {
        e.setAttribute(a.name, a.value.replace(/url\(#([^)]+)\)|^#(.+)$/g, (m, inUrl, bare) => {
          const id = inUrl ?? bare;
          if (!renamed.has(id)) return m;
          return inUrl ? `url(#${renamed.get(id)})` : `#${renamed.get(id)}`;
        }));
      }
    }
  }
  const node = document.importNode(svg, true);
  node.setAttribute('role', 'img');
  node.setAttribute('aria-label', label);
  // The same elements in the imported copy, in the same document order.
  const copies = [node, ...node.querySelectorAll('*')];
  const originals = [svg, ...svg.querySelectorAll('*')];
  for (const [e, style] of styled) {
    const copy = copies[originals.indexOf(e)];
    copy.removeAttribute('style');
    for (const rule of style.split(';')) {
      const colon = rule.indexOf(':');
      if (colon > 0) copy.style.setProperty(rule.slice(0, colon).trim(), rule.slice(colon + 1).trim());
    }
  }
  return node;
}
