// Packs the game's content into the page's two packages and writes the site.
//
//   node web/tools/pack.mjs CONTENT_DIR SITE_DIR PAGE_DIR PROGRAM_DIR
//
// content/first.pack holds the files listed in PAGE_DIR/first-screen.txt,
// content/rest.pack everything else. A package is "NVPK", the length of its
// index as a 32-bit little-endian number, the index (JSON: [[path, size], ...])
// and the files' bytes one after the other. The page's own files come from
// PAGE_DIR, nomvale.js and nomvale.wasm from PROGRAM_DIR; each file that gzip
// shrinks gets a gzip twin for the server.
//
// PNG pictures go through pngquant (Debian's pngquant) to a palette where that
// keeps a quality of 85 or more, which about halves them; a picture that would
// lose more, or grow, stays as it is. The results are kept beside the site,
// by the source's hash, so that a rebuild does this only for new pictures.
import {spawn, spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [contentDir, siteDir, pageDir, programDir] = process.argv.slice(2);
if (!contentDir || !siteDir || !pageDir || !programDir) {
  console.error('usage: node pack.mjs CONTENT_DIR SITE_DIR PAGE_DIR PROGRAM_DIR');
  process.exit(2);
}

function listFiles(dir, prefix = '') {
  const out = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
    if (entry.name.startsWith('.')) continue;  // the generator's stamp
    const rel = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (rel === 'icon') continue;  // the desktop's menu and window icons, which the page never shows
    if (entry.isDirectory()) out.push(...listFiles(path.join(dir, entry.name), rel));
    else if (entry.isFile()) out.push(rel);
  }
  return out;
}

const cacheDir = path.join(siteDir, '..', 'pictures');
const havePngquant = spawnSync('pngquant', ['--version'], {stdio: 'ignore'}).status === 0;

// The smaller picture for `rel`: pngquant's, or the source's own bytes.
function quantize(source) {
  const key = crypto.createHash('sha256').update(source).digest('hex');
  const cached = path.join(cacheDir, `${key}.png`);
  const kept = path.join(cacheDir, `${key}.keep`);
  if (fs.existsSync(cached)) return Promise.resolve(fs.readFileSync(cached));
  if (fs.existsSync(kept)) return Promise.resolve(source);
  return new Promise((resolve, reject) => {
    const child = spawn('pngquant', ['--quality=85-100', '--speed', '3', '--strip', '--skip-if-larger', '-'],
      {stdio: ['pipe', 'pipe', 'ignore']});
    const out = [];
    child.stdout.on('data', (d) => out.push(d));
    child.on('error', reject);
    child.on('close', (code) => {
      const bytes = Buffer.concat(out);
      // 98: it would grow; 99: it would lose too much. Either way the source stays.
      if (code === 0 && bytes.length > 0 && bytes.length < source.length) {
        fs.writeFileSync(cached, bytes);
        resolve(bytes);
      } else if (code === 0 || code === 98 || code === 99) {
        fs.writeFileSync(kept, '');
        resolve(source);
      } else {
        reject(new Error(`pngquant failed (${code})`));
      }
    });
    child.stdin.end(source);
  });
}

// Every file's bytes as it will be shipped, pictures compressed, a few at a time.
async function shippedBytes(files) {
  const out = new Map();
  const queue = files.slice();
  const worker = async () => {
    for (let rel; (rel = queue.shift()) !== undefined;) {
      const source = fs.readFileSync(path.join(contentDir, rel));
      out.set(rel, havePngquant && rel.endsWith('.png') ? await quantize(source) : source);
    }
  };
  fs.mkdirSync(cacheDir, {recursive: true});
  const parallel = Math.max(1, (os.availableParallelism ? os.availableParallelism() : os.cpus().length));
  await Promise.all(Array.from({length: parallel}, worker));
  return out;
}

function pack(files, shipped) {
  const index = [];
  const blobs = [];
  for (const rel of files) {
    const bytes = shipped.get(rel);
    index.push([rel, bytes.length]);
    blobs.push(bytes);
  }
  const indexBytes = Buffer.from(JSON.stringify(index), 'utf8');
  const header = Buffer.alloc(8);
  header.write('NVPK', 0, 'latin1');
  header.writeUInt32LE(indexBytes.length, 4);
  return Buffer.concat([header, indexBytes, ...blobs]);
}

// A gzip twin only where it saves something worth a request header.
function writeWithTwin(file, bytes) {
  fs.writeFileSync(file, bytes);
  const gz = zlib.gzipSync(bytes, {level: 9});
  if (gz.length < bytes.length * 0.95) fs.writeFileSync(file + '.gz', gz);
  else fs.rmSync(file + '.gz', {force: true});
}

const all = listFiles(contentDir);
if (all.length === 0) {
  console.error(`pack.mjs: no content in ${contentDir}`);
  process.exit(1);
}
const first = fs.readFileSync(path.join(pageDir, 'first-screen.txt'), 'utf8')
  .split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
const missing = first.filter((f) => !all.includes(f));
if (missing.length) {
  console.error(`pack.mjs: first-screen.txt names files that are not in the content: ${missing.join(', ')}`);
  process.exit(1);
}
const rest = all.filter((f) => !first.includes(f));

if (!havePngquant) console.warn('pack.mjs: no pngquant (Debian: pngquant): the pictures are shipped as they are');
const shipped = await shippedBytes(all);
fs.mkdirSync(path.join(siteDir, 'content'), {recursive: true});
writeWithTwin(path.join(siteDir, 'content', 'first.pack'), pack(first, shipped));
writeWithTwin(path.join(siteDir, 'content', 'rest.pack'), pack(rest, shipped));
for (const name of ['index.html', 'page.js']) {
  writeWithTwin(path.join(siteDir, name), fs.readFileSync(path.join(pageDir, name)));
}
for (const name of ['nomvale.js', 'nomvale.wasm']) {
  writeWithTwin(path.join(siteDir, name), fs.readFileSync(path.join(programDir, name)));
}
console.log(`packed ${first.length} files for the first screen and ${rest.length} after it into ${siteDir}/content`);
