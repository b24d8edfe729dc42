// The page as a phone player meets it: the system Back is the game's Back, a
// saved picture goes to the share sheet or the downloads with a word on the
// game's card, a tap on the menu asks for full screen (on a phone only), less
// motion when asked, the page's colours and names, and a clear word when the
// browser cannot run the game.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {acceptDownloads, browser, gameMessage, newContext, openGame, pause, pixel, play, server,
        shareServerAndBrowser, siteRoot, tap, waitForFrames, waitSeconds} from './browser.mjs';

shareServerAndBrowser();

const PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR42mP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC';

function screensSeen(page) {
  return page.evaluate(() => Module.mkStats.screens.map(s => s.name));
}

async function waitForScreen(page, name, count = 1) {
  await page.waitForFunction((n, c) => Module.mkStats.screens.filter(s => s.name === n).length >= c,
                             {timeout: 30000, polling: 20}, name, count);
}

// The page with a promotion server that has no feed: no pop-up comes over the
// menu (the misses are console lines these tests leave aside).
const quietUrl = () => server.pageUrl + '?promo-url=' + encodeURIComponent(server.pageUrl + 'no-promotions/');

async function endedShown(page) {
  return page.evaluate(() => getComputedStyle(document.getElementById('ended')).display !== 'none');
}

describe('phone', () => {
  test('Back on a screen goes to the menu, Back on the menu to the thanks screen; Forward changes nothing',
       async () => {
    const page = await openGame(browser, quietUrl());
    await play(page, 'wait 2\ntap 340 600');
    await waitForScreen(page, 'Spa  Screen');
    await waitSeconds(page, 2);
    const entries = await page.evaluate(() => history.length);
    await page.goBack();
    await waitForScreen(page, 'Main Menu', 2);
    assert.equal(await endedShown(page), false);
    await waitSeconds(page, 2);
    await page.goBack();
    await page.waitForFunction(() => Module.mkStats.ended === true, {timeout: 5000});
    assert.equal(await endedShown(page), true);
    // Forward (and Back again) leave the thanks screen as it is, the page in place.
    await page.goForward();
    await page.goBack();
    await pause(300);
    assert.equal(await endedShown(page), true);
    assert.match(page.url(), /^http:\/\/127\.0\.0\.1:/);
    assert.deepEqual(await screensSeen(page), ['Main Menu', 'Spa  Screen', 'Main Menu']);
    assert.ok(entries >= 3, `${entries} history entries on the spa`);
    assert.deepEqual(page.problems.filter(p => !/Failed to load resource/.test(p)), []);
    await page.browserContext().close();
  });

  test('Back right on the menu, after a key press, is the game\'s Back key', async () => {
    const page = await openGame(browser, quietUrl());
    await waitSeconds(page, 2);
    // A gesture that does nothing in the game: the page adds its entry.
    await page.keyboard.press('Shift');
    await page.goBack();
    await page.waitForFunction(() => Module.mkStats.ended === true, {timeout: 5000});
    assert.equal(await endedShown(page), true);
    await page.browserContext().close();
  });

  // A saved picture on its way: what the browser can do decides where it goes.
  const saveCases = [
    {name: 'a browser that shares files offers the share sheet', share: 'ok',
     told: 'Your picture went to the share sheet', shared: 1, downloads: 0},
    {name: 'a share sheet the player closes saves nothing', share: 'AbortError',
     told: 'Your picture was not shared', shared: 1, downloads: 0},
    {name: 'a share the browser refuses now falls back to the download', share: 'NotAllowedError',
     told: 'Saved to Downloads: screen_shot_3.png', shared: 1, downloads: 1},
    {name: 'a browser without file sharing downloads it', share: null,
     told: 'Saved to Downloads: screen_shot_3.png', shared: 0, downloads: 1},
  ];
  for (const c of saveCases) {
    test(`saving: ${c.name}, and the game's card says where it went`, async () => {
      const page = await openGame(browser, quietUrl(), {prepare: async p => {
        await p.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
        if (!c.share) return;
        await p.evaluateOnNewDocument(outcome => {
          window.mkShared = [];
          navigator.canShare = data => !!(data && data.files && data.files.length);
          navigator.share = async data => {
            const f = data.files[0];
            window.mkShared.push({name: f.name, type: f.type,
                                  head: Array.from(new Uint8Array(await f.arrayBuffer()).slice(1, 4))});
            if (outcome !== 'ok') throw new DOMException('no', outcome);
          };
        }, c.share);
      }});
      const downloads = await acceptDownloads(page);
      await waitSeconds(page, 2);
      const before = await pixel(page, 130, 205);
      await page.evaluate(png => {
        FS.mkdirTree('/data/files');
        FS.writeFile('/data/files/screen_shot_3.png', Uint8Array.from(atob(png), ch => ch.charCodeAt(0)));
      }, PNG);
      await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                               calling_method_params: {width: '768', height: '1024', file_name: 'screen_shot_3.png'}});
      await page.waitForFunction(t => document.getElementById('said').textContent === t, {timeout: 5000}, c.told);
      await waitForFrames(page, 3);
      assert.ok(page.said.some(l => l.text === 'Save: the player is told: ' + c.told),
                page.said.map(l => l.text).join('\n'));
      // The game's pink card is up, over the menu's sky (which stands still).
      const after = await pixel(page, 130, 205);
      assert.notDeepEqual(after, before, 'no card on the screen');
      if (c.share) {
        const shared = await page.evaluate(() => window.mkShared);
        assert.deepEqual(shared, [{name: 'screen_shot_3.png', type: 'image/png', head: [80, 78, 71]}]);
      }
      if (c.downloads) assert.equal((await downloads.arrived('screen_shot_3.png')).subarray(1, 4).toString(), 'PNG');
      assert.equal(await page.evaluate(() => Module.mkStats.downloads), c.downloads);
      downloads.remove();
      assert.deepEqual(page.problems.filter(p => !/Failed to load resource/.test(p)), []);
      await page.browserContext().close();
    });
  }

  const fullScreenCases = [
    {name: 'a phone\'s browser tab asks once', mobile: true, asked: 1},
    {name: 'a desktop browser never asks', mobile: false, asked: 0},
  ];
  for (const c of fullScreenCases) {
    test(`full screen at a tap on the menu: ${c.name}`, async () => {
      const context = await newContext(browser);
      const page = await context.newPage();
      if (c.mobile) {
        await page.setUserAgent('Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                                'Chrome/126.0 Mobile Safari/537.36',
                                {mobile: true, platform: 'Android', platformVersion: '14', architecture: '',
                                 model: 'Pixel 8', brands: []});
      }
      await page.evaluateOnNewDocument(() => {
        window.mkFullScreenAsked = 0;
        Element.prototype.requestFullscreen = function () {
          window.mkFullScreenAsked += 1;
          return Promise.reject(new TypeError('not in this test'));
        };
      });
      await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, hasTouch: c.mobile, isMobile: c.mobile});
      page.problems = [];
      page.on('pageerror', e => page.problems.push(e.message));
      await page.goto(server.url);
      await waitForFrames(page, 60, 30000);
      if (c.mobile) {
        await tap(page, 195, 60);
        await tap(page, 195, 60);
      } else {
        await page.mouse.click(195, 60);
        await page.mouse.click(195, 60);
      }
      await waitForFrames(page, 2);
      assert.equal(await page.evaluate(() => window.mkFullScreenAsked), c.asked);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }

  // What the menu shows 1.5 s apart once the girl is in: the glints turn and
  // fade, the logo pulses, unless the player asked for less motion.
  const motionCases = [{reduce: true, moves: false}, {reduce: false, moves: true}];
  for (const c of motionCases) {
    test(`with ${c.reduce ? '' : 'no '}wish for less motion the menu ${c.moves ? 'moves' : 'stands still'}`,
         async () => {
      const media = [{name: 'prefers-reduced-motion', value: c.reduce ? 'reduce' : 'no-preference'}];
      const game = await openGame(browser, quietUrl(), {prepare: p => p.emulateMediaFeatures(media)});
      await waitSeconds(game, 2);
      const points = [[207, 164], [576, 205], [384, 154], [300, 130]];
      const first = [];
      for (const p of points) first.push(await pixel(game, ...p));
      await waitSeconds(game, 1.5);
      let changed = 0;
      for (let i = 0; i < points.length; ++i) if ((await pixel(game, ...points[i])).join() !== first[i].join()) ++changed;
      assert.equal(changed > 0, c.moves, `${changed} of ${points.length} points changed`);
      const transition = await game.evaluate(() => getComputedStyle(document.getElementById('progress-fill')).transitionDuration);
      assert.equal(transition === '0s', c.reduce, `the page's bar eases over ${transition}`);
      await game.browserContext().close();
    });
  }

  test('the page: one theme colour (the menu\'s), a named canvas and a live region', async () => {
    const page = await openGame(browser, server.url);
    const manifest = JSON.parse(fs.readFileSync(path.join(siteRoot, 'manifest.webmanifest'), 'utf8'));
    const facts = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const said = document.getElementById('said');
      return {theme: [...document.querySelectorAll('meta[name="theme-color"]')].map(m => m.content),
              background: getComputedStyle(document.body).backgroundColor,
              role: c.getAttribute('role'), label: c.getAttribute('aria-label'),
              live: [said.getAttribute('role'), said.getAttribute('aria-live')], said: said.textContent};
    });
    assert.deepEqual(facts.theme, [manifest.theme_color]);
    const rgb = h => `rgb(${[1, 3, 5].map(i => parseInt(h.slice(i, i + 2), 16)).join(', ')})`;
    assert.equal(facts.background, rgb(manifest.background_color));
    assert.equal(facts.role, 'application');
    assert.match(facts.label, /Makeover Salon/);
    assert.deepEqual(facts.live, ['status', 'polite']);
    assert.equal(facts.said, 'The salon is open');
    await page.browserContext().close();
  });

  test('without WebGL the page says what the game needs and downloads nothing more', async () => {
    const context = await newContext(browser);
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      const plain = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : plain.call(this, kind, ...rest);
      };
    });
    const requested = [];
    const problems = [];
    page.on('request', r => requested.push(r.url()));
    page.on('console', m => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', e => problems.push(e.message));
    await page.goto(server.url);
    await pause(1500);
    const shown = await page.evaluate(() => {
      const m = document.getElementById('no-webgl');
      return {shown: getComputedStyle(m).display !== 'none', text: m.innerText,
              status: getComputedStyle(document.getElementById('status')).display,
              said: document.getElementById('said').textContent};
    });
    assert.ok(shown.shown, 'no message');
    assert.match(shown.text, /needs a browser that can draw with WebGL/);
    assert.match(shown.text, /Try an up-to-date browser/);
    assert.equal(shown.status, 'none', '"Opening the salon" is still up');
    assert.match(shown.said, /WebGL/);
    assert.deepEqual(requested.filter(u => /makeover\.(js|wasm)$|\.pack$/.test(u)), []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('without JavaScript the page says it needs it', async () => {
    const context = await newContext(browser);
    const page = await context.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(server.url);
    const text = await page.$eval('body', b => b.innerText);
    assert.match(text, /The salon needs JavaScript/);
    assert.doesNotMatch(text, /Opening the salon/);
    await context.close();
  });
});
