'use strict';
// The page as a phone player meets it, in headless Chromium on software GL: it loads from a
// server on 127.0.0.1 and draws the main screen; a touch on PLAY starts the sound as the finger
// lifts and opens level 1; a finger draws level 1's shipped solution and the win panel shows;
// the money won is still there after a reload and after the browser is closed and started again.
//
//   node web/test/page-smoke.cjs PAGE_FOLDER CONTENT_FOLDER
//
// Playwright's library comes from TOLLMERE_PLAYWRIGHT (a folder that holds playwright-core),
// Chromium from CHROMIUM or the PATH. Prints the page's figures as one JSON line at the end.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const { chromium } = require(path.join(process.env.TOLLMERE_PLAYWRIGHT || '', 'playwright-core'));

const [pageFolder, contentFolder] = process.argv.slice(2).map((folder) => path.resolve(folder || ''));
const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;

function fail(sentence) {
  throw new Error(sentence);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  fail('No chromium was found on the PATH; install Debian\'s chromium or set CHROMIUM.');
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Files of the page folder only, on the loopback address.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(folder, '.' + (wanted === '/' ? '/index.html' : wanted));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(userDataDir) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !isRoot,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      // WebGL 2 on the CPU: SwiftShader through ANGLE.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    // A phone held upright.
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  });
}

// One driver line answered by the running game; null while the game has not started.
async function driver(page, command) {
  const answer = await page.evaluate((line) => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.tollmereTurns) return null;
    return Module.ccall('tollmere_driver', 'string', ['string'], [line]);
  }, JSON.stringify(command));
  if (answer === null) return null;
  const parsed = JSON.parse(answer);
  if (!parsed.ok) fail(`The game refused ${JSON.stringify(command)}: ${parsed.error}`);
  return parsed;
}

async function until(what, seconds, check) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const result = await check();
    if (result) return result;
    if (Date.now() > deadline) fail(`Waited ${seconds} s for ${what}, in vain.`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function scene(page) {
  const answer = await driver(page, { cmd: 'step', frames: 0 });
  return answer ? answer.scene : null;
}

function uiObject(state, name) {
  return state.ui.find((entry) => entry.name === name) || fail(`The interface has no object "${name}".`);
}

async function animationFrames(page, count) {
  await page.evaluate((frames) => new Promise((resolve) => {
    const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
    next(frames);
  }), count);
}

// Engine pixels (drawing buffer, y up) to the page's CSS pixels (y down), for touches.
async function toPage(page, point) {
  return page.evaluate(([x, y]) => {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x / canvas.width) * box.width, y: box.top + (1 - y / canvas.height) * box.height };
  }, point);
}

async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
}

// The page's picture, read back through the browser's own PNG decoder: how many colours it has
// and how much of it the most common colour covers.
async function pictureColours(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, largestShare: Math.max(...counts.values()) / (pixels.length / 4) };
  }, png);
}

async function openMainScreen(page, url) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await until('the main screen (scene 1)', 90, async () => {
    if (errors.length) fail(`The page failed: ${errors.join('; ')}`);
    return (await scene(page)) === 1;
  });
}

async function main() {
  const solution = JSON.parse(fs.readFileSync(path.join(contentFolder, 'solutions/levels/001.json'), 'utf8'));
  const server = await serve(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tollmere-chromium-'));
  const figures = {};
  let context = await launch(userDataDir);
  try {
    let page = context.pages()[0] || (await context.newPage());
    await openMainScreen(page, url);
    await animationFrames(page, 30);
    figures.firstFrameMs = await page.evaluate(() => Module.tollmereTurns.firstAt);

    const picture = await pictureColours(page);
    if (picture.colours < 16 || picture.largestShare > 0.9) {
      fail(`The main screen looks blank: ${picture.colours} colours, the commonest covers ` +
        `${Math.round(picture.largestShare * 100)} %.`);
    }
    console.log(`page: the main screen is drawn (${picture.colours} colours)`);

    // Frame figures on the main screen: the browser's frame interval and the game's own turn.
    const before = await page.evaluate(() => ({ ...Module.tollmereTurns }));
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (time) => {
        times.push(time);
        if (times.length < 121) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((t, i) => t - times[i]));
      };
      requestAnimationFrame(tick);
    }));
    const after = await page.evaluate(() => ({ ...Module.tollmereTurns }));
    intervals.sort((a, b) => a - b);
    figures.frameIntervalMs = {
      mean: intervals.reduce((sum, t) => sum + t, 0) / intervals.length,
      p95: intervals[Math.floor(intervals.length * 0.95)],
    };
    figures.turnMs = { mean: (after.totalMs - before.totalMs) / (after.count - before.count), max: after.maxMs };

    const cdp = await context.newCDPSession(page);
    const play = (await driver(page, { cmd: 'screen_rect', name: 'PlayButton' })).rect;
    const playAt = await toPage(page, [(play[0] + play[2]) / 2, (play[1] + play[3]) / 2]);
    await touch(cdp, 'touchStart', playAt);
    await animationFrames(page, 3);
    // Sound held back as a phone's browser holds it until a gesture: the lifting finger is the
    // gesture that counts, so the touch's own end must start it.
    const sound = await page.evaluate(async () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return 'none';
      await context.suspend();
      return context.state;
    });
    await touch(cdp, 'touchEnd', null);
    if (sound === 'none') {
      console.log('page: this browser gave the game no sound to start');
    } else {
      await until('the sound to start on the touch\'s end', 5,
        async () => (await page.evaluate(() => Module.SDL2.audioContext.state)) === 'running');
      console.log('page: the sound started when the finger lifted');
    }
    await until('level 1 (scene 2) after the touch on PLAY', 20, async () => (await scene(page)) === 2);
    console.log('page: a touch on PLAY opened level 1');

    // The board settles for a moment before a finger draws on it.
    await page.waitForTimeout(1000);
    const moneyBefore = (await driver(page, { cmd: 'state' })).game.money;
    const savesBefore = await page.evaluate(() => Module.tollmereSavesWritten);
    const trains = (await driver(page, { cmd: 'state' })).level.trains;
    for (const route of solution.routes) {
      const train = trains.find((entry) => entry.id === route.train) || fail(`Level 1 has no train ${route.train}.`);
      const screen = async (world) => toPage(page, (await driver(page, { cmd: 'world_to_screen', pos: world })).screen);
      const points = [await screen(train.position)];
      for (const [x, z] of route.path) points.push(await screen([x, 0, z]));
      // A finger moves on; the game looks at it once a frame, so each point is held for two.
      await touch(cdp, 'touchStart', points[0]);
      await animationFrames(page, 2);
      for (const point of points.slice(1)) {
        await touch(cdp, 'touchMove', point);
        await animationFrames(page, 2);
      }
      await touch(cdp, 'touchEnd', null);
      await animationFrames(page, 2);
    }
    const won = await until('the win panel', 30, async () => {
      const state = await driver(page, { cmd: 'state' });
      return uiObject(state, 'winPanel').active ? state : null;
    });
    const money = won.game.money;
    if (!(money > moneyBefore)) fail(`The win paid nothing: money ${moneyBefore} before, ${money} after.`);
    console.log(`page: the drawn solution won level 1 (money ${moneyBefore} -> ${money})`);
    await until('the saves to reach the browser\'s storage', 20,
      async () => (await page.evaluate(() => Module.tollmereSavesWritten)) > savesBefore);

    await page.reload();
    await openMainScreen(page, url);
    const reloaded = (await driver(page, { cmd: 'state' })).game.money;
    if (reloaded !== money) fail(`After a reload the money is ${reloaded}, not the ${money} won.`);
    console.log(`page: after a reload the money is still ${reloaded}`);

    await context.close();
    context = await launch(userDataDir);
    page = context.pages()[0] || (await context.newPage());
    await openMainScreen(page, url);
    const restarted = (await driver(page, { cmd: 'state' })).game.money;
    if (restarted !== money) fail(`After a browser restart the money is ${restarted}, not the ${money} won.`);
    console.log(`page: after a browser restart the money is still ${restarted}`);
    console.log('page figures: ' + JSON.stringify(figures));
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().then(() => process.exit(0), (error) => {
  console.error(`page: ${error.message}`);
  process.exit(1);
});
