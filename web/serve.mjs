// A static file server for the built page, on the loopback address only.
//
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one)
//
// It answers GET and HEAD only (anything else is 405), and only with files
// whose real path lies inside the site, so a link out of the site is 404.
// A connection that stays idle is closed after a minute.
//
// When it cannot start, it says why in one line on standard error and exits
// with status 2 for a usage error (no SITE_DIR, a port that is not a whole
// number from 0 to 65535, a site folder that is missing or not a folder) or
// 1 when it cannot listen (such as a port in use).
import { createServer, STATUS_CODES } from 'node:http';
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

// An error that the command line reports as it is, with its exit status.
function startError(message, status) {
  return Object.assign(new Error(`serve.mjs: ${message}`), { status });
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
  const server = createServer(async (request, response) => {
    response.setHeader('x-content-type-options', 'nosniff');
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { allow: 'GET, HEAD', 'content-type': 'text/plain; charset=utf-8' });
      response.end('method not allowed\n');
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
    const status = { HPE_HEADER_OVERFLOW: 431, ERR_HTTP_REQUEST_TIMEOUT: 408 }[error.code] ?? 400;
    socket.end(`HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\nconnection: close\r\n` +
      'x-content-type-options: nosniff\r\ncontent-length: 0\r\n\r\n');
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
    console.error(error.status === undefined ? `serve.mjs: ${error.message}` : error.message);
    process.exit(error.status ?? 1);
  }
}
