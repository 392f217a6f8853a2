'use strict';
// The page as a phone player meets it, in headless Chromium on software GL:
//  - with the CPU slowed 4 times, its first frame comes within the budget (fastest of 3 loads);
//  - it loads from a server on 127.0.0.1 and draws the main screen; its manifest is valid and its
//    icons load; the service worker takes control, and a new build's worker replaces it and its
//    cache; meanwhile the game's own turn, where it draws the main screen, stays within its budget;
//  - with the network cut (DevTools offline, and the server stopped) a reload still plays: a
//    touch on PLAY starts the sound as the finger lifts and opens level 1, a finger draws level
//    1's shipped solution, the win panel shows and the phone vibrates the success pattern;
//  - hidden, the page runs no frames and its sound is suspended; shown, both go on;
//  - the money won is still there after all that, a reload, and a browser restart (offline);
//  - still offline, with the page's calendar moved to a Sunday (the hardest daily level), a touch
//    on DAILY makes and proves that day's level in the page, and a finger draws the routes that
//    the node build's `daily` proves for the date the page shows, to a win.
//
//   node web/test/page-smoke.cjs PAGE_FOLDER CONTENT_FOLDER NODE_PROGRAM
//
// Playwright's library comes from TOLLMERE_PLAYWRIGHT (a folder that holds playwright-core),
// Chromium from CHROMIUM or the PATH. Prints the page's figures as one JSON line at the end.
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const { chromium } = require(path.join(process.env.TOLLMERE_PLAYWRIGHT || '', 'playwright-core'));

const [pageFolder, contentFolder, nodeProgram] = process.argv.slice(2).map((folder) => path.resolve(folder || ''));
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
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The first frame after navigation, with the CPU slowed 4 times as on a cheap phone.
const kFirstFrameBudgetMs = 1500;
const kFirstFrameLoads = 3;
// The game's own turn on the main screen, timed in the page (the wasm and its WebGL calls). A turn
// that finds the screen unchanged draws nothing, and the station's trains stand still for seconds
// at a time, so the mean of all turns says more about which moment was timed than about the game:
// the budget is for the turns that draw. A loaded machine only ever adds to a turn (a thread put
// aside, WebGL waiting on the browser's software rasteriser in another process), so the faster half
// of them shows the turn's own cost. It is held against a floor timed in the same page meanwhile,
// a fixed piece of script work, so that a slower processor does not fail the page. The build before
// the pieces and the station got their new look gave 2.1 times the floor (1.4 ms) on a 15-core
// machine and 2.3 to 2.9 times on two cores shared with other work. The first turns are left out:
// the browser compiles the program's hot code again, optimised, in its first seconds.
const kTurnBudgetTimesFloor = 2.8;
const kTurnWarmUp = 120;
const kDrawnTurns = 60;
// What the game's success haptic is on a vibration motor (src/Platform/Services/Vibration.h).
const kSuccessVibration = [40, 50, 60];
// The day the page's calendar shows for the daily level: a Sunday, the weekday of the hardest one,
// at noon so that no time zone moves it to another day.
const kDailyDay = '2027-01-10';

// Files of the page folder only, on the loopback address. Once `server.nextBuild` is set, the
// service worker comes as a new build's would: the same files under another content hash.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(folder, '.' + (wanted === '/' ? '/index.html' : wanted));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    if (server.nextBuild && path.basename(file) === 'service-worker.js') {
      response.end(fs.readFileSync(file, 'utf8').replace(/(const kCache = kCachePrefix \+ ')[0-9a-f]+'/,
        `$1${server.nextBuild}'`));
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(userDataDir) {
  const context = await chromium.launchPersistentContext(userDataDir, {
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
  // Every vibration the page asks for, kept where the test can read it.
  await context.addInitScript(() => {
    window.tollmereVibrations = [];
    navigator.vibrate = (pattern) => {
      window.tollmereVibrations.push(Array.isArray(pattern) ? pattern : [pattern]);
      return true;
    };
  });
  return context;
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

async function firstFrameThrottled(url) {
  const times = [];
  for (let load = 0; load < kFirstFrameLoads; load++) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tollmere-first-frame-'));
    const context = await launch(folder);
    try {
      const page = context.pages()[0] || (await context.newPage());
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.goto(url);
      times.push(await until('the first frame', 90, () => page.evaluate(
        () => typeof Module !== 'undefined' && Module.tollmereTurns && Module.tollmereTurns.firstAt)));
    } finally {
      await context.close().catch(() => {});
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
  return times.map((time) => Math.round(time));
}

// A figure over its budget fails, unless the machine has more to run than it has cores: the page
// then waits on the others too, and the time says nothing of the page. Prints what was measured.
function checkBudget(figure, budget, said, failure) {
  const load = os.loadavg()[0];
  const busy = load > os.cpus().length;
  if (figure > budget && !busy) fail(`${failure}: ${said}.`);
  console.log(`page: ${said}` + (figure > budget
    ? `; over the budget, on a machine too busy to tell (load ${load.toFixed(1)} on ${os.cpus().length} cores)` : ''));
}

// From now on the page keeps every turn's time, and between some of the browser's frames times the
// floor: the same script work each time, on typed arrays as the program's own code works.
async function startTimingTurns(page) {
  await page.evaluate(() => {
    Module.tollmereTurns.samples = [];
    const floor = (window.tollmereFloorMs = []);
    const data = new Int32Array(16384).map((_, i) => i * 2654435761);
    let frame = 0;
    const tick = () => {
      if (!Module.tollmereTurns.samples) return;
      if (++frame % 4 === 0) {
        const start = performance.now();
        let hash = 2166136261;
        for (let round = 0; round < 24; round++) {
          for (let i = 0; i < data.length; i++) {
            hash = Math.imul(hash ^ data[i], 16777619);
            data[i] = hash ^ (hash >>> 13);
          }
        }
        floor.push(performance.now() - start);
        window.tollmereFloorHash = hash;  // kept, so that the work cannot be left out
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

// The turns timed since startTimingTurns, once enough of them drew, and the floor timed meanwhile:
// the figures, and a failure when the faster half of the turns that drew is over the budget.
async function checkTurns(page) {
  const timed = await until(`${kDrawnTurns} turns that draw the main screen`, 60, () => page.evaluate(([warmUp, wanted]) => {
    const turns = Module.tollmereTurns.samples.slice(warmUp);
    if (turns.filter((turn) => turn.drew).length < wanted) return null;
    delete Module.tollmereTurns.samples;
    return { turns, floor: window.tollmereFloorMs };
  }, [kTurnWarmUp, kDrawnTurns]));
  const mean = (times) => times.reduce((sum, t) => sum + t, 0) / times.length;
  // Timers in a page tick in steps of about a tenth of a millisecond, with jitter: a mean over
  // many times is finer than a median.
  const fasterHalf = (times) => mean([...times].sort((a, b) => a - b).slice(0, Math.ceil(times.length / 2)));
  const drawn = timed.turns.filter((turn) => turn.drew).map((turn) => turn.ms);
  const turns = {
    mean: mean(timed.turns.map((turn) => turn.ms)), turns: timed.turns.length, drew: drawn.length,
    drawnMean: mean(drawn), drawnFasterHalf: fasterHalf(drawn), floorMs: fasterHalf(timed.floor),
  };
  turns.timesFloor = turns.drawnFasterHalf / turns.floorMs;
  const said = `the game's turn on the main screen took ${turns.mean.toFixed(2)} ms over ${turns.turns} turns; ` +
    `the ${turns.drew} that drew ${turns.drawnMean.toFixed(2)} ms, their faster half ` +
    `${turns.drawnFasterHalf.toFixed(2)} ms, ${turns.timesFloor.toFixed(2)} times the floor of ${turns.floorMs.toFixed(2)} ms ` +
    `(budget ${kTurnBudgetTimesFloor} times)`;
  checkBudget(turns.timesFloor, kTurnBudgetTimesFloor, said, 'The game\'s turn is too slow');
  return turns;
}

// The manifest as the browser reads it: no errors, what a home screen needs, and icons that
// load at the sizes they claim.
async function checkManifest(page, cdp) {
  const manifest = await cdp.send('Page.getAppManifest');
  if (!manifest.url) fail('The page links no web app manifest.');
  if (manifest.errors.length) {
    fail(`The manifest has errors: ${manifest.errors.map((error) => error.message).join('; ')}`);
  }
  const fields = JSON.parse(manifest.data);
  for (const [key, wanted] of [['display', 'standalone'], ['orientation', 'portrait']]) {
    if (fields[key] !== wanted) fail(`The manifest's ${key} is ${fields[key]}, not ${wanted}.`);
  }
  for (const key of ['name', 'short_name', 'start_url', 'theme_color', 'background_color']) {
    if (!fields[key]) fail(`The manifest has no ${key}.`);
  }
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const response = await fetch(new URL(icon.src, location.href));
    if (!response.ok) return `${icon.src}: ${response.status}`;
    const bitmap = await createImageBitmap(await response.blob());
    return `${bitmap.width}x${bitmap.height}` === icon.sizes ? null : `${icon.src}: ${bitmap.width}x${bitmap.height}`;
  })), fields.icons || []);
  const wrong = sizes.filter((problem) => problem);
  if (wrong.length) fail(`The manifest's icons do not load as they claim: ${wrong.join('; ')}`);
  for (const side of [192, 512]) {
    if (!(fields.icons || []).some((icon) => icon.sizes === `${side}x${side}`)) fail(`No ${side} px icon.`);
  }
  return fields.icons.length;
}

// A finger draws each route from its train, one stroke a train.
async function drawRoutes(page, cdp, routes, level) {
  const trains = (await driver(page, { cmd: 'state' })).level.trains;
  for (const route of routes) {
    const train = trains.find((entry) => entry.id === route.train) || fail(`${level} has no train ${route.train}.`);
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
}

async function untilWon(page) {
  return until('the win panel', 30, async () => {
    const state = await driver(page, { cmd: 'state' });
    return uiObject(state, 'winPanel').active ? state : null;
  });
}

async function playLevel1ToAWin(page, cdp, solution) {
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
  const titles = (await driver(page, { cmd: 'state' })).ui
    .filter((entry) => entry.active && /^LEVEL \d+$/.test(entry.text || '')).map((entry) => entry.text);
  if (!titles.includes('LEVEL 1')) fail(`The level opened by PLAY is titled ${JSON.stringify(titles)}, not "LEVEL 1".`);
  console.log('page: a touch on PLAY opened "LEVEL 1"');

  // The board settles for a moment before a finger draws on it.
  await page.waitForTimeout(1000);
  const moneyBefore = (await driver(page, { cmd: 'state' })).game.money;
  const savesBefore = await page.evaluate(() => Module.tollmereSavesWritten);
  await drawRoutes(page, cdp, solution.routes, 'Level 1');
  const won = await untilWon(page);
  const money = won.game.money;
  if (!(money > moneyBefore)) fail(`The win paid nothing: money ${moneyBefore} before, ${money} after.`);
  console.log(`page: the drawn solution won level 1 (money ${moneyBefore} -> ${money})`);
  await until('the saves to reach the browser\'s storage', 20,
    async () => (await page.evaluate(() => Module.tollmereSavesWritten)) > savesBefore);
  return money;
}

// The routes the node build proves for a day, as `daily` prints them after "proof:".
function provenRoutes(date) {
  const printed = childProcess.execFileSync(process.execPath,
    [nodeProgram, 'daily', '--date', date, '--content', contentFolder], { encoding: 'utf8', timeout: 120000 });
  const at = printed.indexOf('\nproof:\n');
  if (at < 0) fail(`The node build's daily for ${date} printed no proof: ${printed.slice(0, 300)}`);
  return { routes: JSON.parse(printed.slice(at + '\nproof:\n'.length)).routes, summary: printed.split('\n')[0] };
}

// The page's wall clock moved to noon of `day` (local time) from the next load on; it runs on
// from there, so the game's own timing is as it was.
async function moveCalendarTo(page, day) {
  await page.addInitScript((localNoon) => {
    const RealDate = Date;
    const shift = new RealDate(localNoon).getTime() - RealDate.now();
    class MovedDate extends RealDate {
      constructor(...args) {
        super(...(args.length ? args : [RealDate.now() + shift]));
      }
      static now() {
        return RealDate.now() + shift;
      }
    }
    window.Date = MovedDate;
  }, `${day}T12:00:00`);
}

// From the main screen: the touch on DAILY, the level made and proven in the page, then drawn.
async function playDailyToAWin(page, cdp) {
  const daily = (await driver(page, { cmd: 'screen_rect', name: 'DailyButton' })).rect;
  const dailyAt = await toPage(page, [(daily[0] + daily[2]) / 2, (daily[1] + daily[3]) / 2]);
  await touch(cdp, 'touchStart', dailyAt);
  await animationFrames(page, 2);
  const pressedAt = Date.now();
  await touch(cdp, 'touchEnd', null);
  const title = await until('the daily level (scene 2) after the touch on DAILY', 60, async () => {
    const answer = await driver(page, { cmd: 'state' });
    if (!answer || answer.scene !== 2) return null;
    const titles = answer.ui.filter((entry) => entry.active && /^DAILY \d{4}-\d{2}-\d{2}$/.test(entry.text || ''));
    return titles.length ? titles[0].text : fail(`The level opened by DAILY has no "DAILY yyyy-MM-dd" label.`);
  });
  const madeMs = Date.now() - pressedAt;
  const date = title.slice('DAILY '.length);
  if (date !== kDailyDay) fail(`The page's calendar was moved to ${kDailyDay}, but its daily level is of ${date}.`);
  console.log(`page: a touch on DAILY opened "${title}" ${madeMs} ms after the finger lifted ` +
    '(made and proven in the browser)');

  const proof = provenRoutes(date);
  await page.waitForTimeout(1000);
  const moneyBefore = (await driver(page, { cmd: 'state' })).game.money;
  await drawRoutes(page, cdp, proof.routes, `The daily level of ${date}`);
  const money = (await untilWon(page)).game.money;
  if (!(money > moneyBefore)) fail(`The daily win paid nothing: money ${moneyBefore} before, ${money} after.`);
  console.log(`page: the node build's proof for ${date} (${proof.routes.length} routes) drawn by a finger ` +
    `won the daily level (money ${moneyBefore} -> ${money})`);
  return madeMs;
}

// The success pattern comes after the third star, a moment after the panel shows.
async function checkSuccessVibration(page) {
  let asked = [];
  const vibrations = await until('the success vibration', 10, async () => {
    asked = await page.evaluate(() => window.tollmereVibrations);
    return asked.some((pattern) => JSON.stringify(pattern) === JSON.stringify(kSuccessVibration)) ? asked : null;
  }).catch((error) => fail(`${error.message} The page asked for ${JSON.stringify(asked)}.`));
  console.log(`page: the win vibrated the success pattern ${JSON.stringify(kSuccessVibration)} ` +
    `(${vibrations.length} vibrations in all)`);
}

// A page the player leaves (a locked phone, another app): the browser says so through the
// document's visibility, which is stood in for here as the headless browser has no other tab.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function checkHiddenPauses(page) {
  const turns = () => page.evaluate(() => Module.tollmereTurns.count);
  const soundState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const frameBefore = (await driver(page, { cmd: 'step', frames: 0 })).frame;
  await setHidden(page, true);
  await animationFrames(page, 5);
  const held = await turns();
  await animationFrames(page, 30);
  const heldAfter = await turns();
  if (heldAfter !== held) fail(`The hidden page ran ${heldAfter - held} turns of the game in 30 browser frames.`);
  await until('the sound to be suspended while hidden', 5, async () => ['suspended', 'none'].includes(await soundState()));
  const frameHidden = (await driver(page, { cmd: 'step', frames: 0 })).frame;
  await setHidden(page, false);
  await until('the game\'s frames to go on when shown', 10, async () => (await turns()) > heldAfter + 5);
  await until('the sound to run again when shown', 5, async () => ['running', 'none'].includes(await soundState()));
  const frameShown = (await driver(page, { cmd: 'step', frames: 0 })).frame;
  if (!(frameShown > frameHidden && frameHidden >= frameBefore)) {
    fail(`The game's frames went ${frameBefore} -> ${frameHidden} (hidden) -> ${frameShown} (shown).`);
  }
  console.log(`page: hidden, no turns ran and the sound was suspended; shown, both went on ` +
    `(game frame ${frameHidden} -> ${frameShown})`);
}

async function main() {
  const solution = JSON.parse(fs.readFileSync(path.join(contentFolder, 'solutions/levels/001.json'), 'utf8'));
  const server = await serve(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tollmere-chromium-'));
  const figures = {};

  figures.firstFrameThrottledMs = await firstFrameThrottled(url);
  const fastest = Math.min(...figures.firstFrameThrottledMs);
  const said = `with the CPU slowed 4 times the first frame came ${figures.firstFrameThrottledMs.join(', ')} ms ` +
    `after navigation (budget ${kFirstFrameBudgetMs} ms, for the fastest of ${kFirstFrameLoads} loads)`;
  checkBudget(fastest, kFirstFrameBudgetMs, said, 'The page is too slow');

  let context = await launch(userDataDir);
  try {
    let page = context.pages()[0] || (await context.newPage());
    let cdp = await context.newCDPSession(page);
    await openMainScreen(page, url);
    await animationFrames(page, 30);
    figures.firstFrameMs = await page.evaluate(() => Module.tollmereTurns.firstAt);

    const picture = await pictureColours(page);
    if (picture.colours < 16 || picture.largestShare > 0.9) {
      fail(`The main screen looks blank: ${picture.colours} colours, the commonest covers ` +
        `${Math.round(picture.largestShare * 100)} %.`);
    }
    console.log(`page: the main screen is drawn (${picture.colours} colours)`);

    // Frame figures on the main screen: the browser's frame interval here, the game's own turns
    // through the manifest and service worker checks below.
    await startTimingTurns(page);
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (time) => {
        times.push(time);
        if (times.length < 121) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((t, i) => t - times[i]));
      };
      requestAnimationFrame(tick);
    }));
    intervals.sort((a, b) => a - b);
    figures.frameIntervalMs = {
      mean: intervals.reduce((sum, t) => sum + t, 0) / intervals.length,
      p95: intervals[Math.floor(intervals.length * 0.95)],
    };

    const icons = await checkManifest(page, cdp);
    console.log(`page: the manifest is valid and its ${icons} icons load`);
    await until('the service worker to take control', 60,
      () => page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null));
    const caches = await page.evaluate(() => caches.keys());
    if (caches.length !== 1 || !caches[0].startsWith('tollmere-')) fail(`The page's caches are ${JSON.stringify(caches)}.`);
    console.log(`page: the service worker took control (cache ${caches[0]})`);

    // A new build arrives: its worker fills a cache of its own, takes over, and drops the old one.
    server.nextBuild = 'feedfacefeedface';
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    const renewed = await until('the new build\'s cache to replace the old one', 60, async () => {
      const names = await page.evaluate(() => caches.keys());
      return names.length === 1 && names[0] === 'tollmere-feedfacefeedface' ? names : null;
    });
    console.log(`page: a new build's worker took over and dropped the old cache (${caches[0]} -> ${renewed[0]})`);
    figures.turnMs = await checkTurns(page);

    // The network goes: the browser is told it is offline, and the server stops as well.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await openMainScreen(page, url);
    console.log('page: with the network cut, a reload opened the main screen');
    const money = await playLevel1ToAWin(page, cdp, solution);
    await checkSuccessVibration(page);

    await checkHiddenPauses(page);
    const shown = (await driver(page, { cmd: 'state' })).game.money;
    if (shown !== money) fail(`After the page was hidden and shown the money is ${shown}, not the ${money} won.`);

    await page.reload();
    await openMainScreen(page, url);
    const reloaded = (await driver(page, { cmd: 'state' })).game.money;
    if (reloaded !== money) fail(`After a reload the money is ${reloaded}, not the ${money} won.`);
    console.log(`page: after a reload the money is still ${reloaded}`);

    await context.close();
    context = await launch(userDataDir);
    page = context.pages()[0] || (await context.newPage());
    cdp = await context.newCDPSession(page);
    await openMainScreen(page, url);
    const restarted = (await driver(page, { cmd: 'state' })).game.money;
    if (restarted !== money) fail(`After a browser restart the money is ${restarted}, not the ${money} won.`);
    console.log(`page: after a browser restart, still without a server, the money is still ${restarted}`);
    figures.savesPersist = await page.evaluate(() => Module.tollmereSavesPersist);
    await moveCalendarTo(page, kDailyDay);
    await page.reload();
    await openMainScreen(page, url);
    figures.dailyPressToLevelMs = await playDailyToAWin(page, cdp);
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
