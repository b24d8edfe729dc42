// Helpers of the browser tests: serves build/web/ on loopback, starts Debian's
// Chromium headless with a software WebGL, and reads what the canvas shows.
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

// The runner copies these files beside their node_modules in build/web-test/
// and says where the sources are.
const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceRoot = process.env.MK_SOURCE_ROOT || path.resolve(here, '..', '..');
export const siteRoot = process.env.MK_WEB_SITE || path.join(sourceRoot, 'build', 'web');

// Starts a program and waits for the line of its output that `pattern` finds.
function startListening(program, args, pattern) {
  const child = spawn(program, args, {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    let found = false;
    // Read to the end, so that the program never blocks on a full pipe.
    child.stdout.on('data', chunk => {
      if (found) return;
      text += chunk;
      const m = pattern.exec(text);
      if (m) {
        found = true;
        resolve({url: m[1], stop: () => child.kill()});
      }
    });
    child.on('exit', () => { if (!found) reject(new Error(program + ' did not start')); });
    child.on('error', reject);
  });
}

// The page's server and the development promotion server (the desktop build's)
// the page is pointed at. `root` serves another copy of the site; `gzip: false`
// sends the files as they are, like a plain static server; `precompressedOnly`
// sends the build's precompressed copies and compresses nothing itself, like a
// static host set up as the README says.
export async function startServer({root = siteRoot, gzip = true, precompressedOnly = false} = {}) {
  const promo = await startListening(
      path.join(sourceRoot, 'build', 'default', 'tools', 'promo-server', 'promo-server'),
      ['--port', '0', '--root', path.join(sourceRoot, 'tools', 'promo-server', 'sample')],
      /serving .* at (http:\/\/127\.0\.0\.1:\d+\/)/);
  const page = await startListening(
      'python3', [path.join(sourceRoot, 'tools', 'web', 'serve.py'), '--root', root,
                  '--port', '0', ...(gzip ? [] : ['--no-gzip']), ...(precompressedOnly ? ['--static'] : [])],
      /serving (http:\/\/127\.0\.0\.1:\d+\/)/);
  return {url: page.url + '?promo-url=' + encodeURIComponent(promo.url), pageUrl: page.url,
          promoUrl: promo.url, stop: () => { page.stop(); promo.stop(); }};
}

export async function startBrowser(extraArgs = []) {
  const args = [...extraArgs, '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=768,1024',
                '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.MK_CHROMIUM || '/usr/bin/chromium',
                           headless: true, args});
}

// A fresh context. The driver may still be letting go of the service worker
// of a context just closed, and then refuses the first try.
export async function newContext(browser) {
  try {
    return await browser.createBrowserContext();
  } catch (e) {
    if (!/Session with given id not found/.test(e.message)) throw e;
    await new Promise(r => setTimeout(r, 100));
    return browser.createBrowserContext();
  }
}

// A page in a context of its own (own localStorage), at 768 x 1024 CSS pixels
// unless told otherwise, that records console errors and uncaught exceptions
// (`problems`), every console line with its level (`said`: {level, text}) and
// the address of every request it makes (`requested`); `prepare(page)` runs
// before the page loads (stubs, emulated media). `throttle` (bytes a
// second) slows the page's link down, as the driver's network emulation does.
export async function openGame(browser, url, {context, width = 768, height = 1024, scale = 1,
                                              throttle = 0, prepare = null} = {}) {
  const ctx = context || await newContext(browser);
  const page = await ctx.newPage();
  if (prepare) await prepare(page);
  await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: true});
  if (throttle) {
    await page.emulateNetworkConditions({download: throttle, upload: throttle, latency: 40});
  }
  page.problems = [];
  page.said = [];
  page.requested = [];
  page.on('console', m => {
    page.said.push({level: m.type(), text: m.text()});
    if (m.type() === 'error') page.problems.push('console: ' + m.text());
  });
  page.on('request', r => page.requested.push(r.url()));
  page.on('pageerror', e => page.problems.push('exception: ' + e.message));
  page.started = Date.now();
  await page.goto(url);
  await waitForFrames(page, 1, 30000);
  page.firstFrameMs = Date.now() - page.started;
  return page;
}

// Slows the page's link down (`conditions` as the driver's network
// emulation takes them: bytes a second, latency in ms), and the link of the
// page's service worker too once it starts: files the worker fetches for the
// page come through it. `set(conditions)` of what it returns changes the link.
export async function throttleLink(page, conditions) {
  let link = {offline: false, ...conditions};
  const sessions = [];
  const apply = cdp => cdp.send('Network.emulateNetworkConditions', link).catch(() => {});
  const slow = async target => {
    if (target.type() !== 'service_worker') return;
    try {
      const cdp = await target.createCDPSession();
      await cdp.send('Network.enable');
      sessions.push(cdp);
      await apply(cdp);
    } catch (e) { /* a worker gone already */ }
  };
  page.browserContext().on('targetcreated', slow);
  await Promise.all(page.browserContext().targets().map(slow));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  sessions.push(cdp);
  await apply(cdp);
  return {
    async set(next) {
      link = {offline: false, ...next};
      await Promise.all(sessions.map(apply));
    },
  };
}

export async function waitForFrames(page, n, timeout = 15000) {
  const target = await page.evaluate(() => (window.Module && Module.mkStats ? Module.mkStats.frames : 0)) + n;
  await page.waitForFunction(t => window.Module && Module.mkStats && Module.mkStats.frames >= t,
                             {timeout, polling: 20}, target);
}

// Game time passes frame by frame; a second of it is 60 frames.
export async function waitSeconds(page, seconds) {
  await waitForFrames(page, Math.max(1, Math.round(seconds * 60)), 30000 + seconds * 4000);
}

// What the canvas shows at view pixel (x, y), origin top left, as [r, g, b].
export async function pixel(page, x, y) {
  return page.evaluate((x, y) => {
    const gl = document.getElementById('canvas');
    const c = document.createElement('canvas');
    c.width = gl.width;
    c.height = gl.height;
    const g = c.getContext('2d');
    g.drawImage(gl, 0, 0);
    const d = g.getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, x, y);
}

export function near(actual, expected, tolerance = 40) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

export async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await waitForFrames(page, 2);
  await page.touchscreen.touchEnd();
  await waitForFrames(page, 2);
}

// A finger from (x1, y1) to (x2, y2) over `steps` moves, a frame apart.
export async function swipe(page, x1, y1, x2, y2, steps = 12) {
  await page.touchscreen.touchStart(x1, y1);
  for (let i = 1; i <= steps; ++i) {
    await waitForFrames(page, 1);
    await page.touchscreen.touchMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  }
  await waitForFrames(page, 1);
  await page.touchscreen.touchEnd();
}

// Plays a script of the headless host's commands (wait, tap, drag, down, move,
// up; one a line) with the browser's touch events, so that one script drives
// both the page and the desktop's headless host.
export async function play(page, script) {
  for (const line of script.split('\n')) {
    const [cmd, ...a] = line.trim().split(/\s+/);
    const n = a.map(Number);
    if (cmd === 'wait') await waitSeconds(page, n[0]);
    else if (cmd === 'tap') await tap(page, n[0], n[1]);
    else if (cmd === 'down') await page.touchscreen.touchStart(n[0], n[1]);
    else if (cmd === 'move') await page.touchscreen.touchMove(n[0], n[1]);
    else if (cmd === 'up') { await page.touchscreen.touchEnd(); await waitForFrames(page, 1); }
    else if (cmd === 'drag') await swipe(page, n[0], n[1], n[2], n[3], Math.max(1, Math.round(n[4] * 60)));
    else if (cmd === 'key') await pressKey(page, a[0]);
    else if (cmd) throw new Error('the browser tests cannot play "' + line + '"');
  }
}

// A finger held down at (x, y) and moved through `points`, a frame apart, as a
// script.
// A key as the desktop's scripts name it: `ctrl+z`, `cmd+z` or a key alone.
async function pressKey(page, name) {
  const parts = name.split('+');
  const key = parts.pop();
  const mods = parts.map(m => ({ctrl: 'Control', cmd: 'Meta', alt: 'Alt', shift: 'Shift'})[m]);
  for (const m of mods) await page.keyboard.down(m);
  await page.keyboard.press(key.length === 1 ? key : key[0].toUpperCase() + key.slice(1));
  for (const m of mods.reverse()) await page.keyboard.up(m);
  await waitForFrames(page, 2);
}

export function rub(x, y, points) {
  const [lx, ly] = points.length ? points[points.length - 1] : [x, y];
  return [`down ${x} ${y}`, ...points.flatMap(([px, py]) => ['wait 0.016', `move ${px} ${py}`]),
          `up ${lx} ${ly}`].join('\n');
}

export function stored(page, name = 'settings.txt') {
  return page.evaluate(n => localStorage.getItem('makeover-salon/' + n), name);
}

export async function gameMessage(page, message) {
  await page.evaluate(json => Module.ccall('mk_web_game_message', null, ['string'], [json]),
                      JSON.stringify(message));
}

// Lets the page's downloads land in a fresh folder; `arrived(name)` waits up
// to 5 s for one and returns its bytes.
export async function acceptDownloads(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-web-dl-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir,
                                                 browserContextId: page.browserContext().id});
  return {
    async arrived(name) {
      const file = path.join(dir, name);
      for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise(r => setTimeout(r, 50));
      assert.ok(fs.existsSync(file), `no download ${name} arrived (${fs.readdirSync(dir)})`);
      return fs.readFileSync(file);
    },
    remove: () => fs.rmSync(dir, {recursive: true, force: true}),
  };
}

// Runs the desktop's headless host on a script (with `view`, its extra
// options, such as a screen size) and returns its last shot as a data: address
// the page can read pixels from.
export function desktopShot(script, view = []) {
  const host = process.env.MK_DESKTOP_HOST || path.join(sourceRoot, 'build', 'default', 'host', 'makeover');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-web-ref-'));
  try {
    const shot = path.join(dir, 'ref.png');
    fs.writeFileSync(path.join(dir, 'script.txt'), script + `\nshot ${shot}\n`);
    execFileSync(host, ['--headless', ...view, '--data-dir', path.join(dir, 'data'), '--script',
                        path.join(dir, 'script.txt')], {stdio: 'ignore'});
    return 'data:image/png;base64,' + fs.readFileSync(shot).toString('base64');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The colours, as [r, g, b], of the picture at `src` (an address the page can
// load) at `points` [x, y], origin top left, as the page decodes it.
export async function picturePixels(page, src, points) {
  return page.evaluate(async (src, points) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, src, points);
}

// Asserts that the canvas shows at `points` what the desktop's headless host
// shows after the same script (run with the options `view`).
export async function assertLooksLikeDesktop(page, script, points, view = []) {
  const expected = await picturePixels(page, desktopShot(script, view), points);
  for (let i = 0; i < points.length; ++i) {
    const got = await pixel(page, ...points[i]);
    assert.ok(near(got, expected[i]), `at ${points[i]}: the page shows ${got}, the desktop host ${expected[i]}`);
  }
}

export const pause = ms => new Promise(r => setTimeout(r, ms));

// The page's server and a browser shared by the tests of one file: started
// before the first test, stopped after the last. The file reads them as
// `server` and `browser`.
export let server, browser;
export function shareServerAndBrowser() {
  before(async () => {
    server = await startServer();
    browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });
}
