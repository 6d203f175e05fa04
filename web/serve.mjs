// Serves the built site on 127.0.0.1 with the types a browser needs (application/wasm for the
// module, text/javascript for the scripts), gzipped where the browser takes it as any web server
// sends text and the module; any static host that sends these types serves the same folder.
//
//   node web/serve.mjs [--port 8080] [--root build-web/site]
import http from 'node:http';
import fs from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const gzip = promisify(zlib.gzip);
// Pictures and faces are compressed already.
const COMPRESSED = new Set(['.png', '.woff2']);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.woff2': 'font/woff2',
  '.airwash': 'text/plain; charset=utf-8',
};

// Starts the server on `port` (0: any free one); resolves to { url, close }.
export function serve(root, port = 8080) {
  const base = path.resolve(root);
  const zipped = new Map();  // file → { mtime, body }: each file gzipped once while unchanged
  const server = http.createServer(async (request, response) => {
    let file;
    try {
      const url = new URL(request.url, 'http://localhost');
      file = path.normalize(path.join(base, decodeURIComponent(url.pathname)));
      if (!file.startsWith(base)) throw new Error('outside the site');
      if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      let body = await fs.readFile(file);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && !COMPRESSED.has(path.extname(file))) {
        const { mtimeMs } = await fs.stat(file);
        if (zipped.get(file)?.mtime !== mtimeMs) zipped.set(file, { mtime: mtimeMs, body: await gzip(body) });
        body = zipped.get(file).body;
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();  // the browser's kept-alive connections too
      }),
    }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const option = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 ? process.argv[i + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = option('--root', path.join(here, '..', 'build-web', 'site'));
  const { url } = await serve(root, Number(option('--port', '8080')));
  console.log(`airwash: ${url} (Ctrl+C ends)`);
}
