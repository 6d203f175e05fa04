// Names of the files the page offers as downloads: the project's title (or "проект") and the
// scheme, e.g. "Зал заседаний — С 1-й рециркуляцией (зима).svg", made safe for every file system.

// Characters Windows refuses in a name, and the control characters, each become "_"; a name
// Windows keeps for a device gets "_" before it; dots and spaces at the end go (Windows drops
// them); the stem is cut to 100 characters, within 255 bytes in UTF-8 with its extension.
const RESERVED = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$/i;
const STEM_LENGTH = 100;

export function safeStem(text) {
  // eslint-disable-next-line no-control-regex
  let stem = [...text.replace(/[<>:"/\\|?*\u0000-\u001f\u007f]/g, '_').trim()].slice(0, STEM_LENGTH).join('');
  stem = stem.replace(/[. ]+$/, '');
  if (RESERVED.test(stem)) stem = `_${stem}`;
  return stem || 'проект';
}

// The download name of the project `title` with the scheme `caption` ('' for none) and the
// extension `extension` (".svg").
export function downloadName(title, caption, extension) {
  const stem = caption ? `${title.trim() || 'проект'} — ${caption}` : title.trim() || 'проект';
  return `${safeStem(stem)}${extension}`;
}
