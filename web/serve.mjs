// A static file server for the built page, on the loopback address only.
//
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one)
//
// It answers GET and HEAD only (anything else is 405 with "Allow: GET,
// HEAD", CONNECT included), and only with files whose real path lies inside
// the site, so a link out of the site is 404. Every answer says "nosniff",
// also those about a request it cannot take: one it cannot parse (400, or
// 431 for too long a head, 413 for too long chunk extensions, 408 for one
// too slow to arrive), an HTTP/1.1 one without Host (400) and one with an
// expectation other than 100-continue (417). It never asks for a request
// body, so "Expect: 100-continue" gets the final answer at once, no 100.
// A connection that stays idle is closed after a minute.
//
// When it cannot start, it says why in one line on standard error and exits
// with status 2 for a usage error (no SITE_DIR, a port that is not a whole
// number from 0 to 65535, a site folder that is missing or not a folder) or
// 1 when it cannot listen (such as a port in use). Control characters of an
// argument or path it quotes are written as escapes (\n, \t, \r, \xHH,
// \uHHHH), so that the line stays one line.
import { createServer, ServerResponse, STATUS_CODES } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// The file a request path names, or null when it lies outside the site.
function fileOf(site, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(site, `.${path.endsWith('/') ? `${path}index.html` : path}`);
  return file === site || file.startsWith(site + sep) ? file : null;
}

// The real path of `path` when it is a file under `root` (the site's real
// path with its separator), otherwise null. The check is on the real path
// since a link inside the site may lead anywhere.
async function servable(root, path) {
  try {
    const real = await realpath(path);
    return real.startsWith(root) && (await stat(real)).isFile() ? real : null;
  } catch {
    return null;
  }
}

// The weights a request gives encodings in its Accept-Encoding header, 1
// where it names none; "q=0" refuses one.
function acceptedEncodings(header = '') {
  const weights = new Map();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    const weight = q ? Number(q[1]) : 1;
    if (name.trim() !== '' && Number.isFinite(weight)) weights.set(name.trim().toLowerCase(), weight);
  }
  return weights;
}

// The weight a client gives `encoding`: its own, else that of "*", else 0.
function weightOf(weights, encoding) {
  return weights.get(encoding) ?? weights.get('*') ?? 0;
}

// The copy of `file` to send: the brotli or gzip one that the build wrote
// beside it, when the client accepts that encoding and it passes the same
// check as the file, otherwise the file itself (already checked, `real`).
async function chosenCopy(root, file, real, request) {
  const weights = acceptedEncodings(request.headers['accept-encoding']);
  // The encoding the client weighs most, brotli where both weigh the same.
  const order = [['br', '.br'], ['gzip', '.gz']]
    .filter(([encoding]) => weightOf(weights, encoding) > 0)
    .sort(([a], [b]) => weightOf(weights, b) - weightOf(weights, a));
  for (const [encoding, suffix] of order) {
    const copy = await servable(root, file + suffix);
    if (copy !== null) return { path: copy, encoding };
  }
  return { path: real, encoding: null };
}

// `text` with its control characters (and the two Unicode line breaks)
// written as escapes, so that a message quoting it stays on one line; other
// characters, a backslash included, are left as they are.
function oneLine(text) {
  const named = { '\n': '\\n', '\r': '\\r', '\t': '\\t' };
  return text.replace(/[\p{Cc}\u2028\u2029]/gu, (c) => {
    const code = c.charCodeAt(0);
    return named[c] ?? (code <= 0xff ? `\\x${code.toString(16).padStart(2, '0')}` : `\\u${code.toString(16)}`);
  });
}

// An error that the command line reports as it is, with its exit status.
function startError(message, status) {
  return Object.assign(new Error(`serve.mjs: ${oneLine(message)}`), { status });
}

// The answer to every request Node makes, so that those it gives by itself
// (400 for an HTTP/1.1 request without Host, 417 for an unknown
// expectation) say nosniff as well as those of the handler.
class Answer extends ServerResponse {
  constructor(...args) {
    super(...args);
    this.setHeader('x-content-type-options', 'nosniff');
  }
}

// The answer to any method but GET and HEAD.
const REFUSAL = { allow: 'GET, HEAD', 'content-type': 'text/plain; charset=utf-8' };
const REFUSED = 'method not allowed\n';

// A whole answer written straight to a socket, where Node has no response
// object: the connection closes after it.
function rawAnswer(status, headers = {}, body = '') {
  const lines = Object.entries(headers).map(([name, value]) => `${name}: ${value}\r\n`).join('');
  return `HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\nconnection: close\r\n` +
    `x-content-type-options: nosniff\r\n${lines}content-length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
}

// The port as a number, when it is a whole number from 0 to 65535.
function portOf(port) {
  const text = String(port);
  if (!/^\d{1,5}$/.test(text) || Number(text) > 65535) {
    throw startError(`port "${text}" is not a whole number from 0 to 65535`, 2);
  }
  return Number(text);
}

// The real path of the site folder, which must exist and be a folder.
async function siteOf(siteDir) {
  const site = resolve(siteDir);
  let info;
  try {
    info = await stat(site);
  } catch (error) {
    throw startError(error.code === 'ENOENT' ? `the site folder ${site} does not exist`
      : `cannot read the site folder ${site}: ${error.code ?? error.message}`, 2);
  }
  if (!info.isDirectory()) throw startError(`the site ${site} is not a folder`, 2);
  return realpath(site);
}

// Serves `siteDir` on 127.0.0.1; resolves to the listening server, or
// rejects with an Error whose message is the line the command line prints.
// `idleTimeout` (milliseconds) is how long a connection may stay silent.
export async function serve(siteDir, port = 0, { idleTimeout = 60_000 } = {}) {
  const number = portOf(port);
  const site = resolve(siteDir);
  const realSite = await siteOf(site);
  const root = realSite.endsWith(sep) ? realSite : realSite + sep;
  const server = createServer({ ServerResponse: Answer }, async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, REFUSAL);
      response.end(REFUSED);
      return;
    }
    const file = fileOf(site, request.url);
    try {
      const real = file === null ? null : await servable(root, file);
      if (real === null) throw new Error('not served');
      const copy = await chosenCopy(root, file, real, request);
      const body = await readFile(copy.path);
      response.writeHead(200, {
        'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
        'content-length': body.length,
        'cache-control': 'no-store',
        vary: 'Accept-Encoding',
        ...(copy.encoding === null ? {} : { 'content-encoding': copy.encoding }),
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  // A request is a few short lines: the time to send it, and the silence
  // allowed before it and after an answer, are all the idle timeout.
  server.keepAliveTimeout = idleTimeout;
  server.headersTimeout = idleTimeout;
  server.requestTimeout = idleTimeout;
  server.timeout = idleTimeout;
  // Node answers a request it cannot parse by itself; this answer says the
  // same, with the header every answer carries.
  server.on('clientError', (error, socket) => {
    if (!socket.writable || error.code === 'ECONNRESET') {
      socket.destroy();
      return;
    }
    const status = { HPE_HEADER_OVERFLOW: 431, HPE_CHUNK_EXTENSIONS_OVERFLOW: 413,
      ERR_HTTP_REQUEST_TIMEOUT: 408 }[error.code] ?? 400;
    socket.end(rawAnswer(status));
  });
  // Node would send a 100 (Continue) without the header and then hand the
  // request over; no answer here reads a body, so the final one goes at
  // once, and Node closes the connection after it.
  server.on('checkContinue', (request, response) => server.emit('request', request, response));
  // CONNECT leaves the HTTP connection: its socket is handed over bare,
  // which Node would close without a word. It is refused like any other
  // method; the socket, no longer watched by Node, closes when the client
  // is done or after the idle timeout.
  server.on('connect', (request, socket) => {
    socket.on('error', () => socket.destroy());
    socket.setTimeout(idleTimeout, () => socket.destroy());
    socket.resume();
    socket.end(rawAnswer(405, REFUSAL, REFUSED));
  });
  return new Promise((done, failed) => {
    server.once('error', (error) => failed(startError(error.code === 'EADDRINUSE'
      ? `port ${number} on 127.0.0.1 is in use` : `cannot listen on 127.0.0.1:${number}: ${error.message}`, 1)));
    server.listen(number, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [siteDir, port = '8000'] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  try {
    const server = await serve(siteDir, port);
    console.log(`serving ${resolve(siteDir)} at http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    console.error(error.status === undefined ? `serve.mjs: ${oneLine(error.message)}` : error.message);
    process.exit(error.status ?? 1);
  }
}
