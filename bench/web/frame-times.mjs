// Frame time of each screen in the browser page beside the desktop's headless
// host on the same script. Run with `scripts/test-web bench`.
//
// Browser: over 360 frames of each screen, the engine's main loop (wasm and
// its WebGL calls) plus the wait for the GPU to finish that frame (a one-pixel
// read-back after each frame), and the main loop alone. Chromium runs with
// vsync and its frame-rate cap off. Desktop: the headless host's wall time for the
// same 360 frames, the difference between runs of the script with and
// without them (the faster of two each).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {openGame, play, sourceRoot, startBrowser, startServer, waitSeconds} from './browser.mjs';

const desktopHost = path.join(sourceRoot, 'build', 'default', 'host', 'makeover');
const screens = [
  ['main menu', 'wait 2'],
  ['spa', 'wait 2\ntap 340 600\nwait 4'],
  ['make-up', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ntap 338 559\nwait 6'],
  ['closet', 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ndrag 600 560 200 560 0.25\nwait 1\n' +
             'tap 338 559\nwait 4'],
];

function desktopSeconds(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-bench-'));
  fs.writeFileSync(path.join(dir, 's.txt'), script + '\n');
  const t0 = process.hrtime.bigint();
  execFileSync(desktopHost, ['--headless', '--data-dir', path.join(dir, 'd'), '--script',
                             path.join(dir, 's.txt')], {stdio: 'ignore'});
  const t = Number(process.hrtime.bigint() - t0) / 1e9;
  fs.rmSync(dir, {recursive: true, force: true});
  return t;
}

const server = await startServer();
const browser = await startBrowser(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
const started = Date.now();
const first = await openGame(browser, server.url);
const firstMenu = await first.evaluate(() => Module.mkStats.firstFrameAt);
await first.browserContext().close();
console.log(`first drawn menu: ${firstMenu.toFixed(0)} ms after navigation (loopback)`);

console.log('screen     browser frame (main loop + GPU)  (main loop)  desktop headless frame  browser/desktop');
for (const [name, script] of screens) {
  const page = await openGame(browser, server.url);
  await play(page, script);
  await page.evaluate(() => {
    const s = Module.mkStats;
    const done = Module.mkFrameDone;
    const pixel = new Uint8Array(4);
    s.timed = [];
    Module.mkFrameDone = (ms, first) => {
      const t = performance.now();
      GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
      s.timed.push([ms, ms + performance.now() - t]);
      done(ms, first);
    };
  });
  await waitSeconds(page, 6);
  const [work, interval] = await page.evaluate(() => {
    const t = Module.mkStats.timed;
    return [t.reduce((a, b) => a + b[0], 0) / t.length, t.reduce((a, b) => a + b[1], 0) / t.length];
  });
  await page.browserContext().close();
  const best = s => Math.min(desktopSeconds(s), desktopSeconds(s));
  const desktop = (best(script + '\nwait 6') - best(script)) / 360 * 1000;
  console.log(`${name.padEnd(10)} ${interval.toFixed(2).padStart(26)} ms ${work.toFixed(2).padStart(8)} ms ` +
              `${desktop.toFixed(2).padStart(18)} ms ${(interval / desktop).toFixed(2).padStart(14)}`);
}
await browser.close();
server.stop();
console.log(`(${((Date.now() - started) / 1000).toFixed(0)} s)`);
