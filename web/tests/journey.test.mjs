// A player on a phone (390 x 844 at device scale 3, touch only): the splash,
// the title view, the map, level 1 with its tutorial and target, a swap that
// is taken and one that bounces, a won level, and the progress still there
// after a reload and after the browser was closed and opened again.
//
// The game's time moves only with the test hook's `step` (driver=1) and its
// clock is fixed, so every run deals the same boards. Screenshots of each
// moment go to NOMVALE_SHOTS (or build-web/shots), printed at the end.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  Finger, command, launchPersistent, openGame, sceneNodes, screenType, serveSite, shot, shotsDir, step, swapsOn,
  watchConsole,
} from './harness.mjs';

// The middle of a cell's piece, in design points.
const cellSpot = (board, [c, r]) => ({x: board.gapX + c * board.size + 1, y: board.gapY + r * board.size + 1});

test('a player on a phone plays level 1 and keeps the progress', async (t) => {
  const {server, url} = await serveSite();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nomvale-profile-'));
  let context = await launchPersistent(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    console.log(`screenshots in ${shotsDir}`);
  });
  let page = context.pages()[0] || (await context.newPage());
  const log = watchConsole(page);
  await openGame(page, url);
  let finger = await Finger.on(page);

  await t.test('the splash shows the logo', async () => {
    await step(page, 1);
    assert.equal(await screenType(page), 'Splash');
    const logo = (await sceneNodes(page)).find((n) => n.picture === 'Default.jpg');
    assert.ok(logo && logo.visible && logo.opacity === 255, 'the logo is shown whole');
    await shot(page, '01-splash');
  });

  await t.test('the title view follows with its buttons', async () => {
    await page.evaluate(() => window.nomvale.contentReady);
    await step(page, 2.4);
    const loading = (await sceneNodes(page)).find((n) => n.text === 'NOW LOADING...');
    assert.ok(loading, 'the loading text shows at the end of the splash');
    await step(page, 3.3);
    assert.equal(await screenType(page), 'Home');
    const start = (await sceneNodes(page)).find((n) => n.picture === 'button/button_start.png');
    assert.ok(start && start.visible && start.enabled);
    await shot(page, '02-title');
  });

  await t.test('the start button opens the map with only level 1 open', async () => {
    await finger.press('button/button_start.png');
    await step(page, 1);
    const map = await command(page, 'map');
    assert.equal(map.mapOpen, true);
    assert.equal(map.locker, 0);
    assert.deepEqual(map.buttons.slice(0, 2).map((b) => b.enabled), [true, false]);
    await shot(page, '03-map');
  });

  await t.test('level 1 opens with its tutorial, then its target', async () => {
    const open = (await sceneNodes(page)).filter(
      (n) => n.type === 'MenuItemImage' && n.picture === 'Map/buttonLevel.png' && n.enabled && n.visible);
    assert.equal(open.length, 1, 'one level button takes touches');
    await finger.tap(open[0].wx, open[0].wy);
    await step(page, 1);
    await shot(page, '04-start-popup');
    await finger.press('button/button_play.png');
    await step(page, 1.5);
    assert.equal(await screenType(page), 'Play');
    const tutorial = (await sceneNodes(page)).find((n) => n.picture === 'tutorial/button_skip.png');
    assert.ok(tutorial && tutorial.visible, 'the tutorial is up');
    await shot(page, '05-tutorial');
    await finger.press('tutorial/button_skip.png');
    await step(page, 1);
    const ok = (await sceneNodes(page)).find((n) => n.picture === 'button/button_ok.png');
    assert.ok(ok && ok.visible, 'the target pop-up is up');
    await shot(page, '06-target');
    await finger.press('button/button_ok.png');
    await step(page, 1);
    const board = await command(page, 'board');
    assert.equal(board.boardReady, true);
    assert.equal(board.limit, 0, 'level 1 counts moves');
  });

  await t.test('a swap that makes a run is taken and costs a move', async () => {
    const board = await command(page, 'board');
    const {taken} = swapsOn(board);
    assert.ok(taken.length > 0, 'the deal has a move');
    const swap = taken[0];
    await finger.drag(cellSpot(board, swap.from), cellSpot(board, swap.to));
    await step(page, 0.1);
    await shot(page, '07-swap-taken');
    await step(page, 3);
    const after = await command(page, 'board');
    assert.equal(after.moves, board.moves - 1);
    assert.ok(after.score > board.score, 'the run was eaten and scored');
    assert.equal(after.boardReady, true);
  });

  await t.test('a swap that makes no run bounces back and costs nothing', async () => {
    const board = await command(page, 'board');
    const {bounced} = swapsOn(board);
    assert.ok(bounced.length > 0);
    const swap = bounced[0];
    await finger.drag(cellSpot(board, swap.from), cellSpot(board, swap.to));
    await step(page, 0.2);
    await shot(page, '08-swap-bounces');
    await step(page, 1);
    const after = await command(page, 'board');
    assert.equal(after.moves, board.moves);
    assert.deepEqual(after.cells, board.cells, 'both pieces are back where they were');
  });

  await t.test('feeding the animal wins the level and shows the completion pop-up', async () => {
    // A board whose one swap (cells 2,0 and 3,0) eats three of the wanted food 0.
    const rows = ['3 4 5 3 4', '4 5 3 4 5', '5 3 4 5 3', '3 4 5 3 4', '0 0 1 0 3'];
    for (let round = 0; round < 10; ++round) {
      const board = await command(page, 'board');
      if (!board.active) break;
      for (let r = 0; r < 5; ++r) {
        const fruits = rows[4 - r].split(' ');
        for (let c = 0; c < 5; ++c) await command(page, `cell ${c} ${r} 0 0 1 ${fruits[c]}`);
      }
      await finger.drag(cellSpot(board, [2, 0]), cellSpot(board, [3, 0]));
      await step(page, 3);
    }
    const board = await command(page, 'board');
    assert.equal(board.active, false, 'the animal is full');
    const next = (await sceneNodes(page)).find((n) => n.picture === 'button/button_continue.png');
    assert.ok(next && next.visible, 'the completion pop-up is up');
    await shot(page, '09-won');
    const store = await command(page, 'store');
    assert.equal(store.Star0, true);
    assert.equal(store.Locker, 1);
    assert.ok(store.myCoin > 1000, `coins paid: ${store.myCoin}`);
  });

  const expectProgress = async (name) => {
    const store = await command(page, 'store');
    assert.equal(store.Locker, 1);
    assert.equal(store.Star0, true);
    assert.equal(store.DBStars, 1);
    await step(page, 1);
    await page.evaluate(() => window.nomvale.contentReady);
    await step(page, 5.5);
    await finger.press('button/button_start.png');
    await step(page, 1);
    const map = await command(page, 'map');
    assert.equal(map.locker, 1);
    assert.deepEqual(map.buttons.slice(0, 3).map((b) => [b.enabled, b.star]), [[true, true], [true, false], [false, false]]);
    await shot(page, name);
  };

  await t.test('the progress is there after a reload', async () => {
    const won = await command(page, 'store');
    await page.reload();
    await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module.nvPage);
    assert.deepEqual(await command(page, 'store'), won);
    await expectProgress('10-after-reload');
  });

  await t.test('and after the browser was closed and opened again', async () => {
    const won = await command(page, 'store');
    await context.close();
    context = await launchPersistent(profile);
    page = context.pages()[0] || (await context.newPage());
    watchConsole(page, log);
    await openGame(page, url);
    finger = await Finger.on(page);
    assert.deepEqual(await command(page, 'store'), won);
    await expectProgress('11-after-restart');
  });

  await t.test('nothing went wrong on the way', () => {
    const bad = log.filter((l) => /^(pageerror|error)|nomvale (warning|error)/.test(l));
    assert.deepEqual(bad, []);
  });
});
