// What a phone downloads to play: every file of the page with the bytes that
// crossed the network (gzip where the server has a twin), which of them the
// first screen (the splash) waited for, and how long the first screen and all
// of the content take on a 10 Mbit/s connection with 40 ms of latency.
//
//   node bench/download.mjs      (./nomvale.sh web bench builds the site first)
import {launchBrowser, phone, serveSite} from '../tests/harness.mjs';

const MBIT = 1e6 / 8;
const {server, url} = await serveSite();
const browser = await launchBrowser();
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    {offline: false, latency: 40, downloadThroughput: 10 * MBIT, uploadThroughput: 5 * MBIT});
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('nomvale-first-frame').length > 0, null, {timeout: 60000});
  await page.waitForFunction(() => window.Module && window.Module.nvContentReady, null, {timeout: 120000});
  const {files, firstFrame, contentAt} = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const entries = [nav, ...performance.getEntriesByType('resource')];
    const rest = entries.find((e) => e.name.endsWith('/content/rest.pack'));
    return {
      firstFrame: performance.getEntriesByName('nomvale-first-frame')[0].startTime,
      contentAt: rest ? rest.responseEnd : NaN,
      files: entries.map((e) => ({
        name: new URL(e.name).pathname,
        transferred: e.transferSize,
        body: e.encodedBodySize,
        size: e.decodedBodySize,
        end: e.responseEnd,
      })),
    };
  });
  let total = 0, first = 0, firstNeeded = 0;
  console.log('file                     sent (bytes)   unpacked (bytes)   done at (ms)');
  for (const f of files) {
    total += f.transferred;
    if (f.end <= firstFrame) first += f.transferred;
    if (!f.name.endsWith('/rest.pack')) firstNeeded += f.transferred;
    console.log(`${f.name.padEnd(24)} ${String(f.transferred).padStart(12)} ${String(f.size).padStart(18)} ${f.end.toFixed(0).padStart(14)}`);
  }
  console.log(`total: ${total} bytes; the first screen needs ${firstNeeded} bytes ` +
    `(${first} had arrived when it was drawn)`);
  console.log(`at 10 Mbit/s and 40 ms: first screen after ${firstFrame.toFixed(0)} ms, ` +
    `all content after ${contentAt.toFixed(0)} ms (the splash holds at its loading text from 3850 ms)`);
  if (!(total > 0) || files.length < 6) {
    console.error('download.mjs: the page did not load its files');
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  server.close();
}
