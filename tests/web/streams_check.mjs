// Holds the page's lazy rewriter against the mathematics of every shipped
// example, against systems that are not productive or grow too deep, and
// against every accepted end-to-end case, whose systems it must read back.
//
// Usage: node streams_check.mjs SITE_DIR CASES_DIR EXAMPLES_DIR
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, cases, examples] = process.argv.slice(2).map((p) => resolve(p));
const load = (file) => import(pathToFileURL(join(site, file)).href);
const { convert } = await load('converter.js');
const { streamPrefixes, prefixLine, Unreadable } = await load('streams.js');

const failures = [];
const bytes = (buffer) => String.fromCharCode(...buffer);
const first = (f) => Array.from({ length: 20 }, (_, k) => f(k)).join(' ');
const ones = (k) => k.toString(2).split('').filter((c) => c === '1').length;
const oddPart = (n) => (n % 2 === 0 ? oddPart(n / 2) : n);
const twoAdic = (n) => (n % 2 === 0 ? 1 + twoAdic(n / 2) : 0);

// The first elements of each example's constant streams, from their
// definitions in mathematics, not from rewriting.
const expected = {
  alternating: [`alt: ${first((k) => k % 2)}`],
  cases_on_bits: [],
  constant_stream: [`ones: ${first(() => 1)}`],
  paperfolding: [`paper: ${first((k) => (oddPart(k + 1) % 4 === 1 ? 1 : 0))}`, `alt: ${first((k) => 1 - (k % 2))}`],
  period_doubling: [`pd: ${first((k) => twoAdic(k + 1) % 2)}`, `zeros: ${first(() => 0)}`],
  thue_morse: [`morse: ${first((k) => ones(k) % 2)}`],
  zip: [`zeros: ${first(() => 0)}`, `ones: ${first(() => 1)}`, `mix: ${first((k) => k % 2)}`],
};

function same(name, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want)) {
    failures.push(`${name}:\n  got  ${JSON.stringify(got)}\n  want ${JSON.stringify(want)}`);
  }
}

for (const file of readdirSync(examples).filter((f) => f.endsWith('.trs')).sort()) {
  const name = file.slice(0, -4);
  if (!(name in expected)) failures.push(`${name}: no known definition of its streams`);
  same(name, streamPrefixes(bytes(readFileSync(join(examples, file)))).map(prefixLine), expected[name]);
}

// Specifications, converted by the program, and the lines the page shows.
const table = [
  ['a stream defined by itself', 'f = f', ['f: …']],
  ['a function that never yields', 'f = g(f)\ng(:(x,xs)) = :(x,g(xs))', ['f: …']],
  ['a stream that grows deeper', 'f = :(0,tail(tail(f)))\ntail(:(x,xs)) = xs', ['f: 0 …']],
  ['productive beside unproductive', 'a = :(0,b)\nb = :(1,a)\nc = d(a)\nd(xs) = d(:(1,xs))',
    [`a: ${first((k) => k % 2)}`, `b: ${first((k) => 1 - (k % 2))}`, 'c: …']],
  ['cases on a bit taken from a stream', 'f = :(0,f)\ng = h(0,f)\nh(0,xs) = :(1,h(1,xs))\nh(1,xs) = :(0,xs)',
    [`f: ${first(() => 0)}`, `g: ${first((k) => (k === 0 ? 1 : 0))}`]],
  ['a user symbol hd on a pattern, never productive', 'hd(:(x,xs)) = xs\na = hd(:(1,a))', ['a: …']],
  // A user symbol tl overlaps the observation tl: the rule that applies to
  // the term as it stands is taken, and nothing is rewritten for another.
  ['a user symbol tl', 'tl(:(x,xs)) = u(xs)\nu(xs) = :(0,u(xs))\nh(0,xs) = h(0,xs)\nh(1,xs) = xs\nb = :(1,b)\nc = h(1,tl(b))',
    [`b: 1 ${first(() => 0).slice(2)}`, `c: ${first(() => 0)}`]],
  ['names of the observations as streams', 'hd = :(1,tl)\ntl = :(0,hd)', [`hd: ${first((k) => 1 - (k % 2))}`, `tl: ${first((k) => k % 2)}`]],
];
for (const [name, text, lines] of table) {
  const run = await convert(new TextEncoder().encode(`${text}\n*\n`));
  same(name, streamPrefixes(bytes(run.stdout)).map(prefixLine), lines);
}

// The budget bounds the work: a stream that needs more gives the elements
// computed so far.
const zip = bytes(readFileSync(join(examples, 'zip.trs')));
const [zeros, ones1, mix] = streamPrefixes(zip, { budget: 120 }).map(prefixLine);
same('a budget enough for the first two streams', [zeros, ones1], [`zeros: ${first(() => 0)}`, `ones: ${first(() => 1)}`]);
if (!(mix.endsWith(' …') && `mix: ${first((k) => k % 2)}`.startsWith(mix.slice(0, -2)) && mix.length > 10)) {
  failures.push(`a budget too small for the third stream: ${mix}`);
}
same('more elements', streamPrefixes(zip, { count: 3 }).map(prefixLine), ['zeros: 0 0 0', 'ones: 1 1 1', 'mix: 0 1 0']);

// Every accepted case reads back; what is not a system is refused as such.
for (const file of readdirSync(cases).filter((f) => f.endsWith('.out')).sort()) {
  const text = bytes(readFileSync(join(cases, file)));
  try {
    streamPrefixes(text);
    if (!text.startsWith('(VAR')) failures.push(`${file}: read as a system`);
  } catch (error) {
    if (!(error instanceof Unreadable) || text.startsWith('(VAR')) failures.push(`${file}: ${error.message}`);
  }
}

for (const failure of failures) console.log(failure);
console.log(`stream prefixes: ${failures.length === 0 ? 'ok' : `${failures.length} faults`}`);
process.exit(failures.length === 0 ? 0 : 1);
