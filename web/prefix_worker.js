// Computes the lines of first elements away from the page, so that typing
// never waits for the rewriting; the page ends a worker whose text is stale.
// It is given the bytes that stream2trs printed, how many elements to find
// and the work allowed for them, and answers with the text of the lines,
// each name and element decoded as UTF-8.
import { byteString, prefixLine, streamPrefixes, Unreadable } from './streams.js';

// Replacement characters where not UTF-8; a leading byte-order mark is part
// of a name, not dropped.
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
const shownAsUtf8 = (text) => utf8.decode(Uint8Array.from(text, (c) => c.charCodeAt(0)));

self.onmessage = ({ data: { stdout, count, budget } }) => {
  let text;
  try {
    text = streamPrefixes(byteString(stdout), { count, budget }).map((stream) => prefixLine({
      ...stream, name: shownAsUtf8(stream.name), elements: stream.elements.map(shownAsUtf8),
    })).join('\n');
  } catch (error) {
    if (!(error instanceof Unreadable)) throw error;
    text = '(the printed system could not be read back)';
  }
  self.postMessage(text);
};
