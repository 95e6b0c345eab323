// Serves the built site (build-web/site) for a browser on this machine or,
// with HOST=0.0.0.0, for a phone on the same network.
//
//   node web/serve.mjs [SITE_DIR]        HOST (127.0.0.1) and PORT (8080) from the environment
//
// Only GET and HEAD of files inside the site; a file's gzip twin is sent to
// browsers that take gzip. Nothing is cached without asking again, so a
// rebuilt site is seen at the next reload.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.pack': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
};

function send(res, status, text) {
  res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'X-Content-Type-Options': 'nosniff'});
  res.end(text + '\n');
}

// The real path of the file a request names, or null when it is not a file of the site.
function resolveInSite(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  if (decoded.endsWith('/')) decoded += 'index.html';
  const wanted = path.join(root, path.normalize(decoded));
  let real;
  try {
    real = fs.realpathSync(wanted);
  } catch {
    return null;
  }
  if (!real.startsWith(root + path.sep)) return null;
  const base = path.basename(real);
  if (base.startsWith('.') || real.endsWith('.gz')) return null;
  return fs.statSync(real).isFile() ? real : null;
}

export function startServer(siteDir, {host = '127.0.0.1', port = 8080} = {}) {
  const root = fs.realpathSync(siteDir);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      send(res, 405, 'only GET and HEAD');
      return;
    }
    let pathname;
    try {
      pathname = new URL(req.url, 'http://localhost').pathname;
    } catch {
      send(res, 400, 'bad address');
      return;
    }
    const file = resolveInSite(root, pathname);
    if (!file) {
      send(res, 404, 'not found');
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      'Vary': 'Accept-Encoding',
    };
    let body = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    const stat = fs.statSync(body);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    headers['ETag'] = tag;
    headers['Last-Modified'] = stat.mtime.toUTCString();
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    fs.createReadStream(body).on('error', () => res.destroy()).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({server, url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/`});
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const site = process.argv[2] || path.join(here, '..', 'build-web', 'site');
  const host = process.env.HOST || '127.0.0.1';
  const port = Number(process.env.PORT || 8080);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve.mjs: PORT must be a port number, not ${process.env.PORT}`);
    process.exit(2);
  }
  startServer(site, {host, port}).then(({url}) => {
    console.log(`Nomvale is at ${url} (Ctrl+C stops it)`);
  }, (e) => {
    console.error(`serve.mjs: cannot serve on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
