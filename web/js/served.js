// Opened as a file (file://), the browser loads no module and no WebAssembly: the page then shows
// only how to serve its folder. A classic script, which a browser runs from a file too.
if (location.protocol === 'file:') document.documentElement.classList.add('as-file');
