// Checks the playground's file server under Node.js, on a site folder of its
// own in a temporary folder: links that lead out of the site are not
// followed, a compressed copy is sent when accepted, methods other than GET
// and HEAD are refused (CONNECT too), every answer says nosniff (those to a
// request Node refuses by itself too), an idle connection is closed after
// the idle timeout, and a server that cannot start says why in one line and
// exits. Then scripts/serve-web.sh, in a tree of its own with a stand-in
// for the build: a port it cannot serve on fails before the build, and a
// build replaces build/web only once it is complete.
//
// Usage: node server_check.mjs
import { spawn } from 'node:child_process';
import {
  copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
  writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const serveFile = fileURLToPath(new URL('../../web/serve.mjs', import.meta.url));
const { serve } = await import(new URL('../../web/serve.mjs', import.meta.url).href);

const failures = [];
function expect(what, got, want) {
  const [g, w] = [JSON.stringify(got), JSON.stringify(want)];
  if (g !== w) failures.push(`${what}:\n  got  ${g}\n  want ${w}`);
}

// The site, and beside it a folder it must not give away.
const top = mkdtempSync(join(tmpdir(), 'server-check-'));
const site = join(top, 'site');
const outside = join(top, 'outside');
const files = {
  'index.html': '<!doctype html><title>index</title>\n',
  'app.js': 'export const app = 1;\n'.repeat(50),
  'leak.js': 'export const leak = 1;\n',
  'inner/a.txt': 'a file in a folder\n',
};
mkdirSync(join(site, 'inner'), { recursive: true });
mkdirSync(outside);
for (const [name, text] of Object.entries(files)) writeFileSync(join(site, name), text);
writeFileSync(join(site, 'app.js.br'), brotliCompressSync(files['app.js']));
writeFileSync(join(site, 'app.js.gz'), gzipSync(files['app.js']));
writeFileSync(join(site, 'leak.js.gz'), gzipSync(files['leak.js']));
const secret = 'the secret outside\n';
writeFileSync(join(outside, 'secret.txt'), secret);
writeFileSync(join(outside, 'secret.br'), brotliCompressSync(secret));
symlinkSync(join(outside, 'secret.txt'), join(site, 'out.txt'));
symlinkSync(outside, join(site, 'outdir'));
symlinkSync(join(outside, 'secret.br'), join(site, 'leak.js.br'));
symlinkSync('index.html', join(site, 'inside.html'));
symlinkSync('inner', join(site, 'linkdir'));
writeFileSync(join(top, 'a\nfile'), '');

// One answer, its body read whole.
function fetched(port, path, { method = 'GET', headers = {} } = {}) {
  return new Promise((done, failed) => {
    const sent = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({
        status: response.statusCode, headers: response.headers, body: Buffer.concat(parts),
      }));
    });
    sent.on('error', failed);
    sent.end();
  });
}

const server = await serve(site);
const { port } = server.address();
expect('the default idle timeout: after an answer', server.keepAliveTimeout, 60_000);
expect('the default idle timeout: any silence', server.timeout, 60_000);

// The text of a body, decoded as its answer says it is encoded.
function textOf({ headers, body }) {
  try {
    return { br: brotliDecompressSync, gzip: gunzipSync }[headers['content-encoding']]?.(body).toString()
      ?? body.toString();
  } catch (error) {
    return `not ${headers['content-encoding']}: ${error.message}`;
  }
}
// [what, path, accepted encodings, status, encoding sent, text]
const answers = [
  ['a file', '/index.html', null, 200, undefined, files['index.html']],
  ['the index of the site', '/', null, 200, undefined, files['index.html']],
  ['a file in a folder', '/inner/a.txt', null, 200, undefined, files['inner/a.txt']],
  ['a link to a file inside', '/inside.html', null, 200, undefined, files['index.html']],
  ['a file through a link to a folder inside', '/linkdir/a.txt', null, 200, undefined,
    files['inner/a.txt']],
  ['the brotli copy', '/app.js', 'gzip, br', 200, 'br', files['app.js']],
  ['the gzip copy', '/app.js', 'gzip', 200, 'gzip', files['app.js']],
  ['no copy refused', '/app.js', 'br;q=0, gzip;q=0', 200, undefined, files['app.js']],
  ['the copy weighed most', '/app.js', 'br;q=0.1, gzip', 200, 'gzip', files['app.js']],
  ['any encoding', '/app.js', '*', 200, 'br', files['app.js']],
  ['any but brotli', '/app.js', 'br;q=0, *;q=0.5', 200, 'gzip', files['app.js']],
  ['a copy linked outside is not sent', '/leak.js', 'br', 200, undefined, files['leak.js']],
  ['a copy linked outside is passed over', '/leak.js', 'br, gzip', 200, 'gzip', files['leak.js']],
  ['a link to a file outside', '/out.txt', null, 404, undefined, 'not found\n'],
  ['a file through a link to a folder outside', '/outdir/secret.txt', null, 404, undefined,
    'not found\n'],
  ['a link to a folder outside', '/outdir/', null, 404, undefined, 'not found\n'],
  ['a path up out of the site', '/%2e%2e/outside/secret.txt', null, 404, undefined, 'not found\n'],
  ['a folder', '/inner', null, 404, undefined, 'not found\n'],
  ['no such file', '/nothing.js', null, 404, undefined, 'not found\n'],
];
for (const [what, path, encoding, status, sent, text] of answers) {
  const headers = encoding === null ? {} : { 'accept-encoding': encoding };
  for (const method of ['GET', 'HEAD']) {
    const answer = await fetched(port, path, { method, headers });
    const name = `${method} ${path} (${what})`;
    expect(`${name}: status`, answer.status, status);
    expect(`${name}: nosniff`, answer.headers['x-content-type-options'], 'nosniff');
    if (status === 200) expect(`${name}: encoding`, answer.headers['content-encoding'], sent);
    if (status === 200) expect(`${name}: vary`, answer.headers.vary, 'Accept-Encoding');
    expect(`${name}: body`, method === 'HEAD' ? answer.body.length : textOf(answer),
      method === 'HEAD' ? 0 : text);
  }
}

for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
  for (const path of ['/index.html', '/nothing.js']) {
    const answer = await fetched(port, path, { method });
    expect(`${method} ${path}: status`, answer.status, 405);
    expect(`${method} ${path}: allow`, answer.headers.allow, 'GET, HEAD');
    expect(`${method} ${path}: nosniff`, answer.headers['x-content-type-options'], 'nosniff');
  }
}

// What comes back on a plain socket for `bytes`, until the server closes it.
function rawAnswer(port, bytes) {
  return new Promise((done, failed) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(bytes));
    const parts = [];
    socket.on('data', (part) => parts.push(part));
    socket.on('error', failed);
    socket.on('close', () => done(Buffer.concat(parts).toString()));
  });
}
// Requests refused before the handler sees them, or that leave the HTTP
// connection, and those that expect to send a body: [what, the bytes sent,
// the first line of the answer, header lines it must have]. The first line
// is the final answer, so no 100 (Continue) comes before it.
const refused = [
  ['a request that cannot be read', 'NOT HTTP AT ALL\r\n\r\n', 'HTTP/1.1 400 Bad Request', []],
  ['HTTP/1.1 without Host', 'GET /index.html HTTP/1.1\r\n\r\n', 'HTTP/1.1 400 Bad Request', []],
  ['an unknown expectation',
    'GET /index.html HTTP/1.1\r\nhost: a\r\nexpect: something\r\nconnection: close\r\n\r\n',
    'HTTP/1.1 417 Expectation Failed', []],
  ['CONNECT', 'CONNECT 127.0.0.1:1 HTTP/1.1\r\nhost: 127.0.0.1:1\r\n\r\n',
    'HTTP/1.1 405 Method Not Allowed', ['allow: GET, HEAD', 'content-length: 19']],
  ['a GET that expects to continue',
    'GET /index.html HTTP/1.1\r\nhost: a\r\nexpect: 100-continue\r\nconnection: close\r\n\r\n',
    'HTTP/1.1 200 OK', []],
  ['a POST that expects to continue', 'POST /index.html HTTP/1.1\r\nhost: a\r\n' +
    'expect: 100-continue\r\ncontent-length: 4\r\nconnection: close\r\n\r\n',
    'HTTP/1.1 405 Method Not Allowed', ['allow: GET, HEAD']],
];
for (const [what, bytes, first, lines] of refused) {
  const answer = await rawAnswer(port, bytes);
  const head = answer.split('\r\n\r\n')[0].toLowerCase().split('\r\n');
  expect(`${what}: the answer`, answer.split('\r\n')[0], first);
  for (const line of ['x-content-type-options: nosniff', ...lines]) {
    expect(`${what}: ${line}`, head.includes(line.toLowerCase()), true);
  }
}
expect('CONNECT: the body', (await rawAnswer(port, refused[3][1])).split('\r\n\r\n')[1],
  'method not allowed\n');
expect('the server still answers', (await fetched(port, '/index.html')).status, 200);
server.close();

// With a short idle timeout, a connection kept alive after its answer is
// closed by the server, and so is one that never sends anything. A plain
// socket, since an HTTP agent would close a connection on its own when told
// the server's timeout; each waits for the close, however long it takes.
const quick = await serve(site, 0, { idleTimeout: 200 });
const kept = await rawAnswer(quick.address().port, 'GET /index.html HTTP/1.1\r\nhost: a\r\n\r\n');
expect('a kept-alive answer, then closed', [kept.split('\r\n')[0], /\r\nconnection: keep-alive\r\n/i.test(kept),
  kept.endsWith(files['index.html'])], ['HTTP/1.1 200 OK', true, true]);
expect('nothing from a silent connection', await rawAnswer(quick.address().port, ''), '');
quick.close();

// A command line that cannot start: one line on standard error, the status,
// nothing served; serve() rejects with that line.
const busy = createServer();
await new Promise((done) => busy.listen(0, '127.0.0.1', done));
const busyPort = String(busy.address().port);
function run(args) {
  return new Promise((done) => {
    const child = spawn(process.execPath, [serveFile, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let [stdout, stderr] = ['', ''];
    child.stdout.on('data', (part) => {
      stdout += part;
      if (stdout.includes('serving')) child.kill();
    });
    child.stderr.on('data', (part) => { stderr += part; });
    child.on('close', (status) => done({ status, stdout, stderr }));
  });
}
// [what, arguments, status, the line]
const failed = [
  ['a port in use', [site, busyPort], 1, `serve.mjs: port ${busyPort} on 127.0.0.1 is in use`],
  ...['abc', '-1', '65536', '1.5', '', '8e3'].map((port) => [`port "${port}"`, [site, port], 2,
    `serve.mjs: port "${port}" is not a whole number from 0 to 65535`]),
  ['a port with a line feed', [site, '80\nx'], 2,
    'serve.mjs: port "80\\nx" is not a whole number from 0 to 65535'],
  ['a port with other control characters', [site, '\t8\r\x01\x7f\u2028'], 2,
    'serve.mjs: port "\\t8\\r\\x01\\x7f\\u2028" is not a whole number from 0 to 65535'],
  ['a missing folder', [join(top, 'missing'), '0'], 2,
    `serve.mjs: the site folder ${join(top, 'missing')} does not exist`],
  ['a missing folder with a line feed', [join(top, 'no\nsuch'), '0'], 2,
    `serve.mjs: the site folder ${join(top, 'no\\nsuch')} does not exist`],
  ['a file with a line feed as the folder', [join(top, 'a\nfile'), '0'], 2,
    `serve.mjs: the site ${join(top, 'a\\nfile')} is not a folder`],
  ['a file as the folder', [join(site, 'index.html'), '0'], 2,
    `serve.mjs: the site ${join(site, 'index.html')} is not a folder`],
  ['no site', [], 2, 'usage: node serve.mjs SITE_DIR [PORT]'],
];
for (const [what, args, status, line] of failed) {
  const result = await run(args);
  expect(`${what}: status`, result.status, status);
  expect(`${what}: standard error`, result.stderr, `${line}\n`);
  expect(`${what}: standard output`, result.stdout, '');
  if (result.stderr.includes('    at ')) failures.push(`${what}: a stack trace`);
  if (args.length === 0) continue;
  const rejected = await serve(...args).then((started) => {
    started.close();
    return 'started';
  }, (error) => error.message);
  expect(`${what}: serve() rejects`, rejected, line);
}

// scripts/serve-web.sh in a tree of its own: the script and the server
// copied, and a build that writes BUILD_TEXT as the page into the folder it
// is given, notes that it ran, and fails half way when BUILD_FAILS is set.
const tree = join(top, 'tree');
const scriptsDir = fileURLToPath(new URL('../../scripts/', import.meta.url));
mkdirSync(join(tree, 'scripts'), { recursive: true });
mkdirSync(join(tree, 'web'));
copyFileSync(join(scriptsDir, 'serve-web.sh'), join(tree, 'scripts', 'serve-web.sh'));
copyFileSync(serveFile, join(tree, 'web', 'serve.mjs'));
writeFileSync(join(tree, 'scripts', 'build-web.sh'), `set -eu
echo ran >>"${join(tree, 'builds')}"
rm -rf "$1"
mkdir -p "$1"
echo "$BUILD_TEXT" >"$1/index.html"
[ -z "\${BUILD_FAILS:-}" ] || exit 1
`);
const builtSite = join(tree, 'build', 'web');
mkdirSync(builtSite, { recursive: true });
writeFileSync(join(builtSite, 'index.html'), 'old\n');
// Runs the script; once it serves, the page it serves, and then it is
// stopped (its status is then the signal).
function runScript(args, env) {
  return new Promise((done) => {
    const child = spawn('bash', [join(tree, 'scripts', 'serve-web.sh'), ...args], {
      stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env },
    });
    let [stdout, stderr, page] = ['', '', null];
    child.stdout.on('data', async (part) => {
      stdout += part;
      const served = /at http:\/\/127\.0\.0\.1:(\d+)\//.exec(stdout);
      if (served === null || page !== null) return;
      page = await fetched(Number(served[1]), '/').then(textOf, (error) => error.message);
      child.kill();
    });
    child.stderr.on('data', (part) => { stderr += part; });
    const stuck = setTimeout(() => child.kill('SIGKILL'), 30_000);
    child.on('close', (status, signal) => {
      clearTimeout(stuck);
      done({ status: status ?? signal, stdout, stderr, page });
    });
  });
}
// A server already running on build/web: a start on its port must leave
// it alone, and one on another port must not take its site away.
const running = await serve(builtSite);
const runningPort = String(running.address().port);
const buildsRun = () => (existsSync(join(tree, 'builds'))
  ? readFileSync(join(tree, 'builds'), 'utf8').split('\n').length - 1 : 0);
// [what, port, environment, status, standard error, builds run so far, the
// page in build/web after it, the page served]
const scriptRuns = [
  ['serve-web.sh on the port of a running server', runningPort, { BUILD_TEXT: 'new' }, 1,
    `serve.mjs: port ${runningPort} on 127.0.0.1 is in use\n`, 0, 'old\n', null],
  ['serve-web.sh on no port', 'x\ny', { BUILD_TEXT: 'new' }, 2,
    'serve.mjs: port "x\\ny" is not a whole number from 0 to 65535\n', 0, 'old\n', null],
  ['serve-web.sh with a build that fails', '0', { BUILD_TEXT: 'half', BUILD_FAILS: '1' }, 1, '', 1,
    'old\n', null],
  ['serve-web.sh', '0', { BUILD_TEXT: 'new' }, 'SIGTERM', '', 2, 'new\n', 'new\n'],
];
for (const [what, scriptPort, env, status, stderr, builds, kept, page] of scriptRuns) {
  const result = await runScript([scriptPort], env);
  expect(`${what}: status`, result.status, status);
  expect(`${what}: standard error`, result.stderr, stderr);
  expect(`${what}: builds run`, buildsRun(), builds);
  expect(`${what}: build/web`, readFileSync(join(builtSite, 'index.html'), 'utf8'), kept);
  expect(`${what}: the page served`, result.page, page);
  expect(`${what}: the folders of build`, readdirSync(join(tree, 'build')), ['web']);
  expect(`${what}: the running server's page`, textOf(await fetched(runningPort, '/')), kept);
}
running.close();
busy.close();
rmSync(top, { recursive: true });

for (const failure of failures) console.log(failure);
console.log(`server: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
