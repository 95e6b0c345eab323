// The page's server: files of the site only, with the types browsers insist
// on, and gzip twins for browsers that take them.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {startServer} from '../serve.mjs';

let dir, site, server, port;
before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nomvale-serve-'));
  site = path.join(dir, 'site');
  fs.mkdirSync(path.join(site, 'content'), {recursive: true});
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(site, 'nomvale.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(site, 'page.js'), 'console.log(1);'.repeat(100));
  fs.writeFileSync(path.join(site, 'page.js.gz'), zlib.gzipSync(fs.readFileSync(path.join(site, 'page.js'))));
  fs.writeFileSync(path.join(site, 'content', 'first.pack'), 'NVPK');
  fs.writeFileSync(path.join(site, '.stamp'), '');
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'not for the network');
  fs.symlinkSync(path.join(dir, 'secret.txt'), path.join(site, 'link.txt'));
  ({server} = await startServer(site, {host: '127.0.0.1', port: 0}));
  port = server.address().port;
});
after(() => {
  server.close();
  fs.rmSync(dir, {recursive: true, force: true});
});

// A raw request: the path goes out exactly as written.
function get(pathname, {method = 'GET', headers = {}} = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: pathname, method, headers}, (res) => {
      const body = [];
      res.on('data', (d) => body.push(d));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(body)}));
    });
    req.on('error', reject);
    req.end();
  });
}

test('site files come with their types', async () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8'],
    ['/index.html?driver=1', 200, 'text/html; charset=utf-8'],
    ['/nomvale.wasm', 200, 'application/wasm'],
    ['/content/first.pack', 200, 'application/octet-stream'],
  ];
  for (const [pathname, status, type] of cases) {
    const r = await get(pathname);
    assert.equal(r.status, status, pathname);
    assert.equal(r.headers['content-type'], type, pathname);
    assert.equal(r.headers['x-content-type-options'], 'nosniff');
  }
});

test('nothing outside the site, nor its hidden or twin files, is served', async () => {
  for (const pathname of ['/../secret.txt', '/%2e%2e/secret.txt', '/content/..%2f..%2fsecret.txt', '/link.txt',
    '/.stamp', '/page.js.gz', '/content', '/missing.js', '/%00', '/%zz']) {
    assert.equal((await get(pathname)).status, 404, pathname);
  }
  const r = await get('/index.html', {method: 'POST'});
  assert.equal(r.status, 405);
  assert.equal(r.headers.allow, 'GET, HEAD');
});

test('a gzip twin goes to browsers that take gzip, the plain file to the others', async () => {
  const plain = await get('/page.js');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), fs.readFileSync(path.join(site, 'page.js'), 'utf8'));
  const packed = await get('/page.js', {headers: {'accept-encoding': 'gzip, br'}});
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.equal(zlib.gunzipSync(packed.body).toString(), plain.body.toString());
  assert.notEqual(packed.headers.etag, plain.headers.etag);
  const again = await get('/page.js', {headers: {'accept-encoding': 'gzip', 'if-none-match': packed.headers.etag}});
  assert.equal(again.status, 304);
});
