// The game in a real browser: Debian's Chromium, headless, software WebGL.
// What the canvas shows is compared with what the desktop's headless host draws
// for the same script, so the page is held to the desktop's pixels.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {acceptDownloads, assertLooksLikeDesktop, browser, gameMessage, near, openGame, pixel, play, rub, server,
        shareServerAndBrowser, sourceRoot, startServer, stored, swipe, tap, waitForFrames,
        waitSeconds} from './browser.mjs';

const hasScreen = file => fs.existsSync(path.join(sourceRoot, 'Classes', file));

// Places on the menu that no idle animation passes over (the title pulses, the
// sparkles twinkle): the sky, the spa card and its button, the sound and
// more-games buttons, the girl's face.
const MENU_POINTS = [[30, 30], [250, 420], [340, 700], [153, 963], [60, 600], [600, 450],
                     [614, 940]];
const SOUND_BUTTON = [154, 963];

shareServerAndBrowser();

// A busy web port is refused with one line naming the option that picks
// another, not a Python traceback.
test('the page server refuses a busy port with one clear line', async () => {
  const own = await startServer();
  try {
    const port = new URL(own.pageUrl).port;
    let failed = null;
    try {
      execFileSync('python3', [path.join(sourceRoot, 'tools', 'web', 'serve.py'), '--port', port],
                   {stdio: ['ignore', 'pipe', 'pipe'], timeout: 10000});
    } catch (e) {
      failed = e;
    }
    assert.ok(failed, 'a second server on the same port must not start');
    const said = failed.stderr.toString().trim().split('\n');
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], new RegExp('cannot listen on 127\\.0\\.0\\.1:' + port + '.*--port'));
  } finally {
    own.stop();
  }
});

describe('browser page', () => {
  test('the main menu draws as on the desktop, with no console error', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 2);
    await assertLooksLikeDesktop(page, 'wait 2', MENU_POINTS);
    assert.deepEqual(page.problems, []);
    const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(canvas, [768, 1024]);
    await page.browserContext().close();
  });

  test('a touch swipe pages the strip', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 2);
    const before = await pixel(page, 340, 700);
    await swipe(page, 650, 550, 150, 550);
    await waitSeconds(page, 1.5);
    assert.ok(!near(await pixel(page, 340, 700), before, 10), 'the spa card is still in place');
    await assertLooksLikeDesktop(page, 'wait 2\ndrag 650 550 150 550 0.2\nwait 1.5',
                                 [[340, 700], [250, 420], [30, 30]]);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a setting survives a reload', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1);
    const soundOn = await pixel(page, ...SOUND_BUTTON);
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    await tap(page, ...SOUND_BUTTON);
    await waitSeconds(page, 0.5);
    assert.match(await stored(page), /\nsound_status\tbool\tfalse\n/);
    await page.reload();
    await waitForFrames(page, 1, 30000);
    await waitSeconds(page, 1);
    // Start-up of a later launch keeps the player's choice, and the button shows it.
    assert.match(await stored(page), /\nsound_status\tbool\tfalse\n/);
    assert.match(await stored(page), /\nisFirst\tbool\ttrue\n/);
    assert.ok(!near(await pixel(page, ...SOUND_BUTTON), soundOn, 10), 'the sound button shows "on"');
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('on a phone-like screen the canvas takes the pixel ratio and touches land where drawn',
       async () => {
    // A 2x screen, a little wider than 3:4: the surface is the page in device
    // pixels, the 768 x 1024 layout centred in it, 36 pixels in.
    const page = await openGame(browser, server.url, {width: 420, height: 512, scale: 2});
    await waitSeconds(page, 1);
    const [w, h, cssW, cssH] = await page.evaluate(
        () => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
    assert.deepEqual([w, h, cssW, cssH], [840, 1024, 420, 512]);
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    // The sound button, drawn at surface pixel (36 + 154, 963), is at CSS (95, 481).
    await tap(page, 95, 481);
    await waitSeconds(page, 0.5);
    assert.match(await stored(page), /\nsound_status\tbool\tfalse\n/);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a tall phone shows the whole face at its own pixels, backdrop around it, and follows a turn',
       async () => {
    // 390 x 844 at 3x: 1170 x 2532 device pixels, the tall layout 1.83 times
    // larger, 228 pixels from the top.
    const page = await openGame(browser, server.url, {width: 390, height: 844, scale: 3});
    await waitSeconds(page, 2);
    const size = () => page.evaluate(
        () => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
    assert.deepEqual(await size(), [1170, 2532, 390, 844]);
    // The girl's eyes, cheek, nose, lips and hair as the headless host draws that screen.
    const FACE = [[840, 1155], [1025, 1155], [830, 1210], [930, 1210], [935, 1280], [900, 960]];
    await assertLooksLikeDesktop(page, 'wait 2', FACE, ['--screen', '1170x2532']);
    const notBlack = async points => {
      for (const p of points) {
        const c = await pixel(page, ...p);
        assert.ok(Math.max(...c) >= 48, `at ${p} the backdrop is ${c}`);
      }
    };
    const xs = [5, 300, 585, 900, 1165];
    await notBlack(xs.flatMap(x => [[x, 3], [x, 120], [x, 225], [x, 2310], [x, 2420], [x, 2528]]));
    // The sound button at (126, 1066) of the layout: CSS ((126 * 1.83) / 3, (228 + 1066 * 1.83) / 3).
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    await tap(page, 77, 726);
    await waitSeconds(page, 0.5);
    assert.match(await stored(page), /\nsound_status\tbool\tfalse\n/);

    // Turned: the backing store follows at device pixels; the layout stays,
    // 1170 pixels high, centred 936 pixels in.
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true});
    await waitSeconds(page, 0.5);
    assert.deepEqual(await size(), [2532, 1170, 844, 390]);
    await notBlack([[5, 5], [500, 600], [930, 1165], [1600, 5], [2100, 600], [2527, 1165]]);
    // The sound button again, at ((936 + 126 * 1.03) / 3, (1066 * 1.03) / 3).
    await tap(page, 355, 366);
    await waitSeconds(page, 0.5);
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a hidden page pauses the game and its music; shown again, both go on and the pop-up comes',
       async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1.5);
    const music = () => page.evaluate(() => {
      const m = Module.mkAudio && Module.mkAudio.music;
      return m ? {loop: m.loop, paused: m.paused, sounding: !!m.source} : null;
    });
    assert.deepEqual(await music(), {loop: true, paused: false, sounding: true});
    const setHidden = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                          configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await new Promise(r => setTimeout(r, 300));
    const frozen = await page.evaluate(() => Module.mkStats.frames);
    await new Promise(r => setTimeout(r, 500));
    assert.equal(await page.evaluate(() => Module.mkStats.frames), frozen, 'frames went on');
    assert.deepEqual(await music(), {loop: true, paused: true, sounding: false});
    const menu = await pixel(page, 384, 512);
    await setHidden(false);
    await waitSeconds(page, 1);
    assert.deepEqual(await music(), {loop: true, paused: false, sounding: true});
    // The promotion pop-up slides in 5 s after the return, over the menu.
    await waitSeconds(page, 6);
    assert.ok(!near(await pixel(page, 384, 512), menu, 10), 'no pop-up over the menu');
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a damaged settings item is set aside and the game starts afresh', async () => {
    // The item is damaged before the game's page opens, from another page of
    // the same origin (a running game would write over it).
    const context = await browser.createBrowserContext();
    const other = await context.newPage();
    await other.goto(server.pageUrl + 'licences/');
    const damaged = 'makeover-settings 1\nsound_status\tbool\tmaybe\n';
    await other.evaluate(text => localStorage.setItem('makeover-salon/settings.txt', text), damaged);
    await other.close();
    const page = await openGame(browser, server.url, {context});
    await waitSeconds(page, 0.5);
    assert.equal(await stored(page, 'settings.txt.damaged-1'), damaged);
    assert.match(await stored(page), /^makeover-settings 1\n/);
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test('a saved picture is offered as a download', async () => {
    const page = await openGame(browser, server.url);
    const downloads = await acceptDownloads(page);
    // A picture in the writable folder, as the save routine leaves it.
    await page.evaluate(() => {
      const png = Uint8Array.from(atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4' +
                                       '2mP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC'), c => c.charCodeAt(0));
      FS.mkdirTree('/data/files');
      FS.writeFile('/data/files/screen_shot_7.png', png);
    });
    await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                             calling_method_params: {width: '768', height: '1024',
                                                     file_name: 'screen_shot_7.png'}});
    assert.equal((await downloads.arrived('screen_shot_7.png')).subarray(1, 4).toString(), 'PNG');
    // A name that climbs out of the writable folder offers nothing.
    await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                             calling_method_params: {file_name: '../settings.txt'}});
    assert.equal(await page.evaluate(() => Module.mkStats.downloads), 1);
    downloads.remove();
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('promotion addresses open a new tab only for http and https', async () => {
    const page = await openGame(browser, server.url);
    const good = server.pageUrl + 'licences/';
    // The first new tab (the page's service worker may start meanwhile too).
    const opened = new Promise(resolve => {
      const seen = t => {
        if (t.type() !== 'page') return;
        browser.off('targetcreated', seen);
        resolve(t.url());
      };
      browser.on('targetcreated', seen);
    });
    for (const url of ['javascript:alert(1)', 'file:///etc/passwd', 'data:text/html,hi', good])
      await gameMessage(page, {calling_method_name: 'openCrossPromoteApp',
                               calling_method_params: {appURL: url}});
    assert.deepEqual(await page.evaluate(() => Module.mkOpened), [good]);
    assert.equal(await opened, good);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('the promotion feed and its picture arrive through fetch once the device facts are answered',
       async () => {
    const page = await openGame(browser, server.url);
    // The menu's feed client asks the host for the device facts, then fetches.
    await page.waitForFunction(
        () => /\nAPPP_TO_SHOW_IMAGE_BUFFER\tstring\t[^\n]+\n/.test(
            localStorage.getItem('makeover-salon/settings.txt') || ''),
        {timeout: 20000, polling: 100});
    const text = await stored(page);
    assert.match(text, /\nDEVICE_NAME\tstring\tWeb [^\n]+\n/);
    assert.match(text, /\nIS_RATINA\tstring\tNO\n/);
    assert.match(text, /\nUUID\tstring\t[0-9a-f-]{36}\n/);
    assert.match(text, /\ncp_app_name\tstring\tNail Studio Deluxe\$/);
    // The picture went into the page's writable folder as a PNG.
    const picture = /\nAPPP_TO_SHOW_IMAGE_BUFFER\tstring\t([^\n]+)\n/.exec(text)[1];
    const head = await page.evaluate(p => Array.from(FS.readFile(p).subarray(1, 4)), picture);
    assert.equal(String.fromCharCode(...head), 'PNG');
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a tap on the spa entry opens the spa', {skip: !hasScreen('spa/HelloWorld.cpp') &&
                                                      'the spa screen is not in this tree yet'},
       async () => {
    const page = await openGame(browser, server.url);
    const script = 'wait 2\ntap 340 600\nwait 3';
    await play(page, script);
    await assertLooksLikeDesktop(page, script, [[30, 30], [384, 100], [700, 900], [384, 980]]);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('rubbing on the make-up screen paints the cheek', {skip: !hasScreen('makeup/makeUp.cpp') &&
                                                               'the make-up screen is not in this tree yet'},
       async () => {
    const page = await openGame(browser, server.url);
    // The strip's second entry, then the shelf's third page (the blushes).
    const open = 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ntap 338 559\nwait 6\n' +
                 'tap 730 922\nwait 1\ntap 730 922\nwait 1';
    await play(page, open);
    const cheek = [[250, 604], [300, 608]];
    const bare = [await pixel(page, ...cheek[0]), await pixel(page, ...cheek[1])];
    const path = [];
    for (let i = 1; i <= 8; ++i) path.push([100 + 110 * i / 8, 924 - 324 * i / 8]);
    for (let i = 1; i <= 8; ++i) path.push([210 + 120 * i / 8, 600 + 10 * i / 8]);
    const stroke = rub(100, 924, path.map(([x, y]) => [Math.round(x), Math.round(y)])) + '\nwait 1';
    await play(page, stroke);
    for (let i = 0; i < cheek.length; ++i)
      assert.ok(!near(await pixel(page, ...cheek[i]), bare[i], 6), `no blush at ${cheek[i]}`);
    await assertLooksLikeDesktop(page, open + '\n' + stroke, [...cheek, [30, 30]]);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('Ctrl+Z and Cmd+Z take a stroke back on the make-up screen, as the desktop key does',
       {skip: !hasScreen('shell/UndoHistory.cpp') && 'no undo in this tree yet'}, async () => {
    const page = await openGame(browser, server.url);
    const open = 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ntap 338 559\nwait 6\n' +
                 'tap 730 922\nwait 1\ntap 730 922\nwait 1';
    await play(page, open);
    const cheek = [[250, 604], [300, 608]];
    const bare = [await pixel(page, ...cheek[0]), await pixel(page, ...cheek[1])];
    const path = [];
    for (let i = 1; i <= 8; ++i) path.push([100 + 110 * i / 8, 924 - 324 * i / 8]);
    for (let i = 1; i <= 8; ++i) path.push([210 + 120 * i / 8, 600 + 10 * i / 8]);
    const points = path.map(([x, y]) => [Math.round(x), Math.round(y)]);
    const first = rub(100, 924, points) + '\nwait 1\nkey ctrl+z\nwait 0.2';
    await play(page, first);
    for (let i = 0; i < cheek.length; ++i)
      assert.deepEqual(await pixel(page, ...cheek[i]), bare[i], `the blush stays at ${cheek[i]}`);
    // Another blush, taken back with the Mac's key.
    const second = rub(290, 924, points) + '\nwait 1\nkey cmd+z\nwait 0.2';
    await play(page, second);
    await assertLooksLikeDesktop(page, open + '\n' + first + '\n' + second, [...cheek, [30, 30], [77, 755]]);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('the closet dresses the girl and its save button offers the picture as a download',
       {skip: !hasScreen('closet/dressUp.cpp') && 'the closet screen is not in this tree yet'},
       async () => {
    const page = await openGame(browser, server.url);
    const downloads = await acceptDownloads(page);
    // The strip's third entry; the shoes open by themselves; shoes 3, then a necklace.
    const dress = 'wait 1.5\ndrag 600 560 200 560 0.25\nwait 1\ndrag 600 560 200 560 0.25\n' +
                  'wait 1\ntap 338 559\nwait 3.5\ntap 700 523\nwait 0.3\ntap 248 924\n' +
                  'wait 0.3\ntap 700 393\nwait 1';
    await play(page, dress);
    await assertLooksLikeDesktop(page, dress, [[30, 30], [384, 300], [384, 900], [700, 523]]);
    await play(page, 'tap 77 681\nwait 0.5');
    const png = await downloads.arrived('screen_shot_1.png');
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    // The picture is the screen's size.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [768, 1024]);
    assert.match(await stored(page), /\nscreen_shot_number\tint\t2\n/);
    downloads.remove();
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
});

// About 300 kB a second: the screens' packs (megabytes) take seconds to come.
describe('on a slow link', () => {
  const SLOW = 300 * 1024;
  const SPA_CARD = [340, 600];
  // The right end of the bar's groove, empty until the pictures are nearly in.
  const BAR_GROOVE = [560, 844];
  const GROOVE = [230, 173, 196];

  test('the menu takes a tap within 100 ms of its first frame', async () => {
    const page = await openGame(browser, server.url, {throttle: SLOW});
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    await page.touchscreen.touchStart(...SOUND_BUTTON);
    await page.touchscreen.touchEnd();
    // From the lift: six frames are 100 ms; the settings are kept at the end
    // of each frame.
    const first = await page.evaluate(() => Module.mkStats.frames);
    await page.waitForFunction(
        () => /\nsound_status\tbool\tfalse\n/.test(localStorage.getItem('makeover-salon/settings.txt')),
        {timeout: 5000, polling: 'raf'});
    const frames = await page.evaluate(() => Module.mkStats.frames) - first;
    assert.ok(frames <= 6, `the tap took ${frames} frames to act`);
    assert.ok(await page.evaluate(() => Module.mkAssetsPending()) > 0,
              'the screens\' packs are still on their way');
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a screen whose pack is still loading shows the bar, then the screen; touches meanwhile are dropped',
       {skip: !hasScreen('spa/HelloWorld.cpp') && 'the spa screen is not in this tree yet'},
       async () => {
    const page = await openGame(browser, server.url, {throttle: SLOW});
    await waitSeconds(page, 0.5);
    assert.ok(!near(await pixel(page, ...BAR_GROOVE), GROOVE, 25), 'a bar before any tap');
    await tap(page, ...SPA_CARD);
    await waitSeconds(page, 0.3);
    assert.ok(await page.evaluate(() => Module.mkAssetsPending()) > 0, 'the packs came too fast');
    assert.ok(near(await pixel(page, ...BAR_GROOVE), GROOVE, 25),
              `no bar while the spa's pictures come: ${await pixel(page, ...BAR_GROOVE)}`);
    // A swipe and a tap on the sound button while waiting: neither acts now
    // nor later, when the spa is up.
    await swipe(page, 650, 550, 150, 550);
    await tap(page, ...SOUND_BUTTON);
    await page.waitForFunction(() => !Module.mkPackWanted || Module.mkPackWanted('spa') === 2,
                               {timeout: 30000, polling: 50});
    await waitSeconds(page, 4);
    assert.ok(!near(await pixel(page, ...BAR_GROOVE), GROOVE, 25), 'the bar stayed');
    assert.match(await stored(page), /\nsound_status\tbool\ttrue\n/);
    await assertLooksLikeDesktop(page, 'wait 2\ntap 340 600\nwait 3',
                                 [[30, 30], [384, 100], [700, 900], [384, 980]]);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
});
