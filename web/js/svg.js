// Puts an SVG text from the module into the page. Its ids get a prefix of their own, so that
// several diagrams on one page (the view, the report's) do not take each other's clip paths; a
// style attribute is applied through the element's style object, which the page's
// Content-Security-Policy allows where inline style attributes are refused (even in a parsed,
// unattached document).
export function inlineSvg(text, prefix, label) {
  const marked = text.replace(/ style="([^"]*)"/g, ' data-style="$1"');
  const svg = new DOMParser().parseFromString(marked, 'image/svg+xml').documentElement;
  const renamed = new Map();
  for (const e of svg.querySelectorAll('[id]')) {
    renamed.set(e.id, `${prefix}-${e.id}`);
    e.id = `${prefix}-${e.id}`;
  }
  if (renamed.size) {
    for (const e of svg.querySelectorAll('*')) {
      for (const a of [...e.attributes]) {
        if (!a.value.includes('#')) continue;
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
  for (const e of [node, ...node.querySelectorAll('[data-style]')]) {
    const style = e.getAttribute('data-style');
    if (style === null) continue;
    e.removeAttribute('data-style');
    for (const rule of style.split(';')) {
      const colon = rule.indexOf(':');
      if (colon > 0) e.style.setProperty(rule.slice(0, colon).trim(), rule.slice(colon + 1).trim());
    }
  }
  return node;
}
