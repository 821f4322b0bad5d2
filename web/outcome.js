// What a conversion came to, told in words: the status line of the page,
// the plain words for a fatal stop, the lines that were cut, the renamings
// in an .ari file, and the name a download gets. Plain functions of the
// text and of what the programs printed, so that they can be tested alone.

export const MAX_EQUATION_LINES = 100;
export const MAX_OWN_NAMES = 91;
export const MAX_LINE_BYTES = 255;

// The note that stream2trs --explain gives after every warning that puts a
// specification outside what a proof of termination shows.
export const OUTSIDE_NOTE =
  'so a proof that the printed rules terminate does not show that the specification is well-defined';

// The warnings that put the specification outside that result.
export function outsideWarnings(findings) {
  return findings.filter((f) => f.severity === 'warning' && f.notes.some((n) => n.text === OUTSIDE_NOTE));
}

const encoder = new TextEncoder();
const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });

// The lines that stream2trs reads of `text`: those before the first line
// that begins with "*" (all of them when none does).
export function equationLines(text) {
  const lines = text.split('\n');
  const end = lines.findIndex((line) => line.startsWith('*'));
  if (end >= 0) return lines.slice(0, end);
  return text.endsWith('\n') || text === '' ? lines.slice(0, -1) : lines;
}

// The lines (numbered from 1) that are longer than a stored line can be,
// counted in UTF-8 bytes: the program keeps their first 255 bytes only.
export function cutLines(text) {
  return equationLines(text).flatMap((line, k) => (
    encoder.encode(line).length > MAX_LINE_BYTES ? [k + 1] : []));
}

// The stop line's error code, or null.
function stopCode(stderr) {
  const match = /\(error #(\d+) at [0-9a-f]+\)\s*$/.exec(stderr);
  return match ? Number(match[1]) : null;
}

// A fatal stop in a few words, and in a sentence beside its stop line. The
// range stop's line is the same for both limits and for a fault of the
// program: the reason the run gave tells them apart.
function stopWords(code, reason, text) {
  if (code === 300 && reason === 'too-many-lines') {
    return [`more than ${MAX_EQUATION_LINES} equation lines`,
      `The program reads at most ${MAX_EQUATION_LINES} equation lines before the line that ` +
      `begins with *; this text has ${equationLines(text).length}.`];
  }
  if (code === 300 && reason === 'too-many-names') {
    return [`more than ${MAX_OWN_NAMES} names of your own`,
      `A specification may use at most ${MAX_OWN_NAMES} names of its own, besides xs, ys, zs, ` +
      'x, y, z, 0, 1 and :; this one uses more.'];
  }
  if (code === 300) {
    return ['a fault of the program',
      'The program stopped at one of its checks against faults of its own, not at a fault of ' +
      'this text. Please report it, with the text.'];
  }
  if (code === 454) {
    return ['no line begins with *', 'The input ended before a line that begins with *.'];
  }
  if (code === 464) return ['the input could not be read', 'Reading the input failed.'];
  if (code === 466 || code === 467) {
    return ['the output could not be written', 'Writing the output failed.'];
  }
  return ['a fatal stop', 'The program stopped.'];
}

// The findings of `stream2trs --explain` on standard input, apart from the
// rest of its standard error (a stop line): {findings, stderr}, each finding
// {severity, line, column, text, notes}, a note {line, column, text}, and
// the rest as the bytes it was. A note belongs to the finding before it.
const FINDING = /^-:(\d+):(\d+): (error|warning|note): (.*)$/;
export function splitFindings(stderr) {
  const bytes = typeof stderr === 'string' ? encoder.encode(stderr) : stderr;
  const findings = [];
  const rest = [];
  let start = 0;
  while (start < bytes.length) {
    const newline = bytes.indexOf(10, start);
    const end = newline < 0 ? bytes.length : newline + 1;
    const line = bytes.subarray(start, end);
    const match = FINDING.exec(utf8.decode(line).replace(/\n$/, ''));
    if (match === null) {
      rest.push(...line);
    } else {
      const [, row, column, severity, text] = match;
      const place = { line: Number(row), column: Number(column), text };
      // A note with nothing before it is listed as a finding of its own.
      if (severity === 'note' && findings.length > 0) findings.at(-1).notes.push(place);
      else findings.push({ severity, ...place, notes: [] });
    }
    start = end;
  }
  return { findings, stderr: Uint8Array.from(rest) };
}

// A run of `stream2trs --explain` as the program prints without the option:
// {stdout, stderr, status, stopReason, findings}, the stop line alone on
// standard error and the status 0 for a rejection, so that what the page
// shows as printed is what the command line prints.
export function plainRun({ stdout, stderr, status, stopReason = null }) {
  const split = splitFindings(stderr);
  return {
    stdout, stderr: split.stderr, status: status === 1 ? 0 : status, stopReason, findings: split.findings,
  };
}

// A place in the text in words.
export const placeWords = ({ line, column }) => `line ${line}, column ${column}`;

// What a run of stream2trs on `text` came to: {kind, words, lead, place,
// tail, explanation, line}, and for an accepted one its number of
// `equations`. `kind` is 'accepted', 'warned' (accepted, with a warning
// that the specification is not a proper one), 'rejected', 'stopped' or
// 'failed';
// `words` the status in words, which is `lead`, the place in words when
// there is a `place` (the first finding, where the page links to it), and
// `tail`; `explanation` a sentence on a stop; `line` the line of the text
// area (from 1) of the first error, or null. `run` is as the program prints
// without --explain, `findings` what --explain found.
export function outcomeOf({ stdout, stderr, status, stopReason = null }, text, findings = []) {
  const out = typeof stdout === 'string' ? stdout : utf8.decode(stdout);
  const err = typeof stderr === 'string' ? stderr : utf8.decode(stderr);
  const error = findings.find((f) => f.severity === 'error') ?? null;
  const warnings = findings.filter((f) => f.severity === 'warning');
  const told = (kind, lead, place = null, tail = '', more = {}) => ({
    kind, words: `${lead}${place === null ? '' : placeWords(place)}${tail}`, lead, place, tail,
    explanation: '', line: error?.line ?? null, ...more,
  });
  if (status === 42) {
    const code = stopCode(err);
    const [words, explanation] = stopWords(code, stopReason, text);
    // Too many lines: the first line too many is where it stopped.
    const tooMany = code === 300 && stopReason === 'too-many-lines';
    const line = error?.line ?? (tooMany ? MAX_EQUATION_LINES + 1 : null);
    return told('stopped', `Stopped: ${words}${error ? ' at ' : ''}`, error, '', { explanation, line });
  }
  if (status !== 0) return told('failed', `Failed: exit status ${status}`, null, '', { line: null });
  const lines = out.split('\n').slice(0, -1);
  if (out.startsWith('(VAR ')) {
    const rules = lines.length - 3;  // all but "(VAR ...", "(RULES" and ")"
    const equations = (rules - 2) / 2;  // two rules each, and the two of ":"
    const counted = `Accepted: ${equations} equation${equations === 1 ? '' : 's'}, ${rules} rules`;
    if (warnings.length === 0) return told('accepted', counted, null, '', { equations, line: null });
    // A warning that puts the specification outside what a proof of
    // termination shows is no plain success.
    const outside = outsideWarnings(findings);
    if (outside.length > 0) {
      return told('warned', `${counted}, but not as a proper specification: see the warning at `,
        outside[0], '', { equations, line: null });
    }
    const lead = warnings.length === 1 ? ', with a warning at ' : ', with warnings, the first at ';
    return told('accepted', `${counted}${lead}`, warnings[0], '', { equations, line: null });
  }
  // With several diagnostic lines the place is told apart from them.
  const said = lines.length === 0 ? 'no output' : lines.join('; ');
  if (error === null) return told('rejected', `Rejected: ${said}`);
  const cut = cutLines(text).includes(error.line)
    ? `, in a line longer than ${MAX_LINE_BYTES} bytes that was cut there` : '';
  return told('rejected', `Rejected: ${said}${lines.length > 1 ? '; the first at ' : ' at '}`, error, cut);
}

// The renamings that trs2ari noted at the top of an ARI text, each
// {original, written}, the original decoded from its escapes as UTF-8.
export function renamingsOf(ari) {
  const renamings = [];
  for (const line of ari.split('\n')) {
    const match = /^; renamed "((?:[^"\\]|\\x[0-9a-f]{2})*)" to (\S+)$/.exec(line);
    if (!match) break;
    const bytes = [];
    match[1].replace(/\\x([0-9a-f]{2})|[^]/g, (all, hex) => {
      bytes.push(hex === undefined ? all.charCodeAt(0) : parseInt(hex, 16));
      return '';
    });
    renamings.push({ original: utf8.decode(Uint8Array.from(bytes)), written: match[2] });
  }
  return renamings;
}

// What the page says of the renamings of an .ari file, or '' for none.
export function renamingNote(renamings) {
  if (renamings.length === 0) return '';
  const each = renamings.map(({ original, written }) => {
    if (original === ':') return `the constructor : is written ${written}`;
    if (original === '') return `the empty name is written ${written}`;
    return `the name ${original} is written ${written}`;
  });
  const list = each.length === 1 ? each[0] : `${each.slice(0, -1).join(', ')} and ${each.at(-1)}`;
  return `In the .ari, ${list}, since readers of ARI cannot take ` +
    `${each.length === 1 ? 'that name' : 'these names'}; a new name changes nothing that a ` +
    'prover looks for.';
}

// The name a download of `text` gets, without its extension: the example's
// when the text is the example unchanged, otherwise the first stream defined
// without arguments, else the first equation's function, kept to letters,
// digits, "_", "-" and ".", or "stream".
export function downloadName(text, example = null) {
  if (example !== null && example.text === text) return example.name;
  const roots = equationLines(text).map((line) => line.trim()).filter((line) => line !== '')
    .map((line) => line.split('=', 1)[0].trim());
  const root = roots.find((left) => left !== '' && !left.includes('(')) ?? roots[0] ?? '';
  const name = root.split('(', 1)[0].replace(/[^\p{L}\p{N}_.-]/gu, '').replace(/^\.+/, '');
  return name === '' ? 'stream' : name.slice(0, 64);
}

// Where a line:column of the printed system lies in the specification: the
// rules of an accepted specification are two for each equation, in the
// order of its lines (every line before the terminator is an equation),
// after the "(VAR" and "(RULES" lines, and then the two rules of ":".
export function specificationLineOf(systemLine, equations) {
  const rule = systemLine - 3;
  if (rule < 0 || rule >= 2 * equations) return null;
  return Math.floor(rule / 2) + 1;
}

// trs2ari's message on an accepted system, told in terms of the
// specification: each line:column of the system becomes the line of the
// equation whose rules hold it.
export function ariFaultWords(message, equations) {
  const where = (line) => {
    const spec = specificationLineOf(Number(line), equations);
    return spec === null ? 'in the rules of ":"' : `in the rules of line ${spec}`;
  };
  const [, line, rest] = /^(?:trs2ari: )?(\d+):\d+: ([^]*)$/.exec(message.trim()) ?? [];
  if (line === undefined) return message.trim().replace(/^trs2ari: /, '');
  return `${where(line)}, ${rest.replace(/ at (\d+):\d+/g, (_, l) => ` ${where(l)}`)}`;
}
