// axe-core's findings on a page as it stands, those that keep a user
// from using it (serious or critical), one line each: the rule, its
// impact and the elements it found.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export async function seriousFindings(page) {
    if (!await page.evaluate(() => typeof axe !== 'undefined')) await page.evaluate(axeSource);
    // Without axe's fetch of the style sheets, which the page's policy
    // forbids (and which only a rule about locked orientation needs).
    return page.evaluate(async () => (await axe.run(document, { preload: false })).violations
        .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
        .map((violation) => `${violation.impact} ${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`));
}
