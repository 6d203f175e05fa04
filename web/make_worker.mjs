// Writes the site's service worker (web/sw.js) into the built site with the list of the site's
// files and a version made from their contents: any change to any file is a new version.
//
//   node web/make_worker.mjs web/sw.js SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';

const [template, site] = process.argv.slice(2);
const files = [];
(function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else files.push(path.relative(site, full).split(path.sep).join('/'));
  }
})(site);
const served = files.filter((f) => f !== 'sw.js');
const hash = crypto.createHash('sha256');
for (const f of served) hash.update(f).update('\0').update(fs.readFileSync(path.join(site, f)));
const text = fs.readFileSync(template, 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('/* @FILES@ */ []', JSON.stringify(served));
fs.writeFileSync(path.join(site, 'sw.js'), text);
