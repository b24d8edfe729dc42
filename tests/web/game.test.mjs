// The game in a real browser: Debian's Chromium, headless, software WebGL.
// What the canvas shows is compared with what the desktop's headless host draws
// for the same script, so the page is held to the desktop's pixels.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {near, openGame, pixel, play, rub, sourceRoot, startBrowser, startServer, swipe, tap,
        waitForFrames, waitSeconds} from './browser.mjs';

const desktopHost = process.env.MK_DESKTOP_HOST ||
                    path.join(sourceRoot, 'build', 'default', 'host', 'makeover');
const hasScreen = file => fs.existsSync(path.join(sourceRoot, 'Classes', file));

// Places on the menu that no idle animation passes over (the title pulses, the
// sparkles twinkle): the sky, the spa card and its button, the sound and
// more-games buttons, the girl's face.
const MENU_POINTS = [[30, 30], [250, 420], [340, 700], [153, 963], [60, 600], [600, 450],
                     [614, 940]];
const SOUND_BUTTON = [154, 963];

let server, browser;
before(async () => {
  server = await startServer();
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Runs the desktop's headless host on a script and returns its last shot as a
// data: address the page can read pixels from.
function desktopShot(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-web-ref-'));
  try {
    const shot = path.join(dir, 'ref.png');
    fs.writeFileSync(path.join(dir, 'script.txt'), script + `\nshot ${shot}\n`);
    execFileSync(desktopHost, ['--headless', '--data-dir', path.join(dir, 'data'),
                               '--script', path.join(dir, 'script.txt')], {stdio: 'ignore'});
    return 'data:image/png;base64,' + fs.readFileSync(shot).toString('base64');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function picturePixels(page, dataUrl, points) {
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
  }, dataUrl, points);
}

async function assertLooksLikeDesktop(page, script, points) {
  const expected = await picturePixels(page, desktopShot(script), points);
  for (let i = 0; i < points.length; ++i) {
    const got = await pixel(page, ...points[i]);
    assert.ok(near(got, expected[i]),
              `at ${points[i]}: the page shows ${got}, the desktop host ${expected[i]}`);
  }
}

function stored(page, name = 'settings.txt') {
  return page.evaluate(n => localStorage.getItem('makeover-salon/' + n), name);
}

async function gameMessage(page, message) {
  await page.evaluate(json => Module.ccall('mk_web_game_message', null, ['string'], [json]),
                      JSON.stringify(message));
}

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

  test('Escape on the main menu ends the game and the page says so', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.mkStats.ended === true, {timeout: 5000});
    const status = await page.$eval('#status', e => [e.className, e.textContent]);
    assert.equal(status[0], '');
    assert.match(status[1], /Reload/);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a saved picture is offered as a download', async () => {
    const page = await openGame(browser, server.url);
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'mk-web-dl-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads,
                                                   browserContextId: page.browserContext().id});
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
    const file = path.join(downloads, 'screen_shot_7.png');
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise(r => setTimeout(r, 50));
    assert.ok(fs.existsSync(file), 'no download arrived');
    assert.equal(fs.readFileSync(file).subarray(1, 4).toString(), 'PNG');
    // A name that climbs out of the writable folder offers nothing.
    await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                             calling_method_params: {file_name: '../settings.txt'}});
    assert.equal(await page.evaluate(() => Module.mkDownloads), 1);
    fs.rmSync(downloads, {recursive: true, force: true});
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('promotion addresses open a new tab only for http and https', async () => {
    const page = await openGame(browser, server.url);
    const good = server.pageUrl + 'licences/';
    const opened = new Promise(resolve => browser.once('targetcreated', t => resolve(t.url())));
    for (const url of ['javascript:alert(1)', 'file:///etc/passwd', 'data:text/html,hi', good])
      await gameMessage(page, {calling_method_name: 'openCrossPromoteApp',
                               calling_method_params: {appURL: url}});
    assert.deepEqual(await page.evaluate(() => Module.mkOpened), [good]);
    assert.equal(await opened, good);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('the device facts are answered from the browser', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1);
    await gameMessage(page, {calling_method_name: 'getInformationOfDevice'});
    await waitSeconds(page, 0.2);
    const text = await stored(page);
    assert.match(text, /\nDEVICE_NAME\tstring\tWeb [^\n]+\n/);
    assert.match(text, /\nIS_RATINA\tstring\tNO\n/);
    assert.match(text, /\nUUID\tstring\t[0-9a-f-]{36}\n/);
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
});
