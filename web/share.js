// A specification in the page's address: the fragment "#z=" and the text's
// UTF-8 bytes compressed (raw deflate) in URL-safe base64, or "#t=" and the
// bytes uncompressed where the browser cannot compress. The fragment never
// reaches a server.

const encoder = new TextEncoder();
const utf8 = new TextDecoder('utf-8', { fatal: true });

function toBase64Url(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
  const response = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await response.arrayBuffer());
}

// A compressor of raw deflate, or null where the browser has none (some
// have the stream but not this format).
function compressor() {
  try {
    return typeof CompressionStream === 'function' ? new CompressionStream('deflate-raw') : null;
  } catch {
    return null;
  }
}

// The fragment that holds `text`.
export async function fragmentOf(text) {
  const bytes = encoder.encode(text);
  const stream = compressor();
  if (stream !== null) return `#z=${toBase64Url(await through(stream, bytes))}`;
  return `#t=${toBase64Url(bytes)}`;
}

// The text a fragment holds; null when it holds none, and an Error when it
// looks like one but cannot be read.
export async function textOfFragment(hash) {
  const match = /^#([zt])=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!match) return null;
  try {
    let bytes = fromBase64Url(match[2]);
    if (match[1] === 'z') {
      let stream;
      try {
        stream = new DecompressionStream('deflate-raw');
      } catch {
        return new Error('this browser cannot read a compressed link');
      }
      bytes = await through(stream, bytes);
    }
    return utf8.decode(bytes);
  } catch {
    return new Error('the link is damaged');
  }
}
