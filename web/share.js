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

const canCompress = () => typeof CompressionStream === 'function';

// The fragment that holds `text`.
export async function fragmentOf(text) {
  const bytes = encoder.encode(text);
  if (canCompress()) return `#z=${toBase64Url(await through(new CompressionStream('deflate-raw'), bytes))}`;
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
      if (typeof DecompressionStream !== 'function') {
        return new Error('this browser cannot read a compressed link');
      }
      bytes = await through(new DecompressionStream('deflate-raw'), bytes);
    }
    return utf8.decode(bytes);
  } catch {
    return new Error('the link is damaged');
  }
}
