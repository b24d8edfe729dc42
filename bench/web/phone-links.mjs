// Weight and time of the page's first load and of each screen's first
// opening on a phone's links, fast 3G (200 kB/s down, 150 ms latency) and 4G
// (1.1 MB/s, 40 ms), from the development server (gzip), from a static host
// sending the build's precompressed copies and from one that sends the files
// as they are. Run with `scripts/test-web bench`.
//
// For each: the time to the first menu frame beside the bytes on the wire
// before it (headers included), and, in a fresh visit per screen, the time
// from the tap on its card to the screen starting (its fade begins) beside the
// pack bytes that came in meanwhile and since the visit began (decoded); each against its aim (the first frame's for
// a compressing server only).
import {newContext, play, startBrowser, startServer, throttleLink} from './browser.mjs';

const kB = 1000;
export const links = [
  ['fast 3G', {offline: false, latency: 150, downloadThroughput: 200 * kB, uploadThroughput: 90 * kB},
   {firstFrameGzip: 7500, screen: 6000}],
  ['4G', {offline: false, latency: 40, downloadThroughput: 1100 * kB, uploadThroughput: 400 * kB},
   {screen: 2500}],
];
// Each screen: the name it reports, the way to its card on the menu, the tap.
const screens = [
  ['spa', 'Spa  Screen', 'wait 2', 'tap 340 600'],
  ['make-up', 'Make Up Screen', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1', 'tap 338 559'],
  ['closet', 'Closet Screen', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ndrag 600 560 200 560 0.25\nwait 1',
   'tap 338 559'],
];

// Bytes on the wire of the requests that ended in (from, to] of the page's
// clock (the page's own document counted before its first frame).
function wireBytes(page, from, to) {
  return page.evaluate((from, to) => {
    const nav = performance.getEntriesByType('navigation')[0];
    const own = from <= 0 ? nav.transferSize : 0;
    return own + performance.getEntriesByType('resource')
                            .filter(e => e.responseEnd > from && e.responseEnd <= to)
                            .reduce((n, e) => n + e.transferSize, 0);
  }, from, to);
}

async function open(browser, url, link, context) {
  const ctx = context || await newContext(browser);
  const page = await ctx.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  if (link) await throttleLink(page, link);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.mkStats && Module.mkStats.frames >= 1,
                             {timeout: 180000, polling: 10});
  const first = await page.evaluate(() => Module.mkStats.firstFrameAt);
  return {page, firstFrame: first, bytes: await wireBytes(page, 0, first)};
}

const kb = n => (n / 1000).toFixed(0).padStart(5) + ' kB';
const sec = ms => (ms / 1000).toFixed(2).padStart(5) + ' s';
const verdict = (ms, aim) => aim ? (ms <= aim ? `  aim ${sec(aim)}: met` : `  aim ${sec(aim)}: MISSED by ${sec(ms - aim)}`) : '';

const browser = await startBrowser();
const hosts = [['development server (gzip)', {}, true],
               ['static host sending the precompressed copies', {precompressedOnly: true}, true],
               ['static host sending the files as they are', {gzip: false}, false]];
for (const [hostName, options, compressed] of hosts) {
  const server = await startServer(options);
  console.log(`\n${hostName}`);
  for (const [linkName, link, aims] of links) {
    const first = await open(browser, server.url, link);
    await first.page.browserContext().close();
    console.log(`  ${linkName.padEnd(8)} first menu frame ${sec(first.firstFrame)} after ${kb(first.bytes)}` +
                verdict(first.firstFrame, compressed ? aims.firstFrameGzip : 0));
    for (const [name, reported, reach, tapIt] of screens) {
      const s = await open(browser, server.url, link);
      await play(s.page, reach);
      const [tapped, bytesAtTap] = await s.page.evaluate(() => [performance.now(), Module.mkStats.packBytes]);
      await play(s.page, tapIt);
      let opened = null;
      try {
        await s.page.waitForFunction(n => Module.mkStats.screens.some(x => x.name === n),
                                     {timeout: 120000, polling: 20}, reported);
        opened = await s.page.evaluate(n => Module.mkStats.screens.find(x => x.name === n), reported);
      } catch (e) {
        opened = null;
      }
      if (opened === null) {
        console.log(`  ${''.padEnd(8)} ${name.padEnd(8)} did not open`);
      } else {
        // The packs' bytes as the page received them (through the worker,
        // which the page's clock of the wire does not count).
        const bytes = opened.packBytes - bytesAtTap;
        const took = opened.at - tapped;
        console.log(`  ${''.padEnd(8)} ${name.padEnd(8)} opens ${sec(took)} after its tap, ` +
                    `${kb(bytes)} of packs meanwhile (${kb(opened.packBytes)} in all)` + verdict(took, aims.screen));
      }
      await s.page.browserContext().close();
    }
  }
  server.stop();
}

await browser.close();
