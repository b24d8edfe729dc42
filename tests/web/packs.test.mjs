// The screens' packs on a slow link: each screen waits only for the pictures
// it shows, the pack the player asks for takes the link first while a
// background download is paused and resumed (never thrown away), the opening
// bar says what is coming, and the worker keeps the site from the first menu
// frame on, pack by pack.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {browser, newContext, play, server, shareServerAndBrowser, siteRoot, startServer,
        throttleLink, waitForFrames} from './browser.mjs';

shareServerAndBrowser();

const manifest = () => JSON.parse(fs.readFileSync(path.join(siteRoot, 'packs', 'packs.json'), 'utf8'));
const kB = 1000;

// The screens' picture lists, as the boot pack carries them.
function screenLists(m) {
  const boot = m.packs.find(p => p.boot);
  const bytes = fs.readFileSync(path.join(siteRoot, 'packs', boot.file));
  const lists = {};
  for (const [name, at, size] of boot.files) {
    const match = /^screens\/(.*)\.txt$/.exec(name);
    if (!match) continue;
    lists[match[1]] = bytes.subarray(at, at + size).toString('utf8').split('\n')
                           .flatMap(l => l.split('|')).filter(Boolean);
  }
  return lists;
}

// A page on a throttled link (`link`: bytes a second, latency in ms), not
// waiting for anything.
async function openThrottled(url, {rate, latency}) {
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.setViewport({width: 768, height: 1024, hasTouch: true});
  await throttleLink(page, {latency, downloadThroughput: rate, uploadThroughput: rate});
  page.problems = [];
  page.on('console', m => {
    if (m.type() === 'error' && !/Failed to load resource/.test(m.text())) page.problems.push(m.text());
  });
  page.on('pageerror', e => page.problems.push(e.message));
  await page.goto(url);
  await waitForFrames(page, 1, 120000);
  return page;
}

describe('screen packs', () => {
  test('every picture a screen\'s list names is in the boot pack or in that screen\'s own first pack', () => {
    const m = manifest();
    const packOf = {};
    for (const p of m.packs) for (const [name] of p.files) packOf[name] = p.name;
    const lists = screenLists(m);
    assert.deepEqual(Object.keys(lists).sort(), ['CLoset', 'make up', 'spa']);
    for (const [screen, names] of Object.entries(lists)) {
      const elsewhere = names.filter(n => packOf[n] !== 'boot' && packOf[n] !== screen);
      assert.deepEqual(elsewhere, [], `the ${screen} screen would wait for other packs`);
      // What the screen shows later comes in a pack of its own, after.
      const more = m.packs.find(p => p.follows === screen);
      assert.ok(more && more.bytes > 0, `no later pack for ${screen}`);
      assert.ok(m.packs.indexOf(more) > m.packs.findIndex(p => p.name === screen));
    }
    // The frame both other screens show is shared, so the menu's pack has it.
    assert.equal(packOf['spa/screen_buttons/spa_frame.png'], 'boot');
  });

  // The make-up screen is asked for while the spa's pack is under way in the
  // background: make-up goes first, the spa's bytes so far are kept and the
  // rest comes as a part (a range) of its file.
  for (const gzip of [true, false]) {
    test(`make-up waits only for its own pack while the spa's is paused, which resumes where it stopped (${gzip ? 'gzip' : 'static'} server)`,
         async () => {
      const own = gzip ? null : await startServer({gzip: false});
      // No promotion feed: no pop-up over the menu while the player pages it.
      const quiet = s => s.pageUrl + '?promo-url=' + encodeURIComponent(s.pageUrl + 'no-promotions/');
      const url = quiet(own || server);
      try {
        const page = await openThrottled(url, {rate: 400 * kB, latency: 40});
        await page.evaluate(() => {
          window.mkSeenWords = [];
          const words = document.getElementById('opening');
          const said = document.getElementById('said');
          new MutationObserver(() => window.mkSeenWords.push({
            words: words.textContent, shown: getComputedStyle(words).display !== 'none',
            said: said.textContent})).observe(words, {childList: true, characterData: true, subtree: true});
        });
        // The make-up screen asks for its pictures (as its card's tap does)
        // while the spa's pack is under way; then the player finds the card
        // and taps it.
        await page.waitForFunction(() => Module.mkPackStates().spa.got > 0, {timeout: 30000, polling: 5});
        const before = await page.evaluate(() => {
          const spa = Module.mkPackStates().spa;
          Module.mkPackWanted('make up');
          return spa;
        });
        assert.equal(before.state, 'loading');
        assert.ok(before.got < before.bytes);
        // Once its own pack is in, everything the screen waits for is in,
        // while the spa's pack is still paused.
        await page.waitForFunction(() => Module.mkPackStates()['make up'].state === 'in',
                                   {timeout: 30000, polling: 5});
        const questions = ['make up', ...screenLists(manifest())['make up'].filter(n => !n.startsWith('make up/'))];
        assert.ok(questions.length > 1);
        const answers = await page.evaluate(qs => [Module.mkPackStates().spa, qs.map(q => Module.mkPackWanted(q))],
                                            questions);
        assert.equal(answers[0].state, 'paused', 'the spa\'s pack was not paused for the make-up screen');
        assert.ok(answers[0].got >= before.got, 'the spa\'s bytes so far were thrown away');
        assert.deepEqual(answers[1], questions.map(() => 2), `the make-up screen waits: ${questions}`);
        await play(page, 'wait 2\ndrag 600 560 200 560 0.25\nwait 1\ntap 338 559');
        try {
          await page.waitForFunction(() => Module.mkStats.screens.some(s => s.name === 'Make Up Screen'),
                                     {timeout: 60000, polling: 20});
        } catch (e) {
          assert.fail('the make-up screen did not open: ' +
                      JSON.stringify(await page.evaluate(() => [Module.mkStats.screens, Module.mkPackStates()])));
        }
        const atOpen = await page.evaluate(() => Module.mkPackStates());
        assert.equal(atOpen['make up'].state, 'in');
        // The opening bar's words, and the live region saying them.
        const seen = await page.evaluate(() => window.mkSeenWords);
        const words = seen.filter(s => s.shown).map(s => s.words);
        assert.ok(words.length >= 1, 'the opening words never showed: ' + JSON.stringify(seen));
        assert.ok(words.every(w => /^Opening the make-up table… [0-9]{1,3}%$/.test(w)), words.join(', '));
        assert.ok(seen.some(s => /^Opening the make-up table… [0-9]*0%$/.test(s.said)),
                  'the live region said: ' + seen.map(s => s.said).join(', '));
        await page.waitForFunction(() => Module.mkPackStates().spa.state === 'in', {timeout: 60000, polling: 50});
        const requests = await page.evaluate(() => Module.mkStats.packRequests);
        const spa = requests.filter(r => r.pack === 'spa');
        assert.equal(spa.length, 2, JSON.stringify(requests));
        assert.equal(spa[0].from, 0);
        assert.ok(spa[1].from >= before.got && spa[1].status === 206, JSON.stringify(spa[1]));
        // First the make-up's pack, then the rest of its folder, then the spa again.
        assert.deepEqual(requests.slice(1, 4).map(r => r.pack), ['make up', 'make up more', 'spa']);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('opening')).display), 'none');
        // The resumed pack is whole: its last picture is in, to the byte.
        const last = manifest().packs.find(p => p.name === 'spa').files.at(-1);
        assert.equal(await page.evaluate(n => FS.stat('/assets/' + n).size, last[0]), last[2]);
        assert.deepEqual(page.problems, []);
        await page.browserContext().close();
      } finally {
        own?.stop();
      }
    });
  }

  test('the worker keeps the menu\'s files from the first frame, and each screen pack as it arrives', async () => {
    const own = await startServer();
    try {
      const page = await openThrottled(own.url, {rate: 500 * kB, latency: 40});
      const kept = () => page.evaluate(async () => {
        const names = (await caches.keys()).filter(n => n.startsWith('makeover-salon-'));
        if (names.length !== 1) return [];
        return (await (await caches.open(names[0])).keys()).map(r => new URL(r.url).pathname.replace(/^\//, ''));
      });
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()),
                                 {timeout: 5000, polling: 50});
      await page.waitForFunction(async () => {
        const names = (await caches.keys()).filter(n => n.startsWith('makeover-salon-'));
        if (names.length !== 1) return false;
        const urls = (await (await caches.open(names[0])).keys()).map(r => r.url);
        return urls.some(u => u.endsWith('/makeover.wasm')) && urls.some(u => u.endsWith('/packs/boot.pack'));
      }, {timeout: 20000, polling: 100});
      const early = await page.evaluate(() => Module.mkAssetsPending());
      assert.ok(early >= 3, `only ${early} screen packs were still coming when the menu's files were kept`);
      const atOnce = await kept(page);
      for (const f of ['', 'boot.js', 'makeover.js', 'makeover.wasm', 'packs/packs.json', 'packs/boot.pack'])
        assert.ok(atOnce.includes(f), `${f || 'the page'} is not kept at once: ${atOnce}`);
      await page.waitForFunction(() => Module.mkPackStates().spa.state === 'in', {timeout: 60000, polling: 50});
      await page.waitForFunction(async () => !!(await caches.match('packs/spa.pack')), {timeout: 5000, polling: 50});
      const spa = await page.evaluate(async () => (await (await caches.match('packs/spa.pack')).arrayBuffer()).byteLength);
      assert.equal(spa, manifest().packs.find(p => p.name === 'spa').bytes);
      assert.deepEqual(page.problems, []);
      await page.browserContext().close();
    } finally {
      own.stop();
    }
  });
});
