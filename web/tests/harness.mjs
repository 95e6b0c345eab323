// What the browser tests and the benchmark share: the site served on a free
// port, Debian's Chromium driven by playwright-core, a phone-shaped page with
// touch, the test hook, and touches given as a finger would give them.
import fs from 'node:fs';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {startServer} from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.NOMVALE_SITE || path.join(here, '..', '..', 'build-web', 'site');
// Screenshots go where the developer says, else beside the site (build-web/shots).
export const shotsDir = process.env.NOMVALE_SHOTS || path.join(siteDir, '..', 'shots');
fs.mkdirSync(shotsDir, {recursive: true});

// The browser found on PATH, or the one CHROMIUM names.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (Debian: apt-get install chromium); or set CHROMIUM');
}

// No GPU here: WebGL through SwiftShader. No network but loopback: nothing in
// the background may try to go out. Sound as a phone has it: only after a touch.
const chromiumArgs = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--autoplay-policy=user-gesture-required',
];

export const phone = {
  viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
};

export async function serveSite() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    throw new Error(`no site in ${siteDir}: build it with ./nomvale.sh web build`);
  }
  return startServer(siteDir, {host: '127.0.0.1', port: 0});
}

export function launchBrowser() {
  return chromium.launch({executablePath: chromiumPath(), args: chromiumArgs});
}

// A browser whose storage lives in `userDataDir`, as a player's does between
// visits; closing it is closing the browser.
export function launchPersistent(userDataDir, options = phone) {
  return chromium.launchPersistentContext(userDataDir, {executablePath: chromiumPath(), args: chromiumArgs, ...options});
}

// Console lines and page errors, for the checks and for a failing test's message.
export function watchConsole(page, lines = []) {
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  page.on('dialog', (d) => {
    lines.push(`dialog: ${d.message()}`);
    d.dismiss().catch(() => {});
  });
  return lines;
}

// Opens the game with the test hook; `query` adds address parameters.
export async function openGame(page, url, query = 'driver=1&clock=1000000') {
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module.nvPage);
}

export async function command(page, line) {
  const answer = await page.evaluate((l) => window.nomvale.command(l), line);
  if (answer && answer.error) throw new Error(`${line}: ${answer.error}`);
  return answer;
}

export const step = (page, seconds) => command(page, `step ${seconds}`);

export async function shot(page, name) {
  const file = path.join(shotsDir, `${name}.png`);
  await page.screenshot({path: file});
  return file;
}

// Every node of the running scene, parents before children, in drawing order.
export function nodes(tree) {
  const out = [];
  const walk = (n) => {
    if (!n) return;
    out.push(n);
    for (const c of n.children || []) walk(c);
  };
  walk(tree);
  return out;
}

export async function sceneNodes(page) {
  return nodes(await command(page, 'tree'));
}

// The running screen's own layer type ("Splash", "Home", "Play"), or the fade between two.
export async function screenType(page) {
  const tree = await command(page, 'tree');
  const layer = (tree.children || []).find((c) => ['Splash', 'Home', 'Play'].includes(c.type));
  return layer ? layer.type : tree.type;
}

// Design points (720 x 1280, origin bottom left) as page points of a portrait
// page, which the design area fills.
export function toPage(viewport, x, y) {
  return {x: (x * viewport.width) / 720, y: ((1280 - y) * viewport.height) / 1280};
}

// A finger on the touch screen: real touch events through the DevTools
// protocol, with the game's time stepped a frame between them.
export class Finger {
  constructor(page, cdp, viewport = phone.viewport) {
    this.page = page;
    this.cdp = cdp;
    this.viewport = viewport;
  }
  static async on(page, viewport) {
    return new Finger(page, await page.context().newCDPSession(page), viewport);
  }
  async send(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{...toPage(this.viewport, x, y), id: 1}];
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async frame() {
    await step(this.page, 1 / 60);
  }
  async tap(x, y) {
    await this.send('touchStart', x, y);
    await this.frame();
    await this.send('touchEnd', x, y);
    await this.frame();
  }
  // Moves in steps of about ten design points, one frame each, as a finger does.
  async drag(from, to, {release = true} = {}) {
    await this.send('touchStart', from.x, from.y);
    await this.frame();
    const steps = Math.max(1, Math.ceil(Math.hypot(to.x - from.x, to.y - from.y) / 10));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send('touchMove', from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      await this.frame();
    }
    if (release) {
      await this.send('touchEnd', to.x, to.y);
      await this.frame();
    }
  }
  // The top-most visible and enabled button showing `picture`, tapped in its middle.
  async press(picture) {
    const buttons = (await sceneNodes(this.page)).filter(
      (n) => n.type === 'MenuItemImage' && n.picture === picture && n.visible && n.enabled);
    if (!buttons.length) throw new Error(`no button ${picture} on the screen`);
    const b = buttons[buttons.length - 1];
    await this.tap(b.wx, b.wy);
  }
}

// The colours (RGBA) at page points of what the page shows now: a screenshot
// decoded by the browser itself.
export async function pixelsOf(page, points) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({png, points}) => {
    const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const sx = bitmap.width / window.innerWidth, sy = bitmap.height / window.innerHeight;
    return points.map((p) => Array.from(g.getImageData(Math.floor(p.x * sx), Math.floor(p.y * sy), 1, 1).data));
  }, {png, points});
}

// The swaps of two neighbouring plain foods on a board, sorted into those that
// make a run of three with one of the two and those that do not.
export function swapsOn(board) {
  const {cols, rows, cells} = board;
  const plain = (c, r) => {
    const p = cells[c] && cells[c][r];
    return p && p.equip === 0 && p.kind === 0 && p.fruit >= 0 && p.fruit < 6 ? p.fruit : null;
  };
  const fruitAt = (g, c, r) => (c >= 0 && c < cols && r >= 0 && r < rows ? g[c][r] : undefined);
  const runThrough = (g, c, r) => {
    const f = g[c][r];
    let across = 1, up = 1;
    for (let x = c - 1; fruitAt(g, x, r) === f; --x) ++across;
    for (let x = c + 1; fruitAt(g, x, r) === f; ++x) ++across;
    for (let y = r - 1; fruitAt(g, c, y) === f; --y) ++up;
    for (let y = r + 1; fruitAt(g, c, y) === f; ++y) ++up;
    return across >= 3 || up >= 3;
  };
  const taken = [], bounced = [];
  for (let c = 0; c < cols; ++c) {
    for (let r = 0; r < rows; ++r) {
      for (const [dc, dr] of [[1, 0], [0, 1]]) {
        const c2 = c + dc, r2 = r + dr;
        if (c2 >= cols || r2 >= rows) continue;
        const a = plain(c, r), b = plain(c2, r2);
        if (a === null || b === null || a === b) continue;
        const g = cells.map((col) => col.map((p) => (p ? p.fruit : null)));
        g[c][r] = b;
        g[c2][r2] = a;
        (runThrough(g, c, r) || runThrough(g, c2, r2) ? taken : bounced).push({from: [c, r], to: [c2, r2]});
      }
    }
  }
  return {taken, bounced};
}
