// The decimal separator of the browser's language, as the window takes its locale's: ',' for
// Russian, '.' for English. Numbers typed with the other one are refused, as in the window.
export function decimalSeparator(language = navigator.language) {
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (part && [...part.value].length === 1) return part.value;
  } catch {
    // an unknown language tag: the separator of the browser's own number format
  }
  return '.';
}
