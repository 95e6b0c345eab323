// Frame times of the busiest level's play screen in headless Chromium, drawn
// by SwiftShader (no GPU), on a phone-sized page (390 x 844), once at device
// scale 3 and once at 1: level 155, opened directly, with a swap made by touch
// as soon as the board takes one, so that cascades, flying foods and particles
// are in the picture most of the time.
// Over 10 s of real time it records the intervals between animation frames
// (what the player sees) and the time the game's own frame took (its work),
// and prints the median and the 99th percentile of both. The machine's load
// is printed too: SwiftShader draws on the same processors as everything else.
//
// It fails, rather than print a number, when it did not measure that scene:
// no play screen running, a level already over, hardly any frames, or no moves taken.
//
//   node bench/frames.mjs        (./nomvale.sh web bench builds the site first)
import fs from 'node:fs';
import {Finger, command, launchBrowser, phone, screenType, serveSite, sceneNodes, swapsOn} from '../tests/harness.mjs';

const LEVEL = 155;
const SECONDS = 10;

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function fail(message) {
  console.error(`frames.mjs: ${message}`);
  process.exitCode = 1;
}

const {server, url} = await serveSite();
const browser = await launchBrowser();

async function measure(deviceScaleFactor) {
  const context = await browser.newContext({...phone, deviceScaleFactor});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  // Real time runs (driver=live): the hook only reads the board and presses the first button.
  await page.goto(`${url}?level=${LEVEL}&driver=live&clock=1000000`);
  await page.waitForFunction(() => window.Module && window.Module.calledRun && window.nomvale, null, {timeout: 60000});
  await page.waitForFunction(() => window.nomvale.command('tree').children.some((c) => c.type === 'Play'));
  // The target pop-up takes its button once it has come in; pressed until it has gone.
  await page.waitForFunction(() => window.nomvale.command('step 0').t >= 1, null, {polling: 100});
  const targetShown = async () => (await sceneNodes(page)).some((n) => n.picture === 'button/button_ok.png' && n.visible);
  for (let i = 0; i < 10 && (await targetShown()); ++i) {
    await command(page, 'press button/button_ok.png');
    await new Promise((r) => setTimeout(r, 500));
  }
  if (await targetShown()) throw new Error('the target pop-up does not go');
  await page.waitForFunction(() => window.nomvale.command('board').boardReady === true, null, {polling: 200});
  const finger = new Finger(page, await context.newCDPSession(page));
  const touch = (type, p) => finger.send(type, p.x, p.y);
  const spot = (board, [c, r]) => ({x: board.gapX + c * board.size + 1, y: board.gapY + r * board.size + 1});

  await page.evaluate(() => {
    window.benchFrames = {intervals: [], work: [], last: 0, running: true};
    const b = window.benchFrames;
    window.Module.preMainLoop = () => { b.started = performance.now(); };
    window.Module.postMainLoop = () => { if (b.running) b.work.push(performance.now() - b.started); };
    const tick = (now) => {
      if (!b.running) return;
      if (b.last) b.intervals.push(now - b.last);
      b.last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const movesBefore = (await command(page, 'board')).moves;
  const drawnBefore = await page.evaluate(() => window.Module.nvFramesDrawn || 0);
  const begin = Date.now();
  let swaps = 0;
  while (Date.now() - begin < SECONDS * 1000) {
    const board = await command(page, 'board');
    if (!board.active) break;
    // The level must still be on when the time is up: keep a few moves, stop
    // before an animal is nearly fed, and rather eat foods no animal wants.
    const wanted = new Set(board.animals.map((a) => a.fruitType));
    const hungry = board.animals.every((a) => a.maxFruit - a.fruit > 3);
    const fruit = ([c, r]) => board.cells[c][r].fruit;
    const taken = board.boardReady && board.moves > 3 && hungry ? swapsOn(board).taken : [];
    const swap = taken.find((s) => !wanted.has(fruit(s.from)) && !wanted.has(fruit(s.to))) ?? taken[0];
    if (swap) {
      const [from, to] = [spot(board, swap.from), spot(board, swap.to)];
      await touch('touchStart', from);
      for (let i = 1; i <= 5; ++i) {
        await new Promise((r) => setTimeout(r, 17));
        await touch('touchMove', {x: from.x + ((to.x - from.x) * i) / 5, y: from.y + ((to.y - from.y) * i) / 5});
      }
      await touch('touchEnd', to);
      ++swaps;
    }
    await new Promise((r) => setTimeout(r, 250));
  }
  const elapsed = (Date.now() - begin) / 1000;
  const drawn = (await page.evaluate(() => window.Module.nvFramesDrawn || 0)) - drawnBefore;
  const result = await page.evaluate(() => {
    window.benchFrames.running = false;
    return window.benchFrames;
  });
  const board = await command(page, 'board');
  const screen = await screenType(page);
  const labels = (await sceneNodes(page)).filter((n) => n.text !== undefined).length;

  const intervals = result.intervals.slice().sort((a, b) => a - b);
  const work = result.work.slice().sort((a, b) => a - b);
  const size = await page.evaluate(() => [window.innerWidth, window.innerHeight, window.devicePixelRatio,
    document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await context.close();
  console.log(`level ${LEVEL}, ${elapsed.toFixed(1)} s, ${swaps} swaps by touch, page ${size[0]} x ${size[1]} at ${size[2]}, ` +
    `drawing ${size[3]} x ${size[4]} with SwiftShader, machine load ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]}`);
  console.log(`frame interval: median ${percentile(intervals, 50).toFixed(2)} ms, ` +
    `99th percentile ${percentile(intervals, 99).toFixed(2)} ms, ${intervals.length} frames ` +
    `(${(intervals.length / elapsed).toFixed(1)} a second)`);
  console.log(`frames drawn anew: ${drawn} (the others showed no change)`);
  console.log(`game frame work: median ${percentile(work, 50).toFixed(2)} ms, 99th percentile ${percentile(work, 99).toFixed(2)} ms`);

  if (screen !== 'Play' || labels === 0) fail(`the play screen was not running at the end (${screen})`);
  else if (!board.active) fail('the level ended during the measurement: it no longer measures play');
  else if (elapsed < SECONDS) fail(`measured only ${elapsed.toFixed(1)} s`);
  else if (intervals.length < SECONDS * 5) fail(`only ${intervals.length} frames in ${SECONDS} s: the page did not run`);
  else if (movesBefore - board.moves < 3) fail(`only ${movesBefore - board.moves} moves were taken: the board was not played`);
  else if (problems.length) fail(`the page failed: ${problems.join('; ')}`);
  else {
    const mean = (result.intervals.reduce((a, b) => a + b, 0) / result.intervals.length);
    const holds = percentile(intervals, 50) <= 1000 / 60 + 1 && mean <= 1000 / 60 + 1;
    console.log(`mean frame interval ${mean.toFixed(2)} ms: holds 60 frames a second: ${holds ? 'yes' : 'no'}`);
  }
}

try {
  await measure(phone.deviceScaleFactor);
  await measure(1);
} finally {
  await browser.close();
  server.close();
}
