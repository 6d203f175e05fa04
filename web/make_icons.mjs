// The installed page's icons, drawn at build time from the program's icon (app/icon/airwash.xpm,
// MAINICON): each pixel of the 32 × 32 picture becomes a square of pixels, so the 192 and 512 px
// icons show the same picture as the window's, sharp.
//
//   node web/make_icons.mjs app/icon/airwash.xpm OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// The XPM's rows as RGBA: { width, height, pixels: Uint8Array }.
function readXpm(text) {
  const strings = [...text.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const [width, height, colours, perPixel] = strings[0].trim().split(/\s+/).map(Number);
  const palette = new Map();
  for (const line of strings.slice(1, 1 + colours)) {
    const key = line.slice(0, perPixel);
    const value = line.slice(perPixel).trim().split(/\s+/)[1];
    palette.set(key, value.toLowerCase() === 'none' ? [0, 0, 0, 0]
      : [1, 3, 5].map((i) => parseInt(value.slice(i, i + 2), 16)).concat(255));
  }
  const pixels = new Uint8Array(width * height * 4);
  strings.slice(1 + colours, 1 + colours + height).forEach((row, y) => {
    for (let x = 0; x < width; ++x) pixels.set(palette.get(row.slice(x * perPixel, (x + 1) * perPixel)), (y * width + x) * 4);
  });
  return { width, height, pixels };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The picture scaled to `size` × `size` by whole squares, as an RGBA PNG.
function png(icon, size) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 4);  // filter byte 0: none
    const sy = Math.floor((y * icon.height) / size);
    for (let x = 0; x < size; ++x) {
      const sx = Math.floor((x * icon.width) / size);
      const at = (sy * icon.width + sx) * 4;
      row.set(icon.pixels.subarray(at, at + 4), 1 + x * 4);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const [source, out] = process.argv.slice(2);
const icon = readXpm(fs.readFileSync(source, 'utf8'));
fs.mkdirSync(out, { recursive: true });
for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), png(icon, size));
