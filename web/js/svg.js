// Puts an SVG text from the module into the page. Its ids get a prefix of their own, so that
// several diagrams on one page (the view, the report's) do not take each other's clip paths; a
// style attribute is applied through the element's style object, which the page's
// Content-Security-Policy allows where inline style attributes are refused (even in a parsed,
// unattached document).
//
// The text is parsed by the page's own HTML parser, which takes an inline <svg> as SVG elements
// of this document: several times quicker than an XML parse and an import for a diagram of
// 150 KB, most of it the curves' points. The ids and the references to them are renamed in the
// text before, so no element has to be visited for them.
export function inlineSvg(text, prefix, label) {
  const ids = new Set();
  for (const [, id] of text.matchAll(/ id="([^"]+)"/g)) ids.add(id);
  const renamed = (id) => (ids.has(id) ? `${prefix}-${id}` : id);
  const marked = text
    .replace(/^<\?xml[^>]*\?>\s*/, '')
    .replace(/ style="([^"]*)"/g, ' data-style="$1"')
    .replace(/ id="([^"]+)"/g, (m, id) => ` id="${renamed(id)}"`)
    .replace(/url\(#([^)]+)\)/g, (m, id) => `url(#${renamed(id)})`)
    .replace(/="#([^"]+)"/g, (m, id) => `="#${renamed(id)}"`);
  const holder = document.createElement('div');
  holder.innerHTML = marked;
  const node = holder.querySelector('svg');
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
