// The page around the game: its address options, a tab that is really hidden,
// the saved pictures it lets go of, the screen after the game ends and the
// console levels of the game's log lines.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {acceptDownloads, browser, gameMessage, openGame, pause, server, shareServerAndBrowser, tap,
        waitForFrames, waitSeconds} from './browser.mjs';

shareServerAndBrowser();

// Waits up to `ms` for `check()` to hold.
async function eventually(check, ms = 20000) {
  for (let waited = 0; waited < ms && !check(); waited += 50) await pause(50);
  return check();
}

describe('page', () => {
  // Each address carries a promotion server the game must still use, beside a
  // pair that it cannot use.
  const addressCases = [
    {name: 'a tracking tag of a shared link', query: 'fbclid=IwAR0xYz',
     says: /address option 'fbclid' ignored/},
    {name: 'a tag the page cannot even spell as an option', query: 'utm_source=share&seed=3',
     says: /address option 'utm_source' ignored/},
    {name: 'a seed that is no number', query: 'seed=banana',
     says: /address option 'seed' ignored: bad --seed 'banana'/},
    {name: 'a desktop option', query: 'data-dir=%2Ftmp',
     says: /address option 'data-dir' ignored/},
  ];
  for (const c of addressCases) {
    test(`an address with ${c.name} keeps its other options`, async () => {
      const url = server.pageUrl + '?' + c.query + '&promo-url=' + encodeURIComponent(server.promoUrl);
      const page = await openGame(browser, url);
      const fed = () => page.requested.some(u => u.startsWith(server.promoUrl));
      assert.ok(await eventually(fed), 'the promotion feed was not asked for at the given server');
      assert.ok(page.said.some(l => l.level === 'warn' && c.says.test(l.text)),
                'no console warning names the ignored pair:\n' +
                page.said.map(l => l.text).join('\n'));
      assert.ok(!page.said.some(l => /address option '(promo-url|seed)' ignored/.test(l.text) &&
                                     !c.says.test(l.text)),
                'a good pair was ignored too');
      assert.deepEqual(page.problems, []);
      await page.browserContext().close();
    });
  }

  // The HTTP test scene through the browser's fetch: PUT, DELETE and the JSON
  // bodies are asked about first (a preflight), and the development server
  // answers that too.
  test('?scene=http opens the HTTP test scene and its four requests are answered', async () => {
    const page = await openGame(browser, server.url + '&scene=http');
    await waitForFrames(page, 10);
    const methods = ['GET', 'POST', 'PUT', 'DELETE'];
    for (const [i, method] of methods.entries()) await tap(page, Math.round((0.14 + 0.24 * i) * 768), 190);
    const answered = m => page.said.some(l => l.text.includes(`HTTP test: ${m} answered 200`));
    assert.ok(await eventually(() => methods.every(answered)),
              'not every request was answered:\n' + page.said.map(l => l.text).join('\n'));
    assert.ok(page.requested.filter(u => u.startsWith(server.promoUrl + 'test.php')).length >= 4);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('a tab hidden behind another pauses the music at once and resumes it when brought back',
       async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1.5);
    const state = () => page.evaluate(() => {
      const m = Module.mkAudio && Module.mkAudio.music;
      return {visibility: document.visibilityState, frames: Module.mkStats.frames,
              music: m ? {paused: m.paused, sounding: !!m.source} : null};
    });
    assert.deepEqual((await state()).music, {paused: false, sounding: true});
    // Another tab in front: the browser hides this one and stops its frames.
    const other = await page.browserContext().newPage();
    await other.goto(server.pageUrl + 'licences/');
    await other.bringToFront();
    await pause(500);
    const hidden = await state();
    assert.equal(hidden.visibility, 'hidden', 'the browser did not hide the game\'s tab');
    await pause(500);
    assert.equal((await state()).frames, hidden.frames, 'a hidden tab still gets frames');
    assert.deepEqual(hidden.music, {paused: true, sounding: false});
    await page.bringToFront();
    await waitSeconds(page, 0.5);
    assert.deepEqual((await state()).music, {paused: false, sounding: true});
    await other.close();
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('leaving the page pauses the music even with no visibility change', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1);
    const music = () => page.evaluate(() => !!Module.mkAudio.music.source);
    assert.equal(await music(), true);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    assert.equal(await music(), false, 'music plays on while the page goes away');
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow')));
    await waitSeconds(page, 0.5);
    assert.equal(await music(), true);
    await page.browserContext().close();
  });

  test('saved pictures leave the page\'s memory once offered as downloads', async () => {
    const page = await openGame(browser, server.url);
    const downloads = await acceptDownloads(page);
    const names = ['screen_shot_4.png', 'screen_shot_5.png', 'screen_shot_6.png'];
    for (const name of names) {
      await page.evaluate(n => {
        const png = Uint8Array.from(atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4' +
                                         '2mP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC'),
                                    c => c.charCodeAt(0));
        FS.mkdirTree('/data/files');
        FS.writeFile('/data/files/' + n, png);
      }, name);
      await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                               calling_method_params: {width: '768', height: '1024',
                                                       file_name: name}});
      assert.equal((await downloads.arrived(name)).subarray(1, 4).toString(), 'PNG');
    }
    // (The promotion's picture stays: the pop-up shows it.)
    const left = await page.evaluate(() => {
      const list = dir => { try { return FS.readdir(dir); } catch (e) { return []; } };
      return [...list('/data/files'), ...list('/data/gallery')].filter(n => /screen_shot/.test(n));
    });
    assert.deepEqual(left, []);
    downloads.remove();
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  test('leaving the game shows a thanks screen whose button plays again', async () => {
    const page = await openGame(browser, server.url);
    await waitSeconds(page, 1);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.mkStats.ended === true, {timeout: 5000});
    const ended = await page.evaluate(() => {
      const e = document.getElementById('ended');
      const b = e.querySelector('button');
      return {shown: getComputedStyle(e).display !== 'none', text: e.textContent,
              canvas: getComputedStyle(document.getElementById('canvas')).visibility,
              colour: getComputedStyle(e.querySelector('p')).color,
              button: b ? b.textContent : null};
    });
    assert.ok(ended.shown, 'no screen after the game');
    assert.match(ended.text, /Thanks for playing/);
    assert.equal(ended.colour, 'rgb(255, 255, 255)');
    assert.equal(ended.canvas, 'hidden', 'the frozen menu is still shown');
    assert.equal(ended.button, 'Play again');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await waitForFrames(page, 5, 30000);
    assert.deepEqual(await page.evaluate(() => [!!Module.mkStats.ended,
                                                getComputedStyle(document.getElementById('ended')).display]),
                     [false, 'none']);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  // The game's ordinary traces are plain console lines; its problems warnings.
  test('game log lines reach the console at their own level', async () => {
    const page = await openGame(browser, server.url);
    await page.evaluate(() => {
      FS.mkdirTree('/data/files');
      FS.writeFile('/data/files/screen_shot_9.png', new Uint8Array([137, 80, 78, 71]));
    });
    await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                             calling_method_params: {file_name: 'screen_shot_9.png'}});
    await gameMessage(page, {calling_method_name: 'saveInPhotoGallery',
                             calling_method_params: {file_name: '../settings.txt'}});
    await gameMessage(page, {calling_method_name: 'openCrossPromoteApp',
                             calling_method_params: {appURL: 'javascript:alert(1)'}});
    const lines = [
      {level: 'log', text: /host: picture screen_shot_9\.png saved in the gallery/},
      {level: 'warn', text: /host: picture "\.\.\/settings\.txt" not saved in the gallery/},
      {level: 'warn', text: /host: refused to open "javascript:alert\(1\)"/},
    ];
    await eventually(() => lines.every(l => page.said.some(s => l.text.test(s.text))), 5000);
    for (const l of lines) {
      const got = page.said.find(s => l.text.test(s.text));
      assert.ok(got, `no console line ${l.text} among:\n` + page.said.map(s => s.text).join('\n'));
      assert.equal(got.level, l.level, got.text);
    }
    await page.browserContext().close();
  });
});
