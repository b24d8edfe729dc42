// Weight and time of the page's first load, from the development server (the
// build's precompressed copies, gzip on the fly for the rest), from a static
// host that sends the precompressed copies and compresses nothing itself (set
// up as the README says), and from one that sends the files as they are, on
// loopback and on a 10 Mbit/s link. Run with `scripts/test-web bench`.
//
// For each: bytes on the wire (headers included) of what the page started
// before the first menu frame and, in a visit per screen, what that screen
// needs on top (its pack) with the time from the tap to the screen's pack in
// place; the time to the first menu frame and to the first touch the game
// takes (a tap on the sound button that flips the setting); and an offline
// reload (the service worker's cache, the server gone).
import {newContext, play, startBrowser, startServer, stored} from './browser.mjs';

const MB = 1000 * 1000;
const links = [['loopback', null], ['10 Mbit/s', {offline: false, latency: 20, downloadThroughput: 10 * MB / 8,
                                                  uploadThroughput: 10 * MB / 8}]];
// Each screen: its pack, the way to its entry on the menu, the tap that opens it.
const screens = [
  ['spa', 'spa.pack', 'wait 2', 'tap 340 600\nwait 4'],
  ['make-up', 'make-up.pack', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1', 'tap 338 559\nwait 6'],
  ['closet', 'closet.pack', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ndrag 600 560 200 560 0.25\nwait 1',
   'tap 338 559\nwait 4'],
];

// The screen's pack on the wire, and when it was in place after `tapped` (ms
// of the page's clock; 0 when it was there before the tap).
function screenPack(page, file, tapped) {
  return page.evaluate((file, tapped) => {
    const e = performance.getEntriesByType('resource').find(r => r.name.endsWith('/packs/' + file));
    return e ? {bytes: e.transferSize, after: Math.max(0, e.responseEnd - tapped)} : null;
  }, file, tapped);
}

function wireBytes(page, before) {
  return page.evaluate(before => {
    const at = before === 'first frame' ? Module.mkStats.firstFrameAt : performance.now();
    const nav = performance.getEntriesByType('navigation')[0];
    return nav.transferSize + performance.getEntriesByType('resource')
                                         .filter(e => e.startTime < at)
                                         .reduce((n, e) => n + e.transferSize, 0);
  }, before);
}

async function open(browser, url, link, context) {
  const ctx = context || await newContext(browser);
  const page = await ctx.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  if (link) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', link);
  }
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.mkStats && Module.mkStats.frames >= 1,
                             {timeout: 120000, polling: 10});
  const firstFrame = Date.now() - t0;
  return {page, firstFrame, t0};
}

async function firstTouch(page, t0) {
  // Tap the sound button until the game takes a tap (the setting flips).
  for (;;) {
    await page.touchscreen.touchStart(154, 963);
    await page.touchscreen.touchEnd();
    if (/\nsound_status\tbool\tfalse\n/.test(await stored(page) || '')) return Date.now() - t0;
    await new Promise(r => setTimeout(r, 20));
  }
}

const kb = n => (n / 1000).toFixed(0).padStart(6) + ' kB';
const browser = await startBrowser();
const hosts = [['development server (precompressed copies, gzip on the fly)', {}],
               ['static host sending the precompressed copies', {precompressedOnly: true}],
               ['static host sending the files as they are', {gzip: false}]];
for (const [hostName, options] of hosts) {
  const server = await startServer(options);
  console.log(`\n${hostName}`);
  for (const [linkName, link] of links) {
    const first = await open(browser, server.url, link);
    const bytes = await wireBytes(first.page, 'first frame');
    const touch = await firstTouch(first.page, first.t0);
    await first.page.browserContext().close();
    const perScreen = [];
    for (const [name, file, reach, openIt] of screens) {
      const s = await open(browser, server.url, link);
      await play(s.page, reach);
      const tapped = await s.page.evaluate(() => performance.now());
      await play(s.page, openIt);
      const pack = await screenPack(s.page, file, tapped);
      perScreen.push(pack ? `${name} +${kb(pack.bytes)} (in place ${pack.after.toFixed(0)} ms after the tap)`
                          : `${name} (its pack did not arrive)`);
      await s.page.browserContext().close();
    }
    console.log(`  ${linkName.padEnd(10)} before the first menu frame ${kb(bytes)}; first frame ` +
                `${first.firstFrame} ms, first accepted touch ${touch} ms`);
    console.log(`  ${''.padEnd(10)} each screen on top: ${perScreen.join(', ')}`);
  }
  server.stop();
}

// Offline: one visit fills the cache, then the server goes and the page reloads.
{
  const server = await startServer();
  const ctx = await newContext(browser);
  const first = await open(browser, server.url, null, ctx);
  await first.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise(r => setTimeout(r, 50));
  });
  server.stop();
  await new Promise(r => setTimeout(r, 300));
  const t0 = Date.now();
  await first.page.reload();
  await first.page.waitForFunction(() => Module.mkStats.frames >= 1, {timeout: 60000, polling: 10});
  const reloaded = Date.now() - t0;
  await play(first.page, screens[0][2] + '\n' + screens[0][3]);
  const spa = await first.page.evaluate(() => Module.mkStats.frames);
  console.log(`\noffline reload (server gone): first frame ${reloaded} ms, ` +
              `${await wireBytes(first.page, 'first frame')} bytes from the network; the spa opened ` +
              `(${spa} frames)`);
  await ctx.close();
}
await browser.close();
