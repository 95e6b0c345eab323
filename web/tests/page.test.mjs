// The page around the game: the first screen before the rest of the content,
// a wide desktop browser and its mouse, the back key and the back gesture,
// the page hidden and shown, sound only after a touch, the phone side's
// calls, a lost GL context, and saved progress that is damaged, absurd or
// cannot be kept.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {
  Finger, command, launchBrowser, openGame, phone, pixelsOf, sceneNodes, screenType, serveSite, shot, step,
  watchConsole,
} from './harness.mjs';

let browser, server, url;
before(async () => {
  ({server, url} = await serveSite());
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  server.close();
});

// A fresh phone with nothing stored, or another kind of page.
async function newPage(t, options = phone) {
  const context = await browser.newContext(options);
  t.after(() => context.close());
  const page = await context.newPage();
  const log = watchConsole(page);
  return {context, page, log};
}

// From a fresh start to the title view, its buttons in place.
async function toTitle(page) {
  await step(page, 1);
  await page.evaluate(() => window.nomvale.contentReady);
  await step(page, 5.5);
  assert.equal(await screenType(page), 'Home');
}

const find = async (page, predicate) => (await sceneNodes(page)).find(predicate);
const problems = (log) => log.filter((l) => /^(pageerror|error)|nomvale (warning|error)/.test(l));

// Waits for `n` of the page's animation frames.
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let seen = 0;
  const tick = () => (++seen >= count ? resolve() : requestAnimationFrame(tick));
  requestAnimationFrame(tick);
}), n);

test('the splash needs only the first package, and the game waits at its loading text for the rest', async (t) => {
  const {page, log} = await newPage(t);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/content/rest.pack', async (route) => {
    await held;
    await route.continue();
  });
  await openGame(page, url, 'driver=live&clock=1000000');
  // Real time runs: the splash plays on its own until the page holds it.
  await page.waitForFunction(() => window.nomvale.command('step 0').t >= 3.8, null, {polling: 100, timeout: 20000});
  await frames(page, 30);
  const t1 = (await command(page, 'step 0')).t;
  assert.ok(t1 < 3.9, `held before the home screen is built (at ${t1} s)`);
  assert.equal(await screenType(page), 'Splash');
  assert.ok(await find(page, (n) => n.text === 'NOW LOADING...'), 'the loading text shows');
  await shot(page, '12-held-at-loading');
  release();
  await page.waitForFunction(() => window.nomvale.command('tree').children.some((c) => c.type === 'Home'),
    null, {polling: 100, timeout: 20000});
  assert.deepEqual(problems(log), [], 'no picture, sound or font was missing on the way');
});

test('a wide desktop browser shows the whole design area centred and plays with the mouse', async (t) => {
  const viewport = {width: 1280, height: 720};
  const {page, log} = await newPage(t, {viewport, deviceScaleFactor: 1});
  await openGame(page, url);
  await toTitle(page);
  // The design area: 405 x 720 page points in the middle, black bars beside it.
  const left = (1280 - 405) / 2;
  const [barLeft, barRight, middle] = await pixelsOf(page, [{x: 20, y: 360}, {x: 1260, y: 360}, {x: 640, y: 100}]);
  assert.deepEqual(barLeft.slice(0, 3), [0, 0, 0]);
  assert.deepEqual(barRight.slice(0, 3), [0, 0, 0]);
  assert.ok(middle[0] + middle[1] + middle[2] > 200, `the title view is drawn in the middle: ${middle}`);
  await shot(page, '13-desktop-wide');
  const start = await find(page, (n) => n.picture === 'button/button_start.png');
  await page.mouse.move(left + (start.wx * 405) / 720, ((1280 - start.wy) * 720) / 1280);
  await page.mouse.down();
  await step(page, 1 / 60);
  await page.mouse.up();
  await step(page, 1);
  assert.equal((await command(page, 'map')).mapOpen, true, 'the click on Start opened the map');
  assert.deepEqual(problems(log), []);
});

test('Escape and the browser\'s back gesture are the back key', async (t) => {
  const {page, log} = await newPage(t);
  await openGame(page, url);
  await toTitle(page);
  const finger = await Finger.on(page);
  const asked = () => find(page, (n) => n.text === 'Do you want to exit?');

  await page.keyboard.press('Escape');
  await step(page, 0.5);
  assert.ok(await asked(), 'Escape on the title view asks before leaving');
  await finger.press('button/button_no.png');
  await step(page, 0.5);
  assert.equal(await asked(), undefined);

  // The map's back is the title view; the gesture works once the page was touched.
  await finger.press('button/button_start.png');
  await step(page, 1);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => !window.Module.nvPage.armed);
  await frames(page, 2);
  await step(page, 1);
  assert.equal((await command(page, 'map')).mapOpen, false, 'back on the map returns to the title view');

  await finger.tap(20, 640);  // the page is armed again by a touch
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => !window.Module.nvPage.armed);
  await frames(page, 2);
  await step(page, 0.5);
  assert.ok(await asked(), 'the back gesture on the title view asks before leaving');
  await shot(page, '14-exit-question');
  await finger.press('button/button_yes.png');
  await step(page, 0.5);
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('has closed'));
  await shot(page, '15-closed');
  assert.deepEqual(problems(log), []);
});

const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('sound starts at the first touch and pauses with the page hidden', async (t) => {
  const {page, log} = await newPage(t);
  await openGame(page, url);
  const audio = () => page.evaluate(() => window.nomvale.audio());
  await step(page, 0.5);
  let a = await audio();
  assert.equal(a.context, 'none', 'no sound before the player touched the page');
  assert.ok(a.effectsDropped >= 1, 'the logo sound was dropped, not queued');
  await toTitle(page);
  a = await audio();
  assert.deepEqual([a.music.path, a.music.loop, a.music.playing], ['/content/sound/home.ogg', true, false]);

  const finger = await Finger.on(page);
  await finger.tap(20, 640);
  await page.waitForFunction(() => window.nomvale.audio().context === 'running');
  await page.waitForFunction(() => window.nomvale.audio().music.playing);
  await finger.press('button/button_start.png');
  await step(page, 0.5);
  await page.waitForFunction(() => window.nomvale.audio().effectsPlayed >= 1);

  await setHidden(page, true);
  a = await audio();
  assert.deepEqual([a.music.playing, a.music.paused], [false, true], 'the music pauses with the game');
  await setHidden(page, false);
  a = await audio();
  assert.deepEqual([a.music.playing, a.music.paused], [true, false], 'the music comes back');
  assert.deepEqual(problems(log), []);
});

test('a browser that cannot decode Ogg Vorbis still plays the music, decoded by the program', async (t) => {
  const {page, log} = await newPage(t);
  await page.addInitScript(() => {
    AudioContext.prototype.decodeAudioData = function (bytes, ok, fail) {
      const e = new DOMException('this browser knows no Vorbis', 'EncodingError');
      if (fail) fail(e);
      return Promise.reject(e);
    };
  });
  await openGame(page, url);
  await toTitle(page);
  await (await Finger.on(page)).tap(20, 640);
  await page.waitForFunction(() => window.nomvale.audio().music.playing);
  assert.deepEqual(problems(log), []);
});

test('a page hidden during the splash holds it, and shown again it goes on where it stopped', async (t) => {
  const {page} = await newPage(t);
  await openGame(page, url);
  await page.evaluate(() => window.nomvale.contentReady);
  await step(page, 2.4);
  const logo = async () => (await find(page, (n) => n.picture === 'Default.jpg')).opacity;
  const fading = await logo();
  await setHidden(page, true);
  await step(page, 5);
  assert.equal(await screenType(page), 'Splash');
  assert.equal(await logo(), fading, 'the fade stands still');
  await setHidden(page, false);
  await step(page, 1.4);
  assert.equal(await screenType(page), 'Splash', 'the splash goes on from where it was');
  await step(page, 0.5);
  assert.notEqual(await screenType(page), 'Splash');
});

test('the phone side: ads are told in the console, the store link opens in a new tab', async (t) => {
  const {page, log} = await newPage(t);
  // The link leads off this machine: the tab it would open is only noted.
  await page.addInitScript(() => {
    window.openedTabs = [];
    window.open = (...args) => {
      window.openedTabs.push(args);
      return null;
    };
  });
  await openGame(page, url);
  await toTitle(page);
  assert.ok(log.includes('log: phone side: hideAds(0)'), log.join('\n'));
  assert.ok(log.includes('log: phone side: initInterstitialAds()'));
  const finger = await Finger.on(page);
  await finger.press('button/buttonSetting.png');
  await step(page, 1);
  await finger.press('button/moreGames.png');
  await step(page, 0.5);
  const opened = await page.evaluate(() => window.openedTabs);
  assert.equal(opened.length, 1);
  assert.match(opened[0][0], /^https:\/\//);
  assert.deepEqual(opened[0].slice(1), ['_blank', 'noopener,noreferrer']);
  assert.ok(log.some((l) => l.startsWith('log: phone side: openURL("https://')));
});

test('pictures come back when the browser takes the GL context away and returns it', async (t) => {
  const {page, log} = await newPage(t);
  await openGame(page, url);
  await toTitle(page);
  const spots = [{x: 195, y: 200}, {x: 100, y: 500}, {x: 300, y: 700}];
  const seen = await pixelsOf(page, spots);
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await frames(page, 2);
  await page.evaluate(() => window.loseContext.restoreContext());
  await frames(page, 2);
  await step(page, 1 / 60);
  assert.deepEqual(await pixelsOf(page, spots), seen);
  assert.ok(log.some((l) => l.includes('took the GL context away')));
  assert.deepEqual(problems(log).filter((l) => !l.includes('took the GL context away')), []);
});

test('damaged progress is kept aside and the game starts afresh', async (t) => {
  const {page, log} = await newPage(t);
  await openGame(page, url);
  await page.evaluate(() => window.localStorage.setItem('nomvale.progress', 'nomvale progress 1\nint myCoin 5\n'));
  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module.nvPage);
  assert.deepEqual(await command(page, 'store'), {});
  assert.ok(log.some((l) => l.includes('is damaged')), log.join('\n'));
  assert.equal(await page.evaluate(() => window.localStorage.getItem('nomvale.progress.damaged-1')),
    'nomvale progress 1\nint myCoin 5\n');
  await command(page, 'set myCoin 1234');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('nomvale.progress')),
    'nomvale progress 1\nint myCoin 1234\nend\n');
});

test('absurd stored values are clamped as on the desktop', async (t) => {
  const {page} = await newPage(t);
  await openGame(page, url);
  await page.evaluate(() => window.localStorage.setItem('nomvale.progress',
    'nomvale progress 1\nint Locker 9999\nint myCoin -5\nint myDiamond -3\nend\n'));
  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module.nvPage);
  await toTitle(page);
  const finger = await Finger.on(page);
  await finger.press('button/button_start.png');
  await step(page, 1);
  const map = await command(page, 'map');
  assert.equal(map.locker, 184);
  assert.equal(map.buttons.filter((b) => b.enabled).length, 185);
  const labels = (await sceneNodes(page)).map((n) => n.text).filter((s) => s !== undefined);
  assert.ok(!labels.some((s) => s.startsWith('-')), `no negative count shows: ${labels.join(' | ')}`);
});

test('without local storage the game plays and says that progress will not be kept', async (t) => {
  const {page, log} = await newPage(t);
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('storage is switched off', 'SecurityError'); },
    });
  });
  await openGame(page, url);
  await toTitle(page);
  assert.ok(log.some((l) => l.includes('progress of this run will not be saved')), log.join('\n'));
  // The game plays on what it holds; a set says that it was not saved.
  const answer = await page.evaluate(() => window.nomvale.command('set myCoin 77'));
  assert.match(answer.error, /^progress cannot be saved: .*: this game plays without saving$/);
  assert.deepEqual(await command(page, 'store'), {myCoin: 77});
});
