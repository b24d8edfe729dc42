// The page's first load and its life after it: what it fetches before the menu
// is drawn, the progress it shows meanwhile, the music's lighter copy, and the
// installed page that plays offline and is replaced by the next build.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {acceptDownloads, assertLooksLikeDesktop, browser, near, newContext, openGame, pause, picturePixels, pixel,
        play, server, shareServerAndBrowser, siteRoot, sourceRoot, startServer, waitForFrames,
        waitSeconds} from './browser.mjs';

const MB = 1000 * 1000;
const readJson = name => JSON.parse(fs.readFileSync(path.join(siteRoot, name), 'utf8'));

shareServerAndBrowser();

// Bytes on the wire (headers included) of every request the page started
// before its first frame, and their addresses.
function beforeFirstFrame(page) {
  return page.evaluate(() => {
    const at = Module.mkStats.firstFrameAt;
    const nav = performance.getEntriesByType('navigation')[0];
    const early = performance.getEntriesByType('resource').filter(e => e.startTime < at);
    return {bytes: nav.transferSize + early.reduce((n, e) => n + e.transferSize, 0),
            urls: early.map(e => e.name)};
  });
}

// Waits until the service worker controls the page and its cache is filled.
async function kept(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise(r => setTimeout(r, 50));
    const names = (await caches.keys()).filter(n => n.startsWith('makeover-salon-'));
    const urls = names.length === 1 ? (await (await caches.open(names[0])).keys()).map(r => r.url) : [];
    return {names, urls};
  });
}

function workerFiles(site) {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return JSON.parse(/^var FILES = (.*);$/m.exec(text)[1]);
}

describe('first load', () => {
  test('the music plays from its Ogg copy and the WAV is never fetched', async () => {
    const page = await openGame(browser, server.url);
    await page.waitForFunction(() => Module.mkAudio && Module.mkAudio.music && !!Module.mkAudio.music.source,
                               {timeout: 15000, polling: 50});
    const from = await page.evaluate(() => Module.mkAudio.sounds[Module.mkAudio.music.handle].from);
    assert.match(from, /^assets\/Sounds\/background_sound\.ogg$/);
    await waitSeconds(page, 1);
    assert.deepEqual(page.requested.filter(u => /\.wav$/.test(u)), []);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('the menu is drawn after at most 1.5 MB on the wire, with no sound among it', async () => {
    const page = await openGame(browser, server.url);
    const first = await beforeFirstFrame(page);
    assert.ok(first.bytes <= 1.5 * MB, `${first.bytes} bytes before the first frame:\n${first.urls.join('\n')}`);
    assert.ok(first.urls.some(u => /makeover\.wasm$/.test(u)) && first.urls.some(u => /boot\.pack$/.test(u)),
              'the wasm and the boot pack are not among the early requests:\n' + first.urls.join('\n'));
    assert.deepEqual(first.urls.filter(u => /\/Sounds\//.test(u)), []);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  // A static host set up as the README says sends the build's precompressed
  // copies; a plain one sends every file as it is. The page asks for the plain
  // names either way, and plays the same.
  test('a static host sends the precompressed copies within 1.4 MB, and a plain one still plays', async () => {
    const copyKind = fs.existsSync(path.join(siteRoot, 'makeover.wasm.br')) ? 'br' : 'gzip';
    for (const [host, options, encoding] of [['precompressed', {precompressedOnly: true}, copyKind],
                                             ['plain', {gzip: false}, undefined]]) {
      const own = await startServer(options);
      try {
        const context = await newContext(browser);
        const sent = {};
        const page = await context.newPage();
        const problems = [];
        page.on('response', r => { sent[new URL(r.url()).pathname] = r.headers()['content-encoding']; });
        page.on('pageerror', e => problems.push('exception: ' + e.message));
        page.on('console', m => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
        await page.setViewport({width: 768, height: 1024, hasTouch: true});
        await page.goto(own.url);
        await waitForFrames(page, 1, 60000);
        const first = await beforeFirstFrame(page);
        for (const file of ['/makeover.wasm', '/makeover.js', '/packs/boot.pack'])
          assert.equal(sent[file], encoding, `${host}: ${file} was sent as ${sent[file]}`);
        assert.deepEqual(first.urls.filter(u => /\.(br|gz)$/.test(u)), [], `${host}: asked for a copy by name`);
        if (host === 'precompressed')
          assert.ok(first.bytes <= 1.4 * MB, `${first.bytes} bytes before the first frame:\n${first.urls.join('\n')}`);
        await waitSeconds(page, 2);
        await assertLooksLikeDesktop(page, 'wait 2', [[30, 30], [250, 420], [340, 700], [153, 963]]);
        assert.deepEqual(problems, [], host);
        await context.close();
      } finally {
        own.stop();
      }
    }
  });

  test('"Opening the salon" counts the bytes received up to the expected ones, then goes', async () => {
    const context = await newContext(browser);
    const page = await context.newPage();
    await page.setViewport({width: 768, height: 1024});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // A 10 Mbit/s link: slow enough for the bar to move several times.
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 20,
                                                        downloadThroughput: 10 * MB / 8,
                                                        uploadThroughput: 10 * MB / 8});
    await page.evaluateOnNewDocument(() => {
      window.mkSeen = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        new MutationObserver(() => window.mkSeen.push({
          now: Number(bar.getAttribute('aria-valuenow')), max: Number(bar.getAttribute('aria-valuemax')),
          text: document.getElementById('status-text').textContent,
          shown: getComputedStyle(bar).display !== 'none'}))
            .observe(bar, {attributes: true, attributeFilter: ['aria-valuenow']});
      });
    });
    await page.goto(server.url);
    await waitForFrames(page, 1, 60000);
    const seen = (await page.evaluate(() => window.mkSeen)).filter(s => s.max > 0);
    const packs = readJson('packs/packs.json').packs.filter(p => p.boot);
    const expected = readJson('site.json').bytes['makeover.wasm'] + packs.reduce((n, p) => n + p.bytes, 0);
    const steps = [...new Set(seen.map(s => s.now))];
    assert.ok(steps.length >= 5, `the bar moved ${steps.length} times`);
    for (let i = 1; i < seen.length; ++i) assert.ok(seen[i].now >= seen[i - 1].now, 'the bar went back');
    assert.ok(seen.every(s => s.max === expected && s.shown), `expected ${expected} bytes: ${JSON.stringify(seen[0])}`);
    assert.equal(seen[seen.length - 1].now, expected);
    assert.ok(seen.some(s => /^Opening the salon… ([1-9]|[1-9][0-9])%$/.test(s.text)), seen.map(s => s.text).join(', '));
    assert.equal(seen[seen.length - 1].text, 'Opening the salon… 100%');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('status')).display), 'none');
    await context.close();
  });
});

describe('installed page', () => {
  test('the page can be added to the home screen, with the menu\'s colours and icons of our art',
       async () => {
    // Not in a private window, where nothing installs; a server of its own
    // keeps the origin apart from the other tests'.
    const own = await startServer();
    const page = await openGame(browser, own.url, {context: browser.defaultBrowserContext()});
    await kept(page);
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = readJson('manifest.webmanifest');
    assert.equal(manifest.name, 'Makeover Salon');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    // The bar takes the menu's sky at its top edge.
    const hex = c => [1, 3, 5].map(i => parseInt(c.slice(i, i + 2), 16));
    await waitSeconds(page, 1);
    assert.ok(near(hex(manifest.theme_color), await pixel(page, 384, 1), 24),
              `${manifest.theme_color} is not the menu's top`);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find(i => i.sizes === `${size}x${size}`);
      assert.ok(icon, `no ${size} px icon`);
      const png = fs.readFileSync(path.join(siteRoot, icon.src));
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
      // Drawn, not flat: the girl's face over the sky.
      const every97th = Array.from({length: Math.ceil(size * size / 97)},
                                   (_, k) => [(k * 97) % size, Math.floor(k * 97 / size)]);
      const seen = await picturePixels(page, icon.src, every97th);
      const colours = new Set(seen.map(([r, g, b]) => (r >> 4) << 8 | (g >> 4) << 4 | b >> 4)).size;
      assert.ok(colours > 40, `the ${size} px icon has ${colours} colours`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
    own.stop();
  });

  test('after one visit the page opens, plays the spa and saves a picture with the server gone',
       async () => {
    const own = await startServer();
    const page = await openGame(browser, own.url);
    // The menu's files at once, the packs as they come, then the rest.
    let cache, missing;
    for (let tries = 0; tries < 150; ++tries, await pause(200)) {
      cache = await kept(page);
      missing = workerFiles(siteRoot).map(f => new URL(f, own.pageUrl).href).filter(u => !cache.urls.includes(u));
      if (!missing.length) break;
    }
    assert.equal(cache.names.length, 1);
    assert.deepEqual(missing, []);
    own.stop();
    await pause(300);
    const failed = [];
    page.on('requestfailed', r => failed.push(r.url()));
    await page.reload();
    await waitForFrames(page, 1, 30000);
    const downloads = await acceptDownloads(page);
    const script = 'wait 2\ntap 340 600\nwait 3';
    await play(page, script);
    await assertLooksLikeDesktop(page, script, [[30, 30], [384, 100], [700, 900], [384, 980]]);
    await play(page, 'tap 77 681\nwait 0.5');
    const png = await downloads.arrived('screen_shot_1.png');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [768, 1024]);
    downloads.remove();
    // Only the promotion feed, on a server of its own, is out of reach.
    assert.deepEqual(failed.filter(u => !u.startsWith(own.promoUrl)), []);
    assert.deepEqual(page.problems.filter(p => !/Failed to load resource: net::ERR_CONNECTION_REFUSED/.test(p)), []);
    await page.browserContext().close();
  });

  test('a new build replaces the kept site and its cache', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-web-site-'));
    fs.cpSync(siteRoot, copy, {recursive: true});
    const own = await startServer({root: copy});
    try {
      const page = await openGame(browser, own.url);
      const old = await kept(page);
      // The next build: one file changes, the build step lists the site again.
      fs.appendFileSync(path.join(copy, 'boot.js'), '\n// next build\n');
      execFileSync('python3', [path.join(sourceRoot, 'tools', 'web', 'offline.py'), '--site', copy,
                               '--worker', path.join(sourceRoot, 'host', 'web', 'page', 'sw.js')]);
      await page.reload();
      await waitForFrames(page, 1, 30000);
      await page.waitForFunction(async old => {
        const names = (await caches.keys()).filter(n => n.startsWith('makeover-salon-'));
        return names.length === 1 && names[0] !== old;
      }, {timeout: 20000, polling: 200}, old.names[0]);
      // What the cache gives now is the new build's.
      const boot = await page.evaluate(async () => (await (await caches.match('boot.js')).text()));
      assert.match(boot, /\/\/ next build\n$/);
      // The page running the old build says so, and its button runs the new one.
      await page.waitForFunction(() => getComputedStyle(document.getElementById('update')).display !== 'none',
                                 {timeout: 10000, polling: 100});
      assert.match(await page.$eval('#update', e => e.innerText), /A new version of the salon is ready/);
      await Promise.all([page.waitForNavigation(), page.click('#reload')]);
      await waitForFrames(page, 1, 30000);
      const running = await page.evaluate(async () => {
        const script = [...document.scripts].find(s => /boot\.js$/.test(s.src));
        return (await (await fetch(script.src)).text()).endsWith('// next build\n');
      });
      assert.equal(running, true);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('update')).display), 'none');
      assert.deepEqual(page.problems, []);
      await page.browserContext().close();
    } finally {
      own.stop();
      fs.rmSync(copy, {recursive: true, force: true});
    }
  });
});
