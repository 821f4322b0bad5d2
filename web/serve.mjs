// A static file server for the built page, on the loopback address only.
//
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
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

// The encodings a request accepts, from its Accept-Encoding header: those
// named without "q=0".
function acceptedEncodings(header = '') {
  return new Set(header.split(',').map((part) => part.trim().split(';'))
    .filter(([, ...params]) => !params.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p)))
    .map(([name]) => name.trim().toLowerCase()));
}

// The copy of `file` to send: the brotli or gzip one that the build wrote
// beside it, when the client accepts that encoding, otherwise the file.
async function chosenCopy(file, request) {
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding)) continue;
    try {
      if ((await stat(file + suffix)).isFile()) return { path: file + suffix, encoding };
    } catch { /* no such copy */ }
  }
  return { path: file, encoding: null };
}

// Serves `siteDir` on 127.0.0.1; resolves to the listening server.
export function serve(siteDir, port = 0) {
  const site = resolve(siteDir);
  const server = createServer(async (request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileOf(site, request.url) : null;
    try {
      if (file === null || !(await stat(file)).isFile()) throw new Error('not served');
      const copy = await chosenCopy(file, request);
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
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [siteDir, port = '8000'] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(join(siteDir), Number(port));
  console.log(`serving ${resolve(siteDir)} at http://127.0.0.1:${server.address().port}/`);
}
