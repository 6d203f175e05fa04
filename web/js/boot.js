// The page's first script, a classic one, which a browser runs from a file too. Opened as a file
// (file://), the browser loads no module and no WebAssembly: the page then shows only how to
// serve its folder. Served, it starts what the page needs first while the page's scripts are
// still on their way (window.airwashBoot): the calculation module is fetched and compiled
// (js/engine.js instantiates it, or where this failed loads it its own way), and the decimal
// separator is looked up, the first use of the browser's number formats being slow.
(() => {
  // The decimal separator of the browser's language, as the window takes its locale's: ',' for
  // Russian, '.' for English. Numbers typed with the other one are refused, as in the window.
  function decimalSeparator(language) {
    try {
      const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && [...part.value].length === 1) return part.value;
    } catch {
      // an unknown language tag: the separator of the browser's own number format
    }
    return '.';
  }

  if (location.protocol === 'file:') {
    document.documentElement.classList.add('as-file');
    return;
  }
  window.airwashBoot = {
    compiled: typeof WebAssembly === 'object' && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch('airwash.wasm')).catch(() => null)
      : null,
    separator: decimalSeparator(navigator.language),
  };
})();
