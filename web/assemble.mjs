// Puts the page together: the manual page, rendered to HTML, into the page
// (its headings below the page's own, its anchors kept apart from the
// page's ids), and the shipped examples into a module the page imports.
//
// Usage: node assemble.mjs WEB_DIR MANUAL_HTML EXAMPLES_DIR SITE_DIR
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [web, manualHtml, examplesDir, site] = process.argv.slice(2);

const manual = readFileSync(manualHtml, 'utf8')
  .replace(/<(\/?)h([12])\b/g, (_, slash, level) => `<${slash}h${Number(level) + 2}`)
  .replace(/\bid="/g, 'id="man-')
  .replace(/\bhref="#/g, 'href="#man-');
const page = readFileSync(join(web, 'index.html'), 'utf8');
const placeholder = '<!-- MANUAL PAGE -->';
if (!page.includes(placeholder)) throw new Error('index.html lacks the place of the manual page');
writeFileSync(join(site, 'index.html'), page.replace(placeholder, () => manual));

const examples = readdirSync(examplesDir).filter((f) => f.endsWith('.spec')).sort()
  .map((f) => ({ name: f.slice(0, -'.spec'.length), text: readFileSync(join(examplesDir, f), 'utf8') }));
writeFileSync(join(site, 'examples.js'),
  `// The shipped examples, put here when the page was built.\nexport default ${JSON.stringify(examples, null, 1)};\n`);
