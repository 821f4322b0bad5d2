// Writes a gzip and a brotli copy beside every text and WebAssembly file of
// the built site (NAME.gz and NAME.br), for a server that sends the copy a
// browser accepts instead of the file itself.
//
// Usage: node compress.mjs SITE_DIR
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.svg', '.txt']);
const [site] = process.argv.slice(2);
for (const file of readdirSync(site)) {
  if (!COMPRESSED.has(extname(file))) continue;
  const body = readFileSync(join(site, file));
  writeFileSync(join(site, `${file}.gz`), gzipSync(body, { level: 9 }));
  writeFileSync(join(site, `${file}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
